#pragma once
// Stand-in for the analytics SDK: events with typed parameters, kept in order in memory and
// written to the engine's log as one readable line each, tagged as the stand-in's own
// ("[sdk stand-in] Analytics: ad_impression ad_platform=\"...\" value=0.01 ..."), so it never
// reads as one of the game's lines. Nothing leaves the device.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;

    AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v ? v : "")) {}
    AnalyticsParameter(std::string n, std::int64_t v) : name(std::move(n)), value(v) {}
    AnalyticsParameter(std::string n, int v) : name(std::move(n)), value(static_cast<std::int64_t>(v)) {}
    AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;  // in the order given

    // The parameter of that name, or null.
    const AnalyticsParameter* Find(std::string_view parameter) const;
};

class Analytics {
public:
    // An empty event name is refused with a warning and not recorded.
    void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters = {});

    const std::vector<AnalyticsEvent>& events() const { return events_; }
    int Count(std::string_view name) const;
    // The latest event of that name, or null.
    const AnalyticsEvent* Last(std::string_view name) const;
    void Clear() { events_.clear(); }

    // The event as its log line shows it, after the tag.
    static std::string Describe(const AnalyticsEvent& event);

private:
    std::vector<AnalyticsEvent> events_;
};

}  // namespace engine
