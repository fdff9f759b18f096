/*
 * Carries an OBJ file into the scene, and the scene out to an OBJ file with its material file. The
 * menu commands only ask for a path and hand it on, so the functions that do the work can run
 * without a file dialog, though they still show error boxes. Import reads the file into meshes of
 * its own first, loads the pictures while those are still outside the scene, then moves them in
 * and records them together. Export builds both texts in memory before it writes either.
 */
#include "app/ObjCommands.h"

#include <algorithm>
#include <vector>

#include "app/AtomicFile.h"
#include "app/FileDialogs.h"
#include "app/FileMessages.h"
#include "app/ObjPictures.h"
#include "app/ScenePaths.h"
#include "formats/obj/ObjExport.h"
#include "formats/obj/ObjImport.h"
#include "formats/obj/ObjLimits.h"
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
    // With 23 lines, 20 are listed and this adds "... and 3 more".
    if (lines.size() > kListedFiles)
        text += "\n... and " + std::to_string(lines.size() - kListedFiles) + " more";
}

// The program's files: read as the scene files are, with the system's reasons; a material file
// taken from the OBJ file's folder unless it names a share or a device.
ObjFileAccess ProgramObjFiles()
{
    ObjFileAccess files;
    files.read = ReadFileWithReason;
    files.materialPath = [](const std::string& objPath, const std::string& name)
    { return NamesShareOrDevice(name) ? std::string() : ResolvedTexturePath(objPath, name); };
    return files;
}

} // namespace

std::string MaterialPathFor(const std::string& path)
{
    const size_t separator = path.find_last_of("/\\");
    // The name is cut off first, so a dot in a folder is never taken for the extension:
    // "C:\my.dir\red car.obj" becomes "C:\my.dir\red_car.mtl", with only the name's blanks
    // replaced.
    const size_t nameAt = separator == std::string::npos ? 0 : separator + 1;
    std::string name = path.substr(nameAt);
    const size_t dot = name.find_last_of('.');
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    if (dot != std::string::npos)
        name.erase(dot);
    // Many readers split the mtllib line at its blanks.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == ' ' || c == '\t'; }, '_');
    // An OBJ file named NAME.mtl keeps that name: its materials go beside it under another.
    if (CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, extension.data(), int(extension.size()),
                       ".mtl", 4) == CSTR_EQUAL)
        name += "_materials";
    // "MATS.MTL" gives "MATS_materials.mtl"; without the suffix both exported files would have the
    // same path.
    return path.substr(0, nameAt) + name + ".mtl";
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
    ObjImport import = ImportObjFile(path, ProgramObjFiles());
    // Nothing has been added to the scene yet, so leaving here needs no undoing.
    if (!import.fault.empty())
    {
        ShowFileError(owner, kImportTitle, path, Sentence(import.fault));
        return false;
    }
    const std::vector<std::string> failedPictures =
        LoadObjPictures(import.meshes, path, *view.m_Meshes);
    std::vector<CMesh*> added;
    for (ImportedMesh& entry : import.meshes)
    {
        // Ownership leaves the import here, before the list takes the pointer; otherwise the
        // import would delete the mesh when it goes out of scope.
        CMesh* mesh = entry.mesh.release();
        mesh->AssignPickNames(view.m_Meshes->Add(mesh), false);
        added.push_back(mesh);
    }
    view.m_History.RecordInsertedAll(*view.m_Meshes, added, "Import");

    std::vector<std::string> missingMaterials;
    for (const std::string& name : import.missingMaterialFiles)
        missingMaterials.push_back(
            ResolvedTexturePath(path, name) +
            (NamesShareOrDevice(name) ? std::string(": ") + kShareOrDeviceReason : std::string()));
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
    // Wireframe turns smoothing off even when the shade model is smooth.
    settings.smooth = view.m_ShadeModel == GL_SMOOTH && !view.m_Wireframe;
    settings.mtlFileName = FileNameOf(materialPath);
    // The lambda holds path by reference, so settings must not outlive this call.
    settings.storedTexturePath = [&path](const std::string& texture)
    { return StoredTexturePath(path, texture); };
    const ObjTexts texts = ExportObj(*view.m_Meshes, settings);

    // The material file first: a reader of the new OBJ file finds its materials.
    std::string failedPath, reason;
    const bool written =
        WriteFilesAtomically({{materialPath, texts.mtl}, {path, texts.obj}}, failedPath, reason);
    // The box names failedPath, which can be the material file and not the path the user chose.
    if (!written)
        ShowFileError(owner, kExportTitle, failedPath, reason);
    return written;
}
