#pragma once

#include <string>
#include <vector>

class CGLView;

// What must hold of the view's scene after any sequence of input: every record's index is its
// position and its owner the mesh holding it, corner indices name real vertices, positions and
// normals are finite, the selection and the hovered record lie in the scene (and the selection
// is the only selected record there), the tool windows edit meshes that are still alive, and the
// removed meshes kept for them are no more than they can reach. Returns what is broken.
std::vector<std::string> BrokenSceneInvariants(CGLView& view);
