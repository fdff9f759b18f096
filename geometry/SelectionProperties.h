#pragma once

#include <cstdint>

#include "geometry/Matrix4.h"
#include "geometry/MeshList.h"

class CMesh;

// What the Properties window shows of a selection and how a typed value changes it: the
// place, size and turn of an object, the place of a polygon or vertex, all in world units and
// degrees. No Windows or OpenGL here; lights are the view's.

enum PropertyRow
{
    PropertyPosition,
    PropertySize,
    PropertyRotation,
    PropertyRowCount,
};

// Typed positions and sizes beyond this are refused: far outside any model this program
// makes, and where single-precision vertices have lost their hundredths.
constexpr double kMaxPropertyMagnitude = 1e6;

struct PropertyValues
{
    bool shown[PropertyRowCount] = {false, false, false};
    double values[PropertyRowCount][3] = {};
};

// An object under `parents`: Position is the world place of the centre of the box around its
// own vertices; Size that box's edges along its own axes, scale included; Rotation its turn
// (X first, then Y, then Z about the world axes), each within -180 to 180 degrees. Size and
// Rotation are not shown when the transform holds a shear.
PropertyValues ObjectProperties(const CMesh& mesh, const Matrix4& parents);
// A polygon (the mean of its corners) or a vertex of `mesh`, where it stands in the world;
// only the Position. Nothing is shown for an element the mesh does not have.
PropertyValues ElementProperties(const CMesh& mesh, const Matrix4& parents, int32_t kind,
                                 int32_t index);
// A point that only has a place (a light's sphere).
PropertyValues PointProperties(const double world[3]);

// The typed edits, each for one axis (0 X, 1 Y, 2 Z). Each returns false and changes nothing
// when the value is refused: a place or size beyond kMaxPropertyMagnitude, a size of 0 or
// below or along an axis where the object is flat, a size or turn of a sheared object, a
// value that is not finite.
//
// Moves the object so that its centre's world coordinate on `axis` is `value`.
bool PlaceObject(CMesh& mesh, const Matrix4& parents, int axis, double value);
// Scales the object about its centre along its own `axis` to the world length `length`.
bool SizeObject(CMesh& mesh, const Matrix4& parents, int axis, double length);
// Turns the object about its centre so that its angle about `axis` is `degrees`, the other two
// angles kept.
bool TurnObject(CMesh& mesh, const Matrix4& parents, int axis, double degrees);
// Moves the polygon's corners, or the vertex, so that its world coordinate on `axis` is
// `value`, each vertex once; the normals are recomputed.
bool PlaceElement(CMesh& mesh, const Matrix4& parents, int32_t kind, int32_t index, int axis,
                  double value);
// Whether a typed world coordinate may be applied.
bool AcceptablePlace(double value);
