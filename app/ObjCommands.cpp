#include "app/ObjCommands.h"

#include <vector>

#include "app/AtomicFiles.h"
#include "app/FileDialogs.h"
#include "app/TextureLoading.h"
#include "app/resource.h"
#include "geometry/FilePaths.h"
#include "geometry/ObjExport.h"
#include "geometry/ObjImport.h"
#include "view/GLView.h"

namespace
{

constexpr char kObjFilter[] = "Wavefront OBJ (*.obj)\0*.obj\0All files (*.*)\0*.*\0";
constexpr char kObjExtension[] = "obj";
constexpr char kImportTitle[] = "Import OBJ";
constexpr char kExportTitle[] = "Export OBJ";
// A list of files in a box stops here, with the number of the others.
constexpr size_t kListedFiles = 20;

bool Held(int key)
{
    return GetKeyState(key) < 0;
}

std::string Sentence(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = char(text[0] - 'a' + 'A');
    if (!text.empty() && text.back() != '.')
        text += '.';
    return text;
}

void ShowError(HWND owner, const char* title, const std::string& path, const std::string& fault)
{
    const std::string text = path + "\n\n" + Sentence(fault);
    MessageBoxA(owner, text.c_str(), title, MB_ICONERROR | MB_OK);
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
std::vector<std::string> LoadPictures(const std::vector<ImportedMesh>& imported)
{
    std::vector<std::string> failed;
    for (const ImportedMesh& entry : imported)
    {
        if (entry.picture.empty())
            continue;
        std::string reason;
        if (!LoadTextureQuietly(*entry.mesh, entry.picture.c_str(), &reason))
            failed.push_back(entry.picture + ": " + reason);
    }
    return failed;
}

struct FileText
{
    const std::string& path;
    const std::string& text;
};

// The material file first: a reader of the new OBJ file finds its materials.
bool WriteBoth(CAtomicFiles& files, const FileText& first, const FileText& second,
               std::string* failedPath, std::string* reason)
{
    for (const FileText& file : {first, second})
        if (!files.Prepare(file.path, file.text, reason))
        {
            *failedPath = file.path;
            return false;
        }
    return files.Commit(failedPath, reason);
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

UINT ObjCommandOfKey(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN || !Held(VK_CONTROL) || Held(VK_MENU) || Held(VK_SHIFT))
        return 0;
    if (msg.wParam == 'I')
        return ID_FILE_IMPORTOBJ;
    if (msg.wParam == 'E')
        return ID_FILE_EXPORTOBJ;
    return 0;
}

void ImportObjCommand(CGLView& view, HWND owner)
{
    std::string path;
    if (view.GestureUnderWay() ||
        !AskPathToOpen(owner, kImportTitle, kObjFilter, kObjExtension, &path))
        return;
    ImportObjIntoScene(view, owner, path);
}

void ExportObjCommand(CGLView& view, HWND owner)
{
    std::string path;
    if (view.GestureUnderWay() ||
        !AskPathToSave(owner, kExportTitle, kObjFilter, kObjExtension, &path))
        return;
    ExportSceneToObj(view, owner, path);
}

bool ImportObjIntoScene(CGLView& view, HWND owner, const std::string& path)
{
    ObjImport import = ImportObjFile(path);
    if (!import.fault.empty())
    {
        ShowError(owner, kImportTitle, path, import.fault);
        return false;
    }
    const std::vector<std::string> failedPictures = LoadPictures(import.meshes);
    std::vector<CMesh*> added;
    for (ImportedMesh& entry : import.meshes)
    {
        CMesh* mesh = entry.mesh.release();
        mesh->AssignPickNames(view.m_Meshes->Add(mesh), false);
        added.push_back(mesh);
    }
    view.m_History.RecordInsertedAll(*view.m_Meshes, added);

    std::vector<std::string> missingMaterials;
    for (const std::string& name : import.missingMaterialFiles)
        missingMaterials.push_back(ResolvePath(FolderOf(path), name));
    std::string text;
    AppendList(text,
               "These pictures were not loaded; what uses them stays untextured:", failedPictures);
    AppendList(text,
               "These material files were not found; what uses them keeps the plain "
               "material:",
               missingMaterials);
    if (!text.empty())
        MessageBoxA(owner, (path + "\n\n" + text).c_str(), kImportTitle, MB_ICONWARNING | MB_OK);
    return true;
}

bool ExportSceneToObj(CGLView& view, HWND owner, const std::string& path)
{
    const std::string materialPath = MaterialPathFor(path);
    ObjExportSettings settings;
    settings.smooth = view.m_ShadeModel == GL_SMOOTH && !view.m_Wireframe;
    settings.mtlFileName = FileNameOf(materialPath);
    settings.folder = FolderOf(path);
    const ObjTexts texts = ExportObj(*view.m_Meshes, settings);

    CAtomicFiles files;
    std::string failedPath, reason;
    const bool written =
        WriteBoth(files, {materialPath, texts.mtl}, {path, texts.obj}, &failedPath, &reason);
    if (!written)
        ShowError(owner, kExportTitle, failedPath, reason);
    return written;
}
