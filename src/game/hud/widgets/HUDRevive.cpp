/*
 * A knock-out starts a countdown here, and its end broadcasts PLAYER_DIED unless a revive comes
 * first. OnKnockOut picks the length, sets up the buttons and starts the timer; OnFrame shows the
 * seconds and closes the offer when they are over. Payments and ads hold the timer while they are
 * open, then either resume it or go through Revive. m_running says that a knock-out is still
 * undecided, while a stopped timer with m_running set means that the player is busy paying or
 * watching.
 */
#include "game/hud/widgets/HUDRevive.h"

#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "game/analytics/ads/PopupAdBlocker.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/china/features/events/CNEventManager.h"
#include "game/china/features/revival/KPXDragonRevivalManager.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/core/events/ChinaEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/dragon/DragonPlayer.h"
#include "game/hud/root/GameHUD.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/hud/time/TimeScaleController.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/RemoveAdsFeature.h"
#include "game/shop/ResourcesFlow.h"
#include "game/ui/UIConstants.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(HUDRevive, m_timerText, m_pcText, m_adsReviveButton, m_freeReviveButton, m_pcReviveButton, m_animator,
         m_reviveAvailableSecs, m_deathAnimDuration, m_freeRevivesPerGame, m_minGamesBeforeFreeReviveAvailable,
         OnRevivePC, OnAdRevive, OnFreeRevive, OnAdClosed)

namespace {

// Takes a member function, so each caller names just the change it wants; without a time scale
// controller the change is skipped.
void ToTimeScale(void (TimeScaleController::*change)()) {
    if (const Ptr<TimeScaleController> time = InstanceManager::timeScaleController()) ((*time).*change)();
}

}  // namespace

// Stopped from the start, the timer keeps OnFrame idle until a knock-out. Each listener added here
// has its counterpart in OnDestroy, and the two lists must stay in step.
void HUDRevive::OnCreate() {
    m_timer.Stop();
    Messenger::AddListener<MessengerEvents::PLAYER_KO>({this, &HUDRevive::OnKnockOut});
    Messenger::AddListener<MessengerEvents::PLAYER_FREE_REVIVE>({this, &HUDRevive::OnReviveStarted});
    Messenger::AddListener<MessengerEvents::PLAYER_MUMMY_REVIVE>({this, &HUDRevive::OnReviveStarted});
    Messenger::AddListener<MessengerEvents::PLAYER_REVIVE>({this, &HUDRevive::OnRevived});
    Messenger::AddListener<MessengerEvents::PLAYER_PET_PRE_FREE_REVIVE>({this, &HUDRevive::OnPetRevive});
}

void HUDRevive::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::PLAYER_KO>({this, &HUDRevive::OnKnockOut});
    Messenger::RemoveListener<MessengerEvents::PLAYER_FREE_REVIVE>({this, &HUDRevive::OnReviveStarted});
    Messenger::RemoveListener<MessengerEvents::PLAYER_MUMMY_REVIVE>({this, &HUDRevive::OnReviveStarted});
    Messenger::RemoveListener<MessengerEvents::PLAYER_REVIVE>({this, &HUDRevive::OnRevived});
    Messenger::RemoveListener<MessengerEvents::PLAYER_PET_PRE_FREE_REVIVE>({this, &HUDRevive::OnPetRevive});
}

void HUDRevive::OnStart() {
    if (m_animator) m_animator->Hide(false, false);
}

// False while a payment or an ad is open, because the timer is stopped then, and false for a
// knock-out that shows no panel.
bool HUDRevive::offering() const {
    return m_running && !m_timer.IsStopped() && m_animator && m_animator->visible();
}

float HUDRevive::secondsLeft() const {
    return m_running ? static_cast<float>(m_timer.GetTimeLeft() / 1000.0) : 0.f;
}

void HUDRevive::OnKnockOut(DamageType, Transform*) {
    UserProfile& user = *UsersManager::currentUser();
    // In the first two games the guide's talk takes over the knock-out of a lent dragon, and ends the run itself. A
    // talk that this device has shown before would never come, so the knock-out then goes as any other.
    if (user.gamesPlayed() <= 2) {
        using enum CNTutorialTriggerSteps;
        // Both talks return before the timer starts, so no panel opens and OnFrame never announces
        // a death for this knock-out.
        if (user.CurrentDragon == CNTutorialManager::HELICOPTER && GameHUD::TriggerWillShow(F_DEATHTALK1)) {
            Messenger::Broadcast<MessengerEvents::CN_TUTORIAL_EVENT_TRIGGER>(F_DEATHTALK1);
            user.CurrentDragon = CNTutorialManager::BABY;
            return;
        }
        if (CNTutorialManager::isTutorialClassicPreUse() && GameHUD::TriggerWillShow(F_CLASSIC_DEATHTALK1)) {
            Messenger::Broadcast<MessengerEvents::CN_TUTORIAL_EVENT_TRIGGER>(F_CLASSIC_DEATHTALK1);
            return;
        }
    }
    // Before the first-run step is done, and in the bonus mode, there is no panel: the timer only
    // waits out the death animation, and PLAYER_DIED follows as usual.
    float duration = m_deathAnimDuration;
    if (user.IsTutorialStepCompleted(TutorialStep::FIRST_RUN) && SceneController::mode() != SceneMode::BONUS) {
        duration = m_reviveAvailableSecs;
        if (m_pcText) {
            m_pcText->setText(UIConstants::GetIconString(RewardManager::GetReviveCost(), UIConstants::IconType::PC,
                                                         UIConstants::IconAlignment::LEFT));
        }
        const RemoveAdsFeature& removeAds = *user.removeAds();
        const bool noAds = removeAds.IsActive();
        // With the header's defaults an ad is offered from 3 games played on and for the first two
        // free revives. An active remove-ads purchase rules it out.
        const bool adOffered = FeatureSettingsManager::AreAdsEnabled() &&
                               user.gamesPlayed() >= m_minGamesBeforeFreeReviveAvailable &&
                               RewardManager::freeReviveCount() < m_freeRevivesPerGame && !noAds;
        if (m_adsReviveButton) m_adsReviveButton->SetActive(adOffered);
        // The free button replaces the gem button. Once the purchase has no revives left, the gem
        // button comes back and the ad button stays hidden.
        const bool free = noAds && removeAds.revivesLeft() > 0;
        if (m_freeReviveButton) {
            m_freeReviveButton->SetActive(free);
            if (const Ptr<Localizer> label = m_freeReviveButton->GetComponentInChildren<Localizer>(true))
                label->Localize(TID_GAME_REVIVE_FREE, {free ? "True" : "False"});
        }
        if (m_pcReviveButton) m_pcReviveButton->SetActive(!free);
        if (m_animator) m_animator->Show(true);
    }
    // The timer counts in milliseconds: an offer of 5 seconds starts it at 5000.
    m_timer.Start(duration * 1000.f);
    m_running = true;
    m_revived = false;
    ToTimeScale(&TimeScaleController::Dead);
}

void HUDRevive::OnFrame() {
    if (!m_running || m_timer.IsStopped()) return;
    if (m_timerText) {
        // Rounding up keeps the last second honest: 4.2 seconds left reads 5, and 0 appears only
        // when the time is over.
        const auto seconds = static_cast<int64_t>(std::ceil(m_timer.GetTimeLeft() / 1000.0));
        m_timerText->Localize(m_timerText->tid(), {StringUtils::FormatNumber(seconds)});
    }
    if (!m_timer.IsFinished()) return;
    // The state is cleared before the broadcast, so the death is announced once and listeners
    // already find the offer closed.
    m_timer.Stop();
    m_running = false;
    Hide();
    Messenger::Broadcast<MessengerEvents::PLAYER_DIED>();
}

void HUDRevive::Hide() {
    if (m_animator) m_animator->Hide(true);
}

// Changes the time scale only. The countdown and the panel are left to OnRevived, which ends them
// on PLAYER_REVIVE.
void HUDRevive::OnReviveStarted() {
    ToTimeScale(&TimeScaleController::ReviveStart);
}

void HUDRevive::OnRevived(ReviveReason) {
    m_timer.Stop();
    m_running = false;
    Hide();
    ToTimeScale(&TimeScaleController::Revived);
}

// Closes the offer as OnRevived does, but leaves the time scale alone.
void HUDRevive::OnPetRevive() {
    m_timer.Stop();
    m_running = false;
    Hide();
}

void HUDRevive::OnRevivePC() {
    if (!m_running || m_timer.IsFinished() || m_revived) return;
    // Holds the countdown so that the player cannot die while paying. m_running stays true, which
    // lets OnPaid resume the same offer if the payment fails.
    m_timer.Stop();
    const Shared<ResourcesFlow> flow = ResourcesFlow::Create("REVIVE");
    flow->OnFinished.Add({this, &HUDRevive::OnPaid});
    flow->Begin(RewardManager::GetReviveCost(), Currency::HARD, EEconomyGroup::REVIVE, {}, true);
}

void HUDRevive::OnPaid(ResourcesFlow& flow) {
    if (!flow.successful()) {
        m_timer.Resume();
        return;
    }
    RewardManager::setPaidReviveCount(RewardManager::paidReviveCount() + 1);
    Revive(ReviveReason::PAYING);
    // Requested last, after the revive has been counted and carried out.
    PersistenceFacade::instance()->Save_Request(true);
}

void HUDRevive::OnAdRevive() {
    if (!m_running || m_timer.IsFinished()) return;
    // The countdown waits for the ad; OnAdFinished resumes it or revives.
    m_timer.Stop();
    PopupAdBlocker::LaunchAd(true, EAdPurpose::REVIVE, {this, &HUDRevive::OnAdFinished});
}

// An ad that was not watched to the end does not use up one of the run's free revives.
void HUDRevive::OnAdFinished(bool watched) {
    if (!watched) {
        m_timer.Resume();
        return;
    }
    RewardManager::setFreeReviveCount(RewardManager::freeReviveCount() + 1);
    Revive(ReviveReason::AD);
}

void HUDRevive::OnFreeRevive() {
    if (!m_running || m_timer.IsFinished()) return;
    // The timer is not held here: if UseRevive refuses, the countdown simply goes on.
    if (UsersManager::currentUser()->removeAds()->UseRevive()) Revive(ReviveReason::REMOVE_ADS);
}

void HUDRevive::OnAdClosed() {
    RewardManager::setFreeReviveCount(RewardManager::freeReviveCount() + 1);
    Revive(ReviveReason::AD);
}

// The common end of the gem, ad and free revives. Setting m_revived makes OnRevivePC ignore
// further presses until the next knock-out resets it.
void HUDRevive::Revive(ReviveReason reason) {
    m_revived = true;
    // The dragon's PLAYER_REVIVE does this too; a dragon that cannot come back must not leave the offer open.
    m_timer.Stop();
    m_running = false;
    Hide();
    if (const Ptr<DragonPlayer> player = InstanceManager::player()) player->ResetStats(true, reason);
    // The gem event counts paid revives only, while the chapter mission below counts those of
    // every reason.
    if (reason == ReviveReason::PAYING)
        CNEventManager::SharedInstance()->UpdateCNEvent(CNSubEventType::EVENT_TYPE_RELIVE_BY_GEMS, 1);
    KPXDragonRevivalManager::instance()->UpdateChapterMission(MainMissionType::REVIVE, "", "", 1);
}

}  // namespace game
