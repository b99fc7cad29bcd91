#pragma once

#include "game/live/data/LiveRewards.h"
#include "game/menus/rewards/MetagameRewardView.h"

namespace game {

class Localizer;
class ShowHideAnimator;

/// A reward of a ranking and the places that earn it: "Top 3", "4 to 10", or "1st place".
class RankedRewardView : public MetagameRewardView {
    CLASS(RankedRewardView, MetagameRewardView)

public:
    const GVLiveData::RankedReward* rankedReward() const { return m_rankedReward ? &*m_rankedReward : nullptr; }
    /// None hides the view.
    void InitFromReward(const GVLiveData::RankedReward* rankedReward);
    void Refresh() override;

    /// The text of a band of places.
    static std::string RankText(const RangeLong& ranks);

protected:
    Ref<Localizer> m_rankText;
    std::optional<GVLiveData::RankedReward> m_rankedReward;
};

/// The same, that a list brings in one after the other.
class AnimatedRankedRewardView : public RankedRewardView {
    CLASS(AnimatedRankedRewardView, RankedRewardView)

public:
    Ptr<ShowHideAnimator> animator() const { return m_animator; }

private:
    Ref<ShowHideAnimator> m_animator;
};

}  // namespace game
