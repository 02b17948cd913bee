#pragma once
// What a scene offers a walking navmesh: the triangles of its static colliders (mesh colliders
// and box colliders with no rigid body above them), in world space. Triggers, moving bodies and
// inactive objects are left out: cars and doors must not carve the city's walkways.
#include <vector>

#include "engine/math/vector3.h"
#include "engine/packages/navmesh_mesh.h"

namespace engine {

class World;

// Appends to the two lists (indices refer to `vertices`, three per triangle).
void CollectStaticGeometry(const World& world, std::vector<Vector3>& vertices, std::vector<int>& indices);
// Collects and bakes; false (with a log line) when the scene has no static geometry or the bake
// fails, in which case the navmesh keeps what it had.
bool BakeNavmeshFromScene(Navmesh& navmesh, const World& world, const NavmeshSettings& settings = {});

}  // namespace engine
