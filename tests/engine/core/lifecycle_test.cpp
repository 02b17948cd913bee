// Lifecycle order, activation, execution order and scene loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"

using namespace engine;

namespace {

// Points at the running test's list and is null between tests. The components reach it through
// this global because the world creates them and they have no link to the fixture.
std::vector<std::string>* g_calls = nullptr;

// Writes "object.callback", so the object's name is what tells components apart in the expected
// lists.
void Record(const Component* c, const char* what) {
    if (g_calls) g_calls->push_back(c->gameObject()->name() + "." + what);
}

class Recorder : public Component {
public:
    void Awake() override { Record(this, "Awake"); }
    void OnEnable() override { Record(this, "OnEnable"); }
    void Start() override { Record(this, "Start"); }
    void FixedUpdate() override { Record(this, "FixedUpdate"); }
    void Update() override { Record(this, "Update"); }
    void LateUpdate() override { Record(this, "LateUpdate"); }
    void OnDisable() override { Record(this, "OnDisable"); }
    void OnDestroy() override { Record(this, "OnDestroy"); }
};

class Early : public Component {
public:
    // Recorder declares no order of its own, and this negative value puts Early ahead of it.
    static constexpr int kExecutionOrder = -100;
    void Start() override { Record(this, "Start"); }
    void Update() override { Record(this, "Update"); }
};

struct LifecycleTest : ::testing::Test {
    std::vector<std::string> calls;
    // Declared after calls, so it is destroyed first. TearDown has already cleared g_calls by
    // then, and a callback made while the world goes away is dropped by Record.
    World world;
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    // Returns the calls so far and leaves the list empty, so each expectation covers only what
    // happened since the last Take.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

TEST_F(LifecycleTest, AwakeAndEnableAtCreationStartBeforeFirstUpdate) {
    GameObject* a = world.CreateGameObject("a");
    a->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    // 0.02 seconds is exactly one fixed step, so FixedUpdate runs once. Start comes before it, not
    // just before Update.
    world.Step(0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, SceneLoadRunsEveryAwakeBeforeAnyStartAndTearsDownTheOldScene) {
    // Scenes are numbered in the order they are added: "one" is 0 and "two" is 1, the index loaded
    // further down.
    world.scenes().Add("one", [](World& w) {
        GameObject* a = w.CreateGameObject("a");
        a->AddComponent<Recorder>();
        GameObject* b = w.CreateGameObject("b");
        b->AddComponent<Recorder>();
    });
    world.scenes().Add("two", [](World& w) { w.CreateGameObject("c")->AddComponent<Recorder>(); });
    ASSERT_TRUE(world.scenes().LoadNow("one"));
    // Authored references are wired before Awake: nothing runs while the builder runs.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    // 0.01 seconds is less than a fixed step, and with the 0.001 of the next frame it is still too
    // little, so neither list holds a FixedUpdate.
    world.Step(0.01f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                                "b.LateUpdate"}));
    SceneManager::LoadScene(1);
    EXPECT_EQ(world.scenes().activeSceneName(), "one");  // not before the end of the frame
    world.Step(0.001f);
    // The old scene still gets its whole frame. Then each object is disabled and destroyed before
    // the next one, and only after that does the new scene wake, all within the same Step. The
    // Start of c is left for the next frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                                                "a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy",
                                                "c.Awake", "c.OnEnable"}));
    EXPECT_EQ(world.scenes().activeSceneName(), "two");
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

// A builder that bails out half-way must not leave the world building: later objects wake.
TEST_F(LifecycleTest, ABuildScopeClosesOnAnEarlyReturnAndWakesWhatItHeld) {
    auto build = [this](bool bail) {
        // The scope's destructor is what ends the build, so the early return below needs no
        // cleanup of its own.
        SceneBuildScope scope(world);
        GameObject* a = world.CreateGameObject("held");
        a->AddComponent<Recorder>();
        {
            SceneBuildScope inner(world);  // nested: only the outermost close wakes
            world.CreateGameObject("inner")->AddComponent<Recorder>();
        }
        // The inner scope has closed by now, yet nothing has woken, because the outer one is still
        // open.
        EXPECT_TRUE(Take().empty());
        if (bail) return;
        world.CreateGameObject("late")->AddComponent<Recorder>();
    };
    build(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"held.Awake", "held.OnEnable", "inner.Awake", "inner.OnEnable"}));
    // Waking at once, outside any scope, shows that the early return left no build open.
    world.CreateGameObject("after")->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"after.Awake", "after.OnEnable"}));
}

TEST_F(LifecycleTest, LastLoadRequestOfAFrameWinsAndUnknownScenesAreRefused) {
    world.scenes().Add("one", [](World&) {});
    world.scenes().Add("two", [](World&) {});
    LogCapture log;
    // Of the four requests two are valid. The refused ones, "missing" and 7, log an error and
    // don't disturb the pending request, and scene 0 then replaces "two".
    SceneManager::LoadScene("two");
    SceneManager::LoadScene("missing");
    SceneManager::LoadScene(7);
    SceneManager::LoadScene(0);
    world.Step(0.01f);
    EXPECT_EQ(world.scenes().activeSceneName(), "one");
    EXPECT_TRUE(log.Contains("'missing' is not in the build list", LogLevel::Error));
    EXPECT_TRUE(log.Contains("build index 7", LogLevel::Error));
}

TEST_F(LifecycleTest, SurvivingObjectsStayAcrossLoads) {
    world.scenes().Add("one", [](World& w) {
        GameObject* keep = w.CreateGameObject("keep");
        keep->AddComponent<Recorder>();
        w.DontDestroyOnLoad(keep);
        w.CreateGameObject("drop");
    });
    world.scenes().LoadNow(0);
    // Handles and not raw pointers, because one of the two objects is destroyed by the reload and
    // is still tested afterwards.
    Ref<GameObject> keep = GameObject::Find("keep");
    Ref<GameObject> drop = GameObject::Find("drop");
    world.scenes().RequestReload();
    world.Step(0.01f);
    EXPECT_TRUE(keep);
    EXPECT_FALSE(drop);
    EXPECT_NE(GameObject::Find("drop"), nullptr);  // the reloaded scene made a new one
}

// Order applies within each phase: both Starts run before any Update, with the lower order first
// in each. Early has no LateUpdate, so only the other object appears in that phase.
TEST_F(LifecycleTest, ExecutionOrderRunsLowerFirstWhateverTheCreationOrder) {
    world.CreateGameObject("late")->AddComponent<Recorder>();
    world.CreateGameObject("early")->AddComponent<Early>();
    Take();
    world.Step(0.01f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"early.Start", "late.Start", "early.Update", "late.Update",
                                                "late.LateUpdate"}));
}

namespace {
// Each frame callback goes only to the types that override it, wherever in the class chain.
class UpdatesInBase : public Component {
public:
    void Update() override { Record(this, "Update"); }
};
// Update comes from the base class and LateUpdate from this one. Looking only at the functions a
// class declares itself would miss the first.
class LateInDerived : public UpdatesInBase {
public:
    void LateUpdate() override { Record(this, "LateUpdate"); }
};
class Silent : public Component {};
// The override is private because class members are by default. A virtual call from the engine
// still reaches it, but a check from outside can't name it.
class PrivateUpdate : public Component {
    void Update() override { Record(this, "Update"); }
};
class HearsCollisions : public Component {
public:
    void OnCollisionStay(const Collision&) override {}
};
// From its Update: destroys a component further down this walk and adds one that must wait.
class Meddler : public Component {
public:
    // A handle, so that in the second frame get() returns null and the destroyed component is not
    // destroyed again.
    Ref<Component> victim;
    GameObject* host = nullptr;
    void Update() override {
        Record(this, "Update");
        if (Component* v = victim.get()) world().DestroyImmediate(v);
        if (host) host->AddComponent<Recorder>();
        // Cleared after use, so the component is added in the first frame only.
        host = nullptr;
    }
};
}  // namespace

TEST_F(LifecycleTest, FrameCallbacksReachEveryOverrideAndNothingElse) {
    const ComponentType& silent = ComponentTypeOf<Silent>();
    const ComponentType& late = ComponentTypeOf<LateInDerived>();
    // The flags decide which frame callbacks a type is given. One missing flag would leave an
    // override uncalled without any error, so both the set and the unset ones are checked.
    EXPECT_FALSE(silent.hasFixedUpdate || silent.hasUpdate || silent.hasLateUpdate || silent.hasContactCallbacks);
    EXPECT_TRUE(late.hasUpdate && late.hasLateUpdate);
    EXPECT_FALSE(late.hasFixedUpdate || late.hasContactCallbacks);
    EXPECT_TRUE(ComponentTypeOf<PrivateUpdate>().hasUpdate);  // not visible here: assumed
    EXPECT_TRUE(ComponentTypeOf<HearsCollisions>().hasContactCallbacks);
    EXPECT_FALSE(ComponentTypeOf<HearsCollisions>().hasUpdate);

    Meddler* meddler = world.CreateGameObject("meddler")->AddComponent<Meddler>();
    world.CreateGameObject("late")->AddComponent<LateInDerived>();
    world.CreateGameObject("private")->AddComponent<PrivateUpdate>();
    world.CreateGameObject("silent")->AddComponent<Silent>();
    // Created after the meddler, so its Update would come later in the same walk. It has had its
    // Start by then, but it is destroyed before its turn.
    meddler->victim = world.CreateGameObject("victim")->AddComponent<Recorder>();
    meddler->host = world.CreateGameObject("host");
    Take();
    world.Step(0.01f);
    // The component added during Update wakes at once, but gets no Update or LateUpdate in this
    // frame because its Start has not run.
    EXPECT_EQ(Take(), (std::vector<std::string>{"victim.Start", "meddler.Update", "victim.OnDisable", "victim.OnDestroy",
                                                "host.Awake", "host.OnEnable",
                                                "late.Update", "private.Update", "late.LateUpdate"}))
        << "the victim is skipped; the new component waits for its Start";
    // The two steps of 0.01 add up to one fixed step of 0.02, which is why FixedUpdate shows up
    // only in this frame. The victim is gone from every phase.
    world.Step(0.01f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"host.Start", "host.FixedUpdate", "meddler.Update", "late.Update",
                                                "private.Update", "host.Update", "late.LateUpdate", "host.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationTable) {
    struct Case {
        const char* name;
        std::function<void(GameObject* parent, GameObject* child, Component* c)> act;
        std::vector<std::string> expected;
    };
    // Callbacks follow changes of the effective state, not calls to SetActive. Hiding twice gives
    // one OnDisable. A child hidden under a hidden parent gets nothing more, and stays off when
    // the parent returns, because its own flag is still false.
    const Case cases[] = {
        {"hide parent", [](GameObject* p, GameObject*, Component*) { p->SetActive(false); }, {"child.OnDisable"}},
        {"hide twice", [](GameObject* p, GameObject*, Component*) { p->SetActive(false); p->SetActive(false); },
         {"child.OnDisable"}},
        {"hide and show", [](GameObject* p, GameObject*, Component*) { p->SetActive(false); p->SetActive(true); },
         {"child.OnDisable", "child.OnEnable"}},
        {"disable component", [](GameObject*, GameObject*, Component* c) { c->setEnabled(false); },
         {"child.OnDisable"}},
        {"child hidden while parent hidden", [](GameObject* p, GameObject* ch, Component*) {
             p->SetActive(false); ch->SetActive(false); p->SetActive(true); }, {"child.OnDisable"}},
        {"reparent under hidden", [](GameObject*, GameObject* ch, Component*) {
             // The lambdas capture nothing, so this one gets the world through World::current()
             // instead of the fixture.
             GameObject* hidden = World::current().CreateGameObject("hidden");
             hidden->SetActive(false);
             ch->transform()->SetParent(hidden->transform()); }, {"child.OnDisable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = world.CreateGameObject("parent");
        GameObject* child = world.CreateGameObject("child", parent->transform());
        Component* comp = child->AddComponent<Recorder>();
        // Drops the Awake and OnEnable of the setup, leaving only what the action causes.
        Take();
        c.act(parent, child, comp);
        EXPECT_EQ(Take(), c.expected);
        // Each case cleans up after itself, and the Take that follows discards the teardown calls
        // so they don't reach the next case.
        world.DestroyImmediate(parent);
        world.Step(0);
        Take();
    }
}

TEST_F(LifecycleTest, AwakeWaitsForTheFirstActivationAndRunsOnce) {
    GameObject* go = world.CreateGameObject("a");
    go->SetActive(false);
    // Adding a component to an inactive object holds back Awake as well as OnEnable. Both come
    // with the first activation, and later activations repeat only OnEnable. No Start appears
    // because the world is not stepped.
    go->AddComponent<Recorder>();
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, NoFixedStepAtTimeScaleZeroAndAtMostFivePerFrame) {
    GameObject* go = world.CreateGameObject("a");
    go->AddComponent<Recorder>();
    world.Step(0);
    Take();
    // Counting goes through Take, so it also empties the list. Each count therefore covers just
    // the frame before it.
    auto fixedCount = [&] {
        int n = 0;
        for (const auto& s : Take()) n += s == "a.FixedUpdate" ? 1 : 0;
        return n;
    };
    struct Case { float scale; float dt; int expected; };
    // The order of the cases matters, since time left over carries into the next frame: the second
    // 0.01 completes the 0.02 begun by the first. 0.5 seconds would be 25 steps, but five run and
    // the rest is dropped. The scale applies before the division, so 0.04 at 0.5 gives one step
    // and 0.02 at 2 gives two.
    const Case cases[] = {{1, 0.02f, 1}, {1, 0.01f, 0}, {1, 0.01f, 1}, {1, 0.5f, 5}, {0, 0.5f, 0}, {0.5f, 0.04f, 1},
                          {2, 0.02f, 2}};
    for (const Case& c : cases) {
        Time::setTimeScale(c.scale);
        world.Step(c.dt);
        EXPECT_EQ(fixedCount(), c.expected) << "scale " << c.scale << " dt " << c.dt;
    }
    // The dropped rest of a long frame does not come back later.
    Time::setTimeScale(1);
    world.Step(0.5f);
    Take();
    // Had the twenty steps beyond the limit been kept, even this tiny frame would run some of
    // them.
    world.Step(0.001f);
    EXPECT_EQ(fixedCount(), 0);
}

TEST_F(LifecycleTest, TimeInsideFixedStepReadsTheFixedClock) {
    struct Probe : Component {
        // -1 is not a possible frame time, so a callback that did not run would show up in the
        // checks.
        float fixedDt = -1, updateDt = -1;
        void FixedUpdate() override { fixedDt = Time::deltaTime(); }
        void Update() override { updateDt = Time::deltaTime(); }
    };
    auto* p = world.CreateGameObject("p")->AddComponent<Probe>();
    Time::setTimeScale(0.5f);
    // 0.1 seconds at half speed is 0.05 for Update, while FixedUpdate reads the constant 0.02
    // through the same deltaTime call. The unscaled value stays at 0.1.
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(p->fixedDt, 0.02f);
    EXPECT_FLOAT_EQ(p->updateDt, 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
}

}  // namespace

namespace {

struct LateSystem : WorldSystem {
    int frames = 0;
    void OnFrameStart() override { ++frames; }
};
struct SpawningSystem : WorldSystem {
    // Asking for a system that doesn't exist creates it, so this adds one while the world is going
    // through its systems. In later frames the same call finds the existing one.
    void OnFrameStart() override { world_->GetSystem<LateSystem>(); }
};

TEST(Systems, ASystemCreatedInsideASystemCallbackJoinsAfterTheLoop) {
    World world;
    world.GetSystem<SpawningSystem>();
    world.Step(0.01f);  // must not walk a vector that grew under it
    ASSERT_NE(world.FindSystem<LateSystem>(), nullptr);
    // The new system exists after the first step but missed that frame's callback. It gets its
    // first one in the second step, so the count is then 1 and not 2.
    EXPECT_EQ(world.FindSystem<LateSystem>()->frames, 0);
    world.Step(0.01f);
    EXPECT_EQ(world.FindSystem<LateSystem>()->frames, 1);
}

}  // namespace
