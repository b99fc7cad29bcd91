/*
 * Fills the popup's rows just before it opens, from the day's collected count and the reward data
 * of each chest. The count is read once and drives both the marks and the fraction, so the two
 * agree.
 */
#include "game/menus/popups/PopupInfoChests.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "game/meta/rewards/chests/ChestManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(PopupInfoChests::RewardInfo, rewardText, collectedMark)
DESCRIBE(PopupInfoChests, m_collectedCountText, m_rewardInfos, OnOpenPreAnimation)

namespace {

UIConstants::IconType IconOf(Chest::RewardType type) {
    switch (type) {
        case Chest::RewardType::SC: return UIConstants::IconType::COINS;
        case Chest::RewardType::PC: return UIConstants::IconType::PC;
        case Chest::RewardType::GF: return UIConstants::IconType::GOLDEN_FRAGMENTS;
        default: return UIConstants::IconType::NONE;
    }
}

}  // namespace

void PopupInfoChests::OnOpenPreAnimation() {
    const int collected = ChestManager::collectedChests();
    for (int i = 0; i < std::ssize(m_rewardInfos); ++i) {
        const RewardInfo& row = m_rewardInfos[i];
        if (row.rewardText) {
            // Chests are numbered from 1 and rows from 0, so row 0 asks for chest 1 and row 4 for
            // chest 5. A chest without reward data gets an empty text.
            const std::optional<Chest::RewardData> reward = ChestManager::GetRewardData(i + 1);
            row.rewardText->setText(reward ? UIConstants::GetIconString(reward->amount, IconOf(reward->type),
                                                                        UIConstants::IconAlignment::LEFT)
                                           : std::string());
        }
        // With 2 chests collected, rows 0 and 1 are marked and the others are switched off.
        if (row.collectedMark) row.collectedMark->SetActive(i < collected);
    }
    if (m_collectedCountText)
        m_collectedCountText->Localize("TID_FRACTION",
                                       {std::to_string(collected), std::to_string(ChestManager::NUM_DAILY_CHESTS)});
}

}  // namespace game
