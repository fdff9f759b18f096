#pragma once

#include "render/GL.h"

// A 2 x 2 texture of four colours, nearest filtered, so that texture coordinates show. Made
// and deleted in the current OpenGL context.
class CTestTexture
{
public:
    CTestTexture()
    {
        glGenTextures(1, &m_Name);
        glBindTexture(GL_TEXTURE_2D, m_Name);
        const GLubyte texels[2 * 2 * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    ~CTestTexture() { glDeleteTextures(1, &m_Name); }
    CTestTexture(const CTestTexture&) = delete;
    CTestTexture& operator=(const CTestTexture&) = delete;

    GLuint m_Name = 0;
};
