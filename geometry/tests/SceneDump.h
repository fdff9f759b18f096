#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "formats/scene/SceneFile.h"

class CMesh;
class MeshList;

// How a dump writes what is known by identity, the meshes (their own records and the owners of
// every pick record) and the OpenGL texture names: as the addresses and names themselves, for
// comparing one scene before and after an edit, an undo and a redo; or numbered in the order
// they first appear, for comparing scenes made apart (one saved, one opened from the file).
class SceneDumpNames
{
public:
    explicit SceneDumpNames(bool byAppearance) : m_ByAppearance(byAppearance) {}

    void Mesh(std::string& out, const CMesh* mesh);
    void Texture(std::string& out, uint32_t texture);

private:
    bool m_ByAppearance;
    std::map<const CMesh*, int64_t> m_Meshes;
    std::map<uint32_t, int64_t> m_Textures;
};

// The whole state of meshes as bytes, bit for bit: every part SceneRecord.h lists (pick
// indices and kinds with their owners, but not the selected and hovered flags, which belong to
// the view), and the children in order, each mesh with its identity. Without `names`, the
// identities are the addresses.
std::string DumpMesh(const CMesh& mesh, SceneDumpNames* names = nullptr);
std::string DumpMeshes(const MeshList& list, SceneDumpNames* names = nullptr);

// The scene's other records as bytes, bit for bit: every part SceneRecord.h lists for them.
std::string DumpCamera(const CameraRecord& camera);
std::string DumpLights(const std::vector<LightRecord>& lights);
std::string DumpGLLights(const std::vector<LightGLState>& lights);
