#pragma once

#include <string>
#include <vector>

#include "formats/obj/ObjImport.h"

class MeshList;

// Puts the pictures that an OBJ file's materials name on the meshes imported from it, each
// distinct file read once and shared with the meshes of `scene` that show it already
// (CSharedPictures). A relative name is taken from the OBJ file's folder; a name that is a
// network share or a device is not opened (NamesShareOrDevice). Returns the pictures that
// could not be loaded, each once with its reason ("path: reason"); their meshes stay
// untextured. An OpenGL context must be current.
std::vector<std::string> LoadObjPictures(const std::vector<ImportedMesh>& imported,
                                         const std::string& objFile, const MeshList& scene);
