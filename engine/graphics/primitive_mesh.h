#pragma once
// Procedural meshes for the procedural city: every shape is centred on its local origin, with
// outward normals, uvs and front faces wound clockwise seen from outside (the engine's
// left-handed convention). Sizes are in metres; segment counts are clamped to sane minimums.
#include "engine/graphics/mesh.h"

namespace engine {

// Axis-aligned box; flat faces, 24 vertices.
MeshPtr MakeBoxMesh(const Vector3& size = Vector3::one());
// Flat quad grid in the x-z plane facing +y.
MeshPtr MakePlaneMesh(float width = 10, float depth = 10, int subdivisionsX = 1, int subdivisionsZ = 1);
// Upright along y, from -height/2 to +height/2, with flat caps.
MeshPtr MakeCylinderMesh(float radius = 0.5f, float height = 2, int segments = 24);
// Base disc at -height/2, apex at +height/2.
MeshPtr MakeConeMesh(float radius = 0.5f, float height = 1, int segments = 24);
MeshPtr MakeSphereMesh(float radius = 0.5f, int segments = 24, int rings = 16);
// Upright along y; height is the full length including both caps (at least 2 * radius).
MeshPtr MakeCapsuleMesh(float radius = 0.5f, float height = 2, int segments = 24, int rings = 16);

}  // namespace engine
