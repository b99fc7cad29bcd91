#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class ResultsScreenStepRewards;

/// Over the results' coins: the offer to pay the run's coins and survival bonus once more for an ad.
class CNResultsStepRerwardAdsDouble : public Component {
    CLASS(CNResultsStepRerwardAdsDouble, Component)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/PF_ResultsStepRewardsAdsDouble";

    void setHost(ResultsScreenStepRewards* host) { resultsScreenStepHost = host; }
    void OnContinueClick();
    void OnAdsClick();

private:
    void OnStart() override;
    void OnFrame() override;
    void OnAdFinished(bool watched);
    void Leave();

    Ref<Button> btnContinue;
    Ref<Button> btnAds;
    Ref<ResultsScreenStepRewards> resultsScreenStepHost;
    bool m_paid = false;
    bool m_waitingForAd = false;
};

}  // namespace game
