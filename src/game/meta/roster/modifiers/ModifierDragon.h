/*
 * Declares the base of the dragon group and the three of its modifiers that undo themselves. A
 * subclass passes its target code to the base, which adds the group's type code and a first set of
 * text parameters.
 */
#pragma once

#include "game/meta/roster/modifiers/Modifier.h"

namespace game {

/// Changes the player's dragon, if there is one. Most are never removed, since the dragon goes with the run.
class ModifierDragon : public Modifier {
public:
    static constexpr std::string_view TYPE_CODE = "dragon";

    static Shared<Modifier> CreateFromDefinition(const Definition& def);
    // Empty so that a modifier whose change lasts as long as the dragon has to write just Apply;
    // one that can end earlier overrides it.
    void Remove() override {}

protected:
    ModifierDragon(std::string_view target, const Definition& def) : Modifier(TYPE_CODE, target, def) {
        // The colour alone suits modifiers without a number; PercentageModifier runs later and
        // replaces it with the percentage and the colour.
        BuildTextParams({DefaultColor()});
    }
};

class ModDragonBoostUnlimited final : public ModifierDragon {
public:
    static constexpr std::string_view TARGET_CODE = "boost_unlimited";
    explicit ModDragonBoostUnlimited(const Definition& def = nullptr) : ModifierDragon(TARGET_CODE, def) {}
    void Apply() override;
    void Remove() override;
};

class ModDragonInvulnerable final : public ModifierDragon {
public:
    static constexpr std::string_view TARGET_CODE = "invincible";
    explicit ModDragonInvulnerable(const Definition& def = nullptr) : ModifierDragon(TARGET_CODE, def) {}
    void Apply() override;
    void Remove() override;
};

/// Health gained by eating.
class ModDragonLifeGain final : public PercentageModifier<ModifierDragon> {
public:
    static constexpr std::string_view TARGET_CODE = "life_gain";
    explicit ModDragonLifeGain(const Definition& def) : PercentageModifier(TARGET_CODE, def) {}
    explicit ModDragonLifeGain(float percentage) : PercentageModifier(TARGET_CODE, percentage) {}
    void Apply() override;
    void Remove() override;
};

}  // namespace game
