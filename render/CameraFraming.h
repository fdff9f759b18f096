#pragma once

#include "render/Camera.h"
#include "render/SceneBounds.h"

// The framed box's widest extent across the picture spans this part of the view's width or
// height, whichever it reaches first.
constexpr double kFramedPart = 2.0 / 3.0;

// Puts the box in the middle of the view, seen from the way the camera looks now: the
// target goes to the box's centre and the eye back along the view direction until the box's
// corners span kFramedPart of the picture. The field of view stays as it is unless the box
// would then reach the near plane (a tiny box: the view narrows) or the far one (a huge box:
// it widens), always within the camera's [1, 120] degrees. An empty box gives the start view.
// The up vector is +Z, as after any turn: the mouse could bring the camera there too.
void FrameBox(CCamera& camera, const WorldBox& box);
