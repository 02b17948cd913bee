#pragma once
// The stored coin balance ("Cash_Key") as the menu reads and changes it. The store holds a
// 32-bit integer that a user can edit, so additions saturate at the integer's range instead of
// overflowing; there is no lower bound of its own (callers check before spending).
#include <string>
#include <string_view>

namespace CoinBalance {

inline constexpr const char* kKey = "Cash_Key";

// The balance; an absent key reads 0.
int Get();
// Replaces the balance (not flushed).
void Set(int coins);
// Adds `delta` (negative to spend), saturating; returns the new balance (not flushed).
int Add(int delta);

}  // namespace CoinBalance

// "Vehicle_4", "Player_Vehicle3": an ownership key is its prefix followed by the index in decimal.
std::string IndexedKey(std::string_view prefix, int index);
