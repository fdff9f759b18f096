#pragma once

#include <cstdint>
#include <map>
#include <string>

class CMesh;
class MeshList;

// Pictures that files name (an OBJ file's materials, an opened scene's textures), put on
// meshes with each distinct file read once: every mesh that names the same file shares one
// texture, also with the meshes of the scene that show that file already. The undo history
// frees a shared texture only with its last user. An OpenGL context must be current.
class CSharedPictures
{
public:
    enum Result
    {
        PictureShown,       // the mesh has the picture
        PictureFailed,      // the file gives no texture; `reason` says why
        PictureFailedAgain, // as an earlier Put of the same file already said
    };

    // The pictures that `scene` shows already count as loaded.
    explicit CSharedPictures(const MeshList& scene);

    // Puts the picture at `path` on the untextured mesh, which keeps `path` as its texture
    // path. On failure the mesh is unchanged.
    Result Put(CMesh& mesh, const std::string& path, std::string& reason);

private:
    std::map<std::string, uint32_t> m_Textures; // by file; 0 for a file that gave none
};
