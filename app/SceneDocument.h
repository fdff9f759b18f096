#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

class CGLView;
class CMesh;
class CSharedPictures;

// The scene as a file: the File menu's New, Open, Save and Save As, and the question about
// unsaved changes. The scene has a file once it was opened or saved in this run. Every step of
// the history marks it changed, and stepping back to the state it had at the start, at the
// last New or Open, or at the last Save, unchanged.
class CSceneDocument
{
public:
    explicit CSceneDocument(CGLView& view);

    // The commands, with their dialogs and boxes owned by `owner`.
    void New(HWND owner);
    void Open(HWND owner);
    bool Save(HWND owner);
    bool SaveAs(HWND owner);
    // Before the scene goes (New, Open, the program's or the session's end): true to go on.
    // Asks about a changed scene, with a file or without: Yes saves first and goes on only if
    // that worked, No goes on, Cancel stays. An unchanged scene goes without a question.
    bool MayDiscard(HWND owner);

    // Without the dialogs: what Open and Save do once they have a path.
    bool OpenFile(HWND owner, const std::string& path);
    bool SaveFile(HWND owner, const std::string& path);

    bool HasFile() const { return !m_Path.empty(); }
    bool Changed() const;
    const std::string& Path() const { return m_Path; }

private:
    bool AskToSave(HWND owner);
    // Loads every texture the opened scene names, each file once; one box lists those that
    // failed. A texture that failed keeps its path on its mesh, which is drawn untextured, so
    // that the next Save keeps it too.
    void LoadTextures(HWND owner, const std::string& sceneFile);
    void LoadTexturesOf(CMesh& mesh, const std::string& sceneFile, CSharedPictures& pictures,
                        std::string& failures);

    CGLView& m_View;
    std::string m_Path;
    uint64_t m_SavedState;
};
