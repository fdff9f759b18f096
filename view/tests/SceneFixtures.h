#pragma once

#include <windows.h>

#include "geometry/Box.h"
#include "geometry/Mesh.h"
#include "view/GLView.h"

// A box put into the view's scene the way a committed creation puts it there.
inline CBox* AddBox(CGLView& view, float x, float y, float z, float w, float h, float d)
{
    auto* box = new CBox(x, y, z, w, h, d);
    const int32_t index = view.m_Meshes->Add(box);
    box->AssignPickNames(index, false);
    return box;
}

// The first quad whose normal is `normal` (the faces of a fresh box are axis-aligned).
inline Quad* QuadFacing(CMesh& mesh, const Vector3& normal)
{
    for (int32_t k = 0; k < mesh.m_Quads->count; ++k)
    {
        if (mesh.m_Quads->items[k].normal == normal)
            return &mesh.m_Quads->items[k];
    }
    return nullptr;
}

inline Vector3 Centre(const CMesh& mesh, const Quad& quad)
{
    Vector3 sum = {0.0f, 0.0f, 0.0f};
    for (int32_t corner : quad.v)
        sum += mesh.m_Vertices->items[corner].pos;
    return sum * 0.25;
}

inline Vector3 Offset(const Vector3& p, float dx, float dy, float dz)
{
    return {p.x + dx, p.y + dy, p.z + dz};
}

inline bool IsMenuChecked(HWND frame, UINT command)
{
    return (GetMenuState(GetMenu(frame), command, MF_BYCOMMAND) & MF_CHECKED) != 0;
}
