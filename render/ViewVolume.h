#pragma once

#include "geometry/RecordArray.h"

// Where a mesh's vertices lie against the view volume, seen through the projection and
// model-view matrices current now.
enum class VolumePlace
{
    Inside,  // every vertex inside every plane: OpenGL clips nothing of the mesh
    Outside, // every vertex beyond one same plane: OpenGL clips all of the mesh away
    Across,  // anything else, or too close to a plane to tell
};

// Works in double precision with a margin far wider than the rounding of OpenGL's
// single-precision transform, measured against the magnitudes of the terms it adds up, so
// that a vertex it calls inside or beyond a plane is so for OpenGL too. Vertices that are not
// finite make the mesh Across. Needs a current OpenGL context.
VolumePlace PlaceInViewVolume(const VertexArray& vertices);
