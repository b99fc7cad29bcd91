/*
 * Declares the modifiers for the coins, experience and score that entities give. A definition
 * reaches them through CreateFromDefinition, while code that already knows the percentage can
 * construct them directly. Each holds its percentage, and Apply and Remove pass it to Entity with
 * opposite signs.
 */
#pragma once

#include "game/meta/roster/modifiers/Modifier.h"

namespace game {

/// Changes what entities give. Those already in the level notice at the next APPLY_ENTITY_POWERUPS.
class ModifierEntity : public Modifier {
public:
    static constexpr std::string_view TYPE_CODE = "entity";

    static Shared<Modifier> CreateFromDefinition(const Definition& def);

protected:
    ModifierEntity(std::string_view target, const Definition& def) : Modifier(TYPE_CODE, target, def) {
        // ModEntityGolden adds no text parameters of its own, so the colour set here is what its
        // texts get.
        BuildTextParams({DefaultColor()});
    }
};

class ModEntitySC final : public PercentageModifier<ModifierEntity> {
public:
    static constexpr std::string_view TARGET_CODE = "sc";
    explicit ModEntitySC(const Definition& def) : PercentageModifier(TARGET_CODE, def) {}
    // For code that has a percentage but no definition to read it from.
    explicit ModEntitySC(float percentage) : PercentageModifier(TARGET_CODE, percentage) {}
    void Apply() override;
    void Remove() override;
};

class ModEntityXP final : public PercentageModifier<ModifierEntity> {
public:
    static constexpr std::string_view TARGET_CODE = "xp";
    explicit ModEntityXP(const Definition& def) : PercentageModifier(TARGET_CODE, def) {}
    explicit ModEntityXP(float percentage) : PercentageModifier(TARGET_CODE, percentage) {}
    void Apply() override;
    void Remove() override;
};

/// The rules cannot name this one.
class ModEntityScore final : public PercentageModifier<ModifierEntity> {
public:
    static constexpr std::string_view TARGET_CODE = "score";
    explicit ModEntityScore(float percentage) : PercentageModifier(TARGET_CODE, percentage) {}
    void Apply() override;
    void Remove() override;
};

}  // namespace game
