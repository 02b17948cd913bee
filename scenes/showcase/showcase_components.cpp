/*
 * Turns UI events and the frame clock into visible changes. The controller's two callbacks
 * recolour a mesh, rewrite a counter text and drive two fill images and a particle rate; it tests
 * a reference before using it, so a scene may leave some unset. The spinner turns its own
 * transform, while the ribbon recomputes its vertices from the time. The ribbon's Start has to
 * size the buffers before LateUpdate writes into them.
 */
#include "scenes/showcase/showcase_components.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace scenes {

void ShowcaseController::Start() {
    if (engine::MeshRenderer* r = paintTarget.get()) r->material().color = firstColor;
}

void ShowcaseController::OnPaintClicked() {
    ++clicks;
    // The parity is read after the increment, so click 1 shows secondColor and click 2 returns to
    // firstColor.
    if (engine::MeshRenderer* r = paintTarget.get()) r->material().color = clicks % 2 ? secondColor : firstColor;
    if (engine::Text* t = clickLabel.get()) t->setText("Clicks: " + std::to_string(clicks));
}

void ShowcaseController::OnSliderChanged(float value) {
    sliderValue = value;
    if (engine::Image* i = fillBar.get()) i->setFillAmount(value);
    if (engine::Image* i = fillDial.get()) i->setFillAmount(value);
    // The rate never stops at the low end: 0 gives 5, 0.35 gives 38.25 and 1 gives 100.
    if (engine::ParticleSystem* p = fountain.get()) p->emission.rateOverTime = 5 + 95 * value;
}

void ShowcaseController::Inspect(engine::Inspector& in) {
    in.Field("clicks", clicks);
    in.Field("sliderValue", sliderValue);
    in.Field("paintTarget", paintTarget);
}

void ShowcaseSpinner::Update() {
    transform()->Rotate(engine::Vector3(0, degreesPerSecond * engine::Time::deltaTime(), 0), engine::Space::World);
}

void ShowcaseWave::Start() {
    // At least one quad, since n is a divisor here and in LateUpdate. The clamped count is stored
    // back so that LateUpdate's loop matches the buffer size.
    const int n = segments < 1 ? 1 : segments;
    segments = n;
    mesh_ = std::make_shared<engine::Mesh>("Wave");
    mesh_->MarkDynamic();
    vertices_.assign(static_cast<size_t>(n + 1) * 2, engine::Vector3());
    colors_.assign(vertices_.size(), engine::Color32(255, 255, 255, 255));
    std::vector<int> triangles;
    std::vector<engine::Vector3> normals(vertices_.size(), engine::Vector3::up());
    for (int i = 0; i < n; ++i) {
        const int a = i * 2;
        // Clockwise seen from above: (near, far, next far) and (near, next far, next near).
        for (int k : {a, a + 1, a + 3, a, a + 3, a + 2}) triangles.push_back(k);
    }
    for (size_t i = 0; i < colors_.size(); ++i) {
        // Integer i / 2 gives the near and far vertex of a column the same colour.
        const float f = static_cast<float>(i / 2) / static_cast<float>(n);
        colors_[i] = engine::Color32(engine::Color(0.2f + 0.8f * f, 0.9f - 0.5f * f, 0.9f, 1));
    }
    LateUpdate();  // positions first: the triangles are checked against them
    mesh_->SetNormals(normals);
    mesh_->SetColors(colors_);
    mesh_->SetTriangles(triangles);
    if (engine::MeshFilter* f = GetComponent<engine::MeshFilter>()) f->setSharedMesh(mesh_);
}

void ShowcaseWave::LateUpdate() {
    if (!mesh_) return;
    const float t = engine::Time::time();
    for (int i = 0; i <= segments; ++i) {
        const float x = length * (static_cast<float>(i) / static_cast<float>(segments) - 0.5f);
        // Adding 1 to the sine keeps y between 0 and 2 * amplitude: 0 to 0.5 with the default
        // 0.25.
        const float y = amplitude * (1 + std::sin(x * 1.3f - t * 3.0f));
        vertices_[static_cast<size_t>(i) * 2] = engine::Vector3(x, y, -width * 0.5f);
        vertices_[static_cast<size_t>(i) * 2 + 1] = engine::Vector3(x, y, width * 0.5f);
    }
    mesh_->SetVertices(vertices_);
}

}  // namespace scenes
