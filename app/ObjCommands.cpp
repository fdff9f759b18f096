#include "app/ObjCommands.h"

#include <vector>

#include "app/AtomicFile.h"
#include "app/FileDialogs.h"
#include "app/FileMessages.h"
#include "app/ScenePaths.h"
#include "app/TextureLoading.h"
#include "geometry/ObjExport.h"
#include "geometry/ObjImport.h"
#include "geometry/ObjLimits.h"
#include "view/GLView.h"

namespace
{

constexpr char kObjExtension[] = "obj";
constexpr char kImportTitle[] = "Import OBJ";
constexpr char kExportTitle[] = "Export OBJ";
// A list of files in a box stops here, with the number of the others.
constexpr size_t kListedFiles = 20;

std::string ObjFilter()
{
    return FileFilter({{"Wavefront OBJ (*.obj)", "*.obj"}, {"All files (*.*)", "*.*"}});
}

// The import's faults are phrases ("line 3: ..."); the box shows a sentence.
std::string Sentence(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = char(text[0] - 'a' + 'A');
    if (!text.empty() && text.back() != '.')
        text += '.';
    return text;
}

void AppendList(std::string& text, const char* heading, const std::vector<std::string>& lines)
{
    if (lines.empty())
        return;
    if (!text.empty())
        text += "\n\n";
    text += heading;
    for (size_t i = 0; i < lines.size() && i < kListedFiles; ++i)
        text += "\n" + lines[i];
    if (lines.size() > kListedFiles)
        text += "\n... and " + std::to_string(lines.size() - kListedFiles) + " more";
}

// Loads the pictures of the new meshes; the ones that could not be, with their reasons.
std::vector<std::string> LoadPictures(const std::vector<ImportedMesh>& imported,
                                      const std::string& objFile)
{
    std::vector<std::string> failed;
    for (const ImportedMesh& entry : imported)
    {
        if (entry.picture.empty())
            continue;
        const std::string picture = ResolvedTexturePath(objFile, entry.picture);
        std::string reason;
        if (!LoadTextureQuietly(*entry.mesh, picture.c_str(), reason))
            failed.push_back(picture + ": " + reason);
    }
    return failed;
}

// The file and the material files it names, read as the scene files are.
ObjImport ReadObjFile(const std::string& path)
{
    std::string text, reason;
    if (!ReadWholeFile(path, ObjLimits::kMaxFileBytes, text, reason))
    {
        ObjImport refused;
        refused.fault = reason;
        return refused;
    }
    const MaterialFileSource materials = [&path](const std::string& name, std::string* mtl)
    {
        std::string why;
        return ReadWholeFile(ResolvedTexturePath(path, name), ObjLimits::kMaxMaterialBytes, *mtl,
                             why);
    };
    return ImportObjText(text, materials);
}

} // namespace

std::string MaterialPathFor(const std::string& path)
{
    const size_t dot = path.find_last_of('.');
    const size_t separator = path.find_last_of("/\\");
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator))
        return path + ".mtl";
    return path.substr(0, dot) + ".mtl";
}

void ImportObjCommand(CGLView& view, HWND owner)
{
    std::string path;
    if (AskOpenPath(owner, ObjFilter(), kObjExtension, path, kImportTitle))
        ImportObjIntoScene(view, owner, path);
}

void ExportObjCommand(CGLView& view, HWND owner)
{
    std::string path;
    if (AskSavePath(owner, ObjFilter(), kObjExtension, path, kExportTitle))
        ExportSceneToObj(view, owner, path);
}

bool ImportObjIntoScene(CGLView& view, HWND owner, const std::string& path)
{
    ObjImport import = ReadObjFile(path);
    if (!import.fault.empty())
    {
        ShowFileError(owner, kImportTitle, path, Sentence(import.fault));
        return false;
    }
    const std::vector<std::string> failedPictures = LoadPictures(import.meshes, path);
    std::vector<CMesh*> added;
    for (ImportedMesh& entry : import.meshes)
    {
        CMesh* mesh = entry.mesh.release();
        mesh->AssignPickNames(view.m_Meshes->Add(mesh), false);
        added.push_back(mesh);
    }
    view.m_History.RecordInsertedAll(*view.m_Meshes, added, "Import");

    std::vector<std::string> missingMaterials;
    for (const std::string& name : import.missingMaterialFiles)
        missingMaterials.push_back(ResolvedTexturePath(path, name));
    std::string text;
    AppendList(text,
               "These pictures were not loaded; what uses them stays untextured:", failedPictures);
    AppendList(text,
               "These material files were not found; what uses them keeps the plain "
               "material:",
               missingMaterials);
    if (!text.empty())
        ShowFileError(owner, kImportTitle, path, text);
    return true;
}

bool ExportSceneToObj(CGLView& view, HWND owner, const std::string& path)
{
    const std::string materialPath = MaterialPathFor(path);
    ObjExportSettings settings;
    settings.smooth = view.m_ShadeModel == GL_SMOOTH && !view.m_Wireframe;
    settings.mtlFileName = FileNameOf(materialPath);
    settings.storedTexturePath = [&path](const std::string& texture)
    { return StoredTexturePath(path, texture); };
    const ObjTexts texts = ExportObj(*view.m_Meshes, settings);

    // The material file first: a reader of the new OBJ file finds its materials.
    std::string failedPath, reason;
    const bool written =
        WriteFilesAtomically({{materialPath, texts.mtl}, {path, texts.obj}}, failedPath, reason);
    if (!written)
        ShowFileError(owner, kExportTitle, failedPath, reason);
    return written;
}
