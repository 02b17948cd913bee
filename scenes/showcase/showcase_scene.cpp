/*
 * Assembles a whole scene in code: a lit 3D world, a top-down camera that renders to a texture, a
 * sign in world space and a screen overlay. One ShowcaseController ties them together: the
 * builders store the mesh, particle system, images and text that it changes, and the button and
 * slider call its methods. The world comes first because it supplies the camera for the sign and
 * the fountain that the slider drives. The map camera must exist before the overlay, which shows
 * its texture.
 */
#include "scenes/showcase/showcase_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_system.h"
#include "engine/graphics/light.h"
#include "engine/graphics/line_renderer.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "scenes/showcase/showcase_components.h"

namespace scenes {

namespace {

using namespace engine;
using L = ShowcaseLayout;

// The object is left unparented, so the position is given in world space. The colour goes into the
// material rather than the mesh, which is why a caller can later recolour the result through its
// MeshRenderer.
GameObject* Shape(World& world, const char* name, MeshPtr mesh, const Vector3& position, const Color& color) {
    GameObject* go = world.CreateGameObject(name);
    go->transform()->setPosition(position);
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>(Material::Lit(color, name));
    return go;
}

// A rect anchored at the bottom-left corner of its parent, in reference pixels.
RectTransform* Place(GameObject* go, float x, float y, float w, float h) {
    auto* rt = go->AddComponent<RectTransform>();
    RectLayout v;
    // With both anchors on one point, sizeDelta is the full size, and the zero pivot makes
    // anchoredPosition the rect's own bottom-left corner. If the anchors were apart, w and h would
    // be added to the parent's span instead.
    v.anchorMin = v.anchorMax = {0, 0};
    v.pivot = {0, 0};
    v.anchoredPosition = {x, y};
    v.sizeDelta = {w, h};
    rt->setValues(v);
    return rt;
}

// A rect filling its parent, inset by the given edges.
RectTransform* Fill(GameObject* go, Vector2 insetMin = {}, Vector2 insetMax = {}) {
    auto* rt = go->AddComponent<RectTransform>();
    rt->StretchToParent();
    rt->setOffsetMin(insetMin);
    // The max offset is measured from the parent's top-right corner, so an inset has to be
    // negative: {12, 8} becomes {-12, -8}.
    rt->setOffsetMax(-insetMax);
    return rt;
}

// Leaves the raycast setting at its default; callers switch it off for images that are only
// decoration.
Image* AddImage(GameObject* go, const Color& color) {
    auto* img = go->AddComponent<Image>();
    img->setColor(color);
    return img;
}

Text* AddText(GameObject* go, const char* text, int size, const Color& color, TextAnchor anchor) {
    auto* t = go->AddComponent<Text>();
    t->setText(text);
    t->setFontSize(size);
    t->setColor(color);
    t->setAlignment(anchor);
    // Labels ignore the pointer, so a click on the button's text reaches the button's image
    // beneath it.
    t->setRaycastTarget(false);
    return t;
}

// Also fills in controller.paintTarget and controller.fountain, and returns the main camera
// through cameraOut.
void BuildWorld(World& world, ShowcaseController& controller, Camera*& cameraOut) {
    RenderSettings& rs = world.GetSystem<GraphicsSystem>().renderSettings();
    rs.ambientLight = Color(0.40f, 0.43f, 0.50f, 1);
    rs.fog = true;
    rs.fogMode = FogMode::Linear;
    rs.fogColor = Color(0.78f, 0.85f, 0.92f, 1);
    // Linear fog starts at 30, is half strength at 60 and complete at 90, well inside the far clip
    // plane of 200.
    rs.fogStartDistance = 30;
    rs.fogEndDistance = 90;

    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 5, -12});
    cam->transform()->LookAt(Vector3(0, 1, 2));
    Camera* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 55;
    camera->farClipPlane = 200;
    cameraOut = camera;

    GameObject* sun = world.CreateGameObject("Sun");
    sun->transform()->setRotation(Quaternion::Euler(50, -30, 0));
    Light* light = sun->AddComponent<Light>();
    light->color = Color(1.0f, 0.96f, 0.88f, 1);
    light->intensity = 1.0f;
    light->shadows = LightShadows::Soft;
    light->shadowStrength = 0.7f;

    Shape(world, "Ground", MakePlaneMesh(240, 240, 8, 8), {0, 0, 0}, Color(0.36f, 0.55f, 0.32f, 1));
    // Takes the controller's firstColor, the same colour its Start applies, so the box does not
    // change when the scene starts. The y of 1.1 is half the box's height of 2.2, which rests it
    // on the ground at y 0.
    GameObject* paint = Shape(world, "Paint Box", MakeBoxMesh({2.2f, 2.2f, 2.2f}), {-4.6f, 1.1f, 1.5f}, controller.firstColor);
    controller.paintTarget = paint->GetComponent<MeshRenderer>();
    Shape(world, "Sphere", MakeSphereMesh(0.8f), {-1.6f, 0.8f, 3}, Color(0.85f, 0.2f, 0.22f, 1));
    Shape(world, "Cylinder", MakeCylinderMesh(0.6f, 1.8f), {0.6f, 0.9f, 4}, Color(0.9f, 0.8f, 0.25f, 1));
    Shape(world, "Cone", MakeConeMesh(0.8f, 1.6f), {2.8f, 0.8f, 3}, Color(0.55f, 0.3f, 0.75f, 1));
    Shape(world, "Capsule", MakeCapsuleMesh(0.5f, 2.0f), {5.0f, 1.0f, 2}, Color(0.95f, 0.95f, 0.95f, 1));
    GameObject* spinner = Shape(world, "Spinner", MakeBoxMesh({1, 1, 1}), {0.6f, 2.6f, 4}, Color(0.2f, 0.75f, 0.8f, 1));
    spinner->AddComponent<ShowcaseSpinner>()->degreesPerSecond = 60;
    GameObject* glass = Shape(world, "Glass", MakeBoxMesh({1.6f, 1.6f, 0.1f}), {3.2f, 1.2f, -1.5f}, Color(0.5f, 0.8f, 1, 0.35f));
    // The 0.35 alpha of the colour shows only with blending turned on. This must reach the
    // material that Shape has just given the renderer.
    glass->GetComponent<MeshRenderer>()->sharedMaterial()->blend = BlendMode::AlphaBlend;

    GameObject* wave = world.CreateGameObject("Wave");
    wave->transform()->setPosition({0, 0.05f, -3.5f});
    // Added without a mesh: ShowcaseWave::Start looks this filter up and gives it the strip.
    // Without the filter the strip would be computed but not drawn.
    wave->AddComponent<MeshFilter>();
    auto waveMat = Material::Lit(Color::white(), "Wave");
    // The white base colour leaves the strip's own vertex gradient untinted.
    waveMat->vertexColors = true;
    waveMat->doubleSided = true;
    wave->AddComponent<MeshRenderer>(waveMat);
    wave->AddComponent<ShowcaseWave>();

    GameObject* fountain = world.CreateGameObject("Fountain");
    fountain->transform()->setPosition({-1.2f, 0.1f, -0.5f});
    fountain->transform()->setRotation(Quaternion::Euler(-90, 0, 0));  // the cone's +z points up
    ParticleSystem* ps = fountain->AddComponent<ParticleSystem>();
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    ps->main.startLifetime = ParticleRange(1.6f, 2.2f);
    ps->main.startSpeed = ParticleRange(4, 6);
    ps->main.startSize = ParticleRange(0.15f, 0.3f);
    ps->main.gravityModifier = 0.6f;
    // Leaves headroom: the slider's top rate of 100 per second and the longest lifetime of 2.2
    // seconds give about 220 live particles.
    ps->main.maxParticles = 500;
    ps->shape.angle = 12;
    ps->shape.radius = 0.1f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = Gradient{{0, Color(1, 1, 1, 1)}, {0.5f, Color(1, 0.9f, 0.3f, 0.9f)}, {1, Color(1, 0.4f, 0.1f, 0)}};
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0.4f);
    ps->randomSeed = 1234;
    controller.fountain = ps;

    GameObject* route = world.CreateGameObject("Route Line");
    LineRenderer* line = route->AddComponent<LineRenderer>();
    // Raised to y 0.08 so that the line does not lie in the same plane as the ground and flicker
    // against it.
    const Vector3 points[] = {{-6, 0.08f, -6}, {-3, 0.08f, -5}, {0, 0.08f, -6.5f}, {3, 0.08f, -5}, {6, 0.08f, -6}};
    line->SetPositions(points);
    line->startWidth = 0.25f;
    line->endWidth = 0.1f;
    line->startColor = Color(1, 0.9f, 0.1f, 1);
    line->endColor = Color(1, 0.3f, 0.1f, 0.8f);
}

// A camera looking straight down into a texture, shown on the overlay like a minimap.
RenderTexturePtr BuildMapCamera(World& world) {
    auto target = std::make_shared<RenderTexture>(256, 256);
    GameObject* go = world.CreateGameObject("Map Camera");
    // A pitch of 90 degrees turns the view straight down. The z of 2 centres the picture on the
    // group of shapes rather than on the origin.
    go->transform()->SetPositionAndRotation({0, 30, 2}, Quaternion::Euler(90, 0, 0));
    Camera* cam = go->AddComponent<Camera>();
    cam->orthographic = true;
    // Half the view height, so the square target covers 18 by 18 metres: x from -9 to 9 and z from
    // -7 to 11.
    cam->orthographicSize = 9;
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.1f, 0.12f, 0.15f, 1);
    // Puts this camera ahead of those with depth 0 or more, so the texture is drawn before a
    // picture that shows it.
    cam->depth = -1;
    cam->targetTexture = target;
    return target;
}

void BuildWorldSign(World& world, Camera* camera) {
    GameObject* sign = world.CreateGameObject("World Sign");
    sign->transform()->setPosition({4.2f, 3.4f, 5.5f});
    // One canvas unit becomes a centimetre, so the 360 by 140 rect below measures 3.6 by 1.4
    // metres in the world.
    sign->transform()->setLocalScale({0.01f, 0.01f, 0.01f});
    auto* rt = sign->AddComponent<RectTransform>();
    rt->setSizeDelta({360, 140});
    Canvas* canvas = sign->AddComponent<Canvas>();
    canvas->setRenderMode(RenderMode::WorldSpace);
    canvas->setWorldCamera(camera);
    AddImage(sign, Color(0.08f, 0.1f, 0.16f, 0.8f));
    GameObject* label = world.CreateGameObject("Label", sign->transform());
    // Leaves 336 by 124 units for the text.
    Fill(label, {12, 8}, {12, 8});
    AddText(label, "World canvas", 44, Color(1, 1, 1, 1), TextAnchor::MiddleCenter);
}

void BuildOverlay(World& world, ShowcaseController& controller, const RenderTexturePtr& map) {
    GameObject* root = world.CreateGameObject("Overlay");
    root->AddComponent<RectTransform>();
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->setSortingOrder(10);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->setUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({L::kReferenceWidth, L::kReferenceHeight});
    // Weighs the width and height ratios equally. At 2560 x 1440 both are 2, so the layout
    // doubles; the weight matters only when the aspect ratio differs from the reference.
    scaler->setMatchWidthOrHeight(0.5f);

    GameObject* title = world.CreateGameObject("Title", root->transform());
    Place(title, 440, 640, 400, 60);
    AddText(title, "Engine showcase", 40, Color(1, 1, 1, 1), TextAnchor::MiddleCenter);

    // Fill bar: a dark track with the filled part over it.
    GameObject* bar = world.CreateGameObject("Fill Bar", root->transform());
    Place(bar, L::kBarX, L::kBarY, L::kBarW, L::kBarH);
    AddImage(bar, Color(0.1f, 0.1f, 0.12f, 0.85f))->setRaycastTarget(false);
    GameObject* barFill = world.CreateGameObject("Fill", bar->transform());
    // The inset of 4 on each side leaves a 392 by 32 fill, so a slider value of 0.5 shows 196
    // pixels of it.
    Fill(barFill, {L::kBarInset, L::kBarInset}, {L::kBarInset, L::kBarInset});
    Image* fill = AddImage(barFill, Color(0.2f, 0.85f, 0.35f, 1));
    // The fill amount that the controller sets has an effect only on an image of the Filled type.
    fill->setType(Image::Type::Filled);
    fill->setFillMethod(Image::FillMethod::Horizontal);
    fill->setFillOrigin(Image::OriginHorizontal::Left);
    fill->setRaycastTarget(false);
    controller.fillBar = fill;

    GameObject* dial = world.CreateGameObject("Dial", root->transform());
    Place(dial, 1120, 560, 120, 120);
    Image* dialImage = AddImage(dial, Color(0.9f, 0.3f, 0.6f, 1));
    dialImage->setType(Image::Type::Filled);
    dialImage->setFillMethod(Image::FillMethod::Radial360);
    dialImage->setFillOrigin(Image::Origin360::Top);
    dialImage->setRaycastTarget(false);
    controller.fillDial = dialImage;

    GraphicsSystem& graphics = world.GetSystem<GraphicsSystem>();
    GameObject* mapImage = world.CreateGameObject("Minimap", root->transform());
    Place(mapImage, L::kMapX, L::kMapY, L::kMapSize, L::kMapSize);
    AddImage(mapImage, Color::white())->setSprite(graphics.CreateSprite(map, "Minimap"));
    GameObject* ring = world.CreateGameObject("Minimap Ring", root->transform());
    // Ten pixels wider on every side, which keeps the ring concentric with the map: both centres
    // are at (1170, 260). Being created after the map, it is drawn over it.
    Place(ring, L::kMapX - 10, L::kMapY - 10, L::kMapSize + 20, L::kMapSize + 20);
    Image* ringImage = AddImage(ring, Color(1, 0.85f, 0.3f, 1));
    ringImage->setSprite(graphics.CreateSprite(Texture2D::Ring(128, 0.08f), "Ring"));
    ringImage->setRaycastTarget(false);

    // The button and its counter.
    GameObject* buttonGo = world.CreateGameObject("Paint Button", root->transform());
    Place(buttonGo, L::kButtonX, L::kButtonY, L::kButtonW, L::kButtonH);
    AddImage(buttonGo, Color(0.96f, 0.96f, 0.96f, 1));
    Button* button = buttonGo->AddComponent<Button>();
    button->onClick.AddPersistentListener(&controller, &ShowcaseController::OnPaintClicked);
    GameObject* buttonLabel = world.CreateGameObject("Label", buttonGo->transform());
    Fill(buttonLabel);
    AddText(buttonLabel, "Paint", 34, Color(0.12f, 0.12f, 0.14f, 1), TextAnchor::MiddleCenter);

    GameObject* counter = world.CreateGameObject("Clicks", root->transform());
    // Eight pixels above the button's top edge: 40 + 80 + 8 puts it at y 128.
    Place(counter, L::kButtonX, L::kButtonY + L::kButtonH + 8, 300, 40);
    // The starting text has the same form as the one OnPaintClicked writes, so the first click
    // changes only the number.
    controller.clickLabel = AddText(counter, "Clicks: 0", 28, Color(1, 1, 1, 1), TextAnchor::MiddleLeft);

    // The slider: track, fill area, handle area (the handle travels inside the insets).
    GameObject* sliderGo = world.CreateGameObject("Slider", root->transform());
    Place(sliderGo, L::kSliderX, L::kSliderY, L::kSliderW, L::kSliderH);
    AddImage(sliderGo, Color(0.18f, 0.18f, 0.22f, 0.9f));
    GameObject* fillArea = world.CreateGameObject("Fill Area", sliderGo->transform());
    Fill(fillArea, {L::kSlideInset, 12}, {L::kSlideInset, 12});
    GameObject* sliderFill = world.CreateGameObject("Fill", fillArea->transform());
    auto* sliderFillRect = sliderFill->AddComponent<RectTransform>();
    // A zero sizeDelta makes the rect exactly the span between its anchors, with nothing added, so
    // the slider can size the fill by moving them.
    sliderFillRect->setSizeDelta({0, 0});
    AddImage(sliderFill, Color(0.3f, 0.6f, 1.0f, 1));
    GameObject* handleArea = world.CreateGameObject("Handle Slide Area", sliderGo->transform());
    Fill(handleArea, {L::kSlideInset, 0}, {L::kSlideInset, 0});
    GameObject* handle = world.CreateGameObject("Handle", handleArea->transform());
    auto* handleRect = handle->AddComponent<RectTransform>();
    // Half of the 30 pixel width equals kSlideInset, so the handle's edge meets the track's edge
    // at both ends. Its centre travels from x 455 to 825; at 0.35 it sits at 584.5.
    handleRect->setSizeDelta({30, 10});
    AddImage(handle, Color(1, 1, 1, 1));
    Slider* slider = sliderGo->AddComponent<Slider>();
    slider->setFillRect(sliderFillRect);
    slider->setHandleRect(handleRect);
    slider->onValueChanged.AddPersistentListener(&controller, &ShowcaseController::OnSliderChanged);
    // Comes last on purpose: the listener, fillBar, fillDial and the fountain are already set, so
    // this first change can bring them all to the starting value. Set any earlier, it could miss
    // them and leave them out of step with the handle.
    slider->setValue(L::kSliderStart);
}

}  // namespace

void BuildShowcaseScene(World& world) {
    GameObject* root = world.CreateGameObject("Showcase");
    ShowcaseController* controller = root->AddComponent<ShowcaseController>();
    Camera* camera = nullptr;
    BuildWorld(world, *controller, camera);
    BuildWorldSign(world, camera);
    // The map camera is built while the argument is evaluated, before the overlay's body runs. The
    // texture is shared between that camera and the minimap's sprite.
    BuildOverlay(world, *controller, BuildMapCamera(world));
}

// Passes the builder itself and does not call it, so registering creates no objects.
void RegisterShowcaseScene(SceneRegistry& registry) { registry.Add(kShowcaseSceneName, BuildShowcaseScene); }

}  // namespace scenes
