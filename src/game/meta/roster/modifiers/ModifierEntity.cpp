/*
 * Turns entity modifiers on and off through static totals on Entity. Apply hands over the
 * percentage and Remove hands over its negative, so the two calls must come in pairs; the golden
 * modifier sets a flag instead.
 */
#include "game/meta/roster/modifiers/ModifierEntity.h"

#include "game/world/entities/Entity.h"

namespace game {
namespace {

class ModEntityGolden final : public ModifierEntity {
public:
    static constexpr std::string_view TARGET_CODE = "golden";
    explicit ModEntityGolden(const Definition& def) : ModifierEntity(TARGET_CODE, def) {}
    void Apply() override { Entity::SetGoldenModifier(true); }
    void Remove() override { Entity::SetGoldenModifier(false); }
};

}  // namespace

Shared<Modifier> ModifierEntity::CreateFromDefinition(const Definition& def) {
    // ModEntityScore is left out, so no definition can produce one.
    return CreateMember<ModEntityGolden, ModEntitySC, ModEntityXP>(def);
}

void ModEntitySC::Apply() {
    Entity::AddSCMultiplier(m_percentage);
}

// Negates m_percentage as it stands now, so the value must still be the one that Apply added.
void ModEntitySC::Remove() {
    Entity::AddSCMultiplier(-m_percentage);
}

void ModEntityXP::Apply() {
    Entity::AddXpMultiplier(m_percentage);
}

void ModEntityXP::Remove() {
    Entity::AddXpMultiplier(-m_percentage);
}

void ModEntityScore::Apply() {
    Entity::AddScoreMultiplier(m_percentage);
}

void ModEntityScore::Remove() {
    Entity::AddScoreMultiplier(-m_percentage);
}

}  // namespace game
