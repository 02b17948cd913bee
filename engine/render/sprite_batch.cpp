/*
 * Turns quads staged on the CPU into indexed triangle draws. Create sets up the vertex layout and
 * a fixed index pattern once; after that the caller stages quads, Upload copies them to the GPU
 * and Draw picks a range by quad number. Create must come first, and newly staged quads are drawn
 * only after an Upload.
 */
#include "engine/render/sprite_batch.h"

#include <cstdint>

#include "engine/render/shaders.h"

namespace engine {

bool SpriteBatch::Create() {
    vertices_.reserve(4096);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(SpriteVertex);
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(shaders::kColor);
    glVertexAttribPointer(shaders::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, color)));
    glEnableVertexAttribArray(shaders::kUV);
    glVertexAttribPointer(shaders::kUV, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, uv)));
    // Corners 0 and 2 form the diagonal shared by a quad's two triangles, so quad 1 gets 4, 5, 6
    // and 4, 6, 7.
    std::vector<uint32_t> indices(static_cast<size_t>(kMaxQuads) * 6);
    for (uint32_t q = 0; q < static_cast<uint32_t>(kMaxQuads); ++q) {
        uint32_t* i = &indices[q * 6];
        i[0] = q * 4;
        i[1] = q * 4 + 1;
        i[2] = q * 4 + 2;
        i[3] = q * 4;
        i[4] = q * 4 + 2;
        i[5] = q * 4 + 3;
    }
    // The vertex array records this binding, so it is made while vao_ is bound and Draw needs to
    // bind only vao_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    return true;
}

void SpriteBatch::Destroy() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    vao_ = vbo_ = ibo_ = 0;
    vboBytes_ = 0;
}

void SpriteBatch::Upload() {
    if (vertices_.empty()) return;
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(SpriteVertex));
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Grows to twice the need: 1000 bytes into an empty store sets 2000, which then serves uploads
    // up to that size.
    if (bytes > vboBytes_) vboBytes_ = bytes * 2;
    // A fresh store each time (orphaning): the driver need not wait for draws still reading the
    // previous camera's quads.
    glBufferData(GL_ARRAY_BUFFER, vboBytes_, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
}

void SpriteBatch::Draw(int firstQuad, int quads) const {
    if (quads <= 0) return;
    glBindVertexArray(vao_);
    // The last argument is a byte offset into the index buffer: firstQuad 10 starts at 10 * 6 * 4
    // = 240.
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(firstQuad) * 6 * sizeof(uint32_t)));
}

}  // namespace engine
