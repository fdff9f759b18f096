#pragma once

#include "geometry/Matrix4.h"
#include "geometry/MeshList.h"
#include "geometry/PickName.h"

// A box along the world axes around points of the scene, in double precision. Empty until a
// point is added; points that are not finite are left out.
struct WorldBox
{
    double min[3] = {0.0, 0.0, 0.0};
    double max[3] = {0.0, 0.0, 0.0};
    bool empty = true;

    void Add(const double point[3]);
    void Add(const WorldBox& other);
    // The box grown by `margin` on every side.
    WorldBox Grown(double margin) const;
    // The length of the diagonal; 0 when empty.
    double Diagonal() const;
};

// A selected vertex stands for a cube of this edge (world units) around it.
constexpr double kVertexBoxEdge = 1.0;

// Everything the view draws of the scene: every mesh with its children, each in its parents'
// frames, and every light's sphere. Empty when the scene is.
WorldBox BoundsOfScene(const MeshList& meshes, const MeshList& lights);
// What a selected record names, where it is drawn: a whole object with its children, one
// polygon's corners, a cube around a vertex, a light's sphere. Empty when the record's mesh
// holds no such element.
WorldBox BoundsOfSelection(const MeshList& meshes, const PickName& selected);
