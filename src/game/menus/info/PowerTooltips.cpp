#include "game/menus/info/PowerTooltips.h"

#include "engine/reflect/Describe.h"
#include "engine/ui/RectTransform.h"
#include "game/content/LocalizationManager.h"
#include "game/dragon/powerups/DragonPowerUp.h"

namespace game {

DESCRIBE(IPowerTooltip)
DESCRIBE(PowerTooltip_Generic, m_powerIcon)
DESCRIBE(PowerTooltipTrigger, m_genericTooltipPath, m_babyPetTooltipPath, m_genericTooltip, m_babyPetTooltip)

// IPowerTooltip

void IPowerTooltip::InitTooltip(Definition powerDef, Definition sourceDef, PowerIcon::Mode powerMode,
                                PowerIcon::DisplayMode displayMode) {
    m_powerDef = std::move(powerDef);
    m_sourceDef = std::move(sourceDef);
    m_powerMode = powerMode;
    m_displayMode = displayMode;
    Init_Internal();
}

// PowerTooltip_Generic

void PowerTooltip_Generic::Init_Internal() {
    if (!m_powerDef) return;
    if (m_powerIcon) m_powerIcon->InitFromDefinition(m_powerDef, m_sourceDef, false, false);
    const bool fromPet = m_powerMode == PowerIcon::Mode::PET;
    InitWithText(LocalizationManager::SharedInstance()->Localize(m_powerDef->Get("tidName")),
                 DragonPowerUp::GetDescription(m_powerDef, false, fromPet,
                                               m_sourceDef ? m_sourceDef->sku() : std::string_view()));
}

// PowerTooltipTrigger

void PowerTooltipTrigger::SetTooltipData(Definition powerDef, Definition sourceDef, PowerIcon::Mode powerMode,
                                         PowerIcon::DisplayMode displayMode) {
    m_powerDef = std::move(powerDef);
    m_sourceDef = std::move(sourceDef);
    m_powerMode = powerMode;
    m_displayMode = displayMode;
}

Ptr<UITooltip> PowerTooltipTrigger::InitTooltipInstance(RectTransform& spawn) {
    if (OnGetTooltipData.empty()) return nullptr;
    OnGetTooltipData.Invoke(this);
    const bool babyPet = m_powerMode == PowerIcon::Mode::PET && m_sourceDef && m_sourceDef->Get("category") == "baby";
    // TODO(menus): PowerTooltip_BabyPet, for a baby pet's main, collection and family powers; until then a baby pet
    // gets the generic tooltip
    Ref<IPowerTooltip>& chosen = babyPet && !m_babyPetTooltipPath.empty() ? m_babyPetTooltip : m_genericTooltip;
    Ref<IPowerTooltip>& other = &chosen == &m_genericTooltip ? m_babyPetTooltip : m_genericTooltip;
    if (!chosen) {
        const std::string& path = &chosen == &m_genericTooltip ? m_genericTooltipPath : m_babyPetTooltipPath;
        chosen = dynamic_cast<IPowerTooltip*>(InstantiateTooltipTemplate(path, spawn).get());
    }
    if (!chosen) return nullptr;
    chosen->InitTooltip(m_powerDef, m_sourceDef, m_powerMode, m_displayMode);
    chosen->object().SetActive(true);
    if (other) other->object().SetActive(false);
    return chosen.get();
}

}  // namespace game
