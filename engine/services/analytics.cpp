/*
 * Appends named events to a list in memory and logs each one as it is added; Count and Last search
 * that list, which grows until Clear.
 */
#include "engine/services/analytics.h"

#include "engine/core/log.h"
#include "engine/services/ad_stand_in_shared.h"

namespace engine {

const AnalyticsParameter* AnalyticsEvent::Find(std::string_view parameter) const {
    // When a name occurs twice, the first parameter wins.
    for (const AnalyticsParameter& p : parameters)
        if (p.name == parameter) return &p;
    return nullptr;
}

void Analytics::LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) {
    if (name.empty()) {
        Log::Warning("Analytics: an event without a name was dropped");
        return;
    }
    events_.push_back(AnalyticsEvent{std::move(name), std::move(parameters)});
    // The arguments have been moved from by now, so the line is made from the stored event.
    Log::Info(Log::Str(kStandInLogTag, Describe(events_.back())));
}

int Analytics::Count(std::string_view name) const {
    int n = 0;
    for (const AnalyticsEvent& e : events_) n += e.name == name ? 1 : 0;
    return n;
}

// The pointer leads into the list, so it must not be kept across a LogEvent or Clear.
const AnalyticsEvent* Analytics::Last(std::string_view name) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

std::string Analytics::Describe(const AnalyticsEvent& event) {
    std::string line = "Analytics: " + event.name;
    for (const AnalyticsParameter& p : event.parameters) {
        line += ' ';
        line += p.name;
        line += '=';
        // Quotes tell a text from a number: the text 5 is written as "5", the whole number as 5.
        if (const auto* s = std::get_if<std::string>(&p.value)) line += '"' + *s + '"';
        else if (const auto* i = std::get_if<std::int64_t>(&p.value)) line += Log::Str(static_cast<long long>(*i));
        else line += Log::Str(std::get<double>(p.value));
    }
    return line;
}

}  // namespace engine
