// The required-reference check names every unset required reference by object path, component
// type and field path, on active, inactive and template objects alike.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/required_references.h"

using namespace engine;

namespace {

// Feeds the unset-reference scan a component with each kind of reference it has to tell apart:
// required, optional, a list and a nested group. Inspect declares which fields are required, so
// the scan learns that from the calls made there and not from the struct. One test scans a whole
// world through FindUnsetReferences, the other asks a single component through
// UnsetRequiredFields.
struct Lamp : Component {
    Ref<Transform> socket;
    Ref<Transform> shade;  // optional
    std::vector<Ref<Transform>> bulbs;
    struct Wiring {
        Ref<Transform> fuse;
        void Inspect(Inspector& in) const { in.Field("fuse", fuse, Required); }
    } wiring;
    void Inspect(Inspector& in) override {
        in.Field("socket", socket, Required);
        in.Field("shade", shade);
        in.Field("bulbs", bulbs, Required);
        in.Group("wiring", wiring);
    }
};

// Joins each finding into one line, so a single vector comparison checks the set of findings and
// their order.
std::vector<std::string> Fields(const std::vector<UnsetReference>& found) {
    std::vector<std::string> out;
    for (const UnsetReference& u : found) out.push_back(u.objectPath + " " + u.component + " " + u.field);
    return out;
}

TEST(RequiredReferences, NamesEachUnsetOneWhereverItSits) {
    World world;
    world.scenes().Add("Street", [](World& w) {
        Transform* post = w.CreateGameObject("Post")->transform();
        GameObject* head = w.CreateGameObject("Head", post);
        Lamp* lit = head->AddComponent<Lamp>();
        lit->socket = post;
        // The list itself is not empty, so only the null entry is reported, by its index:
        // "bulbs.1".
        lit->bulbs = {post, nullptr};
        lit->wiring.fuse = post;
        GameObject* off = w.CreateGameObject("Off");
        off->SetActive(false);
        // One set bulb satisfies the list, which leaves socket and wiring.fuse to be reported for
        // this inactive object.
        off->AddComponent<Lamp>()->bulbs = {post};
        // Nothing is assigned here, and the empty required list is reported as plain "bulbs" with
        // no index.
        w.CreateTemplate("LampTemplate")->AddComponent<Lamp>();
    });
    ASSERT_TRUE(world.scenes().LoadNow("Street"));

    const std::vector<UnsetReference> found = FindUnsetReferences(world);
    const std::vector<std::string> expected = {
        "Post/Head Lamp bulbs.1",
        "Off Lamp socket",
        "Off Lamp wiring.fuse",
        "LampTemplate Lamp socket",
        "LampTemplate Lamp bulbs",
        "LampTemplate Lamp wiring.fuse",
    };
    EXPECT_EQ(Fields(found), expected);
    // EXPECT_EQ lets the test run on after a mismatch, so this stops it before found[0] reads an
    // empty vector.
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].scene, "Street");
    EXPECT_EQ(Describe(found[0]), "scene 'Street': Post/Head: Lamp.bulbs.1 is required but not set");
}

TEST(RequiredReferences, AComponentListsItsOwnForItsWarning) {
    World world;
    Lamp* lamp = world.CreateGameObject("Lamp")->AddComponent<Lamp>();
    // The names come in the order of the calls in Inspect; shade is left out because it is
    // declared without Required.
    EXPECT_EQ(UnsetRequiredFields(*lamp), "socket, bulbs, wiring.fuse");
    Transform* t = lamp->transform();
    lamp->socket = t;
    lamp->bulbs = {t};
    lamp->wiring.fuse = t;
    EXPECT_EQ(UnsetRequiredFields(*lamp), "");
}

}  // namespace
