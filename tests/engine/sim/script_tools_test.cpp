// The script's test tools: a teleport lands an object and its bodies at rest, a dump line writes
// the world as it is at that moment.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/sim/script.h"
#include "engine/sim/simulation.h"
#include "engine/sim/teleport.h"
#include "tests/support/file_faults.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Script text goes through the real parser and then Simulation::Apply, and the tests read the
// outcome back from transforms, bodies, the log or the written file. This helper hands over the
// first parsed command; a parse error fails the test without stopping it, so a default command can
// still reach Apply.
ScriptCommand Line(const std::string& text) {
    ScriptParseResult r = ParseScript(text);
    EXPECT_EQ(r.error, "") << text;
    return r.commands.empty() ? ScriptCommand{} : r.commands[0];
}

struct Vehicle {
    GameObject* root;
    Rigidbody* body;
    Rigidbody* trailer;  // a second body below the root
};

// The child carries its own Rigidbody, so a teleport of the root has to deal with two bodies. With
// the root at (0, 5, 0), the trailer starts at (0, 5, -3).
Vehicle MakeVehicle(World& w) {
    GameObject* root = w.CreateGameObject("Van 2");
    root->transform()->setPosition({0, 5, 0});
    root->AddComponent<BoxCollider>();
    Rigidbody* body = root->AddComponent<Rigidbody>();
    body->setInterpolation(RigidbodyInterpolation::Interpolate);
    GameObject* trailer = w.CreateGameObject("Trailer", root->transform());
    trailer->transform()->setLocalPosition({0, 0, -3});
    trailer->AddComponent<BoxCollider>();
    Rigidbody* trailerBody = trailer->AddComponent<Rigidbody>();
    return {root, body, trailerBody};
}

TEST(ScriptTools, TeleportLandsTheObjectAndItsBodiesAtRest) {
    Simulation sim;
    Vehicle v = MakeVehicle(sim.world());
    sim.Frames(3, 0.02f);
    v.body->setVelocity({20, 0, 0});
    v.body->setAngularVelocity({0, 3, 0});
    v.trailer->setVelocity({20, 0, 0});
    sim.Frame(0.02f);
    // Sleep comes after the last frame and right before the teleport, so a body found awake below
    // was woken by the teleport.
    v.body->Sleep();

    ASSERT_TRUE(sim.Apply(Line("0 teleport \"Van 2\" 100 1 -50")));
    const Vector3 target{100, 1, -50};
    EXPECT_LT(Vector3::Distance(v.root->transform()->position(), target), 1e-4f);
    EXPECT_LT(Vector3::Distance(v.body->position(), target), 1e-4f);
    // The trailer keeps its local offset from the root: -50 - 3 = -53 on z.
    EXPECT_LT(Vector3::Distance(v.trailer->position(), Vector3{100, 1, -53}), 1e-4f);
    for (Rigidbody* b : {v.body, v.trailer}) {
        EXPECT_EQ(b->velocity(), Vector3::zero());
        EXPECT_EQ(b->angularVelocity(), Vector3::zero());
        EXPECT_FALSE(b->IsSleeping());
    }
    Vector3 drawnAt;
    Quaternion drawnRotation;
    // A blend factor of 0 asks for the earlier of the two poses, which would still show the old
    // place if only the current pose had moved.
    v.body->InterpolatedPose(0.0f, drawnAt, drawnRotation);
    EXPECT_LT(Vector3::Distance(drawnAt, target), 1e-4f) << "nothing is drawn between the old place and the new";

    sim.Frame(0.02f);  // the bodies fall from their new place, not on from the old motion
    // A leftover 20 m/s would carry the body 0.4 m along x in this 0.02 s frame, far beyond the
    // tolerance.
    EXPECT_LT(std::fabs(v.body->position().x - 100), 1e-3f);
    EXPECT_LT(v.body->velocity().y, 0.0f);
}

TEST(ScriptTools, TeleportReturnsHowManyBodiesItReset) {
    Simulation sim;
    Vehicle v = MakeVehicle(sim.world());
    EXPECT_EQ(TeleportObject(*v.root, {1, 2, 3}), 2);
    GameObject* marker = sim.world().CreateGameObject("Marker");
    // An object without bodies counts 0 but still moves.
    EXPECT_EQ(TeleportObject(*marker, {4, 5, 6}), 0);
    EXPECT_EQ(marker->transform()->position(), (Vector3{4, 5, 6}));
}

TEST(ScriptTools, ADumpLineWritesTheWorldOfThatMoment) {
    const faults::TempDir temp("script-dump");
    const fs::path& dir = temp.path();
    Simulation sim;
    // The first two escaped bytes form a valid UTF-8 character, while 0xff can occur nowhere in
    // UTF-8.
    sim.world().CreateGameObject("Caf\xc3\xa9 \xff sign")->transform()->setPosition({7, 0, 0});
    sim.Frames(2);

    ASSERT_TRUE(sim.Apply(Line("0 dump \"" + (dir / "at two.json").string() + "\"")));
    std::ifstream in(dir / "at two.json");
    // With exceptions turned off, malformed JSON yields a discarded value that the next assertion
    // can report.
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(dump.is_discarded()) << "a name that is not UTF-8 must not break the file";
    EXPECT_EQ(dump["frame"], 2);
    EXPECT_EQ(dump["objects"][0]["position"][0], 7.0);
    EXPECT_TRUE(sim.log().Contains("Script line 1: wrote", LogLevel::Info));

    // The parent folder does not exist, so the file cannot be opened; Apply returns false and logs
    // a warning.
    EXPECT_FALSE(sim.Apply(Line("0 dump " + (dir / "no-folder" / "x.json").string())));
    EXPECT_TRUE(sim.log().Contains("Script line 1: cannot write the dump", LogLevel::Warning));
}

}  // namespace
}  // namespace engine
