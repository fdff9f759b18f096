#pragma once

#include "geometry/Mesh.h"

// A UV sphere about local Z whose detail grows with its radius: n = max(10, trunc(5 ln r + 4))
// segments and rings.
class CSphere : public CMesh
{
public:
    CSphere(float x, float y, float z, float r);
    // With the detail given; used where a specific tessellation is wanted.
    CSphere(float x, float y, float z, float r, int segments, int rings);

    // Fills this (empty) mesh. Segments below 3 become 3, rings below 2 become 2.
    void BuildSphere(float x, float y, float z, float r, int segments, int rings);

    static int DetailForRadius(float r);
};
