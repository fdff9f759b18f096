#pragma once

#include <cstring>
#include <string>

#include "geometry/MeshList.h"
#include "geometry/tests/SceneDump.h"
#include "render/Light.h"

// The light list as bytes: each light's mesh part, its position, direction, OpenGL light
// number and proxy sphere (see DumpMesh, also for `names`).
inline std::string DumpLights(const MeshList& lights, SceneDumpNames* names = nullptr)
{
    std::string out;
    auto put = [&out](const void* value, size_t bytes)
    { out.append(static_cast<const char*>(value), bytes); };
    put(&lights.count, sizeof lights.count);
    for (int32_t i = 0; i < lights.count; ++i)
    {
        const auto& light = static_cast<const CLight&>(*lights[i]);
        out += DumpMesh(light, names);
        put(&light.m_Position, sizeof light.m_Position);
        put(&light.m_Direction, sizeof light.m_Direction);
        put(&light.m_GLLight, sizeof light.m_GLLight);
        out += DumpMesh(*light.m_Proxy, names);
    }
    return out;
}
