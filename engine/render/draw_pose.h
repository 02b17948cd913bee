#pragma once
// Where a renderer is drawn this frame. A renderer on (or below) a rigid body that interpolates
// is drawn at the body's pose between the last two fixed steps, so motion stays smooth when
// frames and steps do not line up; everything else is drawn where its transform is.
#include "engine/math/matrix4x4.h"

namespace engine {

class MeshRenderer;

// alpha: the fraction of a fixed step since the last one (Time::fixedInterpolation()).
Matrix4x4 DrawMatrix(const MeshRenderer& renderer, float alpha);

}  // namespace engine
