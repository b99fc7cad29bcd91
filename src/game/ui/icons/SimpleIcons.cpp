/*
 * Sets an image from data: a logo picked by the current language, and a colour picked by dragon
 * tier.
 */
#include "game/ui/icons/SimpleIcons.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/ui/graphics/Image.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/ui/UIConstants.h"

namespace game {

DESCRIBE(GVLogo, m_image)
DESCRIBE(TintByTierColor, m_tier)

void GVLogo::OnEnable() {
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    // Language changes are not heard while disabled, so the logo is brought up to date on each
    // enabling.
    Refresh();
}

void GVLogo::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void GVLogo::Refresh() {
    const Definition language = DefinitionsManager::SharedInstance()->GetDefinition(
        DefinitionsCategory::LOCALIZATION, LocalizationManager::SharedInstance()->GetCurrentLanguageSKU());
    // A language without a definition keeps the picture already there.
    if (language) m_image->setSprite(Resources::Load<Sprite>(UIConstants::GV_LOGO_PATH() + language->Get("logo")));
}

void TintByTierColor::Apply(DragonTier tier, ColorSet) {
    // Kept because OnStart applies the stored tier; a tier given before then would otherwise be
    // replaced.
    m_tier = tier;
    GetComponent<Image>()->setColor(UIConstants::GetDragonTierColor(tier));
}

}  // namespace game
