#pragma once

#include <cstdint>

// The largest OBJ import the program takes on. Each bound is checked on the text before the
// reader builds anything, so that no file, however made, runs the program out of memory
// (the largest file within all bounds takes well under 2 GB while it is read).
struct ObjLimits
{
    static constexpr uint64_t kMaxFileBytes = uint64_t(256) << 20;
    static constexpr uint64_t kMaxMaterialBytes = uint64_t(4) << 20; // all material files together
    static constexpr int64_t kMaxMaterials = 65536;
    static constexpr int64_t kMaxMaterialFiles = 256;
    static constexpr int64_t kMaxVertices = 8000000; // each of positions, texture pairs, normals
    static constexpr int64_t kMaxFaces = 4000000;
    static constexpr int64_t kMaxCorners = 16000000; // of faces, lines and points together
    // Of the faces of more than four corners, which are split into triangles.
    static constexpr int64_t kMaxPolygonCorners = 1000000;
    static constexpr int64_t kMaxFaceCorners = 255; // the reader's own bound
    static constexpr int64_t kMaxObjects = 100000;  // objects and groups
    // Distinct map_Kd files among the materials the objects use, each loaded once and shared
    // by all that use it: checked once the materials are read, before any mesh is built or
    // picture loaded.
    static constexpr int64_t kMaxPictures = 256;
};
