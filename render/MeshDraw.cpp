#include "geometry/Mesh.h"
#include "render/GL.h"

void CMesh::Draw(int) {}
void CMesh::DrawForPick(int, CPickNames&) {}
