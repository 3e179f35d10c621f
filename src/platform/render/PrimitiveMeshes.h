// Built-in shapes centred on the origin, with normals and UVs; the long axis is y.
#pragma once

#include "platform/render/MeshData.h"

namespace engine {

// Cube of side 1.
MeshData MakeBox();
// Sphere of diameter 1.
MeshData MakeSphere(int segments = 24, int rings = 16);
// Capsule of diameter 2 * radius and total height `height` (caps included), along y.
MeshData MakeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
// Cylinder of diameter 2 * radius and height `height`, along y, with flat caps.
MeshData MakeCylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
// Square of side 1 in the xy plane, facing +z.
MeshData MakeQuad();

}  // namespace engine
