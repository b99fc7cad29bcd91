/*
 * Runs the panel that offers the map's unlock, choosing between the locked, unlocked and info
 * groups and the buttons that fit the player's state. The unlock itself lives in the user profile:
 * this component polls it every frame to catch its expiry and listens for PROFILE_MAP_UNLOCKED to
 * redraw with an effect. The three ways to unlock first check that the map is still locked, and
 * end by stamping the games played, calling UnlockMap and requesting a save; for ads and gems that
 * happens in a callback. The price joins a settings cost with an extra kept in the profile.
 */
#include "game/menus/map/MapUpgradeController.h"

#include "engine/base/Preferences.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/TrackingEnums.h"
#include "game/analytics/ads/PopupAdBlocker.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/FlowManager.h"
#include "game/app/editions/ABTest.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/time/TimeUtils.h"
#include "game/core/values/Prefs.h"
#include "game/net/GameServerManager.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/RemoveAdsFeature.h"
#include "game/shop/ResourcesFlow.h"
#include "game/ui/UIConstants.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(MapUpgradeController, m_lockedGroupAnim, m_unlockedGroupAnim, m_infoGroupAnim, m_pcPriceText, m_timerText,
         m_unlockWithAdBtn, m_unlockWithPcBtn, m_unlockFreeBtn, m_unlockFreeDescription, m_unlockFX, OnUnlockWithAd,
         OnUnlockWithPC, OnUnlockForFree)

namespace {

// Only the presence of the key is tested in this class; the text stored under it is not read back
// here.
constexpr std::string_view FIRST_UNLOCK_VALUE = "2018";
constexpr std::string_view TUTORIAL_STEP_PREF = "CNTutorialStep";
constexpr int TUTORIAL_STEP_FOR_REVEAL = 24;  // the China tutorial's step after which the free reveal is offered
// One hour, granted for a watched ad when the gameSettings row cannot be found.
constexpr double AD_UNLOCK_SECONDS_WITHOUT_SETTINGS = 3600.;

Definition GameSettingsRow() {
    return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, "gameSettings");
}

Ptr<UserProfile> User() {
    return UsersManager::currentUser();
}

// Null when there is no user or no such feature. The profile owns the object, so callers fetch it
// anew on each use and do not store it.
RemoveAdsFeature* RemoveAds() {
    const Ptr<UserProfile> user = User();
    return user ? user->removeAds().get() : nullptr;
}

std::string Localized(std::string_view tid, const std::vector<std::string>& parameters = {}) {
    return LocalizationManager::SharedInstance()->Localize(tid, parameters);
}

GVTrackingManager::ELocation Location() {
    return FlowManager::IsInGameScene() ? ELocation::game_play : ELocation::main_menu;
}

/// Under `root`, by name, depth first.
Ptr<SceneObject> Find(SceneObject* root, std::string_view name) {
    return root ? root->FindDescendant(name) : nullptr;
}

// A Localizer takes precedence, as it holds the text id; a bare Text gets the translated string
// once. A missing root or child is passed over silently, so layouts may leave these labels out.
void LocalizeNamed(SceneObject* root, std::string_view name, std::string_view tid) {
    const Ptr<SceneObject> found = Find(root, name);
    if (!found) return;
    if (const Ptr<Localizer> localizer = found->GetComponent<Localizer>()) {
        localizer->Localize(tid);
    } else if (const Ptr<Text> text = found->GetComponent<Text>()) {
        text->setText(Localized(tid));
    }
}

}  // namespace

// Listening lasts from creation to destruction, not from enable to disable, so an unlock signal is
// not tied to the panel being enabled.
void MapUpgradeController::OnCreate() {
    if (m_unlockFreeBtn) m_unlockFreeBtnAnimator = m_unlockFreeBtn->GetComponent<ShowHideAnimator>();
    Broadcaster::AddListener(BroadcastEventType::PROFILE_MAP_UNLOCKED, this);
}

void MapUpgradeController::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::PROFILE_MAP_UNLOCKED, this);
}

bool MapUpgradeController::isUnlocked() const {
    const Ptr<UserProfile> user = User();
    return user && user->mapUnlocked();
}

bool MapUpgradeController::isFreeUnlockReady() const {
    RemoveAdsFeature* removeAds = RemoveAds();
    return removeAds && removeAds->IsMapRevealAvailable();
}

// The base cost from settings plus the profile's extra, each counted as 0 when its source is
// missing. With a cost of 5 and an extra of 6 the price is 11. The free first unlock is not
// applied here but in Refresh, for the label, and in OnUnlockWithPC, for the charge.
int64_t MapUpgradeController::Price() {
    const Definition settings = GameSettingsRow();
    const Ptr<UserProfile> user = User();
    return (settings ? settings->GetAsLong("miniMapHCCost", 0) : 0) + (user ? user->cnMapPrice : 0);
}

// Takes the present state as the starting point, so a map that ran out while this was disabled
// appears locked without animation, and OnFrame raises no UI_MAP_EXPIRED for it.
void MapUpgradeController::OnEnable() {
    m_wasUnlocked = isUnlocked();
    m_unlockPricePC = Price();
    Refresh(false);
}

void MapUpgradeController::OnFrame() {
    if (isUnlocked()) {
        m_wasUnlocked = true;
        RefreshTimerText();
    } else if (m_wasUnlocked) {
        // Cleared before the redraw and the broadcast, so one expiry is announced once and not on
        // every locked frame.
        m_wasUnlocked = false;
        Refresh(true);
        Broadcaster::Broadcast<BroadcastEventType::UI_MAP_EXPIRED>();
    }
    if (isFreeUnlockReady()) {
        // The full redraw runs only on the frame the reveal becomes ready; the flag is rearmed
        // below as soon as it is not ready again. Until then just the countdown text is rewritten
        // each frame.
        if (!m_wasFreeUnlocked) {
            m_wasFreeUnlocked = true;
            Refresh(true);
        }
    } else {
        m_wasFreeUnlocked = false;
        RefreshRevealCountdown();
    }
}

void MapUpgradeController::RefreshTimerText() {
    const Ptr<UserProfile> user = User();
    if (user && user->CNHasMonthlyCard()) {
        if (m_timerText) m_timerText->setText(Localized("TID_MAP_CNFREE"));
        // Depends on the scene object's exact name: under any other name the description is left
        // untouched.
        if (object().name() == "MapUpgradeArea" && m_unlockedGroupAnim)
            LocalizeNamed(&m_unlockedGroupAnim->object(), "TextDescription", "TID_MAP_CN_UNLOCKED_MESSAGE");
        return;
    }
    if (m_timerText) m_timerText->setText(Localized("TID_MAP_TIMER_MESSAGE_TIME"));
}

void MapUpgradeController::RefreshRevealCountdown() {
    RemoveAdsFeature* removeAds = RemoveAds();
    if (!m_unlockFreeDescription || !removeAds) return;
    // The time left is measured against the estimated server time, not the device clock, and held
    // at 0 so that a reveal time already past never shows as negative.
    const double seconds =
        std::max(0., (removeAds->mapRevealTimestamp() - GameServerManager::GetEstimatedServerTime()).totalSeconds());
    m_unlockFreeDescription->Localize(
        TID_MAP_FREE_UNLOCK_COOLDOWN,
        {TimeUtils::FormatTime(seconds, TimeUtils::EFormat::ABBREVIATIONS_WITHOUT_0_VALUES, 1)});
}

// Rebuilds the panel from the profile, settings and feature state, keeping nothing from the
// previous call, so it may be called at any time. `animate` reaches only the locked and unlocked
// groups; the buttons switch at once.
void MapUpgradeController::Refresh(bool animate) {
    m_unlockPricePC = Price();
    const bool unlocked = isUnlocked();
    const Ptr<UserProfile> user = User();
    // In this test group the info group stands alone until the profile says the map is discovered.
    // Outside it the info group stays off and the lock state alone decides.
    if (ABTest::Evaluate(ABTest::Test::INITIAL_MAP_COUNTDOWN_TRIGGER_BY_PLAYER)) {
        const bool discovered = user && user->mapDiscovered;
        if (m_infoGroupAnim) m_infoGroupAnim->object().SetActive(!discovered);
        if (discovered) {
            if (m_lockedGroupAnim) m_lockedGroupAnim->Set(!unlocked, animate);
            if (m_unlockedGroupAnim) m_unlockedGroupAnim->Set(unlocked, animate);
        } else {
            if (m_lockedGroupAnim) m_lockedGroupAnim->object().SetActive(false);
            if (m_unlockedGroupAnim) m_unlockedGroupAnim->object().SetActive(false);
        }
    } else {
        if (m_lockedGroupAnim) m_lockedGroupAnim->Set(!unlocked, animate);
        if (m_unlockedGroupAnim) m_unlockedGroupAnim->Set(unlocked, animate);
        if (m_infoGroupAnim) m_infoGroupAnim->object().SetActive(false);
    }
    // The offers below belong to the locked state, so they are left stale here; OnFrame calls
    // Refresh again when the unlock expires.
    if (unlocked) {
        RefreshTimerText();
        return;
    }

    RemoveAdsFeature* removeAds = RemoveAds();
    // The remove-ads offer counts only once the tutorial is past the step: at 24 the player still
    // gets the ad and gem buttons, at 25 the reveal takes the ad's place.
    const bool noAds =
        removeAds && removeAds->IsActive() && Prefs::GetIntPlayer(TUTORIAL_STEP_PREF, 0) > TUTORIAL_STEP_FOR_REVEAL;
    const bool revealReady = isFreeUnlockReady();
    if (m_pcPriceText) {
        m_pcPriceText->setText(
            UIConstants::GetIconString(m_unlockPricePC, UIConstants::IconType::PC, UIConstants::IconAlignment::LEFT));
    }
    if (m_unlockWithAdBtn) {
        const Ptr<DeviceUtilsManager> device = DeviceUtilsManager::SharedInstance();
        m_unlockWithAdBtn->SetActive(device && device->isOnline() && FeatureSettingsManager::AreAdsEnabled() && !noAds);
    }
    // With `noAds`, a ready reveal shows the free button alone, and one on cooldown shows the gem
    // button with the countdown. Without it the gem button is shown, joined by the ad button when
    // the device is online and ads are enabled.
    if (m_unlockFreeBtn) m_unlockFreeBtn->SetActive(noAds && revealReady);
    if (m_unlockWithPcBtn) m_unlockWithPcBtn->SetActive(!noAds || !revealReady);
    if (m_unlockFreeDescription) {
        m_unlockFreeDescription->object().SetActive(noAds);
        if (noAds && revealReady && removeAds) {
            m_unlockFreeDescription->Localize(TID_MAP_FREE_UNLOCK_MESSAGE,
                                              {TimeUtils::FormatTime(removeAds->MapRevealCooldownSecs(),
                                                                     TimeUtils::EFormat::WORDS_WITHOUT_0_VALUES, 1)});
        } else if (noAds) {
            // Fills the countdown now, so the label does not show an old text until the next
            // OnFrame.
            RefreshRevealCountdown();
        }
    }

    // This edition's first unlock on a device is free.
    if (!Preferences::Has(FIRST_UNLOCK_PREF) && m_pcPriceText) m_pcPriceText->setText(Localized("TID_CNUNLOCKFREE"));
    if (m_timerText) {
        if (const Ptr<Localizer> localizer = m_timerText->GetComponent<Localizer>()) localizer->setEnabled(true);
    }
    LocalizeNamed(Find(&object(), "Buttons").get(), "TextDescription", "TID_MAP_CN_TIMER_MESSAGE");
    if (object().name() == "MapUpgradeArea" && m_lockedGroupAnim)
        LocalizeNamed(&m_lockedGroupAnim->object(), "InfoText", "TID_MAP_CN_TIMER_MESSAGE");
}

// The first call on a device records the preference and leaves the extra at 0; later calls add
// PRICE_STEP. Paid unlocks with a base cost of 5 thus run 0, 5, 8, 11.
void MapUpgradeController::RaisePrice() {
    const Ptr<UserProfile> user = User();
    if (!user) return;
    if (Preferences::Has(FIRST_UNLOCK_PREF)) {
        user->cnMapPrice += PRICE_STEP;
    } else {
        Preferences::SetString(FIRST_UNLOCK_PREF, FIRST_UNLOCK_VALUE);
        user->cnMapPrice = 0;
    }
}

void MapUpgradeController::OnUnlockWithAd() {
    if (isUnlocked()) return;
    PopupAdBlocker::LaunchAd(true, EAdPurpose::UPGRADE_MAP, {this, &MapUpgradeController::OnAdFinished});
}

// Does nothing unless the ad was watched to the end the callback reports and a user is still
// present, since both may have changed since the launch.
void MapUpgradeController::OnAdFinished(bool watched) {
    const Ptr<UserProfile> user = User();
    if (!watched || !user) return;
    user->cnMapGamesPlayed = user->gamesPlayed();
    RaisePrice();
    if (const Definition settings = GameSettingsRow()) {
        Preferences::SetString(FIRST_UNLOCK_PREF, FIRST_UNLOCK_VALUE);
        user->cnMapPrice = 0;
        // The setting is in minutes and UnlockMap takes seconds: a value of 30 gives 1800. A row
        // without the field falls back to 1, which gives 60.
        user->UnlockMap(static_cast<double>(settings->GetAsInt("miniMapTimerAd", 1)) * 60.);
    } else {
        user->cnMapPrice += PRICE_STEP;
        user->UnlockMap(AD_UNLOCK_SECONDS_WITHOUT_SETTINGS);
    }
    PersistenceFacade::instance()->Save_Request();
    GVTrackingManager::Instance()->Notify_UnlockMap(Location(), EUnlockType::video_ads);
}

// Charges `m_unlockPricePC` as last set by Refresh or OnEnable, which is the amount on the label,
// except that a device without the preference pays 0.
void MapUpgradeController::OnUnlockWithPC() {
    const Ptr<UserProfile> user = User();
    if (isUnlocked() || !user) return;
    if (!Preferences::Has(FIRST_UNLOCK_PREF)) {
        user->cnMapGamesPlayed = user->gamesPlayed();
        m_unlockPricePC = 0;
        CNTutorialManager::SharedInstance().ShowTutorial(CNTutorialStep::CNTUTORIAL_MAP_SCALE);
    }
    const Shared<ResourcesFlow> flow = ResourcesFlow::Create("UNLOCK_MAP");
    // The callback is attached before Begin, so a flow that finishes at once is still heard.
    flow->OnFinished.Add({this, &MapUpgradeController::OnPaid});
    flow->Begin(m_unlockPricePC, Currency::HARD, EEconomyGroup::UNLOCK_MAP, {}, true);
}

// A failed or cancelled flow leaves the profile and the preference alone, so a free first unlock
// that was not completed is still free on the next try.
void MapUpgradeController::OnPaid(ResourcesFlow& flow) {
    const Ptr<UserProfile> user = User();
    if (!flow.successful() || !user) return;
    user->cnMapGamesPlayed = user->gamesPlayed();
    RaisePrice();
    user->UnlockMap();
    PersistenceFacade::instance()->Save_Request();
    GVTrackingManager::Instance()->Notify_UnlockMap(Location(), EUnlockType::HC);
}

void MapUpgradeController::OnUnlockForFree() {
    RemoveAdsFeature* removeAds = RemoveAds();
    const Ptr<UserProfile> user = User();
    // UseMapReveal comes last on purpose: the earlier tests short-circuit, so the reveal is not
    // claimed when the map is already unlocked or no profile can receive it.
    if (isUnlocked() || !removeAds || !user || !removeAds->UseMapReveal()) return;
    user->cnMapGamesPlayed = user->gamesPlayed();
    user->UnlockMap(removeAds->mapRevealDurationSecs());
    PersistenceFacade::instance()->Save_Request();
}

// Needs no look at the event type, as OnCreate subscribes to one only. The effect is stopped and
// cleared before playing so that a second unlock restarts it from an empty state.
void MapUpgradeController::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) {
    if (ParticleEmitter* fx = m_unlockFX) {
        fx->Stop();
        fx->Clear();
        fx->Play();
    }
    Refresh(true);
}

}  // namespace game
