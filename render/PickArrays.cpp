/*
 * Sends corner positions to OpenGL as vertex arrays; Draw passes its collected batch to
 * DrawCorners.
 */
#include "render/PickArrays.h"

static_assert(sizeof(Vector3) == 3 * sizeof(GLfloat), "corners are tightly packed floats");

void CPickArrays::Draw(GLenum primitive)
{
    if (!m_Corners.empty())
        DrawCorners(primitive, m_Corners.data(), GLsizei(m_Corners.size()));
    m_Corners.clear();
}

void CPickArrays::DrawCorners(GLenum primitive, const Vector3* corners, GLsizei count)
{
    // The matching pop restores the caller's array state, so OpenGL keeps no pointer to these
    // corners.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, corners);
    glDrawArrays(primitive, 0, count);
    glPopClientAttrib();
}
