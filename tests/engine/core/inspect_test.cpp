// Field descriptions: every helper reaches a reader as the few calls it understands, under the
// names and groups the dump and the inspector show, and required references say whether they
// are set.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"

using namespace engine;

namespace {

// Writes every call as "group.name=value" and every Require as "?group.name=set|unset".
class Recorder final : public Inspector {
public:
    std::vector<std::string> lines;
    void Field(std::string_view n, bool v) override { Add(n, v ? "true" : "false"); }
    void Field(std::string_view n, int v) override { Add(n, std::to_string(v)); }
    void Field(std::string_view n, float v) override { Add(n, Num(v)); }
    // The quotes keep text apart from the other kinds: a named enum reads 'High', while a number
    // or null stands bare.
    void Field(std::string_view n, std::string_view v) override { Add(n, "'" + std::string(v) + "'"); }
    void Field(std::string_view n, const Vector2&) override { Add(n, "vec2"); }
    void Field(std::string_view n, const Vector3&) override { Add(n, "vec3"); }
    void Field(std::string_view n, const Quaternion&) override { Add(n, "quat"); }
    void Field(std::string_view n, const Color&) override { Add(n, "color"); }
    void Field(std::string_view n, const Object* v) override { Add(n, v ? "@" + v->name() : "null"); }
    void Field(std::string_view n, std::span<const float> v) override {
        std::string s;
        for (float f : v) s += (s.empty() ? "" : ",") + Num(f);
        Add(n, "[" + s + "]");
    }
    void Field(std::string_view n, std::span<const int> v) override { Add(n, "ints:" + std::to_string(v.size())); }
    // Groups nest by growing one dotted prefix, so "lenses" and then "0" give "lenses.0." in front
    // of a field name.
    void BeginGroup(std::string_view n) override { prefix_ += std::string(n) + "."; }
    // Drops the trailing dot, then cuts back to just after the dot before it: "lenses.0." becomes
    // "lenses.", and "lens." becomes empty. Each call needs an open group, since pop_back on an
    // empty string is undefined.
    void EndGroup() override {
        prefix_.pop_back();
        prefix_.resize(prefix_.rfind('.') == std::string::npos ? 0 : prefix_.rfind('.') + 1);
    }
    void Require(std::string_view n, bool set) override {
        lines.push_back("?" + prefix_ + std::string(n) + (set ? "=set" : "=unset"));
    }
    using Inspector::Field;

private:
    // to_string prints six decimals, so trailing zeros go first and then a dot left at the end:
    // "60.000000" becomes "60", and "0.500000" becomes "0.5". Values smaller than that precision
    // would read as 0.
    static std::string Num(float f) {
        std::string s = std::to_string(f);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }
    void Add(std::string_view n, const std::string& v) { lines.push_back(prefix_ + std::string(n) + "=" + v); }
    std::string prefix_;
};

enum class Gear { Low, High };
// Gear is recorded by the name this returns. Unnamed has no such function, so it is recorded as
// its number, and C reads 2.
std::string_view EnumName(Gear g) { return g == Gear::Low ? "Low" : "High"; }
enum class Unnamed { A, B, C };

struct Lens {
    float fieldOfView = 60;
    void Inspect(Inspector& in) const { in.Field("fieldOfView", fieldOfView); }
};

// Clip offers its name through a method and Sprite through a data member. Asset has to accept both
// forms, which is why the two types differ.
struct Clip {
    std::string name() const { return "horn"; }
};
struct Sprite {
    std::string name = "arrow";
};

// Holds one field of each kind the helpers accept. The order of the calls in Inspect is the order
// of the recorded lines, and the tests below rely on it, some by index.
struct Courier : Component {
    Ref<Transform> bag;
    Ref<Transform> spare;
    std::vector<Ref<Transform>> stops;
    std::vector<Lens> lenses{Lens{}, Lens{90}};
    Lens lens;
    Gear gear = Gear::High;
    Unnamed unnamed = Unnamed::C;
    AnimationCurve curve;
    std::shared_ptr<Clip> horn = std::make_shared<Clip>();
    std::shared_ptr<Sprite> icon = std::make_shared<Sprite>();
    std::shared_ptr<Clip> none;
    // Copies horn, so it must stay declared after it. The null second entry shows that an empty
    // slot in a list is still recorded.
    std::vector<std::shared_ptr<Clip>> voices{horn, nullptr};
    void Inspect(Inspector& in) override {
        in.Field("bag", bag, Required);
        in.Field("spare", spare);
        in.Field("stops", stops, Required);
        in.Group("lens", lens);
        in.Group("inline", [&] { in.Field("gear", gear); });
        in.Field("lenses", lenses);
        in.Field("unnamed", unnamed);
        in.Field("curve", curve);
        in.Asset("horn", horn);
        in.Asset("icon", icon);
        in.Asset("none", none, Required);
        in.Asset("voices", voices);
    }
};

// The courier comes from world, so world must be declared first. Describe uses a new Recorder for
// each call, so no lines carry over from an earlier state.
struct InspectTest : ::testing::Test {
    World world;
    Courier* courier = world.CreateGameObject("Courier")->AddComponent<Courier>();
    std::vector<std::string> Describe() {
        Recorder r;
        courier->Inspect(r);
        return r.lines;
    }
};

TEST_F(InspectTest, EveryKindOfFieldUnderItsNameAndGroup) {
    Transform* a = world.CreateGameObject("A")->transform();
    courier->bag = a;
    courier->stops = {a, nullptr};
    courier->curve = AnimationCurve({{0, 1, 0, 0}, {1, 0.5f, -1, 2}});
    // A required field records its Require line just before its value. A required list is checked
    // once as a whole and then entry by entry, so stops counts as set although its second entry is
    // unset. List entries use their index as a group or field name, and a curve is flattened to
    // four numbers per key.
    const std::vector<std::string> expected = {
        "?bag=set",         "bag=@A",
        "spare=null",       "?stops=set",
        "?stops.0=set",     "stops.0=@A",
        "?stops.1=unset",   "stops.1=null",
        "lens.fieldOfView=60",
        "inline.gear='High'",
        "lenses.0.fieldOfView=60",
        "lenses.1.fieldOfView=90",
        "unnamed=2",        "curve=[0,1,0,0,1,0.5,-1,2]",
        "horn='horn'",      "icon='arrow'",
        "?none=unset",      "none=null",
        "voices.0='horn'",  "voices.1=null",
    };
    EXPECT_EQ(Describe(), expected);
}

TEST_F(InspectTest, RequiredHandlesAreUnsetOnceTheirTargetIsDestroyed) {
    GameObject* bag = world.CreateGameObject("Bag");
    courier->bag = bag->transform();
    courier->stops.clear();
    std::vector<std::string> lines = Describe();
    EXPECT_EQ(lines[0], "?bag=set");
    EXPECT_EQ(lines[3], "?stops=unset") << "a required list needs at least one entry";

    // The step lets the requested destruction take effect. The courier's handle is not reset by
    // hand; it reads as null because its target is gone.
    world.Destroy(bag);
    world.Step(1.0f / 60);
    lines = Describe();
    EXPECT_EQ(lines[0], "?bag=unset");
    EXPECT_EQ(lines[1], "bag=null");
}

// 40 keys of four numbers make 160 values and so 159 commas. The last key is 39, 78, 0, 0, and
// finding it right before the closing bracket shows that the end of the curve was not cut off.
TEST_F(InspectTest, ACurveLongerThanTheStackBufferKeepsEveryKey) {
    std::vector<Keyframe> keys;
    for (int i = 0; i < 40; ++i) keys.push_back({static_cast<float>(i), static_cast<float>(i * 2), 0, 0});
    courier->curve = AnimationCurve(keys);
    for (const std::string& line : Describe())
        if (line.rfind("curve=", 0) == 0) {
            EXPECT_EQ(std::count(line.begin(), line.end(), ','), 40 * 4 - 1);
            EXPECT_NE(line.find(",39,78,0,0]"), std::string::npos) << line;
        }
}

}  // namespace
