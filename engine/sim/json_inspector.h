#pragma once
// Writes what components inspect into JSON: the headless dump and tools read it.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/inspect.h"

namespace engine {

class World;

class JsonInspector final : public Inspector {
public:
    JsonInspector();
    void Field(std::string_view name, bool value) override;
    void Field(std::string_view name, int value) override;
    void Field(std::string_view name, float value) override;
    void Field(std::string_view name, std::string_view value) override;
    void Field(std::string_view name, const Vector2& value) override;
    void Field(std::string_view name, const Vector3& value) override;
    void Field(std::string_view name, const Quaternion& value) override;
    void Field(std::string_view name, const Color& value) override;
    void Field(std::string_view name, const Object* value) override;
    void Field(std::string_view name, std::span<const float> values) override;
    void Field(std::string_view name, std::span<const int> values) override;
    void BeginGroup(std::string_view name) override;
    void EndGroup() override;
    using Inspector::Field;

    nlohmann::json Take();

private:
    nlohmann::json& top() { return *stack_.back(); }
    void Put(std::string_view name, nlohmann::json value);
    nlohmann::json root_;
    std::vector<nlohmann::json*> stack_;
};

// Every object (path, active flags, world pose) with every component's inspected fields.
nlohmann::json DumpWorld(const World& world);

// Writes DumpWorld as indented JSON text (bytes that are not UTF-8 become U+FFFD, so no name can
// break the file). A regular file is replaced whole, so a reader never sees half a dump; a
// device or a pipe (/dev/stdout) is written to directly. False with `error` set on failure.
bool WriteWorldDump(const World& world, const std::string& path, std::string& error);

}  // namespace engine
