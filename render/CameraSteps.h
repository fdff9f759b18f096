#pragma once

#include <cstdint>

#include "render/Camera.h"

// The camera moves of the keyboard. The arrows orbit: the eye goes round the target, which
// stays in the middle of the picture. The others are drags the mouse could make (a Track drag
// of whole pixels, a wheel notch), so every view they reach is one the mouse reaches too. The
// mouse's own drag mode and last position are left as they were.

// One press of an orbiting key moves the eye round the target by this much (degrees): 50
// presses make a whole turn, two seconds of a held key at the usual 25 repeats a second.
constexpr double kOrbitStepDegrees = 7.2;
// Raising or lowering the eye stops this far (degrees) above or below the target's horizon,
// short of straight above or below, where the picture would turn over.
constexpr double kMaxPitchDegrees = 85.0;
// One press of a tracking key moves the camera by this part of the larger of the scene's size
// and the eye's distance from the target.
constexpr double kTrackStepOfReach = 1.0 / 30.0;

// Moves the eye round the target, keeping its distance: `leftward` +1 moves it to the
// camera's left about the vertical line through the target (the model turns right on the
// screen), -1 to its right; `upward` +1 raises it about the target, -1 lowers it, within
// kMaxPitchDegrees. The target stays where it is.
void OrbitCamera(CCamera& camera, int leftward, int upward);
// Moves eye and target together: `leftward` +1 to the camera's left, -1 to its right;
// `forward` +1 along the view direction, -1 back. A Track drag of whole pixels.
void TrackCamera(CCamera& camera, int leftward, int forward, double sceneSize);
// The drag's pixels for one tracking step of `camera` in a scene of `sceneSize` world units:
// at least one, and at most what kMostTrackMoves moves of kMostPixelsPerTrackMove make.
int64_t TrackStepPixels(const CCamera& camera, double sceneSize);
// A tracking press is made of at most this many mouse moves, each of at most this many pixels
// (float counts those exactly), so that its work stays small at any scale.
constexpr int kMostTrackMoves = 1024;
constexpr int32_t kMostPixelsPerTrackMove = 1 << 24;
// One wheel notch: `inward` +1 narrows the field of view, -1 widens it.
void ZoomCamera(CCamera& camera, int inward);
// Back to the camera the view starts with, keeping the viewport (and the mouse's drag).
void ResetCamera(CCamera& camera);
