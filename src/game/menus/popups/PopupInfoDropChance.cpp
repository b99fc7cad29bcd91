/*
 * Writes rarity odds into rows of text for three popups that share FillRow. Two of them fill their
 * rows with the default odds on creation, while the one for a single egg leaves them alone until
 * Init names the egg.
 */
#include "game/menus/popups/PopupInfoDropChance.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/text/StringUtils.h"
#include "game/core/values/Colors.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/meta/rewards/eggs/EggManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(PopupInfoDropChance::RarityInfo, rarity, messageText, chanceText)
DESCRIBE(PopupInfoDropChance, m_rarityInfos)
DESCRIBE(PopupInfoEggDropChance, m_title, m_eggPreview)
DESCRIBE(PopupInfoEgg, m_rarityInfos)

void PopupInfoDropChance::FillRow(const RarityInfo& row, float probability) {
    // The row is localized again with the text id it already has, so the template chooses the
    // sentence and only the colour tag comes from here.
    if (row.messageText)
        row.messageText->Localize(row.messageText->tid(), {Colors::OpenTag(UIConstants::GetRarityColor(row.rarity))});
    if (row.chanceText) row.chanceText->setText(StringUtils::MultiplierToPercentage(probability));
}

void PopupInfoDropChance::Create() {
    for (const RarityInfo& row : m_rarityInfos) FillRow(row, EggManager::GetDefaultProbability(row.rarity));
}

void PopupInfoEggDropChance::Init(const std::string& eggSku) {
    const Definition egg = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::EGGS, eggSku);
    if (!egg) return;
    const EggManager::PerRarity probabilities = EggManager::ComputeProbabilities(egg);
    // Odds are matched to rows by position, not by the row's rarity, so the rows must stand in the
    // order of the computed list. The shorter of the two ends the loop.
    for (size_t i = 0; i < m_rarityInfos.size() && i < probabilities.size(); ++i)
        FillRow(m_rarityInfos[i], probabilities[i]);
    if (m_eggPreview) m_eggPreview->Load(eggSku);
    if (m_title) m_title->Localize(egg->Get("tidName"));
}

void PopupInfoEgg::OnCreate() {
    for (const PopupInfoDropChance::RarityInfo& row : m_rarityInfos)
        PopupInfoDropChance::FillRow(row, EggManager::GetDefaultProbability(row.rarity));
}

}  // namespace game
