#pragma once
// Keyboard keys and mouse buttons by code. The values are stable (authored key fields and stored
// bindings keep them as integers), so new codes go at the end, before Count.
#include <string_view>

namespace engine {

enum class KeyCode : int {
    None = 0,
    // Letters.
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    // Digits of the main row.
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    // Editing and whitespace.
    Space, Return, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    // Arrows.
    UpArrow, DownArrow, LeftArrow, RightArrow,
    // Modifiers.
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    // Function keys.
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // Punctuation.
    Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Comma, Period, Slash, Backslash,
    BackQuote,
    // Keypad.
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter, KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod,
    // Mouse buttons: Mouse0 left, Mouse1 right, Mouse2 middle.
    Mouse0, Mouse1, Mouse2, Mouse3, Mouse4,
    Count
};

constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

constexpr bool IsValidKeyCode(KeyCode key) {
    return static_cast<int>(key) > 0 && static_cast<int>(key) < kKeyCodeCount;
}

// The code's own name ("W", "LeftShift", "Alpha1", "Mouse0"); "None" for None, "?" when out of range.
const char* KeyCodeName(KeyCode key);
// Reads a name written by KeyCodeName (exact spelling). False, and out untouched, on failure.
bool ParseKeyCode(std::string_view name, KeyCode& out);
// Key fields show their key's name in the inspector and the dump.
inline std::string_view EnumName(KeyCode key) { return KeyCodeName(key); }

}  // namespace engine
