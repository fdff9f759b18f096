#pragma once

#include "geometry/PickName.h"
#include "geometry/Vector.h"

// The colours the editor's tools recognise by reading pixels back: axis X green, Y red, Z blue
// (the grid's axis lines use them too), and the extrude arrow green.
struct HandleColour
{
    float r, g, b;
};
inline constexpr HandleColour kHandleColourX = {0.0f, 1.0f, 0.0f};
inline constexpr HandleColour kHandleColourY = {1.0f, 0.0f, 0.0f};
inline constexpr HandleColour kHandleColourZ = {0.0f, 0.0f, 1.0f};
inline constexpr HandleColour kArrowColour = {0.0f, 1.0f, 0.0f};

// Three axis handles of length `size` at `centre`, each a line with two crossed arrowhead
// triangles; drawn only when the name is selected and the tool is Move, Rotate or Scale.
// Callers have disabled lighting and texturing. Polygon mode and colour are restored.
void DrawHandles(PickName name, Vector3 centre, float size, int tool);

// An arrow from `base` along `direction` (not normalised first), `length` long plus a 0.3 head
// whose two crossed triangles are turned by the `reference` point, off the arrow's line. Green
// unless `keepColour`. A reference on the arrow's line, or a zero direction, leaves the head
// without an orientation: only the shaft is drawn then.
void DrawArrow(Vector3 base, Vector3 direction, Vector3 reference, float length, bool keepColour);
