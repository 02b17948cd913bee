#pragma once
// Streaming quads for what is rebuilt every frame from CPU data: particle billboards and line
// ribbons. Quads are staged in a vector whose capacity is kept, uploaded once per camera and
// drawn in ranges.
#include <epoxy/gl.h>

#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

struct SpriteVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv;
};

class SpriteBatch {
public:
    static constexpr int kMaxQuads = 32768;

    bool Create();
    void Destroy();

    void Clear() { vertices_.clear(); }
    int quadCount() const { return static_cast<int>(vertices_.size() / 4); }
    bool full() const { return quadCount() >= kMaxQuads; }
    // Corners in order around the quad; dropped once the batch is full.
    void AddQuad(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c, const SpriteVertex& d) {
        if (full()) return;
        vertices_.push_back(a);
        vertices_.push_back(b);
        vertices_.push_back(c);
        vertices_.push_back(d);
    }

    // Drops the quads staged after the first `quads` (shrinking keeps the capacity).
    void Truncate(int quads) {
        if (quads >= 0 && quads < quadCount()) vertices_.resize(static_cast<size_t>(quads) * 4);
    }

    void Upload();
    void Draw(int firstQuad, int quads) const;

private:
    std::vector<SpriteVertex> vertices_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLsizeiptr vboBytes_ = 0;
};

}  // namespace engine
