#pragma once

#include <cstdint>
#include <string>

// The surface of a mesh, applied by the drawing code; edited by the Materials and Texture
// windows.
struct Material
{
    float ambient[4] = {0.05f, 0.05f, 0.05f, 1.0f};
    float diffuse[4] = {0.6f, 0.6f, 0.6f, 1.0f};
    float specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float shininess = 0.0f;
    uint32_t texture = 0;    // OpenGL texture name; 0 means untextured
    std::string texturePath; // the texture file; kept while it cannot be loaded (texture 0)
};
