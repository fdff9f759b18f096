#pragma once

#include <cstdint>

#include "geometry/Vector.h"

// The navigation drag in progress.
enum CameraDragMode : int32_t
{
    CameraDragNone = 0,
    CameraDragTrack = 1, // sideways with horizontal motion, along the view with vertical motion
    CameraDragLook = 2,  // the eye stays; the target turns the view direction
    CameraDragZoom = 3,  // vertical motion changes the field of view
};

// The single viewpoint of the 3D view: a perspective projection and an eye looking at a target
// with world up +Z, steered by mouse drags. Construction issues no OpenGL call, so the camera
// can exist before a rendering context does.
class CCamera
{
public:
    CCamera() = default;

    // Stores the size, sets the viewport and rebuilds the projection from the field of view.
    // Leaves the matrix mode at GL_PROJECTION.
    void SetViewport(int width, int height);
    // Multiplies the current matrix by the look-at transform of eye, target and up.
    void ApplyView();
    // One wheel message: 0.01 degree of field of view per wheel unit.
    void ZoomWheel(int delta);

    void BeginDrag(int mode, int x, int y);
    void Drag(int x, int y);
    void EndDrag();

    // The picture's right-hand direction, as the view transform takes it (the last one found
    // while the camera looks straight up or down).
    Vector3 RightDirection();

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    Vector3 m_Target = {0.0f, 0.0f, 0.0f};
    Vector3 m_Up = {0.0f, 0.0f, 1.0f};
    float m_LastX = 0.0f;
    float m_LastY = 0.0f;
    int32_t m_DragMode = CameraDragNone;
    float m_Fov = 45.0f; // vertical, in degrees, within [1, 120]
    Vector3 m_Eye = {-10.0f, 10.0f, 7.0f};

private:
    void Track(float dx, float dy);
    void Look(float dx, float dy);
    void Zoom(float dy);
    void SetFov(float fov);
    // normalize(forward x m_Up). Looking straight along up leaves no right-hand direction; the
    // last one found is kept then, so the view stays finite and can be turned out again.
    Vector3 RightOf(const Vector3& forward);

    Vector3 m_LastRight = {1.0f, 0.0f, 0.0f};
};
