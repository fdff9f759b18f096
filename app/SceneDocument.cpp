/*
 * Ties the scene in the view to a path and to the history state that counts as saved. New and Open
 * first pass through MayDiscard, which may itself run a Save, and go on only when it returns true.
 * Opening and saving do the steps that can fail first and change m_Path and m_SavedState only
 * afterwards, so a failure leaves both as they were. Textures are loaded last, through one
 * CSharedPictures for meshes, lights and their children, and their failures do not undo the
 * opening.
 */
#include "app/SceneDocument.h"

#include "app/AtomicFile.h"
#include "app/FileDialogs.h"
#include "app/FileMessages.h"
#include "app/ScenePaths.h"
#include "app/SharedPictures.h"
#include "formats/scene/SceneFile.h"
#include "render/SceneFileView.h"
#include "view/GLView.h"

namespace
{

constexpr char kExtension[] = "modeller";
constexpr char kOpenErrorCaption[] = "Open Error";
constexpr char kSaveErrorCaption[] = "Save Error";
constexpr char kTextureErrorCaption[] = "Texture Loading Error";
constexpr char kUntitled[] = "Untitled";

std::string SceneFilter()
{
    return FileFilter({{"Modeller scenes (*.modeller)", "*.modeller"}, {"All files (*.*)", "*.*"}});
}

} // namespace

CSceneDocument::CSceneDocument(CGLView& view)
    : m_View(view), m_SavedState(view.m_History.StateSerial())
{
}

bool CSceneDocument::Changed() const
{
    // A test for difference, not for greater: after a Save, an undo makes the scene changed and
    // the redo makes it unchanged again.
    return m_View.m_History.StateSerial() != m_SavedState;
}

void CSceneDocument::New(HWND owner)
{
    if (!MayDiscard(owner))
        return;
    m_View.StartNewScene();
    m_Path.clear();
    // Read after StartNewScene, so that whatever state it leaves is the unchanged one.
    m_SavedState = m_View.m_History.StateSerial();
}

void CSceneDocument::Open(HWND owner)
{
    if (!MayDiscard(owner))
        return;
    std::string path;
    if (AskOpenPath(owner, SceneFilter(), kExtension, path))
        OpenFile(owner, path);
}

bool CSceneDocument::Save(HWND owner)
{
    return HasFile() ? SaveFile(owner, m_Path) : SaveAs(owner);
}

bool CSceneDocument::SaveAs(HWND owner)
{
    // A copy, so that a cancelled dialog or a failed save leaves m_Path alone.
    std::string path = m_Path;
    return AskSavePath(owner, SceneFilter(), kExtension, path) && SaveFile(owner, path);
}

bool CSceneDocument::MayDiscard(HWND owner)
{
    return !Changed() || AskToSave(owner);
}

bool CSceneDocument::AskToSave(HWND owner)
{
    switch (AskSaveChanges(owner, HasFile() ? FileNameOf(m_Path) : kUntitled))
    {
    case IDYES:
        // A cancelled Save As or a failed write returns false here, and the scene stays.
        return Save(owner);
    case IDNO:
        return true;
    default:
        return false;
    }
}

bool CSceneDocument::SaveFile(HWND owner, const std::string& path)
{
    SceneSource source = SceneSourceOf(m_View);
    source.storedTexturePath = [&path](const std::string& texture)
    { return AnsiToUtf8(StoredTexturePath(path, texture)); };
    std::string text;
    SceneFileError error;
    if (!WriteSceneText(source, text, error))
    {
        ShowFileError(owner, kSaveErrorCaption, path, error.Text());
        return false;
    }
    std::string reason;
    if (!WriteFileAtomically(path, text, reason))
    {
        ShowFileError(owner, kSaveErrorCaption, path, reason);
        return false;
    }
    // When Save calls, path is m_Path itself; assigning a string to itself is harmless.
    m_Path = path;
    m_SavedState = m_View.m_History.StateSerial();
    return true;
}

bool CSceneDocument::OpenFile(HWND owner, const std::string& path)
{
    std::string text, reason;
    if (!ReadFileWithReason(path, kMaxSceneFileBytes, text, reason))
    {
        ShowFileError(owner, kOpenErrorCaption, path, reason);
        return false;
    }
    SceneContent scene;
    SceneFileError error;
    // Read into a local scene, so a faulty file leaves the current one in place.
    if (!ReadSceneText(text, scene, error, MakeLightForFile))
    {
        ShowFileError(owner, kOpenErrorCaption, path, error.Text());
        return false;
    }
    text = std::string(); // the scene is read: its text may go before the textures come
    m_View.OpenScene(scene);
    m_Path = path;
    m_SavedState = m_View.m_History.StateSerial();
    LoadTextures(owner, path);
    return true;
}

void CSceneDocument::LoadTextures(HWND owner, const std::string& sceneFile)
{
    std::string failures;
    CSharedPictures pictures(*m_View.m_Meshes); // each file loaded once
    for (int32_t i = 0; i < m_View.m_Meshes->count; ++i)
        LoadTexturesOf(*(*m_View.m_Meshes)[i], sceneFile, pictures, failures);
    for (int32_t i = 0; i < m_View.m_Lights->count; ++i)
        LoadTexturesOf(*(*m_View.m_Lights)[i], sceneFile, pictures, failures);
    if (!failures.empty())
        ShowFileError(owner, kTextureErrorCaption, sceneFile,
                      "These textures could not be loaded; their objects are untextured.\n" +
                          failures);
}

void CSceneDocument::LoadTexturesOf(CMesh& mesh, const std::string& sceneFile,
                                    CSharedPictures& pictures, std::string& failures)
{
    std::string& stored = mesh.m_Material.texturePath;
    if (!stored.empty())
    {
        const std::string named = Utf8ToAnsi(stored);
        const std::string path = ResolvedTexturePath(sceneFile, named);
        std::string reason;
        // Both named and path already hold copies, so the reference into the mesh's material can
        // be cleared before Put.
        stored.clear();
        // A texture that is not loaded keeps its path, so that the next Save writes it again;
        // each file is listed once however many meshes name it.
        if (NamesShareOrDevice(named))
        {
            failures += "\n" + path + ": " + kShareOrDeviceReason;
            stored = path;
        }
        else
        {
            const CSharedPictures::Result result = pictures.Put(mesh, path, reason);
            if (result == CSharedPictures::PictureFailed)
                failures += "\n" + path + ": " + reason;
            // The full path is kept: "wood.bmp" beside C:\s\a.modeller becomes C:\s\wood.bmp, and
            // the next Save to that folder makes it relative again. A repeated failure keeps its
            // path too but adds no line.
            if (result == CSharedPictures::PictureFailed ||
                result == CSharedPictures::PictureFailedAgain)
                stored = path;
        }
    }
    // Outside the test above, so children are visited even when their parent names no texture.
    for (int32_t i = 0; i < mesh.m_Children->count; ++i)
        LoadTexturesOf(*(*mesh.m_Children)[i], sceneFile, pictures, failures);
}
