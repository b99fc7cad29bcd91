/*
 * Fills in a decoration's score reward from its definition and settles its health and tier when it
 * is created.
 */
#include "game/world/decorations/Decoration.h"

#include "engine/reflect/Describe.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/world/CurrentRun.h"

namespace game {

DESCRIBE(Decoration, m_sku, m_tier, m_disintegrable, m_forceSameDragonTier)

void Decoration::OnCreate() {
    m_def = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DECORATIONS, m_sku);
    if (m_def) m_reward.score = static_cast<float>(m_def->GetAsInt("rewardScore"));
    m_maxHealth = 1.f;
    // If the run has no player tier to give, the tier set on the decoration stands.
    if (m_forceSameDragonTier) m_tier = CurrentRun::PlayerTier().value_or(m_tier);
}

}  // namespace game
