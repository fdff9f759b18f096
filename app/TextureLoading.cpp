#include "app/TextureLoading.h"

#include <windows.h>

#include <memory>

#include "formats/bmp/BmpFile.h"
#include "geometry/Mesh.h"
#include "render/GL.h"

namespace
{
constexpr char PowerOfTwoText[] = "Texture width and height must be a power of 2.";
constexpr char PowerOfTwoCaption[] = "Texture Loading Error";
// Three colour components per texel.
constexpr GLint RgbInternalFormat = 3;

// Null for MessageBoxA, like the BMP reader's.
BmpMessageBoxFunction s_MessageBox = nullptr;

void ShowPowerOfTwoBox()
{
    const BmpMessageBoxFunction show = s_MessageBox != nullptr ? s_MessageBox : MessageBoxA;
    show(nullptr, PowerOfTwoText, PowerOfTwoCaption, MB_OK);
}

// The reader's image is freed on every way out: the pixels, then the record.
struct ImageRelease
{
    void operator()(BmpImage* image) const { FreeBmpImage(image); }
};
using ImageHandle = std::unique_ptr<BmpImage, ImageRelease>;

// Replaces the material's texture with a new one made from the picture's rows, deleting the
// old one unless it is kept elsewhere.
void UploadTexture(Material& material, const BmpImage& image, bool deleteOld)
{
    GLuint name = material.texture;
    if (deleteOld)
        glDeleteTextures(1, &name); // the name 0 of an untextured mesh is ignored
    glGenTextures(1, &name);
    material.texture = name;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // The reader's rows follow each other without padding.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, RgbInternalFormat, image.width, image.height, 0, GL_RGB,
                 GL_UNSIGNED_BYTE, image.pixels);
    glPopClientAttrib();
}
} // namespace

bool IsPowerOfTwo(uint32_t value)
{
    return value != 0 && (value & (value - 1)) == 0;
}

bool HasPowerOfTwoSides(int32_t width, int32_t height)
{
    return width > 0 && height > 0 && IsPowerOfTwo(static_cast<uint32_t>(width)) &&
           IsPowerOfTwo(static_cast<uint32_t>(height));
}

BmpMessageBoxFunction SetTextureMessageBox(BmpMessageBoxFunction function)
{
    const BmpMessageBoxFunction previous = s_MessageBox;
    s_MessageBox = function;
    return previous;
}

namespace
{
// Reads the file and puts it on the mesh; false when there was nothing to put.
bool LoadTextureOnto(CMesh& mesh, const char* path, bool deleteOld)
{
    if (path == nullptr)
        return false;
    // On failure the reader has told the user already.
    const ImageHandle image(LoadBmp(path));
    if (!image)
        return false;
    if (!HasPowerOfTwoSides(image->width, image->height))
    {
        ShowPowerOfTwoBox();
        return false;
    }
    mesh.m_Material.texturePath = path;
    UploadTexture(mesh.m_Material, *image, deleteOld);
    return true;
}
} // namespace

void CMesh::LoadTexture(const char* path)
{
    LoadTextureOnto(*this, path, true);
}

bool LoadTextureKeepingOld(CMesh& mesh, const char* path)
{
    return LoadTextureOnto(mesh, path, false);
}

bool LoadTextureOrGiveReason(CMesh& mesh, const char* path, std::string& reason)
{
    BmpImage* decoded = nullptr;
    const BmpFailure failure = ReadBmpFile(path, &decoded);
    const ImageHandle image(decoded);
    if (failure != BmpFailureNone || !image)
    {
        reason = failure == BmpFailureOpen ? "The file cannot be opened." : BmpFailureText(failure);
        return false;
    }
    if (!HasPowerOfTwoSides(image->width, image->height))
    {
        reason = PowerOfTwoText;
        return false;
    }
    mesh.m_Material.texturePath = path;
    UploadTexture(mesh.m_Material, *image, true);
    return true;
}
