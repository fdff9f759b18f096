#pragma once

#include <cstdint>

class CMesh;

enum PickKind : int32_t
{
    PickObject = 0,
    PickTriangle = 1,
    PickQuad = 2,
    PickVertex = 3,
    PickLight = 4,
};

// The identity of every pickable thing: a mesh, each of its vertices, triangles and quads, and
// each light. The view's selection and hover point at these records inside the scene.
struct PickName
{
    int32_t index; // position in its array (for a mesh, in the list that holds it)
    int32_t kind;  // a PickKind
    CMesh* owner;  // the mesh holding the element; for a mesh's own record, the mesh
    bool selected; // set while the thing is the view's selection
    bool hovered;  // set by this frame's pick, cleared once its highlight is drawn
};
