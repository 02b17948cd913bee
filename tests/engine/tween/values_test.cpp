// What each factory drives, the eases, and the shortest-arc rotations.
#include <cmath>

#include "tests/engine/tween/tween_fixture.h"

namespace engine::test {
namespace {

struct Image : Component {
    // Three different channels, none of them 0 or 1, so a fade that touched more than the alpha
    // would be noticed.
    Color tint{0.2f, 0.4f, 0.6f, 1};
    float fill = 1;
    Color color() const { return tint; }
    void setColor(const Color& c) { tint = c; }
    float fillAmount() const { return fill; }
    void setFillAmount(float f) { fill = f; }
};

struct Group {  // not an engine object: only an alpha
    float a = 1;
    float alpha() const { return a; }
    void setAlpha(float v) { a = v; }
};

// Like Group it is no component. AnchorPos needs just this getter and setter.
struct Rect {
    Vector2 p{10, 10};
    Vector2 anchoredPosition() const { return p; }
    void setAnchoredPosition(const Vector2& v) { p = v; }
};

TEST_F(TweenTest, EachFactoryDrivesItsValue) {
    auto* image = go->AddComponent<Image>();
    Group group;
    Rect rect;
    Vector3 v3;
    Color colour = Color::black();
    // Set before the tween so that the scale runs from 2 to 4 and reads 3 half way, which a start
    // of 1 would not give.
    tr->setLocalScale({2, 2, 2});
    Tweens::Fade(image, 0, 1).SetEase(Ease::Linear);
    Tweens::FillAmount(image, 0, 1).SetEase(Ease::Linear);
    Tweens::Fade(&group, 0, 1).SetEase(Ease::Linear);
    Tweens::AnchorPos(&rect, {20, 30}, 1).SetEase(Ease::Linear);
    // A single number stands for all three axes; the final check compares the whole vector.
    Tweens::Scale(tr, 4, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return v3; }, [&](const Vector3& v) { v3 = v; }, Vector3(2, 4, 6), 1).SetEase(Ease::Linear);
    Tweens::To([&] { return colour; }, [&](const Color& c) { colour = c; }, Color::white(), 1).SetEase(Ease::Linear);
    // Half of every one-second tween. The anchor goes from (10, 10) to (20, 30), so it is at (15,
    // 20) here.
    Frames(2);
    EXPECT_NEAR(image->tint.a, 0.5f, 1e-5f);
    EXPECT_EQ(image->tint.r, 0.2f) << "a fade leaves the colour alone";
    EXPECT_EQ(image->tint.b, 0.6f);
    EXPECT_NEAR(image->fill, 0.5f, 1e-5f);
    EXPECT_NEAR(group.a, 0.5f, 1e-5f);
    EXPECT_NEAR(rect.p.x, 15, 1e-4f);
    EXPECT_NEAR(rect.p.y, 20, 1e-4f);
    EXPECT_NEAR(tr->localScale().y, 3, 1e-5f);
    EXPECT_NEAR(v3.z, 3, 1e-5f);
    EXPECT_NEAR(colour.g, 0.5f, 1e-5f);
    EXPECT_TRUE(Tweens::IsTweening(image));
    EXPECT_TRUE(Tweens::IsTweening(tr));
    Frames(2);
    // Exact comparisons, unlike the ones half way: a finished tween has to land on its end value
    // and not merely near it.
    EXPECT_EQ(image->tint.a, 0);
    EXPECT_EQ(image->fill, 0);
    EXPECT_EQ(rect.p, Vector2(20, 30));
    EXPECT_EQ(tr->localScale(), Vector3(4, 4, 4));
    EXPECT_EQ(colour, Color::white());
    // The tweens have completed and auto-killed, so the target no longer counts as being tweened.
    EXPECT_FALSE(Tweens::IsTweening(image));
}

TEST_F(TweenTest, RotationsTakeTheShortestArc) {
    GameObject* parent = world.CreateGameObject("parent");
    // With the parent turned by 90 degrees, local and world rotation differ. A tween that drove
    // the wrong one would miss the expected angles.
    parent->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    tr->SetParent(parent->transform(), false);
    struct Case {
        const char* name;
        bool local;
        Vector3 from, to, halfWay;
    };
    // The half-way angle tells the two directions apart. From 350 to 10 is 20 degrees across 0,
    // while the long way round would be at 180. From 100 to 260 is 160 degrees through 180, while
    // the other way would pass through 0.
    const Case cases[] = {
        {"world yaw across 0", false, {0, 350, 0}, {0, 10, 0}, {0, 0, 0}},
        {"local yaw across 0", true, {0, 340, 0}, {0, 20, 0}, {0, 0, 0}},
        {"local pitch down and back", true, {30, 0, 0}, {-30, 0, 0}, {0, 0, 0}},
        {"world half turn the short way", false, {0, 100, 0}, {0, 260, 0}, {0, 180, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Quaternion from = Quaternion::Euler(c.from);
        if (c.local) {
            tr->setLocalRotation(from);
            Tweens::LocalRotate(tr, c.to, 1).SetEase(Ease::Linear);
        } else {
            tr->setRotation(from);
            Tweens::Rotate(tr, c.to, 1).SetEase(Ease::Linear);
        }
        // Reads the rotation in the same space the tween drives.
        auto current = [&] { return c.local ? tr->localRotation() : tr->rotation(); };
        Frames(2);
        EXPECT_TRUE(SameRotation(current(), Quaternion::Euler(c.halfWay)));
        Frames(2);
        EXPECT_TRUE(SameRotation(current(), Quaternion::Euler(c.to)));
    }
}

// Holds for every ease: 0 and 1 are hit exactly, time outside that range is clamped to the nearer
// end, and NaN counts as the start.
TEST(Ease, EndsAreExactAndCurvesAreTweenys) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(EaseName(e));
        EXPECT_EQ(EaseValue(e, 0), 0);
        EXPECT_EQ(EaseValue(e, 1), 1);
        EXPECT_EQ(EaseValue(e, -3), 0);
        EXPECT_EQ(EaseValue(e, 7), 1);
        EXPECT_EQ(EaseValue(e, NAN), 0);
    }
    struct Case {
        Ease ease;
        float t, value;
    };
    // Values worked out by hand. InOutQuad in its first half is 2 * t * t, so 0.25 gives 0.125.
    // OutSine half way is the sine of 45 degrees, the root of 0.5. OutBounce first touches 1 at 1
    // / 2.75. Unset gives the same 0.75 as OutQuad, the default ease.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},           {Ease::Unset, 0.5f, 0.75f},
        {Ease::OutQuad, 0.5f, 0.75f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},        {Ease::InOutSine, 0.25f, (1 - std::sqrt(0.5f)) / 2},
        {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutBounce, 1 / 2.75f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EaseName(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-5f);
    }
    // Only the time is clamped, not the result, so a curve may leave the range between its ends.
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0) << "back overshoots";
    // A number that is no ease gets the name of Unset, so EaseName can be called with any value.
    EXPECT_STREQ(EaseName(static_cast<Ease>(200)), "Unset");
}

}  // namespace
}  // namespace engine::test
