#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/Matrix4.h"
#include "geometry/MeshList.h"
#include "geometry/MeshState.h"
#include "geometry/Vector.h"

class CMesh;

// The scene as a text file (docs/scene-format.md): the meshes and their children, the lights,
// what OpenGL was told of its lights, and the camera. Every number is written so that it reads
// back to the same bits. No Windows or OpenGL here: the program fills in and applies the parts
// that live with the rendering.

constexpr int32_t kSceneFormatVersion = 1;

// Limits a file must keep; each is checked before memory is reserved for what it counts.
constexpr size_t kMaxSceneFileBytes = size_t(512) << 20;
constexpr int32_t kMaxSceneNesting = 64;               // children within children
constexpr int32_t kMaxSceneMeshes = 1000000;           // meshes and lights, children included
constexpr int64_t kMaxSceneRecords = int64_t(8) << 20; // vertices, triangles and quads together
constexpr int32_t kMaxSceneLights = 4096;
constexpr int32_t kMaxSceneGLLights = 64;

// The camera keeps its field of view within these degrees; a file's outside them is refused.
constexpr float kMinSceneFov = 1.0f;
constexpr float kMaxSceneFov = 120.0f;

struct CameraRecord
{
    Vector3 eye = {0.0f, 0.0f, 0.0f};
    Vector3 target = {0.0f, 0.0f, 0.0f};
    Vector3 up = {0.0f, 0.0f, 1.0f};
    float fov = 45.0f;
};

// What a light holds beyond its mesh part: its OpenGL light and its pose.
struct LightRecord : LightPose
{
    uint32_t number = 0; // the OpenGL light, GL_LIGHT0 + n
};

// A scene to be written: the lists stay the caller's.
struct SceneSource
{
    const MeshList* meshes = nullptr;
    const MeshList* lights = nullptr;      // the lights' mesh parts
    std::vector<LightRecord> lightRecords; // one for each of `lights`, in order
    std::vector<LightGLState> glLights;    // OpenGL lights 0, 1, ... as OpenGL has them
    CameraRecord camera;
    // The texture path as the file keeps it (relative to the scene, say); null keeps it as is.
    std::function<std::string(const std::string&)> storedTexturePath;
};

// A scene as read: it owns its meshes and lights.
struct SceneContent
{
    std::unique_ptr<MeshList> meshes = std::make_unique<MeshList>(true);
    std::unique_ptr<MeshList> lights = std::make_unique<MeshList>(true);
    std::vector<LightRecord> lightRecords;
    std::vector<LightGLState> glLights;
    CameraRecord camera;
};

// The scene read, to be written again (the lists stay the content's).
SceneSource SourceOf(const SceneContent& scene);

// A fault of a file and where it is: line counts from 1, 0 when the fault has no place (the
// file's size).
struct SceneFileError
{
    size_t line = 0;
    std::string message;

    // "line 12: face 3 of mesh 2 uses vertex 9 of 8".
    std::string Text() const;
};

// Makes the mesh part of a light with OpenGL light `number`; the default makes a plain mesh.
using LightMaker = std::function<CMesh*(uint32_t number)>;

// The scene as the file's text. False, with `error` saying what, when the scene holds
// something the file cannot keep exactly (a number that is not finite).
bool WriteSceneText(const SceneSource& scene, std::string& text, SceneFileError& error);

// Reads a whole file's text. On success `scene` holds what it names (texture names 0, the
// texture paths as the file keeps them); on failure `scene` is left empty and `error` says
// what and where.
bool ReadSceneText(std::string_view text, SceneContent& scene, SceneFileError& error,
                   const LightMaker& makeLight = nullptr);
