/*
 * Words the names used in messages; a child's name extends its parent's, so "mesh 0.3" with index
 * 1 gives "mesh 0.3.1".
 */
#include "formats/scene/SceneMessageNames.h"

const char kSceneFormatName[] = "Modeller scene";

std::string MeshName(const std::string& parent, int32_t index)
{
    if (parent.empty())
        return "mesh " + std::to_string(index);
    return parent + "." + std::to_string(index);
}

std::string LightName(int32_t index)
{
    return "light " + std::to_string(index);
}

std::string RecordName(const char* kind, int32_t index, const std::string& mesh)
{
    return std::string(kind) + " " + std::to_string(index) + " of " + mesh;
}
