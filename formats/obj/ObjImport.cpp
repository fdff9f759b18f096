/*
 * Turns OBJ text into meshes by way of tinyobjloader, refusing the text with a message at the
 * first fault. ImportObjText checks the size and the census before the reader runs, then the
 * numbers, face references and picture count of what was read, and only then calls BuildMeshes,
 * whose helpers index the reader's arrays without checks of their own. CMeshBuilder makes one mesh
 * for each shape that has faces, and all of them share one table from the file's vertex numbers to
 * the mesh's, which each build puts back as it found it. ImportObjFile adds the file access around
 * this, taking the OBJ file and its material files through the same read function.
 */
#include "formats/obj/ObjImport.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <istream>
#include <set>
#include <streambuf>

#include <tiny_obj_loader.h>

#include "geometry/EarClipping.h"
#include "formats/obj/ObjCensus.h"
#include "formats/obj/ObjLimits.h"
#include "formats/obj/ObjMaterials.h"
#include "formats/obj/ObjWinding.h"
#include "formats/paths/FilePaths.h"
#include "formats/text/TextFile.h"

namespace
{

// OBJ's specular exponent runs from 0 to 1000, OpenGL's from 0 to 128.
constexpr double kNsPerShininess = 1000.0 / 128.0;

// The reader takes a stream; this one reads the text where it lies, without a copy.
class CTextStreamBuffer : public std::streambuf
{
public:
    // The whole text is the read area, so running past its end is the end of the stream. The text
    // must outlive the buffer.
    CTextStreamBuffer(const char* text, size_t size)
    {
        char* begin = const_cast<char*>(text); // only ever read
        setg(begin, begin, begin + size);
    }
};

// The reader's flat arrays: three floats to a position and two to a texture pair, with the corners
// of all shapes indexing into the same attrib.
struct ReadObj
{
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
};

std::string Trimmed(std::string text)
{
    // The cast matters: isspace is undefined for a negative char, which a byte above 127 can be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return text;
}

std::string AtLine(size_t line, const std::string& what)
{
    if (line == 0)
        return what;
    return "line " + std::to_string(line) + ": " + what;
}

// The first value that is not finite, as a record index of `stride` values, or -1.
int64_t FirstNonFinite(const std::vector<float>& values, int stride)
{
    // Value 7 of the positions (stride 3) lies in record 2, the third v line.
    for (size_t i = 0; i < values.size(); ++i)
        if (!std::isfinite(values[i]))
            return int64_t(i) / stride;
    return -1;
}

// An empty result means that all is well, as in the other checks here. The file's normals are not
// examined because the builder computes its own.
std::string CheckNumbers(const std::string& text, const ReadObj& obj)
{
    const int64_t position = FirstNonFinite(obj.attrib.vertices, 3);
    if (position >= 0)
        return AtLine(LineOfRecord(text.data(), text.size(), ObjRecord::Position, position),
                      "a number that is not finite");
    const int64_t pair = FirstNonFinite(obj.attrib.texcoords, 2);
    if (pair >= 0)
        return AtLine(LineOfRecord(text.data(), text.size(), ObjRecord::TexCoord, pair),
                      "a number that is not finite");
    for (const tinyobj::material_t& m : obj.materials)
    {
        // The ten values ApplyMaterial copies. A NaN has to be stopped here, since the comparisons
        // in its clamp would let it through. Materials come from other files, so the message gives
        // a name instead of a line.
        const float values[10] = {m.ambient[0],  m.ambient[1], m.ambient[2],  m.diffuse[0],
                                  m.diffuse[1],  m.diffuse[2], m.specular[0], m.specular[1],
                                  m.specular[2], m.shininess};
        for (float value : values)
            if (!std::isfinite(value))
                return "material \"" + m.name + "\": a number that is not finite";
    }
    return {};
}

// A corner's reference that is not in the file, described; empty when both are.
std::string CheckCorner(const tinyobj::index_t& corner, int64_t positions, int64_t pairs)
{
    if (corner.vertex_index < 0)
        return "a face names a vertex before the first";
    // The reader counts from 0 and the file from 1, hence the added 1: index 8 with 8 positions is
    // reported as vertex 9 of 8. Widening first keeps the addition from overflowing.
    if (corner.vertex_index >= positions)
        return "a face uses vertex " + std::to_string(int64_t(corner.vertex_index) + 1) + " of " +
               std::to_string(positions);
    // Exactly -1 marks a corner without a texture coordinate and is allowed; PairOf gives it (0,
    // 0).
    if (corner.texcoord_index < -1)
        return "a face names a texture coordinate before the first";
    if (corner.texcoord_index >= pairs)
        return "a face uses texture coordinate " +
               std::to_string(int64_t(corner.texcoord_index) + 1) + " of " + std::to_string(pairs);
    return {};
}

std::string CheckFaces(const std::string& text, const ReadObj& obj)
{
    const int64_t positions = int64_t(obj.attrib.vertices.size() / 3);
    const int64_t pairs = int64_t(obj.attrib.texcoords.size() / 2);
    // Runs on through all shapes, because LineOfRecord counts faces over the whole text.
    int64_t face = 0;
    for (const tinyobj::shape_t& shape : obj.shapes)
    {
        const tinyobj::mesh_t& mesh = shape.mesh;
        size_t corner = 0;
        for (unsigned char corners : mesh.num_face_vertices)
        {
            // Tested before the corners are read, so the loop below stays inside indices.
            if (corners < 3 || corner + corners > mesh.indices.size())
                return "the reader's faces do not match its corners";
            for (size_t k = corner; k < corner + corners; ++k)
            {
                const std::string fault = CheckCorner(mesh.indices[k], positions, pairs);
                if (!fault.empty())
                    return AtLine(LineOfRecord(text.data(), text.size(), ObjRecord::Face, face),
                                  fault);
            }
            corner += corners;
            ++face;
        }
        // The counts must use up the corners exactly. A count that had wrapped in its unsigned
        // char, 260 becoming 4, would leave the sum short and be refused here.
        if (corner != mesh.indices.size())
            return "the reader's faces do not match its corners";
    }
    return {};
}

template <class Record> void Reserve(RecordArray<Record>& records, int64_t count)
{
    // An array that already has storage is left alone, since replacing items would lose its
    // records; a count of 0 allocates nothing.
    if (count <= 0 || records.items != nullptr)
        return;
    records.items = new Record[size_t(count)]();
    records.capacity = uint32_t(count);
}

Vector3 PositionOf(const tinyobj::attrib_t& attrib, int index)
{
    // No range check: CheckFaces must have passed the index. Index 2 reads values 6 to 8, and the
    // multiplication is done in size_t so that it cannot overflow an int.
    const float* p = &attrib.vertices[size_t(index) * 3];
    return {p[0], p[1], p[2]};
}

TexCoord PairOf(const tinyobj::attrib_t& attrib, int index)
{
    if (index < 0)
        return {0.0f, 0.0f};
    return {attrib.texcoords[size_t(index) * 2], attrib.texcoords[size_t(index) * 2 + 1]};
}

void ApplyMaterial(const tinyobj::material_t& from, Material& to)
{
    for (int c = 0; c < 3; ++c)
    {
        to.ambient[c] = from.ambient[c];
        to.diffuse[c] = from.diffuse[c];
        to.specular[c] = from.specular[c];
    }
    // Ns 250 becomes 32; Ns 2000 would be 256 and is held at 128, and a negative Ns becomes 0.
    to.shininess = float(std::clamp(double(from.shininess) / kNsPerShininess, 0.0, 128.0));
}

// One shape made into a mesh: its vertices renumbered in the file's order, its faces in
// theirs. `local` maps the file's vertex numbers to the mesh's and is left all -1.
class CMeshBuilder
{
public:
    // Keeps references to both, so they must outlive the builder. The table needs one entry for
    // each position in the file, all -1.
    CMeshBuilder(const tinyobj::attrib_t& attrib, std::vector<int32_t>& local)
        : m_Attrib(attrib), m_Local(local)
    {
    }

    std::unique_ptr<CMesh> Build(const tinyobj::mesh_t& faces)
    {
        auto mesh = std::make_unique<CMesh>();
        m_Mesh = mesh.get();
        // AddVertices comes first because it fills m_Local, through which AddFace translates every
        // corner.
        AddVertices(faces);
        ReserveFaces(faces);
        size_t corner = 0;
        for (unsigned char corners : faces.num_face_vertices)
        {
            AddFace(&faces.indices[corner], corners);
            corner += corners;
        }
        // Only the entries this mesh used are reset, so the cost follows the mesh's size;
        // refilling the whole table would cost every position of the file again for each shape.
        for (int32_t file : m_Used)
            m_Local[size_t(file)] = -1;
        // Done before the normals, so that they are computed from the positions the mesh keeps.
        CentreOrigin(*mesh);
        mesh->ComputeFaceNormals();
        mesh->ComputeVertexNormals();
        mesh->AssignPickNames(0, false);
        return mesh;
    }

private:
    // The mesh's origin goes to the middle of its bounding box, so that its handles stand on it
    // and it turns about its middle; the transform carries the vertices back to the file's
    // places.
    static void CentreOrigin(CMesh& mesh)
    {
        const VertexArray& vertices = *mesh.m_Vertices;
        // The box starts from vertex 0, which must exist.
        if (vertices.count == 0)
            return;
        Vector3 low = vertices.items[0].pos, high = low;
        for (int32_t i = 1; i < vertices.count; ++i)
        {
            const Vector3& p = vertices.items[i].pos;
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
        // Adding in double avoids overflow: two floats near 3e38 have a sum no float can hold.
        const auto middle = [](float a, float b) { return float((double(a) + double(b)) / 2); };
        const Vector3 centre = {middle(low.x, high.x), middle(low.y, high.y),
                                middle(low.z, high.z)};
        // With x from 2 to 6 the middle is 4, the stored values run from -2 to 2, and the
        // translation by 4 brings them back. The subtraction is done in double and rounded once.
        for (int32_t i = 0; i < vertices.count; ++i)
        {
            Vector3& p = vertices.items[i].pos;
            p = {float(double(p.x) - centre.x), float(double(p.y) - centre.y),
                 float(double(p.z) - centre.z)};
        }
        mesh.m_Transform = Matrix4::Translation(centre.x, centre.y, centre.z);
    }

    void AddVertices(const tinyobj::mesh_t& faces)
    {
        m_Used.clear();
        for (const tinyobj::index_t& corner : faces.indices)
            m_Used.push_back(corner.vertex_index);
        // Sorting and removing repeats gives the distinct file numbers in file order. Corners on
        // vertices 7, 3, 7, 5 leave 3, 5, 7, which become the mesh's vertices 0, 1, 2, with
        // m_Local[7] = 2.
        std::sort(m_Used.begin(), m_Used.end());
        m_Used.erase(std::unique(m_Used.begin(), m_Used.end()), m_Used.end());
        Reserve(*m_Mesh->m_Vertices, int64_t(m_Used.size()));
        for (int32_t file : m_Used)
        {
            Vertex vertex{};
            vertex.pos = PositionOf(m_Attrib, file);
            m_Local[size_t(file)] = m_Mesh->m_Vertices->Add(vertex);
        }
        // A vertex carries the texture pair of the first corner on it, for faces built on it
        // later (extrusion).
        std::vector<bool> paired(m_Used.size(), false);
        for (const tinyobj::index_t& corner : faces.indices)
        {
            const int32_t index = m_Local[size_t(corner.vertex_index)];
            if (paired[size_t(index)])
                continue;
            // Marked even when this corner has no pair, so the vertex keeps (0, 0) although a
            // later corner on it may have one.
            paired[size_t(index)] = true;
            const TexCoord pair = PairOf(m_Attrib, corner.texcoord_index);
            m_Mesh->m_Vertices->items[index].s = pair.s;
            m_Mesh->m_Vertices->items[index].t = pair.t;
        }
    }

    void ReserveFaces(const tinyobj::mesh_t& faces)
    {
        int64_t triangles = 0, quads = 0;
        // A quad is kept whole; a face of n corners otherwise counts as n - 2 triangles, so 3
        // corners make 1 and 5 make 3.
        for (unsigned char corners : faces.num_face_vertices)
            (corners == 4 ? quads : triangles) += corners == 4 ? 1 : corners - 2;
        Reserve(*m_Mesh->m_Triangles, triangles);
        Reserve(*m_Mesh->m_Quads, quads);
    }

    void AddFace(const tinyobj::index_t* corners, int count)
    {
        if (count == 3)
        {
            Triangle triangle{};
            // The file's corner k goes into slot ReversedCorner(k, 3), its vertex and its pair
            // together, so the texture stays on its corner when the winding turns.
            for (int k = 0; k < 3; ++k)
                SetCorner(corners[k], &triangle.v[ReversedCorner(k, 3)],
                          &triangle.tex[ReversedCorner(k, 3)]);
            m_Mesh->m_Triangles->Add(triangle);
        }
        else if (count == 4)
        {
            Quad quad{};
            for (int k = 0; k < 4; ++k)
                SetCorner(corners[k], &quad.v[ReversedCorner(k, 4)],
                          &quad.tex[ReversedCorner(k, 4)]);
            m_Mesh->m_Quads->Add(quad);
        }
        else
            AddPolygon(corners, count);
    }

    // Splits a face of five or more corners. Its corners keep their own texture pairs, because
    // ears are given as places in the face rather than as vertex numbers.
    void AddPolygon(const tinyobj::index_t* corners, int count)
    {
        std::vector<Vector3> positions(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k)
            positions[size_t(k)] = PositionOf(m_Attrib, corners[k].vertex_index);
        for (const std::array<int32_t, 3>& ear : ClipEars(positions))
        {
            Triangle triangle{};
            // The ears wind as the polygon does, the file's way.
            for (int k = 0; k < 3; ++k)
                SetCorner(corners[ear[size_t(k)]], &triangle.v[ReversedCorner(k, 3)],
                          &triangle.tex[ReversedCorner(k, 3)]);
            m_Mesh->m_Triangles->Add(triangle);
        }
    }

    void SetCorner(const tinyobj::index_t& corner, int32_t* vertex, TexCoord* tex) const
    {
        *vertex = m_Local[size_t(corner.vertex_index)];
        *tex = PairOf(m_Attrib, corner.texcoord_index);
    }

    // Positions and pairs of the whole file, read through the reader's 0-based indices.
    const tinyobj::attrib_t& m_Attrib;
    std::vector<int32_t>& m_Local;
    // The current mesh's file vertex numbers, sorted and distinct; Build also needs them to reset
    // m_Local.
    std::vector<int32_t> m_Used;
    // Not owned: Build's unique_ptr holds the mesh, and this pointer is meant for the helpers
    // while Build runs.
    CMesh* m_Mesh = nullptr;
};

// The material of a shape's first face, which gives the whole mesh its colours and picture;
// null when it has none.
const tinyobj::material_t* MaterialOf(const ReadObj& obj, const tinyobj::shape_t& shape)
{
    // Later faces' materials are ignored. The pointer returned leads into obj.materials and is
    // good only while that vector is unchanged.
    const int material = shape.mesh.material_ids.empty() ? -1 : shape.mesh.material_ids[0];
    if (material < 0 || size_t(material) >= obj.materials.size())
        return nullptr;
    return &obj.materials[size_t(material)];
}

// Pictures are loaded after the import, each distinct one once: their number is bounded
// before anything is built.
std::string CheckPictures(const ReadObj& obj)
{
    // Names are compared as written, so two spellings of one file count as two pictures.
    std::set<std::string> pictures;
    for (const tinyobj::shape_t& shape : obj.shapes)
    {
        const tinyobj::material_t* material = MaterialOf(obj, shape);
        // Shapes without faces are passed over because BuildMeshes makes no mesh of them.
        if (material != nullptr && !material->diffuse_texname.empty() &&
            !shape.mesh.num_face_vertices.empty())
            pictures.insert(material->diffuse_texname);
        if (int64_t(pictures.size()) > ObjLimits::kMaxPictures)
            return "the objects' materials name more than " +
                   std::to_string(ObjLimits::kMaxPictures) + " pictures";
    }
    return {};
}

std::vector<ImportedMesh> BuildMeshes(const ReadObj& obj)
{
    std::vector<ImportedMesh> meshes;
    // One table for all shapes, sized to the file's positions; each Build finds it all -1 and
    // leaves it so.
    std::vector<int32_t> local(obj.attrib.vertices.size() / 3, -1);
    CMeshBuilder builder(obj.attrib, local);
    for (const tinyobj::shape_t& shape : obj.shapes)
    {
        if (shape.mesh.num_face_vertices.empty())
            continue; // lines or points only
        ImportedMesh imported;
        imported.mesh = builder.Build(shape.mesh);
        if (const tinyobj::material_t* material = MaterialOf(obj, shape))
        {
            ApplyMaterial(*material, imported.mesh->m_Material);
            // The name is passed on as the file gives it; the material's own texture path is not
            // set here.
            imported.picture = material->diffuse_texname;
        }
        meshes.push_back(std::move(imported));
    }
    return meshes;
}

std::string CheckText(const std::string& text, ObjCensus* census)
{
    // Comes first so that an oversized text is not scanned at all.
    if (text.size() > ObjLimits::kMaxFileBytes)
        return "larger than " + DescribeBytes(ObjLimits::kMaxFileBytes);
    if (std::memchr(text.data(), '\0', text.size()) != nullptr)
        return "not a Wavefront OBJ file (it holds binary data)";
    *census = TakeObjCensus(text.data(), text.size());
    if (!census->fault.empty())
        return census->fault;
    // Empty text ends here too. Text that has vertices but no faces gets the shorter message
    // below, since it does look like an OBJ file.
    if (census->positions == 0 && census->faces == 0)
        return "not a Wavefront OBJ file (it has no vertices and no faces)";
    if (census->faces == 0)
        return "no faces";
    return {};
}

} // namespace

ObjImport ImportObjText(const std::string& text, const MaterialFileSource& materials)
{
    ObjImport result;
    ObjCensus census;
    result.fault = CheckText(text, &census);
    if (!result.fault.empty())
        return result;

    ReadObj obj;
    CMaterialReader materialReader(text, materials);
    // Reads text in place, so text has to stay unchanged until LoadObj returns.
    CTextStreamBuffer buffer(text.data(), text.size());
    std::istream stream(&buffer);
    std::string warnings, errors;
    // The first false turns the reader's triangulation off, which keeps quads and larger polygons
    // whole for AddFace; the second keeps it from filling in vertex colours the file does not
    // give.
    const bool read = tinyobj::LoadObj(&obj.attrib, &obj.shapes, &obj.materials, &warnings, &errors,
                                       &stream, &materialReader, false, false);
    // Taken before any verdict, so the missing files are reported even when the text is then
    // refused.
    result.missingMaterialFiles = materialReader.Missing();
    // A fault in a material file comes before the reader's own errors, and the numbers are checked
    // only when both found nothing.
    if (!materialReader.Fault().empty())
        result.fault = materialReader.Fault();
    else if (!read)
        result.fault = Trimmed(errors);
    else
        result.fault = CheckNumbers(text, obj);
    // Each check runs only if those before it passed. The order counts: BuildMeshes below uses the
    // corner indices without testing them.
    if (result.fault.empty())
        result.fault = CheckFaces(text, obj);
    if (result.fault.empty())
        result.fault = CheckPictures(obj);
    if (!result.fault.empty())
        return result;

    result.meshes = BuildMeshes(obj);
    if (result.meshes.empty())
        result.fault = "no faces";
    return result;
}

ObjFileAccess StandardObjFiles()
{
    ObjFileAccess files;
    files.read =
        [](const std::string& path, uint64_t maxBytes, std::string& bytes, std::string& reason)
    {
        switch (ReadWholeFile(path, maxBytes, bytes))
        {
        case WholeFileFault::kNone:
            return true;
        case WholeFileFault::kUnreadable:
            // errno is read straight after the failed read, before another library call can change
            // it.
            reason = std::string("cannot be read: ") + std::strerror(errno);
            return false;
        case WholeFileFault::kTooLarge:
            // Leaves the switch for the size message below it.
            break;
        }
        reason = "larger than " + DescribeBytes(maxBytes);
        return false;
    };
    files.materialPath = [](const std::string& objPath, const std::string& name)
    { return FolderOf(objPath) + name; };
    return files;
}

// A file that cannot be read gives a result with only the fault set, in the words read supplied.
ObjImport ImportObjFile(const std::string& path, const ObjFileAccess& files)
{
    std::string text, reason;
    if (!files.read(path, ObjLimits::kMaxFileBytes, text, reason))
    {
        ObjImport refused;
        refused.fault = reason;
        return refused;
    }
    // Captures path and files by reference, which holds because the source is used only during the
    // call below.
    const MaterialFileSource materials = [&path, &files](const std::string& name, std::string* mtl)
    {
        const std::string materialPath = files.materialPath(path, name);
        std::string why;
        // An empty path means the file is not to be opened and counts as a failure. The reason in
        // why is dropped, since a material source can only answer yes or no.
        return !materialPath.empty() &&
               files.read(materialPath, ObjLimits::kMaxMaterialBytes, *mtl, why);
    };
    return ImportObjText(text, materials);
}
