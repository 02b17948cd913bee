#pragma once
// The few behaviours of the engine showcase: a paint button, a slider that drives a fill bar and
// the fountain, a spinning box and a waving strip rewritten in place every frame.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/graphics/mesh.h"
#include "engine/math/color.h"

namespace engine {
class Image;
class MeshRenderer;
class ParticleSystem;
class Text;
}  // namespace engine

namespace scenes {

class ShowcaseController final : public engine::Component {
public:
    // Authored references.
    engine::Ref<engine::MeshRenderer> paintTarget;  // recoloured by the button
    engine::Ref<engine::Text> clickLabel;
    engine::Ref<engine::Image> fillBar;             // follows the slider
    engine::Ref<engine::Image> fillDial;            // follows the slider too (radial)
    engine::Ref<engine::ParticleSystem> fountain;   // its rate follows the slider

    engine::Color firstColor{0.16f, 0.38f, 0.85f, 1};
    engine::Color secondColor{0.98f, 0.55f, 0.10f, 1};

    int clicks = 0;
    float sliderValue = 0;

    void OnPaintClicked();
    void OnSliderChanged(float value);
    void Start() override;
    void Inspect(engine::Inspector& in) override;
};

class ShowcaseSpinner final : public engine::Component {
public:
    float degreesPerSecond = 45;
    void Update() override;
};

// A ribbon of `segments` quads whose heights follow a travelling wave: every frame rewrites the
// same buffers, as the skid marks do.
class ShowcaseWave final : public engine::Component {
public:
    int segments = 48;
    float length = 8;     // metres along x
    float width = 0.6f;   // metres along z
    float amplitude = 0.25f;

    void Start() override;
    void LateUpdate() override;

private:
    engine::MeshPtr mesh_;
    std::vector<engine::Vector3> vertices_;
    std::vector<engine::Color32> colors_;
};

}  // namespace scenes
