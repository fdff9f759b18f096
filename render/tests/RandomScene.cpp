/*
 * Builds a scene from one random generator and then picks cursor positions aimed at it. Each
 * choice draws from m_Random, so adding or dropping a draw changes what comes after it for the
 * same seed. Build makes the objects, lights and camera, then flattens the mesh trees into
 * m_Placed with their world transforms. Cursors samples that list, so it belongs after Build; with
 * an empty list it can only pick points anywhere in the view.
 */
#include "render/tests/RandomScene.h"

#include <cmath>

#include "geometry/Box.h"
#include "geometry/Sphere.h"
#include "render/tests/OffscreenGL.h"

// One draw over 2^32 is a fraction from 0 to just under 1: a draw of 2147483648 gives the
// midpoint. Narrowed to float, a value may still round up to `high`.
double CRandomScene::Uniform(double low, double high)
{
    // From the raw 32-bit output, so that a seed means the same scene with any standard library.
    return low + (high - low) * (double(m_Random()) / 4294967296.0);
}

// Truncates: for n = 3 the fraction 0.5 becomes 1.5 and so 1. An n of 0 also returns 0, so callers
// check for empty lists before using it as an index.
int CRandomScene::Below(int n)
{
    return int(Uniform(0, n));
}

CMesh* CRandomScene::RandomPrimitive()
{
    const float x = float(Uniform(-6, 6)), y = float(Uniform(-6, 6)), z = float(Uniform(-1, 3));
    if (Below(2) == 0)
    {
        // Now and then flat or inside out: a zero or negative extent.
        auto extent = [this]
        { return Below(8) == 0 ? float(Uniform(-2, 0)) : float(Uniform(0.2, 3)); };
        // Each extent makes its own one-in-eight choice, so about a third of the boxes, 1 -
        // (7/8)^3, have at least one that is not positive.
        const float w = extent(), h = extent(), d = extent();
        return new CBox(x, y, z, w, h, d);
    }
    const float r = float(Uniform(0.2, 3));
    if (Below(4) == 0)
        return new CSphere(x, y, z, r);
    return new CSphere(x, y, z, r, 3 + Below(10), 2 + Below(8));
}

// Each step is optional; about one mesh in eight (1/2 x 1/2 x 2/3 x 3/4) keeps the transform it
// was built with.
void CRandomScene::TransformRandomly(CMesh& mesh)
{
    if (Below(2) == 0)
        mesh.Move(Uniform(-3, 3), Uniform(-3, 3), Uniform(-2, 2));
    if (Below(2) == 0)
        mesh.RotateObject(Axis(Below(3)), Uniform(-3.2, 3.2));
    if (Below(3) == 0)
    {
        // The magnitude stays at about 0.3 or more either way, so no axis collapses; a negative
        // factor mirrors the mesh along its axis.
        auto factor = [this] { return Below(6) == 0 ? -Uniform(0.3, 2) : Uniform(0.3, 2.5); };
        const double sx = factor(), sy = factor(), sz = factor();
        mesh.ScaleObject(sx, sy, sz);
    }
    if (Below(4) == 0)
        mesh.RotateObject(Axis(Below(3)), Uniform(-3.2, 3.2));
}

void CRandomScene::PaintRandomly(Material& material)
{
    for (float* colour : {material.ambient, material.diffuse, material.specular})
        for (int c = 0; c < 3; ++c)
            colour[c] = float(Uniform(0, 1));
    material.shininess = float(Uniform(0, 128));
    // With no texture the test stops before Below and takes no draw, so the draws after it shift
    // between runs with and without a texture.
    if (m_Texture != 0 && Below(3) == 0)
        material.texture = m_Texture;
}

void CRandomScene::EditElementsRandomly(CMesh& mesh)
{
    const int edits = Below(4);
    for (int e = 0; e < edits; ++e)
    {
        // Read afresh for each edit, because an extrusion adds elements. An edit whose kind of
        // element is absent does nothing but still uses up its turn.
        const int quads = mesh.m_Quads->count, triangles = mesh.m_Triangles->count;
        const int vertices = mesh.m_Vertices->count;
        const auto amount = [this] { return float(Uniform(-1.5, 1.5)); };
        switch (Below(5))
        {
        case 0:
            if (quads > 0)
            {
                const int i = Below(quads);
                mesh.ExtrudeQuad(i);
                mesh.PushQuad(i, amount());
            }
            break;
        case 1:
            if (triangles > 0)
            {
                const int i = Below(triangles);
                mesh.ExtrudeTriangle(i);
                mesh.PushTriangle(i, amount());
            }
            break;
        case 2:
            if (vertices > 0)
                mesh.MoveVertex(Below(vertices), amount(), amount(), amount());
            break;
        case 3:
            if (quads > 0)
                mesh.MoveQuad(Below(quads), amount(), amount(), amount());
            break;
        default:
            if (triangles > 0)
                mesh.MoveTriangle(Below(triangles), amount(), amount(), amount());
            break;
        }
    }
    mesh.ComputeFaceNormals();
    mesh.ComputeVertexNormals();
}

// `depth` is the level of the children about to be made: 1 from RandomObject, 2 for grandchildren,
// and 3 stops. With at most two children each, an object has at most 1 + 2 + 4 = 7 meshes.
void CRandomScene::AddDescendants(CMesh& mesh, int depth)
{
    if (depth >= 3)
        return;
    const int children = Below(3) == 0 ? 1 + Below(2) : 0;
    for (int c = 0; c < children; ++c)
    {
        CMesh* child = RandomPrimitive();
        if (Below(2) == 0)
            PaintRandomly(child->m_Material);
        TransformRandomly(*child);
        EditElementsRandomly(*child);
        mesh.AddChild(child);
        AddDescendants(*child, depth + 1);
    }
}

void CRandomScene::PlaceCamera(CCamera& camera)
{
    const double distance = Uniform(4, 40);
    const double heading = Uniform(0, 2 * M_PI);
    // Mostly from above, sometimes from below the ground or nearly straight down.
    const double elevation = Below(6) == 0 ? Uniform(-1.2, 0) : Uniform(0.05, 1.5);
    camera.m_Target = {float(Uniform(-3, 3)), float(Uniform(-3, 3)), float(Uniform(0, 2))};
    // Spherical coordinates about the target, which must be set first. At distance 10 and
    // elevation 1.5 the eye is 0.71 to the side and 9.97 up; staying short of pi/2 keeps it off
    // the target's vertical.
    camera.m_Eye = {float(camera.m_Target.x + distance * std::cos(elevation) * std::cos(heading)),
                    float(camera.m_Target.y + distance * std::cos(elevation) * std::sin(heading)),
                    float(camera.m_Target.z + distance * std::sin(elevation))};
    camera.m_Fov = float(Below(5) == 0 ? Uniform(5, 120) : Uniform(30, 70));
}

void CRandomScene::Collect(CMesh& mesh, const Matrix4& parentToWorld)
{
    const Matrix4 toWorld = parentToWorld * mesh.m_Transform;
    m_Placed.push_back({&mesh, toWorld});
    for (int32_t i = 0; i < mesh.m_Children->count; ++i)
        Collect(*(*mesh.m_Children)[i], toWorld);
}

CMesh* CRandomScene::RandomObject()
{
    CMesh* mesh = RandomPrimitive();
    if (Below(2) == 0)
        PaintRandomly(mesh->m_Material);
    TransformRandomly(*mesh);
    EditElementsRandomly(*mesh);
    AddDescendants(*mesh, 1);
    return mesh;
}

void CRandomScene::Build(CSceneView& view)
{
    const int objects = 2 + Below(10);
    for (int o = 0; o < objects; ++o)
    {
        const std::mt19937 before = m_Random;
        CMesh* mesh = RandomObject();
        mesh->AssignPickNames(view.m_Meshes->Add(mesh), false);
        // Now and then an exact copy in the same place, drawn from the same numbers: hits of
        // equal depth.
        if (Below(5) == 0)
        {
            const std::mt19937 after = m_Random;
            m_Random = before;
            CMesh* copy = RandomObject();
            copy->AssignPickNames(view.m_Meshes->Add(copy), false);
            // The replay ends just before the Below(5) draw. Going on from there would use that
            // same low number for the next object's x, putting it between -6 and -3.6.
            m_Random = after;
        }
    }
    const int lights = Below(4);
    for (int l = 0; l < lights; ++l)
        view.AddLight(float(Uniform(-8, 8)), float(Uniform(-8, 8)), float(Uniform(0.5, 8)), 0.0f);
    PlaceCamera(view.m_Camera);
    m_Placed.clear();
    for (int32_t i = 0; i < view.m_Meshes->count; ++i)
        Collect(*(*view.m_Meshes)[i], Matrix4());
}

std::vector<CursorPosition> CRandomScene::Cursors(int width, int height, int count)
{
    std::vector<CursorPosition> cursors;
    for (int c = 0; c < count; ++c)
    {
        // Of the eight kinds, 0 is anywhere in the view, 1 beyond its left or right edge, 2
        // exactly on a vertex's pixel and 3 to 7 near one.
        const int kind = Below(8);
        if (kind == 0 || m_Placed.empty())
        {
            cursors.push_back({Below(width), Below(height)});
            continue;
        }
        if (kind == 1)
        {
            // Beyond an edge of the view, where the probes still run.
            cursors.push_back({Below(2) == 0 ? -1 - Below(20) : width + Below(20), Below(height)});
            continue;
        }
        const Placed& placed = m_Placed[size_t(Below(int(m_Placed.size())))];
        const VertexArray& vertices = *placed.mesh->m_Vertices;
        if (vertices.count == 0)
        {
            cursors.push_back({Below(width), Below(height)});
            continue;
        }
        const Vector3 local = vertices.items[Below(vertices.count)].pos;
        const double p[3] = {local.x, local.y, local.z};
        double world[3];
        placed.toWorld.TransformPoint(p, world);
        const WindowPixel pixel = PixelOf({float(world[0]), float(world[1]), float(world[2])});
        // On the corner's pixel or up to two pixels beside it: edges, silhouettes, squares.
        const int spread = kind == 2 ? 0 : 2;
        const int dx = spread == 0 ? 0 : Below(2 * spread + 1) - spread;
        const int dy = spread == 0 ? 0 : Below(2 * spread + 1) - spread;
        // Flips bottom-up rows to top-down: at height 600, row 0 becomes 599. The result is not
        // clamped to the view.
        cursors.push_back({pixel.x + dx, height - 1 - (pixel.y + dy)});
    }
    return cursors;
}
