#pragma once

#include "render/SceneView.h"

// The benchmarks' scene: a cube-shaped lattice of `count` spheres of radius 1 (100 faces each)
// around the origin, 2.5 apart, with the camera standing back along its usual direction until
// the whole lattice is in view. The cursor at the centre of the view lies on spheres.
void BuildSphereLattice(CSceneView& view, int count);

// The triangles and quads of the view's top-level meshes.
int FaceCount(const CSceneView& view);
