#pragma once

#include <vector>

#include "geometry/Vector.h"
#include "render/GL.h"

// Geometry for the selection pass, given to OpenGL from client-side vertex arrays rather than
// between glBegin and glEnd. Mesa keeps a few bytes for every vertex it receives between
// glBegin and glEnd in selection mode, for as long as the context lives; with a pick pass in
// every frame that grew the program by megabytes a second. Vertex arrays leave nothing behind,
// and selection sees the same primitives, so the hits are those of the immediate-mode drawing.
// Only positions are given: selection records no colour, normal or texture coordinate.
class CPickArrays
{
public:
    // Collects the corners of one primitive type; Draw sends them all in one call.
    void Add(const Vector3& corner) { m_Corners.push_back(corner); }
    void Draw(GLenum primitive);
    void Clear() { m_Corners.clear(); }

    // One primitive made of `count` corners, drawn at once.
    static void DrawCorners(GLenum primitive, const Vector3* corners, GLsizei count);

private:
    std::vector<Vector3> m_Corners;
};
