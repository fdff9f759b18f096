#pragma once

#include "geometry/Mesh.h"

// An axis-aligned box spanned from corner (x, y, z) by extents w, h, d along local X, Y, Z
// (any of them zero or negative). Builds vertices, quads, texture cross and normals; whatever
// the signs of the extents, every face's normal points out of the box.
class CBox : public CMesh
{
public:
    CBox(float x, float y, float z, float w, float h, float d);
};
