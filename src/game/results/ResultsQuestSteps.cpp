#include "game/results/ResultsQuestSteps.h"

#include "engine/audio/AudioController.h"
#include "engine/device/Device.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/GameSettings.h"
#include "game/content/LocalizationManager.h"
#include "game/core/time/TimeUtils.h"
#include "game/live/GVLiveDataManager.h"
#include "game/live/events/Quests.h"
#include "game/live/global/GlobalEvent.h"
#include "game/live/global/GlobalEventManager.h"
#include "game/menus/loading/LoadingScreen.h"
#include "game/menus/quests/GlobalEventsScreen.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/ResourcesFlow.h"
#include "game/ui/UIConstants.h"
#include "game/ui/fx/ParticlesTrailFX.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/motion/TweenSequence.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/text/NumberTextAnimator.h"
#include "game/ui/text/UIFeedbackText.h"

namespace game {

DESCRIBE(ResultsScreenStepQuest, m_offlineGroupAnim, m_activeGroupAnim, m_tapToContinueText, m_tapToContinueAnim,
         m_sequence, m_runScoreText, m_scoreTransferFXFrom, m_scoreTransferFXTo, m_transferSFX, OnTapToContinue,
         OnRetryConnectionButton, OnShowPostAnimation, OnHidePreAnimation)
DESCRIBE(ResultsScreenStepSoloQuest)
DESCRIBE(ResultsScreenStepGlobalEventNoContribution, m_eventIcon, m_descriptionText, m_timerText)

namespace {

constexpr std::string_view SCORE_TRANSFER_FX = "UI/FX/PF_ScoreTransferFX";

bool Reachable() {
    return Device::reachability() != Reachability::None;
}

int RunsBefore() {
    return UsersManager::currentUser()->gamesPlayed() - 1;
}

/// The quest is on, and this run added to it.
bool QuestTakesTheRun(BaseQuestManager& quest) {
    return RunsBefore() >= GameSettings::ENABLE_QUESTS_AT_RUN() && quest.EventExists() && quest.IsRunning() &&
           quest.isActive() && quest.GetQuestData().remainingTime().totalSeconds() > 0 && quest.GetRunScore() > 0;
}

}  // namespace

void ResultsScreenStepQuest::OnCreate() {
    if (!m_eventPanelActive) m_eventPanelActive = GetComponentInChildren<GlobalEventsPanelActive>(true);
}

bool ResultsScreenStepQuest::MustBeDisplayed() {
    return !GVLiveDataManager::instance()->IsSoloQuestAvailable() && Reachable() &&
           QuestTakesTheRun(GVLiveDataManager::quest());
}

void ResultsScreenStepQuest::DoInit() {
    m_questManager = &GVLiveDataManager::quest();
    if (m_runScoreText) m_runScoreText->setCustomTextSetter({this, &ResultsScreenStepQuest::OnSetScoreText});
    if (m_sequence) m_sequence->OnFinished.Add({this, &ResultsScreenStepQuest::OnHidePostAnimation});
}

void ResultsScreenStepQuest::OnSetScoreText(NumberTextAnimator* animator) {
    if (const Ptr<Text> text = animator->GetComponent<Text>(); text && m_questManager)
        text->setText(m_questManager->FormatScore(animator->currentValue()));
}

void ResultsScreenStepQuest::DoLaunch() {
    m_questManager = &GVLiveDataManager::quest();
    InitPanel(false, true);
    m_continueEnabled = false;
    // The prompt comes in once the panel waits for a tap, and not with the panel only to go again while the run's
    // score flies into the quest.
    if (m_tapToContinueAnim) m_tapToContinueAnim->ForceHide(false);
    if (m_sequence) m_sequence->Launch();
}

void ResultsScreenStepQuest::InitPanel(bool animate, bool resetValues) {
    if (Reachable()) {
        m_activePanel = Panel::ACTIVE;
        if (resetValues && m_eventPanelActive) {
            m_eventPanelActive->Refresh();
            m_panelActiveInitialized = true;
        }
        if (m_runScoreText && m_questManager) m_runScoreText->SetValue(m_questManager->GetRunScore(), false);
        if (m_tapToContinueText) m_tapToContinueText->Localize("TID_RESULTS_TAP_TO_CONTINUE");
    } else {
        m_activePanel = Panel::OFFLINE;
        if (m_tapToContinueText) m_tapToContinueText->Localize("TID_RESULTS_TAP_TO_SKIP");
    }
    if (m_activeGroupAnim) m_activeGroupAnim->ForceSet(m_activePanel == Panel::ACTIVE, animate);
    if (m_offlineGroupAnim) m_offlineGroupAnim->ForceSet(m_activePanel == Panel::OFFLINE, animate);
}

void ResultsScreenStepQuest::OnShowPostAnimation() {
    if (m_activePanel == Panel::ACTIVE) return LaunchActivePanelAnimation();
    m_continueEnabled = true;
    if (m_sequence) m_sequence->Pause();
    if (m_tapToContinueAnim) m_tapToContinueAnim->ForceShow(true);
}

void ResultsScreenStepQuest::LaunchActivePanelAnimation() {
    LaunchActivePanelAnimation("ResultsScreenStepQuest.ActivePanel");
}

void ResultsScreenStepQuest::LaunchActivePanelAnimation(std::string_view tweenId) {
    Tween::KillAll(tweenId);
    m_continueEnabled = false;
    // The timeline waits at its middle for the tap that closes the panel.
    if (m_sequence) m_sequence->Pause();
    if (m_tapToContinueAnim) m_tapToContinueAnim->ForceHide(true);
    const auto transfer = [this] {
        if (!m_questManager) return;
        const int64_t global = std::max<int64_t>(m_questManager->GetQuestData().m_globalScore, 0);
        if (m_eventPanelActive) m_eventPanelActive->MoveScoreTo(global, global + m_questManager->GetRunScore(), 1.5f);
        if (m_scoreTransferFXFrom && m_scoreTransferFXTo) {
            const Ptr<Canvas> canvas = GetComponentInParents<Canvas>();
            const Vec3 lift{0.f, 0.f, -0.5f};
            if (const Ptr<ParticlesTrailFX> trail = ParticlesTrailFX::LoadAndLaunch(
                    SCORE_TRANSFER_FX, canvas ? &canvas->transform() : nullptr,
                    m_scoreTransferFXFrom->position() + lift, m_scoreTransferFXTo->position() + lift))
                trail->setTotalDuration(1.5f);
        }
        if (!m_transferSFX.empty()) AudioController::Play(m_transferSFX);
    };
    const auto done = [this] {
        m_continueEnabled = true;
        if (m_tapToContinueAnim) m_tapToContinueAnim->ForceShow(true);
        m_activePanelSequence = {};
    };
    m_activePanelSequence = Tween::Sequence(this)
                                .Id(std::string(tweenId))
                                .AppendInterval(1.f)
                                .AppendCall({this, transfer})
                                .AppendInterval(1.5f)
                                .AppendCall({this, done});
}

void ResultsScreenStepQuest::OnTapToContinue() {
    if (m_activePanel == Panel::ACTIVE && m_activePanelSequence.playing()) {
        m_activePanelSequence.TimeScale(10.f);
        return;
    }
    if (m_continueEnabled) CloseAndDiscard();
}

void ResultsScreenStepQuest::CloseAndDiscard() {
    if (m_sequence) m_sequence->Play();
}

void ResultsScreenStepQuest::OnHidePreAnimation() {
    m_continueEnabled = false;
    if (m_tapToContinueAnim) m_tapToContinueAnim->ForceHide(true);
    // The keys that the run collected are only good for the run.
    const int64_t keys = UsersManager::currentUser()->GetCurrency(Currency::KEYS);
    if (keys > 0)
        ResourcesFlow::Create()->Begin(keys, Currency::KEYS, EEconomyGroup::GLOBAL_EVENT_KEYS_RESET, {}, true);
}

void ResultsScreenStepQuest::OnHidePostAnimation() {
    m_activePanelSequence.Kill();
    m_activePanelSequence = {};
    OnFinished.Invoke();
}

void ResultsScreenStepQuest::OnRetryConnectionButton() {
    InitPanel(true, !m_panelActiveInitialized);
    if (m_activePanel == Panel::ACTIVE) return LaunchActivePanelAnimation();
    StartRoutine(NoConnectionFeedback());
}

Routine ResultsScreenStepQuest::NoConnectionFeedback() {
    BusyScreen::Show(this);
    co_await RealSeconds(1.f);
    BusyScreen::Hide(this);
    const Ptr<Canvas> canvas = GetComponentInParents<Canvas>();
    UIFeedbackText::CreateAndLaunch(LocalizationManager::SharedInstance()->Localize("TID_GEN_NO_CONNECTION"),
                                    {0.5f, 0.5f}, canvas ? canvas->GetComponent<RectTransform>().get() : nullptr);
}

bool ResultsScreenStepSoloQuest::MustBeDisplayed() {
    return GVLiveDataManager::instance()->IsSoloQuestAvailable() && QuestTakesTheRun(GVLiveDataManager::quest());
}

void ResultsScreenStepSoloQuest::LaunchActivePanelAnimation() {
    ResultsScreenStepQuest::LaunchActivePanelAnimation("ResultsScreenStepSoloQuest.ActivePanel");
}

// The reminder

bool ResultsScreenStepGlobalEventNoContribution::MustBeDisplayed() {
    using Error = GlobalEventManager::ErrorCode;
    if (RunsBefore() < GameSettings::ENABLE_QUESTS_AT_RUN()) return false;
    const Error error = GlobalEventManager::CanContribute();
    if (error != Error::NONE && error != Error::OFFLINE && error != Error::NOT_LOGGED_IN) return false;
    const Shared<GlobalEvent> event = GlobalEventManager::currentEvent();
    return event && event->objective().enabled() && event->remainingTime().totalSeconds() > 0 &&
           event->objective().currentValue() < 1;
}

void ResultsScreenStepGlobalEventNoContribution::DoInit() {
    m_event = GlobalEventManager::currentEvent();
}

void ResultsScreenStepGlobalEventNoContribution::DoLaunch() {
    m_event = GlobalEventManager::currentEvent();
    m_timerUpdateInterval = 0.f;
    if (!m_event) return;
    if (m_eventIcon)
        m_eventIcon->setSprite(
            Resources::Load<Sprite>(UIConstants::MISSION_ICONS_PATH() + m_event->objective().icon()));
    if (m_descriptionText) m_descriptionText->setText(m_event->objective().GetDescription());
}

void ResultsScreenStepGlobalEventNoContribution::OnFrame() {
    if (!m_event) return;
    m_timerUpdateInterval -= Time::UnscaledDelta();
    if (m_timerUpdateInterval > 0.f) return;
    m_timerUpdateInterval = EVENT_COUNTDOWN_UPDATE_INTERVAL;
    if (m_timerText)
        m_timerText->setText(TimeUtils::FormatTime(std::max(m_event->remainingTime().totalSeconds(), 0.0),
                                                   TimeUtils::EFormat::ABBREVIATIONS, 4));
}

}  // namespace game
