/*
 * Holds one hunger stage read from the content definitions, which DragonPlayer sorts by threshold
 * and picks by health left.
 */
#pragma once

#include "game/content/DefinitionNode.h"

namespace game {

/// A stage of hunger: below `threshold` of its health, the dragon's drain is multiplied by `modifier`.
class DragonHealthModifier {
public:
    static constexpr std::string_view EATMORE_SKU = "health_modifier_eatmore";
    static constexpr std::string_view STARVING_SKU = "health_modifier_starving";
    static constexpr std::string_view CRITICAL_SKU = "health_modifier_critical";

    // An empty definition leaves threshold at 0, which no health of 0 or more lies below, so the
    // stage never applies. A definition without the field gets 1 instead and applies anywhere
    // below full health.
    void InitFromDef(const Definition& def) {
        if (!def) return;
        m_def = def;
        m_threshold = def->GetAsFloat("threshold", 1.f);
        m_modifier = def->GetAsFloat("modifier", 1.f);
    }

    const Definition& def() const { return m_def; }
    float threshold() const { return m_threshold; }
    float modifier() const { return m_modifier; }
    bool IsEatMore() const { return Is(EATMORE_SKU); }
    bool IsStarving() const { return Is(STARVING_SKU); }
    bool IsCritical() const { return Is(CRITICAL_SKU); }

private:
    // Without a definition, every stage query answers false.
    bool Is(std::string_view sku) const { return m_def && m_def->sku() == sku; }

    Definition m_def;
    float m_threshold = 0.f;
    float m_modifier = 0.f;
};

}  // namespace game
