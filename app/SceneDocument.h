#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

class CGLView;
class CMesh;
class CSharedPictures;

// The scene as a file: the File menu's Open, Save and Save As, and the question about unsaved
// changes. The scene has a file once it was opened or saved in this run; from then on every
// step of the history marks it changed, and stepping back to the saved step unchanged.
class CSceneDocument
{
public:
    explicit CSceneDocument(CGLView& view);

    // The commands, with their dialogs and boxes owned by `owner`.
    void Open(HWND owner);
    bool Save(HWND owner);
    bool SaveAs(HWND owner);
    // Before the program ends: true to go on. Asks only about a scene with a file and edits
    // that are not in it.
    bool MayEnd(HWND owner);

    // Without the dialogs: what Open and Save do once they have a path.
    bool OpenFile(HWND owner, const std::string& path);
    bool SaveFile(HWND owner, const std::string& path);

    bool HasFile() const { return !m_Path.empty(); }
    bool Changed() const;
    const std::string& Path() const { return m_Path; }

private:
    // Before the scene is replaced: true to go on, having saved when the user said so.
    bool MayReplace(HWND owner);
    // Yes saves first and goes on only if that worked, No goes on, Cancel stays.
    bool AskToSave(HWND owner);
    // Loads every texture the opened scene names, each file once; one box lists those that
    // failed.
    void LoadTextures(HWND owner, const std::string& sceneFile);
    void LoadTexturesOf(CMesh& mesh, const std::string& sceneFile, CSharedPictures& pictures,
                        std::string& failures);

    CGLView& m_View;
    std::string m_Path;
    uint64_t m_SavedState;
};
