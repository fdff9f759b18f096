/*
 * Keeps one texture name per picture file, under the file's full path in capitals. The constructor
 * enters the textures the scene's meshes already hold; Put reads a file only when its key is new
 * and gives later meshes the stored name.
 */
#include "app/SharedPictures.h"

#include <windows.h>

#include <vector>

#include "app/TextureLoading.h"
#include "geometry/MeshList.h"
#include "geometry/SceneTree.h"

namespace
{

// One spelling for every path of the same file: full, and in capitals (Windows names are
// case-blind).
std::string FileKey(const std::string& path)
{
    std::vector<char> buffer(32768);
    // The result is 0 on failure and the needed size when the buffer is too small; in both cases
    // the path as given becomes the key.
    const DWORD length =
        GetFullPathNameA(path.c_str(), DWORD(buffer.size()), buffer.data(), nullptr);
    std::string key =
        length != 0 && length < buffer.size() ? std::string(buffer.data(), length) : path;
    if (!key.empty())
        CharUpperBuffA(&key[0], DWORD(key.size()));
    return key;
}

} // namespace

CSharedPictures::CSharedPictures(const MeshList& scene)
{
    for (int32_t i = 0; i < scene.count; ++i)
        ForEachMeshInTree(*scene[i],
                          [&](const CMesh& mesh)
                          {
                              const Material& material = mesh.m_Material;
                              if (material.texture != 0 && !material.texturePath.empty())
                                  m_Textures.emplace(FileKey(material.texturePath),
                                                     material.texture);
                          });
}

CSharedPictures::Result CSharedPictures::Put(CMesh& mesh, const std::string& path,
                                             std::string& reason)
{
    // The entry starts as 0, so a load that fails leaves the failure mark behind; a later Put then
    // returns PictureFailedAgain without touching `reason`.
    const auto [known, first] = m_Textures.emplace(FileKey(path), 0u);
    if (first)
    {
        if (!LoadTextureOrGiveReason(mesh, path.c_str(), reason))
            return PictureFailed;
        known->second = mesh.m_Material.texture;
    }
    if (known->second == 0)
        return PictureFailedAgain;
    mesh.m_Material.texture = known->second;
    mesh.m_Material.texturePath = path;
    return PictureShown;
}
