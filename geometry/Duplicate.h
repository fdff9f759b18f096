#pragma once

#include <cstdint>
#include <functional>

class CMesh;

// Gives a copy its own texture for `texture` (0 when it cannot): a texture name belongs to one
// mesh, which releases it when it goes.
using TextureCopier = std::function<uint32_t(uint32_t texture)>;

// A copy of `mesh` and its children at any depth: the same kind (box, sphere or mesh), the
// same element arrays, transform and material, each texture copied by `copyTexture`. The
// children are named by their places; the copy itself is named by whoever puts it in a list.
CMesh* DuplicateMesh(const CMesh& mesh, const TextureCopier& copyTexture);
