/*
 * Maps key codes to their spelled names and back through one constant table indexed by the code's
 * integer value. Both directions read the same table, so a name from a valid code always parses
 * back to that code. The table is constant and nothing here keeps state, so calls may come in any
 * order.
 */
#include "engine/input/key_code.h"

#include <array>

namespace engine {

namespace {
// In enum order; the static_assert below catches a code added without its name.
constexpr std::array<const char*, kKeyCodeCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "Escape", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp",
    "PageDown",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Minus", "Equals", "LeftBracket", "RightBracket", "Semicolon", "Quote", "Comma", "Period",
    "Slash", "Backslash", "BackQuote",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7",
    "Keypad8", "Keypad9", "KeypadEnter", "KeypadPlus", "KeypadMinus", "KeypadMultiply",
    "KeypadDivide", "KeypadPeriod",
    "Mouse0", "Mouse1", "Mouse2", "Mouse3", "Mouse4",
};
// Fewer names than codes leaves the trailing array elements null, which this detects at compile
// time. It sees a shortfall, not a wrong order, so a new name must sit at its code's position.
constexpr bool AllNamed() {
    for (const char* n : kNames)
        if (n == nullptr) return false;
    return true;
}
static_assert(AllNamed(), "every KeyCode needs its name in kNames");
}  // namespace

const char* KeyCodeName(KeyCode key) {
    const int i = static_cast<int>(key);
    if (i < 0 || i >= kKeyCodeCount) return "?";
    return kNames[static_cast<size_t>(i)];
}

// Scans the table linearly and case-sensitively. "None" succeeds with KeyCode::None, so a true
// result does not imply IsValidKeyCode.
bool ParseKeyCode(std::string_view name, KeyCode& out) {
    for (int i = 0; i < kKeyCodeCount; ++i) {
        if (name == kNames[static_cast<size_t>(i)]) {
            out = static_cast<KeyCode>(i);
            return true;
        }
    }
    return false;
}

}  // namespace engine
