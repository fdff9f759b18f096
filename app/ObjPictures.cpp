#include "app/ObjPictures.h"

#include <windows.h>

#include <map>

#include "app/ScenePaths.h"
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
    const DWORD length =
        GetFullPathNameA(path.c_str(), DWORD(buffer.size()), buffer.data(), nullptr);
    std::string key =
        length != 0 && length < buffer.size() ? std::string(buffer.data(), length) : path;
    if (!key.empty())
        CharUpperBuffA(&key[0], DWORD(key.size()));
    return key;
}

// The textures the scene shows already, by their files.
std::map<std::string, uint32_t> LoadedPictures(const MeshList& scene)
{
    std::map<std::string, uint32_t> loaded;
    for (int32_t i = 0; i < scene.count; ++i)
        ForEachMeshInTree(*scene[i],
                          [&](const CMesh& mesh)
                          {
                              const Material& material = mesh.m_Material;
                              if (material.texture != 0 && !material.texturePath.empty())
                                  loaded.emplace(FileKey(material.texturePath), material.texture);
                          });
    return loaded;
}

} // namespace

std::vector<std::string> LoadObjPictures(const std::vector<ImportedMesh>& imported,
                                         const std::string& objFile, const MeshList& scene)
{
    std::map<std::string, uint32_t> textures = LoadedPictures(scene); // 0: could not be loaded
    std::vector<std::string> failed;
    for (const ImportedMesh& entry : imported)
    {
        if (entry.picture.empty())
            continue;
        const std::string path = ResolvedTexturePath(objFile, entry.picture);
        const auto [known, first] = textures.emplace(FileKey(path), 0u);
        if (first)
        {
            std::string reason;
            if (NamesShareOrDevice(entry.picture))
                failed.push_back(path + ": " + kShareOrDeviceReason);
            else if (LoadTextureQuietly(*entry.mesh, path.c_str(), reason))
                known->second = entry.mesh->m_Material.texture;
            else
                failed.push_back(path + ": " + reason);
        }
        if (known->second != 0)
        {
            entry.mesh->m_Material.texture = known->second;
            entry.mesh->m_Material.texturePath = path;
        }
    }
    return failed;
}
