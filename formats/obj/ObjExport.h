#pragma once

#include <functional>
#include <string>

class MeshList;

// The scene as it is drawn, as a Wavefront OBJ text and its MTL material text. One object per
// mesh, children after their parent, in scene order, named by kind and number with the path
// of their parents ("box1", "box1/sphere2"); positions in world coordinates (each mesh's
// transform and its parents' multiplied as the view multiplies them, in double precision);
// the texture pair of every corner (vt); normals as the current shading lights the faces (vn:
// a face's normal on each of its corners when flat or wireframe, the vertex normals when
// smooth), turned into world coordinates; triangles, then quads, in the mesh's order, wound
// counter-clockwise seen from their fronts as OBJ readers expect (ObjWinding.h), with 1-based
// indices into the file's running lists. One material per mesh: Ka, Kd and Ks from its colours, Ns
// its shininess times 7.8125 (OpenGL's 0 to 128 onto OBJ's 0 to 1000), map_Kd its texture path. A
// face with a corner that names no vertex is left out. Lights and the camera have no OBJ records
// and are not written.

struct ObjExportSettings
{
    bool smooth = true;      // the vertex normals rather than the face normals
    std::string mtlFileName; // the mtllib line's file, beside the OBJ file
    // The texture path as the file keeps it (relative to the OBJ file, say); null keeps it.
    std::function<std::string(const std::string&)> storedTexturePath;
};

struct ObjTexts
{
    std::string obj;
    std::string mtl;
};

ObjTexts ExportObj(const MeshList& meshes, const ObjExportSettings& settings);
