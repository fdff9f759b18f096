#pragma once

#include <cstdint>

#include "geometry/Matrix4.h"
#include "geometry/PickName.h"
#include "geometry/Vector.h"

class CMesh;

// What a handle drag started from: the press pixel, the placement of the object that owns the
// selection (its transform, a light's position) and the corners of a selected polygon or
// vertex. A drag whose amount depends on the whole motion since the press (Scale, and every
// snapped drag) puts the selection back to this and applies the whole amount once, so that
// nothing depends on how the motion was split into messages and nothing drifts.
struct HandleDragStart
{
    CMesh* owner = nullptr; // null: no drag started from a selection
    int32_t pressX = 0, pressY = 0;
    Matrix4 transform;
    bool light = false; // the owner is a light, placed by its position
    Vector4 lightPosition = {0.0f, 0.0f, 0.0f, 0.0f};
    int32_t cornerCount = 0;
    int32_t corners[4] = {0, 0, 0, 0};
    Vector3 positions[4];
    // Whether the last move of the drag snapped: the first unsnapped move after it puts the
    // selection where the unsnapped motion since the press takes it.
    bool snapped = false;
};

// The start of a drag of `selection` pressed at (x, y).
HandleDragStart CaptureDragStart(const PickName& selection, int32_t x, int32_t y);
// Puts the owner back as it was at the press.
void RestoreDragStart(const HandleDragStart& start);
