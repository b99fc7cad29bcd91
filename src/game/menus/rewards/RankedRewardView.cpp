/*
 * Shows the prize for a band of ranks: the band becomes a text here, while the prize itself is
 * left to the base view.
 */
#include "game/menus/rewards/RankedRewardView.h"

#include "engine/reflect/Describe.h"
#include "game/content/LocalizationManager.h"
#include "game/core/text/StringUtils.h"
#include "game/ui/UIUtils.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(RankedRewardView, m_rankText)
DESCRIBE(AnimatedRankedRewardView, m_animator)

void RankedRewardView::InitFromReward(const GVLiveData::RankedReward* rankedReward) {
    m_rankedReward.reset();
    // Copied before the base call, which ends in this class's `Refresh` and needs the band there.
    if (rankedReward) m_rankedReward = *rankedReward;
    object().SetActive(rankedReward != nullptr);
    if (rankedReward) MetagameRewardView::InitFromReward(rankedReward->reward);
}

std::string RankedRewardView::RankText(const RangeLong& ranks) {
    const LocalizationManager& texts = *LocalizationManager::SharedInstance();
    // A band of one place names that place: "Top 6" would promise its reward to the five places above it as well.
    if (ranks.min == ranks.max)
        return texts.Localize("TID_TOURNAMENT_REWARDS_RANK_PLACE", {UIUtils::FormatOrdinalNumber(ranks.max + 1)});
    // Ranks count from 0 but are shown from 1: 10 to 24 gives 11 and 25, and 0 to 9 gives the top
    // 10.
    if (ranks.min != 0)
        return texts.Localize("TID_TOURNAMENT_REWARDS_RANK",
                              {StringUtils::FormatNumber(ranks.min + 1), StringUtils::FormatNumber(ranks.max + 1)});
    return texts.Localize("TID_TOURNAMENT_REWARDS_RANK_TOP", {StringUtils::FormatNumber(ranks.max + 1)});
}

void RankedRewardView::Refresh() {
    // After a null ranked reward `m_reward` may still hold the old prize, so both are tested.
    if (!m_rankedReward || !m_reward) return;
    if (m_rankText) m_rankText->Set(RankText(m_rankedReward->ranks));
    MetagameRewardView::Refresh();
}

}  // namespace game
