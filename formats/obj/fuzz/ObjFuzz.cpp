// libFuzzer target: the OBJ import from text. The input is an OBJ text, then after the first
// zero byte the text of every material file it names.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "formats/obj/ObjImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    const void* zero = std::memchr(text, 0, size);
    const size_t objSize = zero ? size_t(static_cast<const char*>(zero) - text) : size;
    const std::string obj(text, objSize);
    const std::string mtl = zero ? std::string(text + objSize + 1, size - objSize - 1) : "";
    const MaterialFileSource materials = [&mtl](const std::string&, std::string* out)
    {
        *out = mtl;
        return !mtl.empty();
    };
    ObjImport import = ImportObjText(obj, materials);
    // Every corner of every mesh names one of its vertices.
    for (const ImportedMesh& imported : import.meshes)
    {
        const CMesh& mesh = *imported.mesh;
        for (int32_t j = 0; j < mesh.m_Triangles->count; ++j)
            if (!CornersInRange(mesh.m_Triangles->items[j].v, 3, mesh.m_Vertices->count))
                __builtin_trap();
        for (int32_t k = 0; k < mesh.m_Quads->count; ++k)
            if (!CornersInRange(mesh.m_Quads->items[k].v, 4, mesh.m_Vertices->count))
                __builtin_trap();
    }
    return 0;
}
