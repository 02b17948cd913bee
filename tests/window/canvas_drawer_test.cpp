// What the canvas puts into the ImGui draw list: filled images cover exactly their fraction,
// text sits where its alignment says, and world-space canvases land where the camera sees them.
// Needs no display: the draw list is inspected before anything reaches a device.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_system.h"
#include "engine/input/input_system.h"
#include "engine/render/canvas_drawer.h"
#include "engine/render/imgui_layer.h"
#include "engine/ui/ui.h"

using namespace engine;

namespace {

constexpr int kW = 1280, kH = 720;

struct Drawn {
    float area = 0;  // screen pixels covered (triangles do not overlap in these shapes)
    float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;  // engine pixels, y up
};

struct CanvasDrawTest : ::testing::Test {
    static void SetUpTestSuite() { layer.InitWithoutWindow(kW, kH); }
    static void TearDownTestSuite() { layer.Shutdown(); }

    CanvasDrawTest() {
        world.GetSystem<InputSystem>().setScreenSize(kW, kH);
        world.GetSystem<GraphicsSystem>().setScreenSize(kW, kH);
        GameObject* root = world.CreateGameObject("Overlay");
        root->AddComponent<RectTransform>();
        canvas = root->AddComponent<Canvas>();
    }

    GameObject* Element(const char* name, Rect r, Transform* parent = nullptr) {
        GameObject* go = world.CreateGameObject(name, parent ? parent : canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        RectLayout v;
        v.anchorMin = v.anchorMax = {0, 0};
        v.pivot = {0, 0};
        v.anchoredPosition = {r.x, r.y};
        v.sizeDelta = {r.width, r.height};
        rt->setValues(v);
        return go;
    }

    Drawn DrawAll() {
        layer.BeginFrame();
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        drawer.Draw(world, list, layer, kW, kH, nullptr);
        Drawn d;
        for (int i = 0; i + 2 < list.IdxBuffer.Size; i += 3) {
            const ImVec2 a = list.VtxBuffer[list.IdxBuffer[i]].pos, b = list.VtxBuffer[list.IdxBuffer[i + 1]].pos,
                         c = list.VtxBuffer[list.IdxBuffer[i + 2]].pos;
            d.area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        for (int i = 0; i < list.VtxBuffer.Size; ++i) {
            const ImVec2 p = list.VtxBuffer[i].pos;
            d.minX = std::min(d.minX, p.x);
            d.maxX = std::max(d.maxX, p.x);
            d.minY = std::min(d.minY, kH - p.y);
            d.maxY = std::max(d.maxY, kH - p.y);
        }
        layer.EndFrame();
        return d;
    }

    static ImGuiLayer layer;
    World world;
    Canvas* canvas = nullptr;
    CanvasDrawer drawer;
};

ImGuiLayer CanvasDrawTest::layer;

TEST_F(CanvasDrawTest, FilledImagesCoverTheirFraction) {
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Rect covered;  // bounding box of what shows; empty size: not checked
    };
    const Rect r(100, 100, 200, 100);
    const Case cases[] = {
        {Image::FillMethod::Horizontal, Image::OriginHorizontal::Left, true, 0.25f, {100, 100, 50, 100}},
        {Image::FillMethod::Horizontal, Image::OriginHorizontal::Right, true, 0.5f, {200, 100, 100, 100}},
        {Image::FillMethod::Vertical, Image::OriginVertical::Top, true, 0.3f, {100, 170, 200, 30}},
        {Image::FillMethod::Radial360, Image::Origin360::Top, true, 0.25f, {200, 150, 100, 50}},
        {Image::FillMethod::Radial360, Image::Origin360::Bottom, false, 0.5f, {200, 100, 100, 100}},
        {Image::FillMethod::Radial360, Image::Origin360::Left, true, 0.7f, {}},
        {Image::FillMethod::Radial180, Image::Origin180::Bottom, true, 0.5f, {100, 100, 100, 100}},
        {Image::FillMethod::Radial90, Image::Origin90::BottomLeft, true, 1.0f, {100, 100, 200, 100}},
        {Image::FillMethod::Radial90, Image::Origin90::BottomLeft, false, 0.5f, {100, 100, 200, 100}},
    };
    GameObject* go = Element("Fill", r);
    Image* img = go->AddComponent<Image>();
    img->setType(Image::Type::Filled);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                        << " amount " << c.amount);
        img->setFillMethod(c.method);
        img->setFillOrigin(c.origin);
        img->setFillClockwise(c.clockwise);
        img->setFillAmount(c.amount);
        const Drawn d = DrawAll();
        // Radial fills sweep an angle, not an area: only the half and quarter turns of a
        // centred fan split the rect by area; the corner fans are checked by their box.
        const bool byArea = c.method != Image::FillMethod::Radial90 && !(c.method == Image::FillMethod::Radial360 && c.amount == 0.7f);
        if (byArea) {
            EXPECT_NEAR(d.area, c.amount * r.width * r.height, 1.0f);
        }
        if (c.covered.width > 0) {
            EXPECT_NEAR(d.minX, c.covered.xMin(), 0.5f);
            EXPECT_NEAR(d.maxX, c.covered.xMax(), 0.5f);
            EXPECT_NEAR(d.minY, c.covered.yMin(), 0.5f);
            EXPECT_NEAR(d.maxY, c.covered.yMax(), 0.5f);
        }
    }
    img->setFillAmount(0);
    EXPECT_EQ(DrawAll().area, 0);
}

TEST_F(CanvasDrawTest, HiddenFadedAndScaledAwayElementsDrawNothing) {
    GameObject* go = Element("Box", {10, 10, 50, 50});
    go->AddComponent<Image>();
    EXPECT_NEAR(DrawAll().area, 2500, 1);
    go->AddComponent<CanvasGroup>()->setAlpha(0);
    EXPECT_EQ(DrawAll().area, 0);
    go->GetComponent<CanvasGroup>()->setAlpha(1);
    go->transform()->setLocalScale({0, 1, 1});
    EXPECT_EQ(DrawAll().area, 0);
    go->transform()->setLocalScale({1, 1, 1});
    go->SetActive(false);
    EXPECT_EQ(DrawAll().area, 0);
}

TEST_F(CanvasDrawTest, TextFollowsItsAlignmentInsideItsRect) {
    GameObject* go = Element("Label", {200, 300, 400, 100});
    Text* t = go->AddComponent<Text>();
    t->setText("Hello");
    t->setFontSize(30);
    struct Case {
        TextAnchor anchor;
        int col, row;  // 0 left/upper, 1 centre/middle, 2 right/lower
    };
    for (const Case c : {Case{TextAnchor::UpperLeft, 0, 0}, Case{TextAnchor::MiddleCenter, 1, 1},
                         Case{TextAnchor::LowerRight, 2, 2}}) {
        t->setAlignment(c.anchor);
        const Drawn d = DrawAll();
        ASSERT_GT(d.area, 0);
        EXPECT_GT(d.maxX - d.minX, 40);  // five glyphs at 30 px
        EXPECT_LT(d.maxX - d.minX, 120);
        EXPECT_LT(d.maxY - d.minY, 31);
        // Where the ink sits along each axis: the start edge, the centre or the end edge.
        const float inkX[3] = {d.minX - 200, (d.minX + d.maxX) * 0.5f - 400, d.maxX - 600};
        EXPECT_NEAR(inkX[c.col], 0, 4);
        const float inkY[3] = {d.maxY - 400, (d.minY + d.maxY) * 0.5f - 350, d.minY - 300};
        EXPECT_NEAR(inkY[c.row], 0, 10);
        EXPECT_GE(d.minY, 300 - 1);
        EXPECT_LE(d.maxY, 400 + 1);
    }
    // An empty line between two takes one line's height, no more.
    t->setAlignment(TextAnchor::UpperLeft);
    t->setText("A\n\nB");
    const Drawn lines = DrawAll();
    EXPECT_GT(lines.maxY - lines.minY, 2 * 30);
    EXPECT_LT(lines.maxY - lines.minY, 3 * 30);
    // Wrapped: a long text in a narrow rect grows down, never wider than the rect.
    t->setAlignment(TextAnchor::UpperLeft);
    t->setText("one two three four five six");
    go->GetComponent<RectTransform>()->setSizeDelta({120, 100});
    const Drawn d = DrawAll();
    EXPECT_LE(d.maxX, 200 + 120 + 1);
    EXPECT_GT(d.maxY - d.minY, 60);
}

TEST_F(CanvasDrawTest, WorldSpaceCanvasesLandWhereTheCameraSeesThem) {
    GameObject* camGo = world.CreateGameObject("Cam");
    camGo->setTag("MainCamera");
    camGo->transform()->setPosition({0, 0, -10});
    Camera* cam = camGo->AddComponent<Camera>();
    canvas->gameObject()->SetActive(false);

    GameObject* sign = world.CreateGameObject("Sign");
    sign->transform()->setPosition({2, 1, 0});
    sign->transform()->setLocalScale({0.01f, 0.01f, 0.01f});
    sign->AddComponent<RectTransform>()->setSizeDelta({200, 100});  // 2 m by 1 m
    Canvas* worldCanvas = sign->AddComponent<Canvas>();
    worldCanvas->setRenderMode(RenderMode::WorldSpace);
    worldCanvas->setWorldCamera(cam);
    sign->AddComponent<Image>();

    const Drawn d = DrawAll();
    const Vector3 lo = cam->WorldToScreenPoint({1, 0.5f, 0}), hi = cam->WorldToScreenPoint({3, 1.5f, 0});
    EXPECT_NEAR(d.minX, lo.x, 0.5f);
    EXPECT_NEAR(d.minY, lo.y, 0.5f);
    EXPECT_NEAR(d.maxX, hi.x, 0.5f);
    EXPECT_NEAR(d.maxY, hi.y, 0.5f);
    // Behind the camera: not drawn at all rather than folded over the screen.
    camGo->transform()->setPosition({0, 0, 10});
    EXPECT_EQ(DrawAll().area, 0);
}

}  // namespace
