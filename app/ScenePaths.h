#pragma once

#include <string>

#include "formats/paths/FilePaths.h" // FolderOf and FileNameOf, which the callers use too

// Texture paths as the scene file keeps them: relative to the scene's folder, with '/', when
// the picture lies in that folder or below it; else absolute. The file's text is UTF-8, the
// program's paths are in the ANSI code page.

// The path to write for the texture at `texture` (as the program holds it) in the scene file
// at `sceneFile` (a full path).
std::string StoredTexturePath(const std::string& sceneFile, const std::string& texture);
// The path of the picture that `stored` names, for a scene read from `sceneFile`.
std::string ResolvedTexturePath(const std::string& sceneFile, const std::string& stored);

// Whether a path read from a file (a scene's texture, an OBJ file's picture or material file)
// names a network share or a device: "\\host\...", "//host/...", "\\?\...", "\\.\...", "\??\..." or
// a device's own name (CON, NUL, COM1, ...). Opening such a path would send the user's
// credentials to the host or read from a device, so the program does not open it; a path the
// user types is opened as typed.
bool NamesShareOrDevice(const std::string& path);
// Why such a path is not opened, for the lists of what was not loaded.
extern const char kShareOrDeviceReason[];

std::string AnsiToUtf8(const std::string& text);
std::string Utf8ToAnsi(const std::string& text);
