/*
 * Writes a tree of meshes as two growing texts, geometry and materials, in one depth-first walk.
 * WriteList and WriteMesh call each other: a mesh's transform is multiplied onto its parent's, its
 * positions, texture pairs and normals are appended, and then its faces, which refer to them by
 * number. OBJ numbers run through the whole file, so the writer keeps a base for each kind of
 * record and moves it on once a mesh's faces are written and before its children begin. The pair,
 * normal and face passes skip faces by the same CornersInRange test, which keeps their numbering
 * in step.
 */
#include "formats/obj/ObjExport.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "geometry/Box.h"
#include "geometry/Mesh.h"
#include "formats/obj/ObjWinding.h"
#include "geometry/Sphere.h"

namespace
{

// Shininess 32 is written as Ns 250 and 128 as Ns 1000.
constexpr double kNsPerShininess = 1000.0 / 128.0;

// Appends numbers in their shortest form that reads back to the same value.
void AppendNumber(std::string& out, float value)
{
    // The longest shortest-form float takes far fewer than 32 characters, so the error code needs
    // no test. to_chars ignores the locale, so the decimal sign is a point whatever the program
    // has set.
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    out.append(text, end.ptr);
}

void AppendNumber(std::string& out, double value)
{
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    out.append(text, end.ptr);
}

void AppendInteger(std::string& out, int64_t value)
{
    // An int64_t takes at most 20 characters with its sign.
    char text[24];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    out.append(text, end.ptr);
}

void AppendRecord(std::string& out, const char* keyword, const float* values, int count)
{
    out += keyword;
    for (int i = 0; i < count; ++i)
    {
        out += ' ';
        AppendNumber(out, values[i]);
    }
    out += '\n';
}

// The cofactor matrix of the upper 3 x 3 of m, signed by its determinant: it turns normals as
// the inverse transpose does (up to length), also when m flattens space.
struct NormalMatrix
{
    // Row by row, as Turn multiplies it.
    double n[9];

    explicit NormalMatrix(const Matrix4& world)
    {
        const double* m = world.m;
        const double a[9] = {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]};
        n[0] = a[4] * a[8] - a[5] * a[7];
        n[1] = a[5] * a[6] - a[3] * a[8];
        n[2] = a[3] * a[7] - a[4] * a[6];
        n[3] = a[2] * a[7] - a[1] * a[8];
        n[4] = a[0] * a[8] - a[2] * a[6];
        n[5] = a[1] * a[6] - a[0] * a[7];
        n[6] = a[1] * a[5] - a[2] * a[4];
        n[7] = a[2] * a[3] - a[0] * a[5];
        n[8] = a[0] * a[4] - a[1] * a[3];
        // Expanded along the first row from cofactors already computed. A mirror makes it
        // negative: scaling by (-1, 1, 1) gives the cofactors 1, -1, -1 on the diagonal, and
        // negating them gives -1, 1, 1, so a normal along y keeps its direction while one along x
        // turns round.
        const double determinant = a[0] * n[0] + a[1] * n[1] + a[2] * n[2];
        if (determinant < 0.0)
            for (double& value : n)
                value = -value;
    }

    Vector3 Turn(const Vector3& v) const
    {
        const double x = n[0] * v.x + n[1] * v.y + n[2] * v.z;
        const double y = n[3] * v.x + n[4] * v.y + n[5] * v.z;
        const double z = n[6] * v.x + n[7] * v.y + n[8] * v.z;
        const double length = std::sqrt(x * x + y * y + z * z);
        // Written as a negated comparison so that a NaN length is caught too. A normal with no
        // direction left, such as (1, 0, 0) under a scale of (1, 1, 0), comes out as zeros instead
        // of a division by zero.
        if (!(length > 0.0) || !std::isfinite(length))
            return {0.0f, 0.0f, 0.0f};
        return {float(x / length), float(y / length), float(z / length)};
    }
};

// The word is also the key under which WriteMesh counts, so boxes, spheres and other meshes are
// numbered apart.
const char* KindName(const CMesh& mesh)
{
    if (dynamic_cast<const CBox*>(&mesh) != nullptr)
        return "box";
    if (dynamic_cast<const CSphere*>(&mesh) != nullptr)
        return "sphere";
    return "mesh";
}

uint64_t PairKey(const TexCoord& tex)
{
    uint32_t s, t;
    std::memcpy(&s, &tex.s, sizeof s);
    std::memcpy(&t, &tex.t, sizeof t);
    return (uint64_t(s) << 32) | t;
}

class CObjWriter
{
public:
    explicit CObjWriter(const ObjExportSettings& settings) : m_Settings(settings)
    {
        m_Texts.obj = "# Written by Modeller\n";
        m_Texts.mtl = "# Written by Modeller\n";
        if (!settings.mtlFileName.empty())
            m_Texts.obj += "mtllib " + settings.mtlFileName + "\n";
    }

    void WriteList(const MeshList& meshes, const Matrix4& parentWorld, const std::string& parent)
    {
        for (int32_t i = 0; i < meshes.count; ++i)
            WriteMesh(*meshes[i], parentWorld, parent);
    }

    ObjTexts Take() { return std::move(m_Texts); }

private:
    void WriteMesh(const CMesh& mesh, const Matrix4& parentWorld, const std::string& parent)
    {
        // The children receive this product as their parentWorld, so a grandchild's matrix holds
        // the whole chain from the root.
        const Matrix4 world = parentWorld * mesh.m_Transform;
        const std::string kind = KindName(mesh);
        // The counters span the whole export rather than one parent, so a name is not repeated:
        // two boxes with a sphere in each give box1, box1/sphere1, box2, box2/sphere2. The
        // material takes the same name, which ties usemtl to newmtl.
        const std::string name =
            (parent.empty() ? "" : parent + "/") + kind + std::to_string(++m_Numbers[kind]);
        std::string& out = m_Texts.obj;
        out += "o " + name + "\n";
        // WritePairs and WriteNormals must run before WriteFaces: the first fills m_Pairs, which
        // the faces look up, and the records they number have to be the ones just written.
        WritePositions(mesh, world);
        WritePairs(mesh);
        WriteNormals(mesh, NormalMatrix(world));
        out += "usemtl " + name + "\n";
        WriteFaces(mesh);
        WriteMaterial(mesh.m_Material, name);
        // The bases move only after the faces have used them, and before the children, whose own
        // passes clear m_Pairs and reset m_FaceNormals.
        m_PositionBase += mesh.m_Vertices->count;
        m_PairBase += int64_t(m_Pairs.size());
        m_NormalBase += m_Settings.smooth ? mesh.m_Vertices->count : m_FaceNormals;
        WriteList(*mesh.m_Children, world, name);
    }

    void WritePositions(const CMesh& mesh, const Matrix4& world)
    {
        // Vertices that no face uses are written as well, so vertex i stays record m_PositionBase
        // + i + 1.
        for (int32_t i = 0; i < mesh.m_Vertices->count; ++i)
        {
            const Vector3& p = mesh.m_Vertices->items[i].pos;
            const double local[3] = {p.x, p.y, p.z};
            double mapped[3];
            world.TransformPoint(local, mapped);
            const float position[3] = {float(mapped[0]), float(mapped[1]), float(mapped[2])};
            AppendRecord(m_Texts.obj, "v", position, 3);
        }
    }

    // Each distinct texture pair of the mesh once, numbered in the order of first use.
    void WritePairs(const CMesh& mesh)
    {
        m_Pairs.clear();
        auto add = [this](const TexCoord& tex)
        {
            // The size is taken before the insertion, so the first pair gets 0 and the next new
            // one 1. A pair already present keeps its number and writes no record.
            if (m_Pairs.emplace(PairKey(tex), int64_t(m_Pairs.size())).second)
            {
                const float pair[2] = {tex.s, tex.t};
                AppendRecord(m_Texts.obj, "vt", pair, 2);
            }
        };
        const int32_t vertices = mesh.m_Vertices->count;
        for (int32_t j = 0; j < mesh.m_Triangles->count; ++j)
            if (CornersInRange(mesh.m_Triangles->items[j].v, 3, vertices))
                for (const TexCoord& tex : mesh.m_Triangles->items[j].tex)
                    add(tex);
        for (int32_t k = 0; k < mesh.m_Quads->count; ++k)
            if (CornersInRange(mesh.m_Quads->items[k].v, 4, vertices))
                for (const TexCoord& tex : mesh.m_Quads->items[k].tex)
                    add(tex);
    }

    void WriteNormals(const CMesh& mesh, const NormalMatrix& turn)
    {
        m_FaceNormals = 0;
        auto write = [this, &turn](const Vector3& normal)
        {
            const Vector3 world = turn.Turn(normal);
            const float values[3] = {world.x, world.y, world.z};
            AppendRecord(m_Texts.obj, "vn", values, 3);
        };
        // One normal for each vertex, in vertex order, so a corner's vertex number serves as its
        // normal number too.
        if (m_Settings.smooth)
        {
            for (int32_t i = 0; i < mesh.m_Vertices->count; ++i)
                write(mesh.m_Vertices->items[i].normal);
            return;
        }
        const int32_t vertices = mesh.m_Vertices->count;
        // The count grows with each normal written, not with each face looked at. If the middle
        // one of three triangles is skipped, normals 0 and 1 belong to the first and third, which
        // WriteFaces also numbers 0 and 1.
        for (int32_t j = 0; j < mesh.m_Triangles->count; ++j)
            if (CornersInRange(mesh.m_Triangles->items[j].v, 3, vertices))
                write(mesh.m_Triangles->items[j].normal), ++m_FaceNormals;
        for (int32_t k = 0; k < mesh.m_Quads->count; ++k)
            if (CornersInRange(mesh.m_Quads->items[k].v, 4, vertices))
                write(mesh.m_Quads->items[k].normal), ++m_FaceNormals;
    }

    void WriteFaces(const CMesh& mesh)
    {
        // Counts written faces only, through triangles and then quads, in the order WriteNormals
        // used.
        int64_t face = 0;
        const int32_t vertices = mesh.m_Vertices->count;
        for (int32_t j = 0; j < mesh.m_Triangles->count; ++j)
        {
            const Triangle& triangle = mesh.m_Triangles->items[j];
            if (CornersInRange(triangle.v, 3, vertices))
                WriteFace(triangle.v, triangle.tex, 3, face++);
        }
        for (int32_t k = 0; k < mesh.m_Quads->count; ++k)
        {
            const Quad& quad = mesh.m_Quads->items[k];
            if (CornersInRange(quad.v, 4, vertices))
                WriteFace(quad.v, quad.tex, 4, face++);
        }
    }

    void WriteFace(const int32_t* v, const TexCoord* tex, int corners, int64_t face)
    {
        std::string& out = m_Texts.obj;
        out += 'f';
        for (int c = 0; c < corners; ++c)
        {
            const int k = ReversedCorner(c, corners); // written the file's way round
            out += ' ';
            // With 8 positions written by earlier meshes, this mesh's vertex 2 becomes 8 + 2 + 1 =
            // 11.
            AppendInteger(out, m_PositionBase + v[k] + 1);
            out += '/';
            AppendInteger(out, m_PairBase + m_Pairs.at(PairKey(tex[k])) + 1);
            out += '/';
            // When flat, all corners of a face share its one normal.
            AppendInteger(out, m_NormalBase + (m_Settings.smooth ? v[k] : face) + 1);
        }
        out += '\n';
    }

    void WriteMaterial(const Material& material, const std::string& name)
    {
        std::string& out = m_Texts.mtl;
        out += "newmtl " + name + "\n";
        AppendRecord(out, "Ka", material.ambient, 3);
        AppendRecord(out, "Kd", material.diffuse, 3);
        AppendRecord(out, "Ks", material.specular, 3);
        out += "Ns ";
        AppendNumber(out, double(material.shininess) * kNsPerShininess);
        out += "\nillum 2\n";
        if (!material.texturePath.empty())
            out += "map_Kd " + StoredPath(material.texturePath) + "\n";
        out += '\n';
    }

    std::string StoredPath(const std::string& texturePath) const
    {
        // An empty function tests false, and the path is then written unchanged.
        return m_Settings.storedTexturePath ? m_Settings.storedTexturePath(texturePath)
                                            : texturePath;
    }

    // A reference: the settings must outlive the writer.
    const ObjExportSettings& m_Settings;
    ObjTexts m_Texts;
    std::unordered_map<std::string, int> m_Numbers;
    std::unordered_map<uint64_t, int64_t> m_Pairs; // this mesh's texture pairs
    // Records of each kind written by the meshes before this one; 64 bits wide because they add up
    // 32-bit counts.
    int64_t m_PositionBase = 0, m_PairBase = 0, m_NormalBase = 0;
    int64_t m_FaceNormals = 0;
};

} // namespace

ObjTexts ExportObj(const MeshList& meshes, const ObjExportSettings& settings)
{
    CObjWriter writer(settings);
    // The identity and the empty name make the top-level meshes their own roots, with no slash
    // before their names.
    writer.WriteList(meshes, Matrix4::Identity(), "");
    return writer.Take();
}
