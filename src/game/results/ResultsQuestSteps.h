#pragma once

#include "engine/tween/Tween.h"
#include "game/results/ResultsScreenController.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class BaseQuestManager;
class GlobalEvent;
class GlobalEventsPanelActive;
class Localizer;
class NumberTextAnimator;

/// A normal run's score flying into the quest's shared score; offline, a panel that says so and tries again. The sync
/// step that follows sends the contribution.
class ResultsScreenStepQuest : public ResultsScreenStep {
    CLASS(ResultsScreenStepQuest, ResultsScreenStep)

public:
    enum class Panel { OFFLINE, ACTIVE };

    bool MustBeDisplayed() override;
    void InitPanel(bool animate, bool resetValues);
    virtual void LaunchActivePanelAnimation();
    void CloseAndDiscard();
    void OnTapToContinue();
    void OnRetryConnectionButton();
    void OnSetScoreText(NumberTextAnimator* animator);
    void OnShowPostAnimation();
    void OnHidePreAnimation();
    void OnHidePostAnimation();
    Panel activePanel() const { return m_activePanel; }
    bool continueEnabled() const { return m_continueEnabled; }

protected:
    void OnCreate() override;
    void DoInit() override;
    void DoLaunch() override;
    void LaunchActivePanelAnimation(std::string_view tweenId);
    Routine NoConnectionFeedback();

    Ref<ShowHideAnimator> m_offlineGroupAnim;
    Ref<ShowHideAnimator> m_activeGroupAnim;
    Ref<Localizer> m_tapToContinueText;
    Ref<ShowHideAnimator> m_tapToContinueAnim;
    Ref<TweenSequence> m_sequence;
    Ref<NumberTextAnimator> m_runScoreText;
    Ref<Transform> m_scoreTransferFXFrom;
    Ref<Transform> m_scoreTransferFXTo;
    std::string m_transferSFX;
    BaseQuestManager* m_questManager = nullptr;
    Panel m_activePanel = Panel::ACTIVE;
    Tween m_activePanelSequence;
    bool m_continueEnabled = false;
    bool m_panelActiveInitialized = false;
    Ref<GlobalEventsPanelActive> m_eventPanelActive;
};

/// The same for the solo quest of a returning player, which is counted on the device.
class ResultsScreenStepSoloQuest : public ResultsScreenStepQuest {
    CLASS(ResultsScreenStepSoloQuest, ResultsScreenStepQuest)

public:
    bool MustBeDisplayed() override;
    void LaunchActivePanelAnimation() override;
};

/// A reminder of the running community event that the player has not added to yet.
class ResultsScreenStepGlobalEventNoContribution : public ResultsScreenSequenceStep {
    CLASS(ResultsScreenStepGlobalEventNoContribution, ResultsScreenSequenceStep)

public:
    static constexpr float EVENT_COUNTDOWN_UPDATE_INTERVAL = 1.f;

    bool MustBeDisplayed() override;

protected:
    void DoInit() override;
    void DoLaunch() override;

private:
    void OnFrame() override;

    Ref<Image> m_eventIcon;
    Ref<Text> m_descriptionText;
    Ref<Text> m_timerText;
    Shared<GlobalEvent> m_event;
    float m_timerUpdateInterval = 0.f;
};

}  // namespace game
