// The JSON dump shows every object with its pose and every component's inspected fields.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/sim/json_inspector.h"
#include "engine/sim/simulation.h"

using namespace engine;

namespace {

// Offers the inspector one field of each awkward kind: a number, a named group, a vector, a
// reference that will go stale and a NaN.
struct Gauge : Component {
    float fill = 0.25f;
    int gear = 3;
    Ref<Transform> target;
    Vector3 offset{1, 2, 3};
    float broken = NAN;
    void Inspect(Inspector& in) override {
        in.Field("fill", fill);
        in.BeginGroup("settings");
        in.Field("gear", gear);
        in.Field("offset", offset);
        in.EndGroup();
        in.Field("target", target);
        in.Field("broken", broken);
    }
};

TEST(Dump, ObjectsPosesAndInspectedFields) {
    Simulation sim;
    World& w = sim.world();
    GameObject* root = w.CreateGameObject("Root");
    GameObject* child = w.CreateGameObject("Child", root->transform());
    child->transform()->setPosition({1, 0, 0});
    auto* g = child->AddComponent<Gauge>();
    g->target = root->transform();
    GameObject* hidden = w.CreateGameObject("Hidden");
    hidden->SetActive(false);
    w.CreateTemplate("Template");
    Ref<Transform> gone = w.CreateGameObject("Gone")->transform();
    // Replaces the living target with an object destroyed on the next line, so the reference was
    // set and then lost, which differs from never being set.
    g->target = gone;
    w.DestroyImmediate(gone->gameObject());

    const nlohmann::json d = DumpWorld(w);
    // Five objects were made: Root, Child and the inactive Hidden remain, the template is left out
    // and Gone is destroyed. The indices below follow creation order, so 1 is Child and 2 is
    // Hidden.
    ASSERT_EQ(d["objects"].size(), 3u) << "templates are not dumped";
    const nlohmann::json& c = d["objects"][1];
    EXPECT_EQ(c["path"], "Root/Child");
    EXPECT_FLOAT_EQ(c["position"][0].get<float>(), 1.0f);
    // Only Gauge is listed; the transform shows up as the object's pose instead.
    ASSERT_EQ(c["components"].size(), 1u);
    const nlohmann::json& f = c["components"][0]["fields"];
    EXPECT_EQ(c["components"][0]["type"], "Gauge");
    EXPECT_FLOAT_EQ(f["fill"].get<float>(), 0.25f);
    EXPECT_EQ(f["settings"]["gear"], 3);
    EXPECT_EQ(f["settings"]["offset"][2], 3.0);
    EXPECT_TRUE(f["target"].is_null()) << "a destroyed reference dumps as null";
    // JSON has no NaN literal, hence the string.
    EXPECT_EQ(f["broken"], "nan") << "NaN must not break the JSON";
    EXPECT_EQ(d["objects"][2]["activeInHierarchy"], false);
}

}  // namespace
