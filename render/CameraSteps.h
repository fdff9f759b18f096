#pragma once

#include "render/Camera.h"

// The camera moves of the keyboard. Each one is a drag the mouse could make (a Look or Track
// drag, or a wheel notch), so every view the keys reach is one the mouse reaches too. The
// mouse's own drag mode and last position are left as they were.

// One press of a turning key turns the view about the eye by this much (degrees): 50 presses
// make a whole turn, two seconds of a held key at the usual 25 repeats a second.
constexpr double kTurnStepDegrees = 7.2;
// Turning up or down stops this far (degrees) from straight up or down, where the view would
// turn over.
constexpr double kMaxPitchDegrees = 85.0;
// One press of a tracking key moves the camera by this part of the scene's size...
constexpr double kTrackStepOfScene = 1.0 / 30.0;
// ...taking a scene smaller than this (world units) as this size.
constexpr double kSmallestTrackedScene = 3.0;

// Turns the view about the eye: `across` +1 to the left, -1 to the right; `upward` +1 up,
// -1 down. A Look drag of one-pixel moves, as many as the step's angle needs at the target's
// distance.
void TurnCamera(CCamera& camera, int across, int upward);
// Moves eye and target together: `leftward` +1 to the camera's left, -1 to its right;
// `forward` +1 along the view direction, -1 back. A Track drag of one-pixel moves.
void TrackCamera(CCamera& camera, int leftward, int forward, double sceneSize);
// The drag's pixels for one tracking step in a scene of `sceneSize` world units (at least 1).
int TrackStepPixels(double sceneSize);
// One wheel notch: `inward` +1 narrows the field of view, -1 widens it.
void ZoomCamera(CCamera& camera, int inward);
// Back to the camera the view starts with, keeping the viewport (and the mouse's drag).
void ResetCamera(CCamera& camera);
