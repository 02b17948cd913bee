// Input scripts: any text is either refused with the number of a line it has, or gives commands
// in time order whose holds each end on the finger they pressed.
#include <string>
#include <unordered_map>

#include "engine/sim/script.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::ScriptParseResult r = engine::ParseScript(fuzz::Text(data, size));
    if (!r.error.empty()) {
        FUZZ_CHECK(r.error.rfind("line ", 0) == 0);
        FUZZ_CHECK(r.commands.empty());
        return 0;
    }
    std::unordered_map<int, int> heldBy;  // line -> finger
    double last = 0;
    for (const engine::ScriptCommand& c : r.commands) {
        FUZZ_CHECK(c.time >= last);
        last = c.time;
        FUZZ_CHECK(c.line >= 1);
        FUZZ_CHECK(c.pointerId >= -1 && c.pointerId <= 31);
        if (c.action == engine::ScriptAction::HoldStart) heldBy[c.line] = c.pointerId;
        if (c.action == engine::ScriptAction::HoldEnd) FUZZ_CHECK(heldBy.count(c.line) && heldBy[c.line] == c.pointerId);
        if (c.action == engine::ScriptAction::Click || c.action == engine::ScriptAction::HoldStart ||
            c.action == engine::ScriptAction::Teleport)
            FUZZ_CHECK(!c.key.empty());
        if (c.action == engine::ScriptAction::Dump) FUZZ_CHECK(!c.file.empty());
    }
    return 0;
}
