#pragma once

#include "formats/scene/SceneFile.h"

class CSceneView;
class CMesh;

// The view's side of the scene file: its scene as the file keeps it, and a scene read from a
// file put in its place. An OpenGL context must be current: the lights live there.

// The meshes, the lights and their records, OpenGL's lights as it has them now, the camera.
SceneSource SceneSourceOf(const CSceneView& view);

// A light's mesh part as the reader makes it: a light of OpenGL light GL_LIGHT0 + number.
CMesh* MakeLightForFile(uint32_t number);

// Puts the scene read into the view in place of its own, which is freed with its textures
// (and the object under construction with it); the hovered record is cleared. OpenGL's lights
// become what the file says, those it does not name switched off. The read scene is left
// empty. The selection, the history and the tool windows are the caller's.
void ReplaceViewScene(CSceneView& view, SceneContent& scene);

// Puts an empty scene into the view as the program starts with: the meshes and lights freed
// with their textures (and the object under construction), OpenGL's lights as a new context
// has them, the start camera; the next frame adds the default light, as the first frame does.
// The selection, the history and the tool windows are the caller's.
void StartViewScene(CSceneView& view);
