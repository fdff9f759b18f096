#pragma once

#include <cstdint>
#include <string>

#include "geometry/Mesh.h"
#include "formats/scene/SceneFile.h"

// What the scene is: every part of a mesh and of its element records that an undo puts back,
// listed once. The scene file writes and reads exactly these, in this order, and the tests'
// scene dump compares exactly these; a part added to a mesh or a record goes here, or the size
// checks below fail the build.
//
// Each function calls `field` once for each part, with the part itself (const or not, as the
// record is). The consumers overload on the part's type:
//   float, int32_t, double    plain numbers
//   PickName                  a pick record: its index and kind are kept; its owner is the
//                             mesh holding it, and its selected and hovered flags belong to
//                             the view
//   std::string               the texture path
//   uint32_t                  the OpenGL texture name: it lives in the rendering context, so
//                             the file keeps only the path and a reopened mesh loads it anew
// The mesh's own parts come with a name, which the file uses as the member's key.
//
// The scene's other records, the camera, the lights and OpenGL's lights, are listed the same
// way below, each part with its key; their parts are Vector3, Vector4, Matrix4, float,
// uint32_t (a light's OpenGL number), bool and float[4].

static_assert(sizeof(Vertex) == 64, "a new vertex part belongs in VertexFields");
static_assert(sizeof(Triangle) == 72, "a new triangle part belongs in FaceFields");
static_assert(sizeof(Quad) == 88, "a new quad part belongs in FaceFields");
static_assert(sizeof(Material) == 56 + sizeof(std::string), "a new material part belongs in "
                                                            "MeshFields");
static_assert(sizeof(CameraRecord) == 40, "a new camera part belongs in CameraFields");
static_assert(sizeof(LightRecord) == 168, "a new light part belongs in LightFields");
static_assert(sizeof(LightGLState) == 20, "a new OpenGL light part belongs in GLLightFields");

template <class VertexRecord, class Field> void VertexFields(VertexRecord& vertex, Field&& field)
{
    field(vertex.s);
    field(vertex.t);
    field(vertex.pos.x);
    field(vertex.pos.y);
    field(vertex.pos.z);
    field(vertex.normal.x);
    field(vertex.normal.y);
    field(vertex.normal.z);
    field(vertex.pick);
}

// Triangles and quads alike: the corners, the normal, the pick record, a texture pair a corner.
template <class FaceRecord, class Field> void FaceFields(FaceRecord& face, Field&& field)
{
    constexpr int corners = int(sizeof face.v / sizeof face.v[0]);
    for (int k = 0; k < corners; ++k)
        field(face.v[k]);
    field(face.normal.x);
    field(face.normal.y);
    field(face.normal.z);
    field(face.pick);
    for (int k = 0; k < corners; ++k)
    {
        field(face.tex[k].s);
        field(face.tex[k].t);
    }
}

// The mesh's own parts, each with its name; the element arrays and the children follow them
// in the file and the dump (vertices, triangles, quads, children).
template <class MeshRecord, class Field> void MeshFields(MeshRecord& mesh, Field&& field)
{
    auto& material = mesh.m_Material;
    field("pick", mesh.m_PickName);
    field("transform", mesh.m_Transform.m);
    field("extent", mesh.m_Extent);
    field("ambient", material.ambient);
    field("diffuse", material.diffuse);
    field("specular", material.specular);
    field("shininess", material.shininess);
    field("texture", material.texturePath);
    field("textureName", material.texture);
}

template <class Camera, class Field> void CameraFields(Camera& camera, Field&& field)
{
    field("eye", camera.eye);
    field("target", camera.target);
    field("up", camera.up);
    field("fov", camera.fov);
}

// A light's own parts; its mesh part follows them in the file as its "object".
template <class Light, class Field> void LightFields(Light& light, Field&& field)
{
    field("number", light.number);
    field("position", light.position);
    field("direction", light.direction);
    field("proxyTransform", light.proxyTransform);
}

// What OpenGL was told of one of its lights.
template <class GLLight, class Field> void GLLightFields(GLLight& light, Field&& field)
{
    field("enabled", light.enabled);
    field("position", light.position);
}
