#pragma once

#include "geometry/Mesh.h"

// What CMesh::Draw draws, with every corner of the lit faces sent as its own immediate-mode
// calls (glNormal3f, glTexCoord2f, glVertex3f) instead of as vertex arrays; children are drawn
// the same way. The picture is the same: this is the form the frame benchmarks and the tests
// compare against.
void DrawMeshImmediately(CMesh& mesh, int tool);

// What CMesh::Draw draws, with every corner of the lit faces copied into an array with its
// face's texture pair, as CMesh::Draw does only where it must (textured meshes, clipped quads):
// no vertex shared between faces and nothing left out beyond the view. Children are drawn
// the same way.
void DrawMeshCornerByCorner(CMesh& mesh, int tool);
