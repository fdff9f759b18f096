/*
 * Builds the scene the OBJ tests export and reads back what the export or assimp wrote.
 * BuildExportScene fills a mesh list whose picture paths StoredBelow can shorten when given the
 * same folder. CTempFolder holds the files while a test runs, RunProgram runs assimp on them, and
 * ReadAssimpInfo and ParseMtlForTest turn the resulting text into values to compare. The tests'
 * expected names, colours and coordinates are worked out from this scene, so a change to it
 * changes them too.
 */
#include "formats/obj/tests/ObjFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

CTempFolder::CTempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "modeller-obj-XXXXXX").string();
    // mkdtemp writes the folder's real name over the X's, so it needs the string's own buffer.
    if (mkdtemp(pattern.data()) == nullptr)
        ADD_FAILURE() << "no temporary folder";
    m_Path = pattern;
}

CTempFolder::~CTempFolder()
{
    std::error_code ignored;
    // The overload with an error code reports a failed removal there instead of throwing from the
    // destructor.
    std::filesystem::remove_all(m_Path, ignored);
}

std::string CTempFolder::Write(const std::string& name, const std::string& text) const
{
    const std::filesystem::path path = std::filesystem::path(m_Path) / name;
    // The name may hold folders, as in "maps/wood.bmp"; they are made first, because opening a
    // file does not create them.
    std::filesystem::create_directories(path.parent_path());
    // The unnamed stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

// Gives an empty string for a file that cannot be opened, so the caller's own checks have to
// notice it.
std::string CTempFolder::Read(const std::string& name) const
{
    std::ifstream in(std::filesystem::path(m_Path) / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns the command's standard output. A failure to start or a non-zero exit marks the test as
// failed but does not stop it, so callers may get empty or partial text.
std::string RunProgram(const std::string& command)
{
    std::string output;
    // The command goes through the shell, which is why callers put quotes around paths.
    std::FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr)
    {
        ADD_FAILURE() << "cannot run " << command;
        return output;
    }
    char block[4096];
    size_t read;
    while ((read = std::fread(block, 1, sizeof block, pipe)) > 0)
        output.append(block, read);
    // The output is read to its end before pclose, which waits for the program and gives its exit
    // status.
    EXPECT_EQ(pclose(pipe), 0) << command << "\n" << output;
    return output;
}

namespace
{

bool StartsWith(const std::string& line, const std::string& prefix)
{
    return line.compare(0, prefix.size(), prefix) == 0;
}

void ReadPoint(const std::string& line, double* point)
{
    const size_t open = line.find('(');
    std::istringstream(line.substr(open + 1)) >> point[0] >> point[1] >> point[2];
}

// Expects a line that starts with the prefix. atoi skips the blanks after it, so "Faces:   12"
// gives 12.
int NumberAfter(const std::string& line, const std::string& prefix)
{
    return std::atoi(line.c_str() + prefix.size());
}

} // namespace

AssimpInfo ReadAssimpInfo(const std::string& path)
{
    // With -r assimp does no post-processing, so the counts are those of the file as it reads it.
    std::istringstream output(RunProgram(std::string(ASSIMP_PROGRAM) + " info '" + path + "' -r"));
    AssimpInfo info;
    std::string line, section;
    while (std::getline(output, line))
    {
        // The totals are matched first. Any other line that does not start with a blank opens a
        // section, and the indented lines after it are read by that section's rule.
        if (StartsWith(line, "Vertices:"))
            info.vertices = NumberAfter(line, "Vertices:");
        else if (StartsWith(line, "Faces:"))
            info.faces = NumberAfter(line, "Faces:");
        else if (StartsWith(line, "Materials:"))
            info.materials = NumberAfter(line, "Materials:");
        else if (StartsWith(line, "Minimum point"))
            ReadPoint(line, info.minimum);
        else if (StartsWith(line, "Maximum point"))
            ReadPoint(line, info.maximum);
        else if (!line.empty() && line[0] != ' ')
            section = line;
        else if (StartsWith(section, "Meshes:") && line.find(" (") != std::string::npos)
        {
            // "    0 (box1): [24 / 0 / 6 | polygon]"
            AssimpMesh mesh;
            // In the example above, open is 5 and close is 11, so the name is the 4 characters
            // from 7, and the counts start at 15, just after the bracket.
            const size_t open = line.find(" ("), close = line.find("): [");
            mesh.name = line.substr(open + 2, close - open - 2);
            std::istringstream counts(line.substr(close + 4));
            char slash;
            int bones;
            counts >> mesh.vertices >> slash >> bones >> slash >> mesh.faces;
            info.meshes.push_back(mesh);
        }
        else if (StartsWith(section, "Texture Refs:"))
        {
            const size_t open = line.find('\''), close = line.rfind('\'');
            // Without two quotes there is no name on the line, which is also how empty lines are
            // passed over.
            if (open != std::string::npos && close > open)
                info.textures.push_back(line.substr(open + 1, close - open - 1));
        }
    }
    return info;
}

std::map<std::string, MtlMaterial> ParseMtlForTest(const std::string& text)
{
    std::map<std::string, MtlMaterial> materials;
    std::istringstream lines(text);
    std::string line;
    MtlMaterial* current = nullptr;
    while (std::getline(lines, line))
    {
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword == "newmtl")
        {
            std::string name;
            words >> name;
            // The pointer stays valid as more materials come in, since a std::map does not move
            // its elements.
            current = &materials[name];
        }
        else if (current != nullptr && keyword == "map_Kd")
            words >> current->picture;
        else if (current != nullptr && !keyword.empty() && keyword[0] != '#')
        {
            double value;
            // Stops at the first word that is not a number; a keyword with no numbers gets no
            // entry.
            while (words >> value)
                current->numbers[keyword].push_back(value);
        }
    }
    return materials;
}

#include <cmath>

#include "geometry/Box.h"
#include "geometry/MeshList.h"
#include "geometry/Sphere.h"

std::function<std::string(const std::string&)> StoredBelow(const std::string& folder)
{
    // The slash keeps a folder such as "/models2" from matching "/models". The prefix is captured
    // by value, so the function can outlive the argument.
    const std::string prefix = folder + "/";
    return [prefix](const std::string& path)
    { return path.compare(0, prefix.size(), prefix) == 0 ? path.substr(prefix.size()) : path; };
}

void BuildExportScene(MeshList& meshes, const std::string& pictureFolder)
{
    // Local (x, y, z) to world (10 - y, x, z): x 8..10, y 0..1, z 0..3.
    auto* box = new CBox(0.0f, 0.0f, 0.0f, 1.0f, 2.0f, 3.0f);
    // The right-hand factor applies first: (1, 2, 3) turns to (-2, 1, 3), then moves to (8, 1, 3).
    box->m_Transform = Matrix4::Translation(10.0, 0.0, 0.0) * Matrix4::RotationZ(M_PI / 2);
    // Each colour is changed in a different channel, so swapped channels or colours would show in
    // the written numbers.
    box->m_Material.ambient[1] = 0.25f;
    box->m_Material.diffuse[0] = 0.75f;
    box->m_Material.specular[2] = 0.5f;
    box->m_Material.shininess = 0.5f;
    box->m_Material.texturePath = pictureFolder + "/maps/wood.bmp";
    box->AssignPickNames(meshes.Add(box), false);
    // Local (x, y, z) to (2x, 2y, 2z + 5) in the box, then to world: x 8..10, y 0..2, z 5..7.
    auto* child = new CBox(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    // Scaled first, then moved: the other order would double the 5 as well.
    child->m_Transform = Matrix4::Translation(0.0, 0.0, 5.0) * Matrix4::Scaling(2.0, 2.0, 2.0);
    box->AddChild(child);

    auto* sphere = new CSphere(-3.0f, 0.0f, 1.0f, 1.0f, 8, 6);
    sphere->AssignPickNames(meshes.Add(sphere), false);

    auto* extruded = new CBox(-6.0f, -6.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    extruded->ExtrudeQuad(1);
    // Flat export is checked against the face normals and smooth export against the vertex
    // normals, so both are computed for the new shape.
    extruded->ComputeFaceNormals();
    extruded->ComputeVertexNormals();
    extruded->m_Material.texturePath = "/elsewhere/stone.bmp";
    extruded->AssignPickNames(meshes.Add(extruded), false);
}
