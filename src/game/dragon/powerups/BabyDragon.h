#pragma once

namespace game {

/// The shared power of the baby dragons that the player has equipped. The player dragon owns one for its lifetime.
class BabyDragon {
public:
    std::vector<std::string> sku;  // every equipped pet of the category "baby"
    int probability = 0;           // percent
    int extraGems = 0;
    int firstSucceed = 0;                 // failed tries after which the power is forced to succeed
    std::string babyDragonWithMotherSku;  // empty when no baby rides on its mother

    bool IsEquipped() const { return !sku.empty(); }
    void Reset() { *this = {}; }
};

}  // namespace game
