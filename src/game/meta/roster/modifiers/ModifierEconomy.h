#pragma once

#include "game/meta/roster/modifiers/Modifier.h"

namespace game {

/// Changes a price.
class ModifierEconomy : public Modifier {
public:
    static constexpr std::string_view TYPE_CODE = "economy";

    static Shared<Modifier> CreateFromDefinition(const Definition& def);
    static Shared<Modifier> CreateFromJson(const Json& data);

protected:
    ModifierEconomy(std::string_view target, const Definition& def) : Modifier(TYPE_CODE, target, def) {}
    ModifierEconomy(std::string_view target, const Json& data) : Modifier(TYPE_CODE, target, data) {}
};

/// Adds a percentage to the price of a dragon; a negative one is a discount. Applying it twice counts once.
class ModEconomyDragonPrice final : public ModifierEconomy {
public:
    static constexpr std::string_view TARGET_CODE = "dragon_price";
    explicit ModEconomyDragonPrice(const Definition& def);
    explicit ModEconomyDragonPrice(const Json& data);

    const std::string& dragonSku() const { return m_dragonSku; }
    void Apply() override { SetApplied(true); }
    void Remove() override { SetApplied(false); }

private:
    void WriteParameters(Json& data) const override;
    void SetApplied(bool applied);

    std::string m_dragonSku;
    float m_percentage;
    std::string m_currency;
    bool m_applied = false;
};

}  // namespace game
