/*
 * Fills two tooltips from content definitions: one for a skin unlocked at a dragon level, one for
 * a dragon itself. The skin tooltip first copies what it needs into its fields, and Refresh then
 * draws from them, so it can be redrawn without another lookup. The dragon tooltip keeps nothing:
 * it hands name, description and picture to the base tooltip and rebuilds its tier icon on each
 * call.
 */
#include "game/menus/info/DragonTooltips.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/text/Text.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/dragon/powerups/DragonPowerUp.h"
#include "game/menus/info/PowerIcon.h"
#include "game/meta/roster/IDragonData.h"
#include "game/ui/UIConstants.h"
#include "game/ui/icons/UISpriteAddressablesLoader.h"

namespace game {

DESCRIBE(MenuDragonLevelTooltip, m_unlockLevelText, m_skinIcon, m_powerUpIcon)
DESCRIBE(DragonInfoTooltip, m_tierIconContainer)

namespace {

// Used for a dragon definition that names no tier.
constexpr std::string_view DEFAULT_TIER = "tier_6";

// An empty key gives an empty text without asking the localization; Refresh hides a title or
// message that is empty.
std::string Localized(std::string_view tid, const std::vector<std::string>& parameters = {}) {
    return tid.empty() ? std::string() : LocalizationManager::SharedInstance()->Localize(tid, parameters);
}

}  // namespace

// MenuDragonLevelTooltip

void MenuDragonLevelTooltip::Init(const Definition& skinDefinition) {
    // Every field is assigned on each call, so a reused tooltip keeps nothing from the previous
    // skin. An empty definition clears the texts and sets the level to 0.
    m_skinDef = skinDefinition;
    m_skinName = m_skinDef ? Localized(m_skinDef->Get("tidName")) : std::string();
    m_skinIconId = m_skinDef ? m_skinDef->Get("icon") : std::string();
    m_unlockLevel = m_skinDef ? m_skinDef->GetAsInt("unlockLevel", 0) : 0;
    const std::string power = m_skinDef ? m_skinDef->Get("powerup") : std::string();
    // A skin without a power skips the lookup. An unknown power also ends with no description and
    // a hidden power icon, as long as the lookup returns an empty definition.
    m_powerUpDef = power.empty()
                       ? Definition{}
                       : DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::POWERUPS, power);
    m_powerUpText = m_powerUpDef ? DragonPowerUp::GetDescription(m_powerUpDef, false, false, {}) : std::string();
    Refresh();
}

// Each widget is optional, and those whose content is missing are hidden instead of left blank.
// Needs Init first, as it draws only from the stored fields.
void MenuDragonLevelTooltip::Refresh() {
    if (m_titleText) {
        m_titleText->object().SetActive(!m_skinName.empty());
        m_titleText->setText(m_skinName);
    }
    if (m_messageText) {
        m_messageText->object().SetActive(!m_powerUpText.empty());
        m_messageText->setText(m_powerUpText);
    }
    if (m_skinIcon) {
        m_skinIcon->object().SetActive(!m_skinIconId.empty());
        // Not loaded for an empty id: the icon is already hidden then, so its old picture does not
        // show.
        if (!m_skinIconId.empty()) m_skinIcon->Load(m_skinIconId);
    }
    if (m_powerUpIcon) {
        m_powerUpIcon->object().SetActive(static_cast<bool>(m_powerUpDef));
        if (m_powerUpDef)
            m_powerUpIcon->InitFromDefinition(m_powerUpDef, m_skinDef, false, false, PowerIcon::Mode::SKIN);
    }
    // Levels are stored from 0; the player counts them from 1.
    if (m_unlockLevelText)
        m_unlockLevelText->setText(Localized("TID_LAB_TOOLTIP_UNLOCK_LEVEL", {std::to_string(m_unlockLevel + 1)}));
}

// DragonInfoTooltip

void DragonInfoTooltip::InitWithDragon(std::string_view dragonSku) {
    InitFromDefinition(DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGONS, dragonSku));
}

void DragonInfoTooltip::InitFromDefinition(const Definition& dragonDef) {
    // An empty definition, as from an unknown sku, leaves the tooltip as it was.
    if (!dragonDef) return;
    std::shared_ptr<Sprite> icon;
    // Dragons have no picture of their own here, so the default skin's icon stands in. Without
    // such a skin, the base tooltip receives a null icon.
    if (const Definition skin = IDragonData::GetDefaultDisguise(dragonDef->sku()))
        icon = GVAddressablesManager::Instance()->LoadAsset<Sprite>(skin->Get("icon"));
    UITooltip::Init(Localized(dragonDef->Get("tidName")), Localized(dragonDef->Get("tidDesc")), icon);
    if (!m_tierIconContainer) return;
    const DragonTier tier = IDragonData::SkuToTier(dragonDef->GetAsString("tier", std::string(DEFAULT_TIER)));
    // Old icons go first, so that showing another dragon does not add a second tier icon. The
    // child list is copied because destroying children can change the list during the loop.
    for (SceneObject* child : std::vector(m_tierIconContainer->object().children())) child->DestroyNow();
    if (const Ptr<SceneObject> template_ = UIConstants::GetTierIcon(tier))
        template_->Instantiate(&m_tierIconContainer->object(), Keep::Local);
}

}  // namespace game
