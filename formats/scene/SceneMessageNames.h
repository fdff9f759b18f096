#pragma once

#include <cstdint>
#include <string>

// How the scene file and its messages name what it holds. Numbers count from 0, as the file's
// own indices do: the top-level meshes are "mesh 0", "mesh 1", ..., a child of mesh 2 is
// "mesh 2.0", a light's object "light 1", its children "light 1.0".

// The value of the file's "format" member.
extern const char kSceneFormatName[];

// Child `index` of the mesh called `parent`; an empty parent names a top-level mesh.
std::string MeshName(const std::string& parent, int32_t index);
std::string LightName(int32_t index);
// "vertex 3 of mesh 2".
std::string RecordName(const char* kind, int32_t index, const std::string& mesh);
