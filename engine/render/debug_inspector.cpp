/*
 * Draws a Dear ImGui window with timing graphs, renderer counters, the scene tree and the fields
 * of the selected object. Draw recurses through DrawNode for the tree; a click there stores the
 * selection, which DrawSelection reads later in the same call, so a new choice shows in the same
 * frame. Components describe themselves to an ImGuiFieldWriter, which turns each value into text
 * and emits it as a row at once, keeping only a flag for required fields. ImGui's window, child,
 * id and indent scopes nest, so each must be closed in the reverse of the order it was opened.
 */
#include "engine/render/debug_inspector.h"

#include <imgui.h>

#include <cstdio>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

namespace {

const ImVec4 kMissingColour(1.0f, 0.35f, 0.3f, 1.0f);

// Component fields as read-only rows of the inspector window.
class ImGuiFieldWriter final : public Inspector {
public:
    void Field(std::string_view name, bool value) override { Row(name, value ? "true" : "false"); }
    void Field(std::string_view name, int value) override { Row(name, std::to_string(value)); }
    // Four significant digits: 1234.567 shows as 1235 and 0.5 stays 0.5.
    void Field(std::string_view name, float value) override {
        char b[48];
        std::snprintf(b, sizeof(b), "%.4g", static_cast<double>(value));
        Row(name, b);
    }
    void Field(std::string_view name, std::string_view value) override { Row(name, std::string(value)); }
    void Field(std::string_view name, const Vector2& v) override {
        char b[96];
        std::snprintf(b, sizeof(b), "(%.3g, %.3g)", static_cast<double>(v.x), static_cast<double>(v.y));
        Row(name, b);
    }
    void Field(std::string_view name, const Vector3& v) override {
        char b[128];
        std::snprintf(b, sizeof(b), "(%.3g, %.3g, %.3g)", static_cast<double>(v.x), static_cast<double>(v.y),
                      static_cast<double>(v.z));
        Row(name, b);
    }
    // Goes through the Vector3 overload, so a rotation reads as three angles and obeys the
    // required flag like other rows.
    void Field(std::string_view name, const Quaternion& q) override { Field(name, q.eulerAngles()); }
    void Field(std::string_view name, const Color& c) override {
        char b[128];
        std::snprintf(b, sizeof(b), "rgba(%.2f, %.2f, %.2f, %.2f)", static_cast<double>(c.r), static_cast<double>(c.g),
                      static_cast<double>(c.b), static_cast<double>(c.a));
        Row(name, b);
    }
    void Field(std::string_view name, const Object* value) override { Row(name, value ? value->name() : "null"); }
    void Field(std::string_view name, std::span<const float> values) override {
        std::string s = "[";
        // Long arrays stop after 16 values. With 20 values the row ends in ", ...]"; with exactly
        // 16 it ends in "]", and an empty span gives "[]".
        for (size_t i = 0; i < values.size() && i < 16; ++i) {
            char b[32];
            std::snprintf(b, sizeof(b), i ? ", %.3g" : "%.3g", static_cast<double>(values[i]));
            s += b;
        }
        Row(name, s + (values.size() > 16 ? ", ...]" : "]"));
    }
    void Field(std::string_view name, std::span<const int> values) override {
        std::string s = "[";
        for (size_t i = 0; i < values.size() && i < 16; ++i) s += (i ? ", " : "") + std::to_string(values[i]);
        Row(name, s + (values.size() > 16 ? ", ...]" : "]"));
    }
    void BeginGroup(std::string_view name) override {
        if (missing_) {  // a required list with nothing in it
            // Cleared here so that the heading carries the mark and the first row inside the group
            // does not.
            missing_ = false;
            ImGui::TextColored(kMissingColour, "%.*s (required, empty)", static_cast<int>(name.size()),
                               name.data());
        } else {
            ImGui::TextDisabled("%.*s", static_cast<int>(name.size()), name.data());
        }
        // Both kinds of heading indent, so EndGroup can unindent without knowing which was drawn.
        // Calls must come in pairs.
        ImGui::Indent();
    }
    void EndGroup() override { ImGui::Unindent(); }
    // A required reference left unset shows in red on the row that follows.
    void Require(std::string_view, bool set) override { missing_ = !set; }

private:
    void Row(std::string_view name, const std::string& value) {
        // The flag lasts for one row: the first row after Require(name, false) turns red and
        // clears it, and later rows are plain until Require sets it again.
        if (missing_) {
            missing_ = false;
            ImGui::TextColored(kMissingColour, "%.*s: %s (required)", static_cast<int>(name.size()),
                               name.data(), value.c_str());
            return;
        }
        // The length is passed explicitly because a string_view need not end in a zero byte.
        ImGui::Text("%.*s: %s", static_cast<int>(name.size()), name.data(), value.c_str());
    }
    bool missing_ = false;
};

}  // namespace

// Summing from index 0 works at any stage of the ring: before it wraps, the written slots are 0 to
// filled - 1, and afterwards every slot is in use. Samples of 10, 20 and 30 ms give 60 / 3 = 20.
// With no samples the result is 0 instead of a division by zero.
float FrameTimes::AverageFrameMs() const {
    if (filled == 0) return 0;
    float sum = 0;
    for (int i = 0; i < filled; ++i) sum += frameMs[static_cast<size_t>(i)];
    return sum / static_cast<float>(filled);
}

void DebugInspector::Draw(World& world, const FrameTimes& times, const RenderStats& stats) {
    if (!visible_) return;
    // FirstUseEver applies the position and size only when ImGui has none stored for this window,
    // so it stays where the user drags it.
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(400, 700), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Inspector (F1)")) {
        const float avg = times.AverageFrameMs();
        // An average of 0 shows as 0 fps instead of dividing by it; 16 ms shows as 62.5 fps.
        ImGui::Text("%.1f fps  %.2f ms/frame", avg > 0 ? static_cast<double>(1000.0f / avg) : 0.0, static_cast<double>(avg));
        // The offset names the oldest sample, so the graph runs from old to new. Until the ring is
        // full that is slot 0; afterwards it is next, the slot about to be overwritten: with next
        // at 7 the plot starts at 7 and ends at 6. The fixed 0 to 50 ms scale keeps the graph's
        // height comparable between frames.
        ImGui::PlotLines("frame ms", times.frameMs.data(), times.filled, times.filled < FrameTimes::kCount ? 0 : times.next,
                         nullptr, 0.0f, 50.0f, ImVec2(0, 50));
        ImGui::PlotLines("render ms", times.renderMs.data(), times.filled,
                         times.filled < FrameTimes::kCount ? 0 : times.next, nullptr, 0.0f, 20.0f, ImVec2(0, 40));
        ImGui::Text("cameras %d  draws %d  triangles %d", stats.cameras, stats.drawCalls, stats.triangles);
        ImGui::Text("particles %d  shadow casters %d  uploads %d", stats.particles, stats.shadowCasters, stats.meshUploads);
        ImGui::Text("scene '%s'  objects %d", world.scenes().activeSceneName().c_str(),
                    static_cast<int>(world.objects().size()));
        ImGui::Separator();
        if (ImGui::BeginChild("hierarchy", ImVec2(0, 220), true)) {
            for (GameObject* root : world.rootObjects())
                if (!root->isTemplate()) DrawNode(*root);
        }
        // EndChild, like End below, is due whatever the matching Begin returned; a collapsed or
        // clipped window returns false but still has to be closed.
        ImGui::EndChild();
        ImGui::Separator();
        DrawSelection();
    }
    ImGui::End();
}

void DebugInspector::DrawNode(GameObject& go) {
    // Every node uses the same labels, "##active" and "node". The instance id scopes them, so
    // ImGui keeps the open state and clicks of each object apart, even when names repeat.
    ImGui::PushID(static_cast<int>(go.GetInstanceID()));
    bool active = go.activeSelf();
    if (ImGui::Checkbox("##active", &active)) go.SetActive(active);
    ImGui::SameLine();
    Transform* t = go.transform();
    // OpenOnArrow leaves a click on the label free to select the object without unfolding it.
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (t->childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected_.get() == &go) flags |= ImGuiTreeNodeFlags_Selected;
    // The same condition is tested again for the pop. Nothing between the two tests changes the
    // object, so the colour stack stays balanced.
    if (!go.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    const bool open = ImGui::TreeNodeEx("node", flags, "%s", go.name().c_str());
    if (!go.activeInHierarchy()) ImGui::PopStyleColor();
    // Both queries refer to the last item, the tree node, so they must come before the children
    // are drawn. A click on the arrow toggles the node and leaves the selection alone.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = &go;
    if (open) {
        for (int i = 0; i < t->childCount(); ++i)
            if (Transform* c = t->GetChild(i)) DrawNode(*c->gameObject());
        // A leaf node also reports open, so it passes through the empty loop and still needs this
        // TreePop.
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void DebugInspector::DrawSelection() {
    GameObject* go = selected_.get();
    if (!go) {
        ImGui::TextDisabled("select an object");
        return;
    }
    ImGui::Text("%s  (tag %s, layer %d)", go->name().c_str(), go->tag().c_str(), go->layer());
    ImGuiFieldWriter writer;
    for (const auto& c : go->components()) {
        // A component waiting to be destroyed gets no header and is not asked for its fields.
        if (!c || c->destroyRequested()) continue;
        // The address is the id, so two components of the same type on one object keep separate
        // checkboxes and headers.
        ImGui::PushID(c.get());
        bool enabled = c->enabled();
        // The transform gets no checkbox, so it cannot be switched off from here.
        if (c.get() != go->transform()) {
            if (ImGui::Checkbox("##enabled", &enabled)) c->setEnabled(enabled);
            ImGui::SameLine();
        }
        // Inspect runs only while the header is open; a folded component costs no rows.
        if (ImGui::CollapsingHeader(c->type().name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) c->Inspect(writer);
        ImGui::PopID();
    }
}

}  // namespace engine
