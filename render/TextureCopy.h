#pragma once

#include <cstdint>

// A new OpenGL texture with the pixels and filters of `texture`, read back from OpenGL itself
// (the file it came from may have changed or gone). 0 when `texture` is no texture. The
// binding of GL_TEXTURE_2D is left as it was.
uint32_t CopyTexture(uint32_t texture);
