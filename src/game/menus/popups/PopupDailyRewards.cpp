/*
 * Runs one claim of the daily reward from opening to closing. Opening fills the week's slots and
 * picks the buttons from the profile's sequence, and the collect, double, ad and back buttons lead
 * into CollectNextReward with a multiplier of 1 or 2. That method takes the reward from the
 * sequence, asks for a save, then either plays the currency effect and closes after a delay, or
 * marks the reward flow as pending and closes at once. The closing handler reads that mark to move
 * the menu to the pending reward screen. The m_rewardCollected flag keeps a second press from
 * collecting again while the popup is still up.
 */
#include "game/menus/popups/PopupDailyRewards.h"

#include "engine/reflect/Describe.h"
#include "engine/ui/Canvas.h"
#include "game/analytics/ads/EAdPurpose.h"
#include "game/analytics/ads/PopupAdBlocker.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/time/RoutineRunner.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/currency/CurrencyCounters.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/rewards/DailyRewardView.h"
#include "game/menus/rewards/PendingRewardScreen.h"
#include "game/meta/rewards/daily/DailyRewardsSequence.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/RemoveAdsFeature.h"
#include "game/ui/fx/ParticlesTrailFX.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

DESCRIBE(PopupDailyRewards, m_rewardSlots, m_collectButton, m_doubleAdButton, m_dismissButton, m_doubleButton,
         m_currencyCounterAnim, m_currencyCounter, m_currencyFXAnchor, OnCollectButton, OnAdButton, OnDoubleButton,
         OnDismissButton, OnBackButton, OnOpenPreAnimation, OnClosePostAnimation)

namespace {

using State = DailyRewardView::State;

// Does nothing for a button that the layout doesn't have, so ShowButtons can name all four without
// checking.
void Show(const Ref<SceneObject>& button, bool shown) {
    if (button) button->SetActive(shown);
}

// False when nobody is logged in or the profile has no such feature, which leaves the ad route on
// offer.
bool RemoveAdsActive() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    return user && user->removeAds() && user->removeAds()->IsActive();
}

}  // namespace

// Only sessions with the control panel enabled listen for the debug refresh. OnDisable removes the
// listener without asking the setting again, so a change of the setting in between can't leave it
// registered.
void PopupDailyRewards::OnEnable() {
    if (FeatureSettingsManager::IsControlPanelEnabled())
        Broadcaster::AddListener(BroadcastEventType::DEBUG_REFRESH_DAILY_REWARDS, this);
}

void PopupDailyRewards::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::DEBUG_REFRESH_DAILY_REWARDS, this);
}

void PopupDailyRewards::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::DEBUG_REFRESH_DAILY_REWARDS) InitWithCurrentData(true);
}

// Null without a current user, so callers must check before use. It is asked for afresh on each
// call and not kept in a field.
DailyRewardsSequence* PopupDailyRewards::Sequence() const {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    return user ? user->dailyRewards().get() : nullptr;
}

// The counters toggled off here come back in OnClosePostAnimation, so the two handlers must stay
// paired. The popup's own counter starts hidden and appears only when a currency is collected.
void PopupDailyRewards::OnOpenPreAnimation() {
    InitWithCurrentData(true);
    m_rewardsFlowPending = false;
    if (m_currencyCounterAnim) m_currencyCounterAnim->ForceHide(false);
    Messenger::Broadcast<MessengerEvents::UI_TOGGLE_CURRENCY_COUNTERS>(false);
}

void PopupDailyRewards::OnClosePostAnimation() {
    if (m_rewardsFlowPending) {
        if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController()) {
            // The flow is started on the screen's component before the menu goes there. The move
            // itself happens even if the screen or its component can't be found.
            if (ScreenData* const screen = menu->GetScreenData(MenuScreen::PENDING_REWARD); screen && screen->ui)
                if (const Ptr<PendingRewardScreen> pending = screen->ui->GetComponent<PendingRewardScreen>())
                    pending->StartFlow(false);
            menu->GoToScreen(MenuScreen::PENDING_REWARD);
        }
    }
    // The trail is handed to the menu's canvas and the reference dropped, so it no longer hangs
    // under the canvas that it was launched on. Without a menu canvas it stays where it is.
    if (m_currencyFX) {
        const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
        const Ptr<SceneObject> canvas = menu ? menu->GetUICanvasGO() : nullptr;
        if (canvas) m_currencyFX->transform().SetParent(&canvas->transform(), Keep::Local);
        m_currencyFX = nullptr;
    }
    Messenger::Broadcast<MessengerEvents::UI_TOGGLE_CURRENCY_COUNTERS>(true);
}

// Without a sequence the slots and buttons keep whatever they showed before. Passing false for the
// dismiss button leaves no button at all once the reward is taken and the next can't be collected
// yet.
void PopupDailyRewards::InitWithCurrentData(bool dismissButtonAllowed) {
    DailyRewardsSequence* const sequence = Sequence();
    if (!sequence) return;
    ShowWeek(*sequence);
    ShowButtons(sequence->CanCollectNextReward(), sequence->GetNextReward().canBeDoubled(),
                sequence->rewardIdx() == DailyRewardsSequence::SEQUENCE_SIZE - 1, dismissButtonAllowed);
}

void PopupDailyRewards::ShowWeek(DailyRewardsSequence& sequence) {
    DailyRewardsSequence::Week& week = sequence.rewards();
    const int next = sequence.rewardIdx();
    const bool canCollect = sequence.CanCollectNextReward();
    for (size_t i = 0; i < m_rewardSlots.size(); ++i) {
        DailyRewardView* const slot = m_rewardSlots[i].get();
        if (!slot) continue;
        // The size test must come first, as the layout may have more slots than the week has
        // rewards. Such slots, and days without a reward, are hidden.
        if (i >= week.size() || !week[i].reward) {
            slot->object().SetActive(false);
            continue;
        }
        // A collected day wins over the index of the next one. With next at 2 and days 0 and 1
        // collected, day 2 is CURRENT if it can be collected now and COOLDOWN if not, and later
        // days stay IDLE.
        State state = State::IDLE;
        if (week[i].collected) {
            state = State::COLLECTED;
        } else if (static_cast<int>(i) == next) {
            state = canCollect ? State::CURRENT : State::COOLDOWN;
        }
        slot->object().SetActive(true);
        slot->InitFromData(week[i], static_cast<int>(i), state);
    }
}

void PopupDailyRewards::ShowButtons(bool canCollect, bool canDouble, bool last, bool dismissButtonAllowed) {
    const bool noAds = RemoveAdsActive();
    // A collectible, doublable day 3 with ads removed shows only the free double button. The same
    // case on the last day turns this false and shows the plain collect button instead, since the
    // ad button needs ads too.
    const bool freeDouble = canCollect && canDouble && noAds && !last;
    // Without ads, a reward that cannot be doubled is still collected with the plain button.
    Show(m_collectButton, canCollect && !freeDouble);
    Show(m_doubleAdButton, canCollect && canDouble && !noAds && (!last || AdOnLastDay()));
    Show(m_dismissButton, !canCollect && dismissButtonAllowed);
    Show(m_doubleButton, freeDouble);
}

void PopupDailyRewards::ClosePopup() {
    if (const Ptr<PopupController> popup = GetComponent<PopupController>()) popup->Close(true);
}

// Shared end of every collecting route. If the sequence has nothing to collect, the popup just
// closes and nothing is marked as collected.
void PopupDailyRewards::CollectNextReward(float multiplier) {
    if (m_rewardCollected) return;
    DailyRewardsSequence* const sequence = Sequence();
    if (!sequence || !sequence->CanCollectNextReward()) {
        ClosePopup();
        return;
    }
    // Day, reward and slot are read before the sequence collects, so that they still mean the
    // reward being taken whatever that call does to the sequence.
    const int day = sequence->rewardIdx();
    const RewardPtr reward = sequence->GetNextReward().reward;
    DailyRewardView* const slot = day < static_cast<int>(m_rewardSlots.size()) ? m_rewardSlots[day].get() : nullptr;
    sequence->CollectNextReward(multiplier);
    PersistenceFacade::instance()->Save_Request();

    float delay = 0.f;
    const std::string type = reward ? reward->type() : std::string();
    // These types aren't collected here: the popup closes without delay and OnClosePostAnimation
    // opens the pending reward screen. The queue is cleared so that no waiting popup comes in
    // between.
    if (type == "dragon" || type == "egg" || type == "pet") {
        m_rewardsFlowPending = true;
        PopupManager::ClearQueue();
    } else if (reward) {
        if (m_currencyCounter) m_currencyCounter->SetCurrency(reward->currency());
        if (m_currencyCounterAnim) m_currencyCounterAnim->Show(true);
        const Ptr<Canvas> canvas = GetComponentInParents<Canvas>();
        if (canvas && slot && m_currencyFXAnchor) {
            const Vec3 lift{0.f, 0.f, -0.5f};
            m_currencyFX = ParticlesTrailFX::LoadAndLaunch(
                ParticlesTrailFX::GetDefaultTemplatePathForCurrency(reward->currency()), &canvas->transform(),
                slot->transform().position() + lift, m_currencyFXAnchor->position() + lift);
            if (m_currencyFX) m_currencyFX->setTotalDuration(0.3f);
        }
        // Redraws the week after the sequence has moved on, with the dismiss button held back
        // because the delayed call below closes the popup.
        InitWithCurrentData(false);
        // On the last day every slot replays its show animation after the redraw.
        if (day == DailyRewardsSequence::SEQUENCE_SIZE - 1) {
            for (const Ref<DailyRewardView>& view : m_rewardSlots)
                if (view)
                    if (const Ptr<ShowHideAnimator> anim = view->GetComponent<ShowHideAnimator>()) anim->RestartShow();
        }
        reward->Collect();
        // The delay leaves time for the 0.3 second trail. It stays 0 for the pending types and for
        // a day without a reward, which close at once.
        delay = 1.5f;
    }
    if (slot) slot->LaunchCollectFX();
    m_rewardCollected = true;
    if (delay > 0.f) {
        // The popup closes first and the counter then hides with its animation. The call is bound
        // to this component.
        RoutineRunner::DelayedCall({this,
                                    [this] {
                                        ClosePopup();
                                        if (m_currencyCounterAnim) m_currencyCounterAnim->Hide(true);
                                    }},
                                   delay, true);
        return;
    }
    ClosePopup();
}

void PopupDailyRewards::OnCollectButton() {
    if (!m_rewardCollected) CollectNextReward(1.f);
}

// The check comes before the ad so that no ad is played for a reward already taken.
void PopupDailyRewards::OnAdButton() {
    if (m_rewardCollected) return;
    PopupAdBlocker::LaunchAd(true, EAdPurpose::DAILY_REWARD_DOUBLE, {this, &PopupDailyRewards::OnAdRewardCallback});
}

// An ad that fails or is broken off changes nothing, so the reward can still be collected with
// another button.
void PopupDailyRewards::OnAdRewardCallback(bool success) {
    if (success) CollectNextReward(2.f);
}

void PopupDailyRewards::OnDoubleButton() {
    CollectNextReward(2.f);
}

void PopupDailyRewards::OnDismissButton() {
    ClosePopup();
}

// Going back never skips a reward that is ready: it is collected at multiplier 1. With nothing to
// collect it acts as the dismiss button.
void PopupDailyRewards::OnBackButton() {
    DailyRewardsSequence* const sequence = Sequence();
    if (!sequence || !sequence->CanCollectNextReward()) {
        OnDismissButton();
    } else if (!m_rewardCollected) {
        CollectNextReward(1.f);
    }
}

// Fills the slots from the arguments alone. With rewardIdx 3, days 0 to 2 are COLLECTED, day 3 is
// CURRENT or COOLDOWN by canCollect, and the rest are IDLE.
void PopupDailyRewards::DEBUG_Init(int rewardIdx, bool canCollect, bool canDouble) {
    for (size_t i = 0; i < m_rewardSlots.size(); ++i) {
        DailyRewardView* const slot = m_rewardSlots[i].get();
        if (!slot) continue;
        const int day = static_cast<int>(i);
        State state = State::IDLE;
        if (day < rewardIdx) state = State::COLLECTED;
        if (day == rewardIdx) state = canCollect ? State::CURRENT : State::COOLDOWN;
        slot->DEBUG_Init(state, day);
    }
    ShowButtons(canCollect, canDouble, rewardIdx == DailyRewardsSequence::SEQUENCE_SIZE - 1, true);
}

}  // namespace game
