#pragma once

#include "geometry/Matrix4.h"
#include "geometry/MeshList.h"
#include "geometry/Vector.h"

class CMesh;

// Turning, scaling and moving several objects together, along the world's axes and about one
// centre, whatever each one's own frame: a change of world coordinates G becomes, for a mesh
// whose parents' frames make P and whose transform is M, the transform P^-1 G P M.

// The inverse of `matrix`; the identity when it has none (a scaling by 0).
Matrix4 Inverse(const Matrix4& matrix);
// `change` done about `centre` rather than the origin: T(centre) change T(-centre).
Matrix4 AboutPoint(const Matrix4& change, const Vector3& centre);
// The product of the transforms of the meshes above `mesh` in the tree of `meshes`, the
// top-level one first; the identity for a top-level mesh. False when `mesh` is not there.
bool ParentFrame(const MeshList& meshes, const CMesh* mesh, Matrix4& frame);
// Applies the world change `change` to the mesh whose parents' frame is `parents`.
void ApplyWorldChange(CMesh& mesh, const Matrix4& parents, const Matrix4& change);
// A point of the world mapped by `change`.
Vector3 ChangedPoint(const Matrix4& change, const Vector3& point);
