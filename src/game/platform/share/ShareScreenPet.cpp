/*
 * Fills the share picture for one pet from its definition: a title by rarity, its name, its model
 * and its power. `Init` comes first; `CapturePreprocess` then applies the render queue, so that it
 * also reaches a model loaded after `Init`.
 */
#include "game/platform/share/ShareScreenPet.h"

#include "game/content/DefinitionsManager.h"
#include "game/fx/rendering/RenderQueueSetter.h"
#include "game/menus/info/PowerIcon.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/meta/rewards/Reward.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(ShareScreenPet, m_titleText, m_petNameText, m_petLoader, m_powerIcon, m_renderQueueSetter)

std::string_view ShareScreenPet::TitleForRarity(std::string_view raritySku) {
    switch (Metagame::Reward::SkuToRarity(raritySku)) {
        case Rarity::COMMON: return "TID_EGG_REWARD_PET_COMMON_NAME";
        case Rarity::RARE: return "TID_EGG_REWARD_PET_RARE_NAME";
        case Rarity::EPIC: return "TID_EGG_REWARD_PET_EPIC_NAME";
        // A rarity outside the three above gets the general pet title.
        default: return "TID_PET";
    }
}

void ShareScreenPet::Init(std::string_view shareLocationSku, Camera* refCamera, std::string_view petSku,
                          const Transform*) {
    SetLocation(shareLocationSku);
    SetRefCamera(refCamera);
    m_petDef = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::PETS, petSku);
    // For an unknown sku the location and camera are already set, while texts, model and power
    // keep what they showed before.
    if (!m_petDef) return;
    if (m_titleText) m_titleText->Localize(TitleForRarity(m_petDef->Get("rarity")));
    if (m_petNameText) m_petNameText->Localize(m_petDef->Get("tidName"));
    if (m_petLoader) m_petLoader->Load(std::string(petSku));
    if (m_powerIcon) {
        const Definition power = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::POWERUPS,
                                                                                     m_petDef->Get("powerup"));
        // The pet's own definition goes along as the source of the power.
        m_powerIcon->InitFromDefinition(power, m_petDef, false, true, PowerIcon::Mode::PET);
    }
}

void ShareScreenPet::CapturePreprocess() {
    if (m_renderQueueSetter) m_renderQueueSetter->Apply();
}

}  // namespace game
