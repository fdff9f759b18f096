#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry/Mesh.h"

// Wavefront OBJ files (with their MTL material files) made into meshes, read with Debian's
// OBJ reader. Each object or group becomes one mesh whose origin is the middle of its bounding
// box: its transform a translation there, its vertices the file's positions relative to it
// (only the vertices its faces use, in the file's order). Triangles and quads stay as they
// are, in the file's order, with their corners turned to the program's winding (ObjWinding.h),
// and faces of more corners are split into triangles that cover the same polygon (ClipEars).
// Texture pairs are kept per corner; normals are the program's own (ComputeFaceNormals,
// ComputeVertexNormals), the file's are not read. The material of a mesh's first face gives its
// ambient, diffuse and specular colours and its shininess (Ns / 7.8125: OBJ's 0 to 1000 onto
// OpenGL's 0 to 128). Lines and points are not read. No Win32 and no OpenGL: a picture named by
// map_Kd is returned as a path for the caller to load.

struct ImportedMesh
{
    std::unique_ptr<CMesh> mesh; // named as mesh 0 of a list; whoever lists it names it again
    std::string picture;         // the map_Kd file as the file names it; may be empty
};

struct ObjImport
{
    std::vector<ImportedMesh> meshes;              // empty when the file is refused
    std::vector<std::string> missingMaterialFiles; // mtllib files that could not be read
    std::string fault; // why the file is refused ("line 12: ..."), empty when it is not
};

// Reads a named material file (its name as the OBJ file gives it) into *text; false when it
// cannot.
using MaterialFileSource = std::function<bool(const std::string& name, std::string* text)>;

// The OBJ text itself. A relative picture path is the caller's to resolve (the program takes it
// from the OBJ file's folder, as texture paths of scene files are taken from theirs).
ObjImport ImportObjText(const std::string& text, const MaterialFileSource& materials);

// How an OBJ file and its material files are reached. `read` reads the whole file at `path`,
// no more than maxBytes, into `bytes`, or says why it could not in the words the user is shown;
// `materialPath` gives the path to open for a material file as the OBJ file at `objPath` names
// it, empty when it is not to be opened.
struct ObjFileAccess
{
    std::function<bool(const std::string& path, uint64_t maxBytes, std::string& bytes,
                       std::string& reason)>
        read;
    std::function<std::string(const std::string& objPath, const std::string& name)> materialPath;
};

// The C library's files, for the native tools and tests: the material files taken from the OBJ
// file's folder, the reasons in the C library's words ("cannot be read: No such file or
// directory", "larger than 256 MB").
ObjFileAccess StandardObjFiles();

// The file at `path` and the material files it names, read through `files`.
ObjImport ImportObjFile(const std::string& path, const ObjFileAccess& files = StandardObjFiles());
