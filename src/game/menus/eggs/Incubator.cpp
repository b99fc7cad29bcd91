/*
 * Runs the egg slots of the menu, the message about the nest and the one-time egg popup. A slot
 * keeps no egg of its own: it looks its egg up in EggManager's inventory by index whenever it
 * needs it. Refresh, set off by enabling and by egg broadcasts, chooses which parts show, while
 * OnFrame keeps the countdown, the skip cost and the advertisement button current during
 * incubation. The buttons change the egg itself or start a flow that does, and the skip and
 * advertisement paths then request a save.
 */
#include "game/menus/eggs/Incubator.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/ads/PopupAdBlocker.h"
#include "game/app/InstanceManager.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/RoutineRunner.h"
#include "game/core/time/TimeUtils.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/meta/rewards/eggs/Egg.h"
#include "game/meta/rewards/eggs/EggManager.h"
#include "game/profile/Currency.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/ResourcesFlow.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/widgets/UINotification.h"

namespace game {

DESCRIBE(IncubatorSlot, m_slotIdx, m_eggPreview, m_incubationTimeSlider, m_incubationTimeText, m_skipButtonText,
         m_newNotification, m_emptySlotAnim, m_pendingIncubationAnim, m_incubatingAnim, m_readyAnim, m_glowAnim,
         m_emptyInfoAnim, OnStartIncubationButton, OnSkipButton, OnOpenButton)
DESCRIBE(IncubatorInfoText, m_text)
DESCRIBE(IncubatorTutorial, m_delay)

namespace {

// A missing connection manager counts as offline.
bool Connected() {
    const Ptr<CNConnectionManager> connection = CNConnectionManager::SharedInstance();
    return connection && connection->IsConnected();
}

bool ChannelShowsAds() {
    return PlatformChannelSDKManager::isNeedAD;
}

void SetShown(const Ref<ShowHideAnimator>& animator, bool shown, bool animate = true) {
    if (animator) animator->Set(shown, animate);
}

// Takes the instance from the menu when there is one and otherwise loads the template directly.
// Returns null when neither gives an object, so callers test the result.
Ptr<SceneObject> Place(std::string_view path, SceneObject& parent) {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    Ptr<SceneObject> made;
    if (menu) {
        made = menu->UseInstance(path, &parent, Vec3());
    } else if (const Ptr<SceneObject> source = Resources::LoadTemplate(path)) {
        made = source->Instantiate(&parent);
    }
    if (made) made->transform().setLocalScale(Vec3::one);
    return made;
}

}  // namespace

// IncubatorSlot

std::shared_ptr<Egg> IncubatorSlot::targetEgg() const {
    // Null stands for eggs that are not ready yet, an index outside the inventory and an empty
    // place alike. Callers treat all three as an empty slot.
    if (!EggManager::isInstanceCreated() || !EggManager::IsReady()) return nullptr;
    const EggManager::Inventory& eggs = EggManager::inventory();
    return m_slotIdx >= 0 && m_slotIdx < std::ssize(eggs) ? eggs[m_slotIdx] : nullptr;
}

void IncubatorSlot::OnCreate() {
    if (m_newNotification) m_newNotification->ForceHide(false);
}

void IncubatorSlot::OnStart() {
    SetupChinaButtons();
}

void IncubatorSlot::SetupChinaButtons() {
    // The extra buttons depend on the object's name, not on m_slotIdx, so renaming the object in
    // the scene would remove them.
    if (object().name() != "Egg_0") return;
    const Ptr<SceneObject> incubator = object().Find("Incubator");
    if (!incubator) return;
    if (const Ptr<SceneObject> info = Place(EGG_INFO_PATH, *incubator)) {
        if (RectTransform* rect = RectTransform::Of(*info)) {
            rect->setAnchorMin({0.f, 0.f});
            rect->setAnchorMax({0.f, 0.f});
            rect->setSizeDelta({0.f, 0.f});
        }
        // The button is expected on the first child of the placed object. Its "TextPrice" child
        // serves as the offline notice that ChinaFrame switches.
        if (!info->children().empty()) bt_egg_popup = info->children().front()->GetComponent<Button>().get();
        if (bt_egg_popup) nonetwork_text = bt_egg_popup->object().Find("TextPrice").get();
    }
    if (const Ptr<SceneObject> ads = Place(AD_BUTTON_PATH, *incubator)) {
        // Where the skip button stands, which this edition hides while the egg hatches.
        if (RectTransform* rect = RectTransform::Of(*ads)) rect->setAnchoredPosition(AD_BUTTON_PLACE);
        btnAds = ads.get();
        txtAds = ads->GetComponentInChildren<Text>(true).get();
        WriteAdLabel();
        if (const Ptr<Button> button = ads->GetComponentInChildren<Button>(true))
            button->onClick().Add({this, &IncubatorSlot::OnAdButton});
    }
}

void IncubatorSlot::WriteAdLabel() {
    // 900 seconds divided by 60 gives the 15 minutes named in the label.
    if (txtAds)
        txtAds->setText(LocalizationManager::SharedInstance()->Localize(
            "TID_MISSIONS_SKIP_PARTIAL", {StringUtils::FormatNumber(static_cast<int>(REDUCE_MINS / 60))}));
}

void IncubatorSlot::OnAdButton() {
    PopupAdBlocker::LaunchAd(true, EAdPurpose::INCUBATOR_COOLDOWN,
                             {this, &IncubatorSlot::OnIncubatorCoolDownAdsClosed});
}

void IncubatorSlot::OnEnable() {
    // Starts from everything hidden, so parts left over from the last time the slot was enabled
    // cannot linger beside those that Refresh shows.
    for (const Ref<ShowHideAnimator>& part :
         {m_emptySlotAnim, m_pendingIncubationAnim, m_incubatingAnim, m_readyAnim, m_glowAnim, m_emptyInfoAnim})
        if (part) part->ForceHide(false, false);
    Broadcaster::AddListener(BroadcastEventType::EGG_STATE_CHANGED, this);
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    // A disabled slot hears no broadcasts, so it catches up here with whatever changed meanwhile.
    Refresh();
}

void IncubatorSlot::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::EGG_STATE_CHANGED, this);
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void IncubatorSlot::OnDestroy() {
    if (m_eggPreview) m_eggPreview->Unload();
}

void IncubatorSlot::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    // Any egg's change refreshes the slot, without a look at which egg it was, since the slot's
    // own egg is looked up again anyway.
    if (eventType == BroadcastEventType::EGG_STATE_CHANGED) Refresh();
    if (eventType == BroadcastEventType::LANGUAGE_CHANGED) {
        WriteAdLabel();
        // The cost itself has not changed, so the comparison in OnFrame would keep the text in the
        // old language. The value -1 means that no cost has been written yet and forces a rewrite.
        m_previousCostPC = -1;
    }
}

void IncubatorSlot::Refresh() {
    const std::shared_ptr<Egg> egg = targetEgg();
    if (m_newNotification) m_newNotification->Set(egg && egg->isNew());
    if (m_eggPreview) {
        m_eggPreview->Load(egg);
        m_eggPreview->object().SetActive(egg != nullptr);
    }
    const EggState state = egg ? egg->state() : EggState::INIT;
    // Slots other than 0 keep this part even with an egg in them: slot 2 shows it full or empty,
    // slot 0 only when empty.
    SetShown(m_emptySlotAnim, !egg || m_slotIdx != 0);
    SetShown(m_pendingIncubationAnim, egg && state == EggState::READY_FOR_INCUBATION);
    SetShown(m_incubatingAnim, egg && state == EggState::INCUBATING);
    SetShown(m_readyAnim, egg && state == EggState::READY);
    SetShown(m_glowAnim, egg != nullptr);
    SetShown(m_emptyInfoAnim, !egg);
    if (bt_egg_popup) bt_egg_popup->setInteractable(egg != nullptr);
}

void IncubatorSlot::OnFrame() {
    const std::shared_ptr<Egg> egg = targetEgg();
    if (!egg || egg->state() != EggState::INCUBATING) {
        // Hides the advertisement button as soon as the egg stops incubating or leaves the slot.
        ChinaFrame(false, 0.0);
        return;
    }
    if (m_incubationTimeSlider) m_incubationTimeSlider->setNormalizedValue(egg->incubationProgress());
    // The time remaining can pass below zero before the egg changes state, and the countdown must
    // not show a negative time.
    const double left = std::max(0.0, egg->incubationRemaining().totalSeconds());
    if (m_incubationTimeText)
        m_incubationTimeText->setText(
            TimeUtils::FormatTime(left, TimeUtils::EFormat::DIGITS, 3, TimeUtils::EPrecision::HOURS, true));
    ChinaFrame(true, left);
    const int cost = egg->GetIncubationSkipCostPC();
    // The cost is read every frame, but the label is localized again only when the number differs.
    // With no label, the stored cost stays untouched.
    if (cost != m_previousCostPC && m_skipButtonText) {
        m_previousCostPC = cost;
        if (cost == 0) {
            m_skipButtonText->Localize("TID_INCUBATOR_SKIP_FREE");
        } else {
            m_skipButtonText->Localize("TID_INCUBATOR_SKIP_FOR", {StringUtils::FormatNumber(cost)});
        }
    }
}

void IncubatorSlot::ChinaFrame(bool incubating, double secondsLeft) {
    if (!incubating) {
        if (btnAds) btnAds->SetActive(false);
        return;
    }
    const bool connected = Connected();
    // The offline notice and the progress slider take turns: one shows exactly when the other does
    // not.
    if (nonetwork_text) nonetwork_text->SetActive(!connected);
    if (m_incubationTimeSlider) m_incubationTimeSlider->object().SetActive(connected);
    // Repeated on every incubating frame, so the skip label's parent stays hidden even if
    // something else shows it in between.
    if (m_skipButtonText)
        if (const Ptr<SceneObject> skip = m_skipButtonText->object().parent()) skip->SetActive(false);
    // From 900 seconds down a single advertisement covers all the time left, so the label changes
    // to the free one. With 1200 seconds left it still offers 15 minutes; with 800 it reads as
    // free.
    if (ChannelShowsAds() && txtAds && secondsLeft <= REDUCE_MINS && secondsLeft > 0.0)
        txtAds->setText(LocalizationManager::SharedInstance()->Localize("TID_GAME_REVIVE_WITH_ADS"));
    // Needs both a channel that shows advertisements and a connection, and is checked each frame,
    // so the button goes when the network drops.
    if (btnAds) btnAds->SetActive(ChannelShowsAds() && connected);
}

void IncubatorSlot::OnStartIncubationButton() {
    // Kept as it stands: the clock of the incubation is the server's, so it waits for the network.
    if (!Connected()) {
        if (const Ptr<PopupController> popup = PopupManager::LoadPopup(NO_NETWORK_PATH)) popup->Open();
        return;
    }
    if (const std::shared_ptr<Egg> egg = targetEgg()) egg->ChangeState(EggState::INCUBATING);
}

void IncubatorSlot::OnSkipButton() {
    const std::shared_ptr<Egg> egg = targetEgg();
    if (!egg) return;
    const Shared<ResourcesFlow> flow = ResourcesFlow::Create("SKIP_EGG_INCUBATION");
    // The egg is captured by value, which keeps it alive and makes sure that the one paid for is
    // hurried, even if the slot holds another by the time the flow succeeds.
    flow->OnSuccess.Add({this, [egg](ResourcesFlow&) {
                             if (egg->SkipIncubation()) PersistenceFacade::instance()->Save_Request(false);
                         }});
    // The cost is asked for again at the press, so the flow charges the current one, not the one
    // last written on the label.
    flow->Begin(egg->GetIncubationSkipCostPC(), Currency::HARD, EEconomyGroup::SKIP_EGG_INCUBATION, egg->def(), true);
}

void IncubatorSlot::OnOpenButton() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    // Told only of an egg that really hatches.
    if (!menu || !menu->StartOpenEggFlow(targetEgg())) return;
    GVTrackingManager::Instance()->Notify_CNResource("pet_egg_hatching", 1, "pet_egg_hatching", 1, 1);
}

void IncubatorSlot::OnIncubatorCoolDownAdsClosed(bool success) {
    // Looked up when the advertisement closes, not when it was launched, as the slot's content may
    // have changed in between. An unsuccessful advertisement takes nothing off.
    const std::shared_ptr<Egg> egg = targetEgg();
    if (!success || !egg) return;
    // An egg with 3600 seconds left goes down to 2700.
    egg->ReduceIncubationEndTime(static_cast<int64_t>(REDUCE_MINS));
    PersistenceFacade::instance()->Save_Request(true);
}

// IncubatorInfoText

void IncubatorInfoText::OnCreate() {
    m_anim = GetComponent<ShowHideAnimator>().get();
    // This text hides itself while the nest is full, so it listens for its whole life. Tied to
    // being enabled, it could miss the change that should bring it back.
    Broadcaster::AddListener(BroadcastEventType::EGG_STATE_CHANGED, this);
}

void IncubatorInfoText::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::EGG_STATE_CHANGED, this);
}

void IncubatorInfoText::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::EGG_STATE_CHANGED) Refresh();
}

void IncubatorInfoText::Refresh(bool animate) {
    // Eggs that are not ready yet count as a nest that is not full.
    const bool full = EggManager::isInstanceCreated() && EggManager::IsReady() && EggManager::isInventoryFull();
    if (m_text) m_text->Localize(full ? "TID_INCUBATOR_FULL_NEST_MESSAGE" : "TID_INCUBATOR_EMPTY_INVENTORY_MESSAGE");
    if (m_anim) m_anim->ForceSet(!full, animate);
}

// IncubatorTutorial

void IncubatorTutorial::OnEnable() {
    m_showPending = false;
    const Ptr<UserProfile> user = UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
    if (!user) return;
    // Until the pre-registration step is completed neither branch below applies: the component
    // stays enabled but idle, and looks again when next enabled.
    const bool preRegistered = user->IsTutorialStepCompleted(TutorialStep::PRE_REG_REWARDS);
    // More than one game means that the popup waits for the second: a count of 1 is not enough, 2
    // is.
    if (!user->IsTutorialStepCompleted(TutorialStep::EGG_INFO) && user->gamesPlayed() > 1 && preRegistered) {
        m_showPending = true;
    } else if (preRegistered) {
        setEnabled(false);
    }
}

void IncubatorTutorial::OnFrame() {
    if (!m_showPending) return;
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    // The request stays pending on other screens, so the popup waits until the player reaches the
    // dragon selection.
    if (!menu || menu->currentScreen() != MenuScreen::DRAGON_SELECTION) return;
    // Cleared before the delay starts, or each frame of that half second would schedule another
    // popup.
    m_showPending = false;
    RoutineRunner::DelayedCall({this,
                                [this] {
                                    GVTrackingManager::Instance()->Notify_InfoPopup("PF_PopupEggView", "automatic");
                                    PopupManager::OpenPopupInstant(POPUP_PATH);
                                    // The step is marked only after the popup has been opened, so
                                    // a delayed call that never runs leaves it to be offered
                                    // another time.
                                    if (const Ptr<UserProfile> user = UsersManager::currentUser())
                                        user->SetTutorialStepCompleted(TutorialStep::EGG_INFO, true);
                                    // Nothing is left to watch for, so the component stops its own
                                    // frame updates.
                                    setEnabled(false);
                                }},
                               m_delay, true);
}

}  // namespace game
