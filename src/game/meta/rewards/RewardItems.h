#pragma once

#include "game/meta/rewards/Reward.h"

// The rewards that are one thing to own. One that still stands for NOT_OWNED grants nothing.
namespace game::Metagame {

/// A pet that is owned already gives a soul instead.
class RewardPet : public Reward {
public:
    static constexpr std::string_view TYPE_CODE = "pet";

    RewardPet(const Definition& def, std::string_view source);
    /// Some pet of that rarity that the player lacks.
    RewardPet(Rarity rarity, std::string_view source);

    /// Also drops the replacement.
    bool CheckReplacement() override;
    bool IsAlreadyOwned() const override;
    /// When all are owned, it is left with the sku of one of them.
    bool Unpack() override;
    std::string GetTID(bool plural) const override;

private:
    void DoCollect() override;
};

/// Its dragon puts it on at once.
class RewardSkin : public Reward {
public:
    static constexpr std::string_view TYPE_CODE = "skin";

    RewardSkin(const Definition& def, std::string_view source);
    /// Some skin that the player lacks, for an owned dragon of that tier or above.
    RewardSkin(DragonTier minTier, std::string_view source);

    bool Unpack() override;
    std::string GetTID(bool plural) const override;

private:
    void DoCollect() override;
};

/// The current dragon puts it on at once; for a special dragon, the biggest classic one does.
class RewardFire : public Reward {
public:
    static constexpr std::string_view TYPE_CODE = "fire";

    RewardFire(const Definition& def, std::string_view source);
    /// Some fire that the player lacks.
    RewardFire(DragonTier minTier, std::string_view source);

    bool Unpack() override;
    std::string GetTID(bool plural) const override;

private:
    void DoCollect() override;
};

class RewardDragon : public Reward {
public:
    static constexpr std::string_view TYPE_CODE = "dragon";

    RewardDragon(const Definition& def, std::string_view source);

    bool CheckReplacement() override { return IsAlreadyOwned(); }
    bool IsAlreadyOwned() const override;
    std::string GetTID(bool plural) const override { return m_def->Get("tidName"); }

private:
    void DoCollect() override;
};

class RewardRemoveAds : public Reward {
public:
    static constexpr std::string_view TYPE_CODE = "removeAds";

    RewardRemoveAds() : Reward(TYPE_CODE, {}) {}

    bool IsUnique() const override { return true; }
    bool IsAlreadyOwned() const override;
    std::string GetTID(bool plural) const override { return {}; }

private:
    void DoCollect() override;
};

}  // namespace game::Metagame
