#pragma once

#include <windows.h>

#include "framework/App.h"

// What the benchmarks do to the running program from inside: size its view, fill its scene
// and run its idle loop.
namespace BenchScene
{

// Resizes the main window until the view's client area is width x height; false if the
// screen does not allow it.
bool SizeView(CApp& app, int width, int height);

// Empties the scene (no selection, nothing hovered) and fills it with `count` spheres of
// radius 1 in a cubic lattice about the origin, the camera moved back until it sees them all.
void FillWithSpheres(CGLView& view, int count);

// Empties the scene and the selection.
void Clear(CGLView& view);

// Puts the cursor on a point of the view's client area.
void PlaceCursor(const CGLView& view, int x, int y);

// The program's loop for `seconds`: every waiting message is dispatched, and whenever the
// queue is empty the main frame draws a frame. Returns the frames drawn.
int RunIdleLoop(CApp& app, double seconds);

} // namespace BenchScene
