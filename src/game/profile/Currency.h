#pragma once

namespace game {

/// SOFT is coins, HARD gems and REAL money.
enum class Currency { NONE = -1, SOFT, HARD, REAL, GOLDEN_FRAGMENTS, KEYS, COUNT };

/// What the player holds of one currency.
struct CurrencyData {
    int64_t amount() const { return freeAmount + paidAmount; }
    /// "free:paid"
    std::string Serialize() const;
    void Deserialize(std::string_view text);

    int64_t freeAmount = 0;
    int64_t paidAmount = 0;
    /// The least that spending may leave.
    int64_t min = 0;
    /// The most that free earnings may reach; 0 or less for no limit.
    int64_t max = -1;
};

}  // namespace game
