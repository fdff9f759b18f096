/*
 * Copies a texture by reading its level 0 into memory as RGBA bytes and uploading them under a new
 * name, while a scope guard saves the caller's binding and pixel storage modes and restores them
 * on leaving.
 */
#include "render/TextureCopy.h"

#include <cstddef>
#include <vector>

#include "render/GL.h"

namespace
{

// Keeps the 2D binding and the pixel packing as they were.
class TextureBindingKept
{
public:
    TextureBindingKept()
    {
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &m_Bound);
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        // Rows must be unpadded to fit a buffer of width * height * 4 bytes: at an alignment of 8,
        // a row of 3 pixels would take 16 bytes, not 12.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    ~TextureBindingKept()
    {
        glPopClientAttrib();
        glBindTexture(GL_TEXTURE_2D, GLuint(m_Bound));
    }
    TextureBindingKept(const TextureBindingKept&) = delete;
    TextureBindingKept& operator=(const TextureBindingKept&) = delete;

private:
    GLint m_Bound = 0;
};

} // namespace

uint32_t CopyTexture(uint32_t texture)
{
    // Binding a name that is no texture would make it one.
    if (texture == 0 || glIsTexture(texture) != GL_TRUE)
        return 0;
    TextureBindingKept kept;
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint width = 0, height = 0, format = 3, minFilter = GL_LINEAR, magFilter = GL_LINEAR;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    // A texture with no level 0 image reports size 0; returning before glGenTextures leaves no
    // unused name behind.
    if (width <= 0 || height <= 0)
        return 0;
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    GLuint copy = 0;
    glGenTextures(1, &copy);
    glBindTexture(GL_TEXTURE_2D, copy);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    // Reusing the source's internal format keeps its storage kind; RGBA is only the transfer
    // layout.
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    return copy;
}
