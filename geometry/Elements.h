#pragma once

#include <cstdint>

#include "geometry/PickName.h"
#include "geometry/Vector.h"

// The element records of a mesh. They are plain and trivially copyable: the arrays grow by
// copying them into zero-filled storage.

struct TexCoord
{
    float s, t;
};

struct Vertex
{
    float s, t; // copied into the corners of faces built on the vertex
    Vector3 pos;
    PickName pick;
    Vector3 normal; // the smoothed normal used for lighting
};

// True when each of the first `corners` indices in v names one of vertexCount vertices. The
// indices are compared as unsigned values, so a negative one counts as too large.
bool CornersInRange(const int32_t* v, int corners, int32_t vertexCount);

struct Triangle
{
    int32_t v[3]; // corner indices in winding order
    Vector3 normal;
    PickName pick;
    TexCoord tex[3];

    // normalize((P2 - P0) x (P1 - P0)); left unchanged when a corner is out of range.
    void ComputeNormal(const Vertex* vertices, int32_t vertexCount);
};

struct Quad
{
    int32_t v[4];
    Vector3 normal; // from corners 0, 1 and 2 only: quads are taken as planar
    PickName pick;
    TexCoord tex[4];

    void ComputeNormal(const Vertex* vertices, int32_t vertexCount);
};
