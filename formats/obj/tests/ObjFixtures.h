#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

// Files in a folder of their own for the OBJ tests, and what the independent reader (assimp,
// run as a program) makes of them.

class CTempFolder
{
public:
    CTempFolder();
    ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const std::string& Path() const { return m_Path; }
    // Writes `text` to the file `name` in the folder (folders on the way are made) and returns
    // its path.
    std::string Write(const std::string& name, const std::string& text) const;
    std::string Read(const std::string& name) const;

private:
    std::string m_Path;
};

// The program's standard output; the test fails when it exits with an error.
std::string RunProgram(const std::string& command);

struct AssimpMesh
{
    std::string name;
    int vertices = 0, faces = 0;
};

// What `assimp info -r` reports of a file: meshes, the box around all positions, the pictures
// the materials name.
struct AssimpInfo
{
    std::vector<AssimpMesh> meshes;
    int vertices = 0, faces = 0, materials = 0;
    double minimum[3] = {0, 0, 0}, maximum[3] = {0, 0, 0};
    std::vector<std::string> textures;
};
AssimpInfo ReadAssimpInfo(const std::string& path);

// The materials of an MTL text by name: each keyword's numbers (Ka, Kd, Ks, Ns) and map_Kd.
struct MtlMaterial
{
    std::map<std::string, std::vector<double>> numbers;
    std::string picture;
};
std::map<std::string, MtlMaterial> ParseMtlForTest(const std::string& text);

class MeshList;

// The scene the export tests write, every kind of content in it: a turned and moved box with
// edited colours and a picture in `pictureFolder` (so written relative), holding a scaled
// and moved box; a sphere of triangles and quads; a box with an extruded face and a picture
// elsewhere. World boxes: the first two meshes together span x 8..10, y 0..2, z 0..7.
void BuildExportScene(MeshList& meshes, const std::string& pictureFolder);

// Texture paths as the program writes them for an OBJ file in `folder` (a '/' path): relative
// when below it, else as they are.
std::function<std::string(const std::string&)> StoredBelow(const std::string& folder);
