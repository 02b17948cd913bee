/*
 * Assembles the showcase scene in code: a lit world of sample shapes, a top-down map camera, a
 * sign standing in the world and a screen overlay. One controller component ties them together:
 * the builders store in it the objects it changes, and the overlay's button and slider call back
 * into it. The world is built first because the sign needs its camera and the slider's callback
 * concerns the fountain. The map camera's texture is made just before the overlay that displays
 * it.
 */
#include "scenes/showcase/showcase_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_system.h"
#include "engine/graphics/line_renderer.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "scenes/common/palette.h"
#include "scenes/common/scene_object.h"
#include "scenes/common/stage.h"
#include "scenes/common/ui_elements.h"
#include "scenes/common/ui_layout.h"
#include "scenes/showcase/showcase_components.h"

namespace scenes {

namespace {

using namespace engine;
using L = ShowcaseLayout;

// Each shape has a material of its own, named after it: the paint button recolours one.
GameObject* Shape(World& world, const char* name, MeshPtr mesh, const Vector3& position, const Color& color) {
    // The mesh is moved in and the material is made afresh on each call, so changing one shape's
    // material leaves the others alone.
    return kit::Make(world, name).At(position).Mesh(std::move(mesh), Material::Lit(color, name));
}

// Fills the controller's paintTarget and fountain, and hands the main camera back through
// cameraOut for the world sign.
void BuildWorld(World& world, ShowcaseController& controller, Camera*& cameraOut) {
    cameraOut =
        kit::AddMainCamera(world, {.position = {0, 5, -12}, .target = {0, 1, 2}, .fieldOfView = 55, .farClip = 200});
    // The fog is complete at 90 m, while the ground's nearest edge is 108 m from the camera (120 m
    // out, less the 12 m the camera stands back), so the plane's border is lost in the haze.
    kit::AddDaylight(world, {.ambient = Color(0.40f, 0.43f, 0.50f, 1),
                             .fogColor = Color(0.78f, 0.85f, 0.92f, 1),
                             .fogStart = 30,
                             .fogEnd = 90,
                             .sunEuler = {50, -30, 0},
                             .shadowStrength = 0.7f});

    Shape(world, "Ground", MakePlaneMesh(240, 240, 8, 8), {0, 0, 0}, Color(0.36f, 0.55f, 0.32f, 1));
    // Starts in the controller's own first colour, so the box and the controller agree before the
    // first click. Its centre height is half its size, 1.1 m for 2.2 m, which rests it on the
    // ground; the sphere, cylinder, cone and capsule follow the same rule.
    GameObject* paint =
        Shape(world, "Paint Box", MakeBoxMesh({2.2f, 2.2f, 2.2f}), {-4.6f, 1.1f, 1.5f}, controller.firstColor);
    controller.paintTarget = paint->GetComponent<MeshRenderer>();
    Shape(world, "Sphere", MakeSphereMesh(0.8f), {-1.6f, 0.8f, 3}, Color(0.85f, 0.2f, 0.22f, 1));
    Shape(world, "Cylinder", MakeCylinderMesh(0.6f, 1.8f), {0.6f, 0.9f, 4}, Color(0.9f, 0.8f, 0.25f, 1));
    Shape(world, "Cone", MakeConeMesh(0.8f, 1.6f), {2.8f, 0.8f, 3}, Color(0.55f, 0.3f, 0.75f, 1));
    Shape(world, "Capsule", MakeCapsuleMesh(0.5f, 2.0f), {5.0f, 1.0f, 2}, Color(0.95f, 0.95f, 0.95f, 1));
    GameObject* spinner = Shape(world, "Spinner", MakeBoxMesh({1, 1, 1}), {0.6f, 2.6f, 4}, Color(0.2f, 0.75f, 0.8f, 1));
    spinner->AddComponent<ShowcaseSpinner>()->degreesPerSecond = 60;
    GameObject* glass = Shape(world, "Glass", MakeBoxMesh({1.6f, 1.6f, 0.1f}), {3.2f, 1.2f, -1.5f}, Color(0.5f, 0.8f, 1, 0.35f));
    // The 0.35 alpha needs blending to show. Editing the shared material in place is fine here
    // because no other shape uses it.
    glass->GetComponent<MeshRenderer>()->sharedMaterial()->blend = BlendMode::AlphaBlend;

    // The filter is left without a mesh here; the wave component keeps its own and rewrites it as
    // it runs.
    GameObject* wave = kit::Node(world, "Wave", nullptr, {0, 0.05f, -3.5f});
    wave->AddComponent<MeshFilter>();
    // White, so that the vertex colours come through untinted.
    auto waveMat = Material::Lit(Color::white(), "Wave");
    waveMat->vertexColors = true;
    waveMat->doubleSided = true;
    wave->AddComponent<MeshRenderer>(waveMat);
    wave->AddComponent<ShowcaseWave>();

    // The emitter's cone opens along its +z, which points up.
    GameObject* fountain = kit::Node(world, "Fountain", nullptr, {-1.2f, 0.1f, -0.5f}, Quaternion::Euler(-90, 0, 0));
    ParticleSystem* ps = fountain->AddComponent<ParticleSystem>();
    // Particles already in the air keep their own course in the world instead of moving with the
    // emitter.
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    ps->main.startLifetime = ParticleRange(1.6f, 2.2f);
    ps->main.startSpeed = ParticleRange(4, 6);
    ps->main.startSize = ParticleRange(0.15f, 0.3f);
    ps->main.gravityModifier = 0.6f;
    // Caps the live particles. At the mean lifetime of 1.9 s the cap is reached at about 263
    // particles a second.
    ps->main.maxParticles = 500;
    ps->shape.angle = 12;
    ps->shape.radius = 0.1f;
    ps->colorOverLifetime.enabled = true;
    // The alpha falls from 1 through 0.9 to 0, so a particle fades out instead of vanishing
    // abruptly. The size curve below shrinks it to 0.4 of its start, for example from 0.3 to 0.12.
    ps->colorOverLifetime.color = Gradient{{0, Color(1, 1, 1, 1)}, {0.5f, Color(1, 0.9f, 0.3f, 0.9f)}, {1, Color(1, 0.4f, 0.1f, 0)}};
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0.4f);
    // A fixed seed keeps the fountain's random choices the same from run to run, which helps when
    // pictures or timings are compared.
    ps->randomSeed = 1234;
    controller.fountain = ps;

    GameObject* route = world.CreateGameObject("Route Line");
    LineRenderer* line = route->AddComponent<LineRenderer>();
    // Held 8 cm above the ground, so the line doesn't flicker against the plane at the same depth.
    const Vector3 points[] = {{-6, 0.08f, -6}, {-3, 0.08f, -5}, {0, 0.08f, -6.5f}, {3, 0.08f, -5}, {6, 0.08f, -6}};
    line->SetPositions(points);
    line->startWidth = 0.25f;
    line->endWidth = 0.1f;
    line->startColor = Color(1, 0.9f, 0.1f, 1);
    line->endColor = Color(1, 0.3f, 0.1f, 0.8f);
}

// A camera looking straight down into a texture, shown on the overlay like a minimap.
RenderTexturePtr BuildMapCamera(World& world) {
    // Shared by the camera that draws into it and the sprite that shows it. It is square, like the
    // minimap, so the picture isn't stretched.
    auto target = std::make_shared<RenderTexture>(256, 256);
    Camera* cam =
        kit::Node(world, "Map Camera", nullptr, {0, 30, 2}, Quaternion::Euler(90, 0, 0))->AddComponent<Camera>();
    cam->orthographic = true;
    // Half the height of the view, so the map covers 18 m each way: x from -9 to 9 and z from -7
    // to 11 around the camera. On the 180-unit minimap that is 10 units per metre.
    cam->orthographicSize = 9;
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.1f, 0.12f, 0.15f, 1);
    cam->depth = -1;
    cam->targetTexture = target;
    return target;
}

// Needs the main camera, so it runs after BuildWorld.
void BuildWorldSign(World& world, Camera* camera) {
    GameObject* sign = kit::Element(world, "World Sign", nullptr, kit::Centred(360, 140));
    // Brings interface units down to metres: the 360 by 140 panel becomes 3.6 m by 1.4 m in the
    // world.
    kit::Edit(*sign).At({4.2f, 3.4f, 5.5f}).Scale({0.01f, 0.01f, 0.01f});
    Canvas* canvas = sign->AddComponent<Canvas>();
    canvas->setRenderMode(RenderMode::WorldSpace);
    canvas->setWorldCamera(camera);
    sign->AddComponent<Image>()->setColor(kit::colour::kPanel);
    kit::Label(world, "Label", sign->transform(), kit::Stretched({12, 8}, {12, 8}), "World canvas", {44});
}

// Adds the overlay's elements and stores the fill bar, dial and click label in the controller.
// Later siblings draw over earlier ones, so the order of calls is also the stacking order.
void BuildOverlay(World& world, ShowcaseController& controller, const RenderTexturePtr& map) {
    Transform* overlay = kit::ScreenCanvas(world, "Overlay")->transform();
    kit::Label(world, "Title", overlay, kit::BottomLeft(440, 640, 400, 60), "Engine showcase", {40});

    // Fill bar: a dark track with the filled part over it.
    Image* bar = kit::Panel(world, "Fill Bar", overlay, kit::BottomLeft(L::kBarX, L::kBarY, L::kBarW, L::kBarH),
                            kit::colour::kTrack);
    // Purely a display, so it shouldn't take pointer events.
    bar->setRaycastTarget(false);
    // A child of the track, so the inset is measured from the track's edges: 4 units a side leave
    // 392 by 32. A fill of 0.35 then covers about 137 units from the left.
    controller.fillBar = kit::FilledImage(world, "Fill", bar->transform(), kit::Inset(L::kBarInset), kit::colour::kGood,
                                          {Image::FillMethod::Horizontal, Image::OriginHorizontal::Left});
    controller.fillDial =
        kit::FilledImage(world, "Dial", overlay, kit::BottomLeft(1120, 560, 120, 120), Color(0.9f, 0.3f, 0.6f, 1),
                         {Image::FillMethod::Radial360, Image::Origin360::Top});

    GraphicsSystem& graphics = world.GetSystem<GraphicsSystem>();
    kit::Picture(world, "Minimap", overlay, kit::BottomLeft(L::kMapX, L::kMapY, L::kMapSize, L::kMapSize),
                 graphics.CreateSprite(map, "Minimap"));
    // Extends 10 units past the map on each side, 200 against 180, and comes after it so that the
    // ring lies on top. It ignores the pointer, as it covers the whole map.
    kit::Picture(world, "Minimap Ring", overlay,
                 kit::BottomLeft(L::kMapX - 10, L::kMapY - 10, L::kMapSize + 20, L::kMapSize + 20),
                 graphics.CreateSprite(Texture2D::Ring(128, 0.08f), "Ring"), kit::colour::kWarning)
        ->setRaycastTarget(false);

    // The button and its counter.
    kit::TextButton(world, "Paint Button", overlay, kit::BottomLeft(L::kButtonX, L::kButtonY, L::kButtonW, L::kButtonH),
                    "Paint", {kit::colour::kButtonLight, {34, kit::colour::kTextDark}}, &controller,
                    &ShowcaseController::OnPaintClicked);
    // Sits 8 units above the button, at y 128. The text matches the controller's initial count of
    // zero.
    controller.clickLabel =
        kit::Label(world, "Clicks", overlay, kit::BottomLeft(L::kButtonX, L::kButtonY + L::kButtonH + 8, 300, 40),
                   "Clicks: 0", {28, kit::colour::kText, TextAnchor::MiddleLeft});

    // The inset takes 15 units off each end, so the handle's centre travels 370 of the 400 units.
    // At the start value of 0.35 it stands at x = 440 + 15 + 0.35 * 370 = 584.5.
    Slider* slider =
        kit::SliderBar(world, "Slider", overlay, kit::BottomLeft(L::kSliderX, L::kSliderY, L::kSliderW, L::kSliderH),
                       {.inset = L::kSlideInset});
    slider->onValueChanged.AddPersistentListener(&controller, &ShowcaseController::OnSliderChanged);
    // Set after the listener is attached and after the bar, dial and fountain are stored, so a
    // change notice raised here reaches a controller that has its references.
    slider->setValue(L::kSliderStart);
}

}  // namespace

// The controller must exist before the builders run, since they write into it and bind the button
// and slider to it.
void BuildShowcaseScene(World& world) {
    GameObject* root = world.CreateGameObject("Showcase");
    ShowcaseController* controller = root->AddComponent<ShowcaseController>();
    Camera* camera = nullptr;
    BuildWorld(world, *controller, camera);
    BuildWorldSign(world, camera);
    BuildOverlay(world, *controller, BuildMapCamera(world));
}

// Hands over the build function itself; nothing is created until the registry's user calls it with
// a world.
void RegisterShowcaseScene(SceneRegistry& registry) { registry.Add(kShowcaseSceneName, BuildShowcaseScene); }

}  // namespace scenes
