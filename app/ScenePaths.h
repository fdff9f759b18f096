#pragma once

#include <string>

// Texture paths as the scene file keeps them: relative to the scene's folder, with '/', when
// the picture lies in that folder or below it; else absolute. The file's text is UTF-8, the
// program's paths are in the ANSI code page.

// The path to write for the texture at `texture` (as the program holds it) in the scene file
// at `sceneFile` (a full path).
std::string StoredTexturePath(const std::string& sceneFile, const std::string& texture);
// The path of the picture that `stored` names, for a scene read from `sceneFile`.
std::string ResolvedTexturePath(const std::string& sceneFile, const std::string& stored);

std::string AnsiToUtf8(const std::string& text);
std::string Utf8ToAnsi(const std::string& text);

// The name of a file without its folder, for the messages.
std::string FileNameOf(const std::string& path);
