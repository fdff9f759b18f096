#pragma once

class CMesh;

// What the Materials and Texture windows tell about the edits they make, so that the program
// can take them back. A window without one edits its mesh directly, as it always has.
class CToolWindowEdits
{
public:
    // A slider is about to write the mesh's material; false when it must not (the mesh is no
    // longer the program's to edit).
    virtual bool MaterialEditing(CMesh& mesh) = 0;
    // A slider has written it; `gestureEnded` once the slider's drag or key step is over.
    virtual void MaterialEdited(CMesh& mesh, bool gestureEnded) = 0;
    // Puts the BMP file at `path` on the mesh as a step of the undo history, in place of
    // CMesh::LoadTexture.
    virtual void LoadTextureAsStep(CMesh& mesh, const char* path) = 0;

protected:
    ~CToolWindowEdits() = default;
};
