#pragma once

#include <windows.h>

#include <string>

class CGLView;

// The File menu's Wavefront OBJ commands, on the view's scene, with the dialogs, boxes,
// atomic writes and texture paths of the scene file's commands.

// "Import OBJ...": asks for a file and brings it in (ImportObjIntoScene).
void ImportObjCommand(CGLView& view, HWND owner);
// "Export OBJ...": asks for a name and writes the scene there (ExportSceneToObj).
void ExportObjCommand(CGLView& view, HWND owner);

// Adds the file's meshes to the end of the scene as one undo step, named as created objects
// are, with the pictures of their materials loaded (a relative path taken from the file's
// folder); one box lists the pictures and material files that could not be loaded. A refused
// file gets one error box naming it and the fault, and the scene and the history stay as they
// were. True when meshes were added.
bool ImportObjIntoScene(CGLView& view, HWND owner, const std::string& path);

// Writes the scene as drawn to `path` and its materials beside it (MaterialPathFor),
// both or neither replaced (WriteFilesAtomically); texture paths in the file's folder or below
// are written relative to it. A failure gets one error box with the path and the reason.
bool ExportSceneToObj(CGLView& view, HWND owner, const std::string& path);

// The file that holds the materials of the OBJ file `path`: beside it, its name with ".mtl"
// for its extension and underscores for its blanks (so that every reader of the mtllib line
// finds it), and "_materials" added when the OBJ file itself is named ".mtl".
std::string MaterialPathFor(const std::string& path);
