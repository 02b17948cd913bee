/*
 * Keeps the balance in the preference store, saturating additions, and builds numbered keys.
 */
#include "game/Scripts/coin_balance.h"

#include <cstdint>
#include <limits>

#include "engine/core/prefs.h"

namespace CoinBalance {

int Get() { return engine::Prefs().GetInt(kKey, 0); }

void Set(int coins) { engine::Prefs().SetInt(kKey, coins); }

int Add(int delta) {
    // The sum of two ints always fits in 64 bits, so it can be clamped before narrowing:
    // 2147483647 + 5 stays 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(Get()) + delta;
    constexpr std::int64_t kLow = std::numeric_limits<int>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<int>::max();
    const int balance = static_cast<int>(sum < kLow ? kLow : (sum > kHigh ? kHigh : sum));
    Set(balance);
    return balance;
}

}  // namespace CoinBalance

std::string IndexedKey(std::string_view prefix, int index) {
    std::string key(prefix);
    key += std::to_string(index);
    return key;
}
