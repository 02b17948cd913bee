/*
 * Collects inspected fields into a JSON tree and builds the world dump from it. A stack of
 * pointers marks the open groups: fields land in the object on top, and beginning or ending a
 * group moves that top. The dump gives each component an inspector of its own, takes its finished
 * tree, and turns the whole into text before any file is touched.
 */
#include "engine/sim/json_inspector.h"

#include <cmath>

#include "engine/core/file_io.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// JSON has no NaN or infinity; a broken value still shows as text instead of breaking the file.
nlohmann::json Num(float v) {
    // Widened to double, so 0.1f is written as 0.10000000149011612.
    if (std::isfinite(v)) return v;
    return std::isnan(v) ? "nan" : (v > 0 ? "inf" : "-inf");
}
nlohmann::json Vec(std::initializer_list<float> values) {
    nlohmann::json a = nlohmann::json::array();
    for (float v : values) a.push_back(Num(v));
    return a;
}
}  // namespace

// The bottom entry points at this object's own root_, so a copied or moved inspector would still
// write into the old one.
JsonInspector::JsonInspector() : root_(nlohmann::json::object()) { stack_.push_back(&root_); }

// A repeated name within one group replaces the earlier value.
void JsonInspector::Put(std::string_view name, nlohmann::json value) { top()[std::string(name)] = std::move(value); }

void JsonInspector::Field(std::string_view n, bool v) { Put(n, v); }
void JsonInspector::Field(std::string_view n, int v) { Put(n, v); }
void JsonInspector::Field(std::string_view n, float v) { Put(n, Num(v)); }
void JsonInspector::Field(std::string_view n, std::string_view v) { Put(n, std::string(v)); }
void JsonInspector::Field(std::string_view n, const Vector2& v) { Put(n, Vec({v.x, v.y})); }
void JsonInspector::Field(std::string_view n, const Vector3& v) { Put(n, Vec({v.x, v.y, v.z})); }
void JsonInspector::Field(std::string_view n, const Quaternion& v) { Put(n, Vec({v.x, v.y, v.z, v.w})); }
void JsonInspector::Field(std::string_view n, const Color& v) { Put(n, Vec({v.r, v.g, v.b, v.a})); }
void JsonInspector::Field(std::string_view n, const Object* v) {
    // Only the name is stored, so two objects with the same name look alike here.
    Put(n, v ? nlohmann::json(v->name()) : nlohmann::json(nullptr));
}
void JsonInspector::Field(std::string_view n, std::span<const float> values) {
    // Starts as an array so that an empty span gives [] and not null.
    nlohmann::json a = nlohmann::json::array();
    for (float v : values) a.push_back(Num(v));
    Put(n, std::move(a));
}
void JsonInspector::Field(std::string_view n, std::span<const int> values) {
    Put(n, nlohmann::json(std::vector<int>(values.begin(), values.end())));
}

void JsonInspector::BeginGroup(std::string_view name) {
    // Group "a" holding x = 1 gives {"a": {"x": 1}}. The pointer stays valid while the group is
    // open, because writes go to the top and none reach the parent. Reusing a name discards the
    // group stored under it.
    nlohmann::json& slot = top()[std::string(name)];
    slot = nlohmann::json::object();
    stack_.push_back(&slot);
}

void JsonInspector::EndGroup() {
    // The root stays on the stack, so a surplus EndGroup does nothing and top() has an object to
    // return.
    if (stack_.size() > 1) stack_.pop_back();
}

nlohmann::json JsonInspector::Take() {
    nlohmann::json out = std::move(root_);
    root_ = nlohmann::json::object();
    // Groups left open are closed here; their pointers would otherwise lead into the tree just
    // handed out.
    stack_.assign(1, &root_);
    return out;
}

nlohmann::json DumpWorld(const World& world) {
    nlohmann::json objects = nlohmann::json::array();
    for (const auto& go : world.objects()) {
        if (go->isTemplate()) continue;
        nlohmann::json o;
        const Transform* t = go->transform();
        o["path"] = t->path();
        o["activeSelf"] = go->activeSelf();
        o["activeInHierarchy"] = go->activeInHierarchy();
        o["tag"] = go->tag();
        o["layer"] = go->layer();
        const Vector3 p = t->position();
        const Vector3 e = t->eulerAngles();
        o["position"] = Vec({p.x, p.y, p.z});
        o["rotation"] = Vec({e.x, e.y, e.z});
        nlohmann::json comps = nlohmann::json::array();
        for (const auto& c : go->components()) {
            // The pose is already written with the object, so its Transform is not listed again.
            if (!c || dynamic_cast<const Transform*>(c.get())) continue;
            // Fresh for each component, so a group one leaves open cannot swallow the fields of
            // the next.
            JsonInspector in;
            c->Inspect(in);
            nlohmann::json cj;
            cj["type"] = c->type().name;
            cj["enabled"] = c->enabled();
            cj["fields"] = in.Take();
            comps.push_back(std::move(cj));
        }
        o["components"] = std::move(comps);
        objects.push_back(std::move(o));
    }
    nlohmann::json root;
    root["scene"] = const_cast<World&>(world).scenes().activeSceneName();
    root["frame"] = world.time().frameCount;
    root["time"] = world.time().time;
    // The library sorts keys, so the text lists frame, objects, scene, time whatever the order of
    // these assignments.
    root["objects"] = std::move(objects);
    return root;
}

bool WriteWorldDump(const World& world, const std::string& path, std::string& error) {
    std::string text;
    try {
        // The whole text is built first, so an exception here leaves an existing file as it was.
        text = DumpWorld(world).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    text += '\n';
    const FileWriteResult written = WriteOutputFile(path, text);
    if (!written.ok) error = written.error;
    return written.ok;
}

}  // namespace engine
