#pragma once

#include <set>

#include "geometry/History.h"
#include "geometry/Mesh.h"
#include "geometry/MeshList.h"

// A host for the history without a rendering context: it frees what it is handed and keeps
// count, so that the tests see what the history gave up and when.
class CCountingHost : public CHistoryHost
{
public:
    void DisposeMesh(CMesh* mesh) override
    {
        ++meshesDisposed;
        ReleaseTextures(*mesh);
        delete mesh;
    }
    void DisposeTexture(uint32_t texture) override { texturesDisposed.insert(texture); }
    LightPlacement ReadLight(const CMesh&) override { return {}; }
    void WriteLight(CMesh&, const LightPlacement&) override {}
    LightGLState ReadGLLight(const CMesh&) override { return {}; }
    void WriteGLLight(CMesh&, const LightGLState&) override {}

    // A freed mesh's textures go with it, its children's too.
    void ReleaseTextures(const CMesh& mesh)
    {
        if (mesh.m_Material.texture != 0)
            texturesDisposed.insert(mesh.m_Material.texture);
        for (int32_t i = 0; i < mesh.m_Children->count; ++i)
            ReleaseTextures(*(*mesh.m_Children)[i]);
    }

    int meshesDisposed = 0;
    std::multiset<uint32_t> texturesDisposed;
};

// A mesh joins a list the way the view's creation puts it there.
inline void Insert(CHistory& history, MeshList& list, CMesh* mesh)
{
    const int32_t index = list.Add(mesh);
    mesh->AssignPickNames(index, false);
    history.RecordInserted(list, *mesh);
}

// A mesh leaves its list the way the view's deletion takes it out.
inline void Remove(CHistory& history, MeshList& list, int32_t index)
{
    CMesh* mesh = list.RemoveAt(index);
    for (int32_t i = index; i < list.count; ++i)
        list[i]->m_PickName.index = i;
    history.RecordRemoved(list, *mesh, index);
}
