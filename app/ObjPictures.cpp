/*
 * Walks the imported meshes, puts their pictures on them through one CSharedPictures, and gathers
 * a line for each refused name or failed file.
 */
#include "app/ObjPictures.h"

#include <set>

#include "app/ScenePaths.h"
#include "app/SharedPictures.h"

std::vector<std::string> LoadObjPictures(const std::vector<ImportedMesh>& imported,
                                         const std::string& objFile, const MeshList& scene)
{
    CSharedPictures pictures(scene);
    std::set<std::string> refused;
    std::vector<std::string> failed;
    for (const ImportedMesh& entry : imported)
    {
        if (entry.picture.empty())
            continue;
        const std::string path = ResolvedTexturePath(objFile, entry.picture);
        std::string reason;
        if (NamesShareOrDevice(entry.picture))
        {
            // The set holds names as the OBJ import gives them, so a second mesh naming the same
            // share adds no line.
            if (refused.insert(entry.picture).second)
                failed.push_back(path + ": " + kShareOrDeviceReason);
        }
        else if (pictures.Put(*entry.mesh, path, reason) == CSharedPictures::PictureFailed)
            failed.push_back(path + ": " + reason);
    }
    return failed;
}
