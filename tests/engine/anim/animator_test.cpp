// Animator: parameters, state playback, cross-fades, layers, transitions and the frame pass.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/anim.h"
#include "engine/core/core.h"

using namespace engine;

namespace {

// A clip sliding "Box" along x from `from` to `to` over one second.
AnimationClipPtr Slide(const char* name, float from, float to, bool loop = false) {
    // With `from` equal to `to` the clip is a constant pose, which the tests use to tell from x
    // alone which state is playing.
    auto clip = std::make_shared<AnimationClip>(name);
    clip->setLoop(loop);
    ClipTrack& t = clip->AddTrack("Box", ClipProperty::LocalPosition);
    // Keys at 0 and 1 make the clip one second long, so seconds and normalized time are the same
    // number in the tests below. Only x gets a curve; y and z stay unanimated.
    t.x = AnimationCurve::Linear(0, from, 1, to);
    return clip;
}

// Holds a Root with one child, Box, that the clips move by name. The world is declared first
// because the initialisers after it create objects in it, and it is destroyed last for the same
// reason.
struct AnimatorTest : ::testing::Test {
    World world;
    GameObject* root = world.CreateGameObject("Root");
    Transform* box = world.CreateGameObject("Box", root->transform())->transform();
    Animator* animator = nullptr;

    // Call this once the controller is filled in: tests that expect messages about its content
    // open their log capture just before it.
    void Use(std::shared_ptr<AnimatorController> controller) {
        animator = root->AddComponent<Animator>();
        animator->setController(std::move(controller));
    }
    float X() const { return box->localPosition().x; }
};

TEST_F(AnimatorTest, ParametersKeepTheirTypeAndRefuseOthers) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("speed", AnimatorParameterType::Float).defaultFloat = 2;
    c->AddParameter("gear", AnimatorParameterType::Int).defaultInt = 1;
    c->AddParameter("grounded", AnimatorParameterType::Bool).defaultBool = true;
    c->AddParameter("jump", AnimatorParameterType::Trigger);
    Use(c);

    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 2);
    EXPECT_EQ(animator->GetInteger("gear"), 1);
    EXPECT_TRUE(animator->GetBool("grounded"));
    // A trigger is read through GetBool and starts out unset.
    EXPECT_FALSE(animator->GetBool("jump"));

    animator->SetFloat("speed", 7.5f);
    animator->SetInteger("gear", 3);
    animator->SetBool("grounded", false);
    animator->SetTrigger("jump");
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 7.5f);
    EXPECT_EQ(animator->GetInteger("gear"), 3);
    EXPECT_FALSE(animator->GetBool("grounded"));
    EXPECT_TRUE(animator->GetBool("jump"));
    animator->ResetTrigger("jump");
    EXPECT_FALSE(animator->GetBool("jump"));

    // Each of the four calls below names a parameter of another type or one that doesn't exist.
    // Each must log one warning and leave the stored values alone.
    LogCapture log;
    animator->SetFloat("gear", 9);      // an int
    animator->SetBool("speed", true);   // a float
    animator->SetTrigger("grounded");   // a bool
    animator->SetInteger("missing", 1);
    EXPECT_EQ(animator->GetInteger("gear"), 3);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 7.5f);
    EXPECT_FALSE(animator->GetBool("grounded"));
    // A refused set must not create the parameter as a side effect.
    EXPECT_FALSE(animator->HasParameter("missing"));
    // The count is taken after the reads above, so it also shows that reading with the right type
    // logs nothing.
    ASSERT_EQ(log.entries().size(), 4u);
    for (const LogEntry& e : log.entries()) EXPECT_EQ(e.level, LogLevel::Warning) << e.text;
}

TEST_F(AnimatorTest, PlayShowsTheStartPoseThenAdvancesLoopingOrHolding) {
    auto c = std::make_shared<AnimatorController>();
    AnimatorLayer& base = c->AddLayer("Base");
    base.AddState("Once", Slide("once", 0, 10, false));
    base.AddState("Loop", Slide("loop", 0, 10, true));
    Use(c);

    animator->Play("Once");
    animator->Evaluate(0.25f);
    EXPECT_FLOAT_EQ(X(), 0);  // the first evaluation shows where the state starts
    animator->Evaluate(0.25f);
    EXPECT_NEAR(X(), 2.5f, 1e-4f);
    // The clock is now at 0.25 + 2.0 = 2.25 s in a one-second clip. The pose holds at the end, but
    // normalizedTime keeps counting and reads 2.25 instead of stopping at 1.
    animator->Evaluate(2.0f);
    EXPECT_NEAR(X(), 10, 1e-4f);  // a clip that does not loop holds its last pose
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.25f, 1e-4f);

    // The arguments are state, layer and normalized start time. Starting at 0.5 puts x at 5, and
    // the 0.1 passed to the next evaluation is not added, because that one shows the start pose.
    animator->Play("Loop", 0, 0.5f);
    animator->Evaluate(0.1f);
    EXPECT_NEAR(X(), 5, 1e-4f);
    animator->Evaluate(0.75f);
    EXPECT_NEAR(X(), 2.5f, 1e-3f);  // 1.25 s wraps to 0.25 s
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Loop");

    LogCapture log;
    // An unknown state name is a warning and no more: the state that was playing carries on.
    animator->Play("Nowhere");
    EXPECT_TRUE(log.Contains("'Nowhere', which is not a state", LogLevel::Warning));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Loop");
}

TEST_F(AnimatorTest, CrossFadeBlendsFromTheOldStateOverItsDuration) {
    auto c = std::make_shared<AnimatorController>();
    AnimatorLayer& base = c->AddLayer("Base");
    base.AddState("Left", Slide("left", -4, -4));
    base.AddState("Right", Slide("right", 4, 4));
    Use(c);
    // Nothing has called Play, so the layer starts in Left, the state that was added first.
    animator->Evaluate(0.1f);
    EXPECT_FLOAT_EQ(X(), -4);

    animator->CrossFade("Right", 1.0f);
    animator->Evaluate(0.25f);
    EXPECT_FLOAT_EQ(X(), -4);  // the fade starts from the old pose
    EXPECT_TRUE(animator->IsInTransition(0));
    animator->Evaluate(0.25f);
    // The fade has run 0.25 of its length 1, so x = -4 + 0.25 * 8 = -2. The next step brings it to
    // 0.75 and x = 2, and the last one passes the end, which leaves Right alone and ends the
    // transition.
    EXPECT_NEAR(X(), -2, 1e-4f);
    animator->Evaluate(0.5f);
    EXPECT_NEAR(X(), 2, 1e-4f);
    animator->Evaluate(0.5f);
    EXPECT_NEAR(X(), 4, 1e-4f);
    EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(AnimatorTest, UpperLayersBlendOverLowerOnesByTheirWeight) {
    // Base layer slides x; the upper layer sets x and scales y; untouched channels keep their rest values.
    box->setLocalPosition({0, 3, 0});
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base").AddState("Base", Slide("base", 2, 2));
    auto upper = std::make_shared<AnimationClip>("upper");
    // The upper value replaces the lower one in proportion to the weight and is not added to it:
    // at full weight x is 10, not 12.
    upper->AddTrack("Box", ClipProperty::LocalPosition).x = AnimationCurve::Constant(0, 1, 10);
    upper->AddTrack("Box", ClipProperty::LocalScale).y = AnimationCurve::Constant(0, 1, 3);
    c->AddLayer("Upper", 0.25f).AddState("Upper", upper);
    Use(c);

    struct Case {
        float weight, x, scaleY;
    };
    // At weight 0.25, x = 2 + 0.25 * (10 - 2) = 4. The base layer has no scale track, so scale
    // blends from its rest value: 1 + 0.25 * (3 - 1) = 1.5.
    const Case cases[] = {{0.0f, 2, 1}, {0.25f, 4, 1.5f}, {1.0f, 10, 3}};
    // The cases share one animator, so a blend that started from the previous frame's result
    // instead of the rest pose would drift away from these numbers.
    for (const Case& k : cases) {
        animator->SetLayerWeight(animator->GetLayerIndex("Upper"), k.weight);
        animator->Evaluate(0.1f);
        EXPECT_NEAR(X(), k.x, 1e-4f) << k.weight;
        EXPECT_NEAR(box->localScale().y, k.scaleY, 1e-4f) << k.weight;
        EXPECT_FLOAT_EQ(box->localPosition().y, 3) << k.weight;  // no curve for y: rest value
    }
    // Weights above 1 are clamped, so 7 is stored as 1.
    animator->SetLayerWeight(1, 7);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1);
}

TEST_F(AnimatorTest, TransitionsFollowParametersConsumeTriggersAndWaitForExitTime) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("hit", AnimatorParameterType::Trigger);
    c->AddParameter("speed", AnimatorParameterType::Float);
    AnimatorLayer& base = c->AddLayer("Base");
    base.AddState("Idle", Slide("idle", 0, 0, true));
    base.AddState("Run", Slide("run", 1, 1, true));
    base.AddState("Flinch", Slide("flinch", 5, 5));
    // This pair shares one threshold from both sides, so a speed of 2 holds Run and a speed of 0
    // holds Idle. The duration of 0 makes the switch show in the same evaluation.
    base.AddTransition("Idle", "Run", 0).conditions.push_back({"speed", AnimatorConditionMode::Greater, 0.5f});
    base.AddTransition("Run", "Idle", 0).conditions.push_back({"speed", AnimatorConditionMode::Less, 0.5f});
    // An empty source name means the transition may start from whichever state is playing; below
    // it leaves from Run.
    base.AddTransition("", "Flinch", 0).conditions.push_back({"hit", AnimatorConditionMode::If, 0});
    AnimatorTransition& back = base.AddTransition("Flinch", "Idle", 0);
    back.hasExitTime = true;
    // Exit time is in normalized units, so 1 is the end of the one-second Flinch clip. The
    // transition has no condition; reaching that time is enough.
    back.exitTime = 1;
    Use(c);

    auto state = [&] { return std::string(animator->GetCurrentAnimatorStateInfo(0).name); };
    // Speed is still at its default of 0, so Idle, the first state added, stays.
    animator->Evaluate(0.1f);
    EXPECT_EQ(state(), "Idle");
    animator->SetFloat("speed", 2);
    animator->Evaluate(0.1f);
    EXPECT_EQ(state(), "Run");
    EXPECT_FLOAT_EQ(X(), 1);

    animator->SetTrigger("hit");
    animator->Evaluate(0.1f);
    EXPECT_EQ(state(), "Flinch");
    EXPECT_FALSE(animator->GetBool("hit"));  // used up by the transition
    animator->Evaluate(0.5f);
    EXPECT_EQ(state(), "Flinch");  // half way: the exit time is not reached
    // This step brings Flinch to 1.0 and the next one leaves it. Idle shows for one evaluation:
    // the Idle to Run condition already holds, but it is acted on in the evaluation after.
    animator->Evaluate(0.5f);
    animator->Evaluate(0.1f);
    EXPECT_EQ(state(), "Idle");
    animator->Evaluate(0.1f);
    EXPECT_EQ(state(), "Run");  // speed is still 2
}

TEST_F(AnimatorTest, BadAuthoredTransitionsAreReportedAtBindAndLeftOut) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("flag", AnimatorParameterType::Bool);
    AnimatorLayer& base = c->AddLayer("Base");
    base.AddState("A", Slide("a", 0, 0, true));
    base.AddState("B", Slide("b", 1, 1, true));
    // The four transitions from A each have a different fault: an unknown target, nothing that
    // could trigger it, a Greater test on a bool, and an unknown parameter.
    base.AddTransition("A", "Nowhere").conditions.push_back({"flag", AnimatorConditionMode::If, 0});
    base.AddTransition("A", "B");  // neither a condition nor an exit time: would fire every frame
    base.AddTransition("A", "B").conditions.push_back({"flag", AnimatorConditionMode::Greater, 0});
    base.AddTransition("A", "B").conditions.push_back({"missing", AnimatorConditionMode::If, 0});
    // The track's path matches no child of Root, which is reported by name while the state itself
    // stays usable.
    auto ghost = std::make_shared<AnimationClip>("ghost");
    ghost->AddTrack("NoSuchChild", ClipProperty::LocalPosition).x = AnimationCurve::Constant(0, 1, 1);
    base.AddState("Ghost", ghost);
    // The capture has to open before Use, or messages logged while binding would be missed.
    LogCapture log;
    Use(c);
    // With the flag set, the If condition on the first transition holds, so staying in A below is
    // down to the transitions having been dropped.
    animator->SetBool("flag", true);
    EXPECT_EQ(log.Count("left out"), 4);
    EXPECT_TRUE(log.Contains("'NoSuchChild', which it does not have"));
    for (int i = 0; i < 3; ++i) animator->Evaluate(0.1f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "A");
    animator->Play("Ghost");
    animator->Evaluate(0.1f);  // a state whose only track found nothing still plays, harmlessly
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Ghost");
}

TEST_F(AnimatorTest, TheFramePassRunsAfterLateUpdateOnScaledTime) {
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base").AddState("Loop", Slide("loop", 0, 10, true));
    Use(c);
    // Step drives the whole frame, so from here the animator is advanced by the world and not by a
    // direct Evaluate call.
    world.Step(0.1f);  // start pose
    world.Step(0.1f);
    EXPECT_NEAR(X(), 1, 1e-4f);
    world.time().timeScale = 0;
    world.Step(0.1f);
    EXPECT_NEAR(X(), 1, 1e-4f);  // paused: the pose holds
    world.time().timeScale = 1;
    root->SetActive(false);
    world.Step(0.1f);
    root->SetActive(true);
    // Two steps of 0.1 s have counted, so x = 0.2 * 10 = 2. Counting the hidden step would give 3,
    // and restarting the state on reactivation would give 0.
    world.Step(0.1f);
    EXPECT_NEAR(X(), 2, 1e-4f);  // a hidden animator does not advance
}

TEST_F(AnimatorTest, OscillationCurveFollowsASine) {
    // Amplitude 2, period 4 and centre 1, as the formula below spells out.
    const AnimationCurve c = OscillationCurve(2, 4, 1);
    // A step of 0.25 is exact in binary, so the loop does reach t = 4 and checks the end of the
    // period. The tolerance of 0.05 leaves room for a keyed curve that approximates the sine.
    for (float t = 0; t <= 4; t += 0.25f)
        EXPECT_NEAR(c.Evaluate(t), 1 + 2 * std::sin(2 * Mathf::PI * t / 4), 0.05f) << t;
}

}  // namespace
