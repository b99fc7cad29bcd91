/*
 * Runs the boss portal in the menu: the screen where a player picks a dragon, heals it, pays to
 * open the portal and starts the run, the portal in the 3D scene, and the menu button and badge
 * that lead there. The current user's campaign holds the lasting state, and the screen's Refresh
 * derives pills, buttons and texts from it. A chosen dragon is broadcast as a message, so the
 * scene's preview and the change effect follow without a link to the screen. Portal expiry,
 * recovery and the end of a cooldown are found by periodic polling, with flags for the last state
 * seen, so that a full Refresh runs just when something has flipped. Payments go through a
 * ResourcesFlow, and the campaign changes in its success callback.
 */
#include "game/bosses/boss/BossPortal.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/TrackingEnums.h"
#include "game/app/FlowManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/assets/downloadables/Handle.h"
#include "game/assets/flow/AssetsDownloadFlow.h"
#include "game/bosses/BossCampaign.h"
#include "game/bosses/boss/BossPopups.h"
#include "game/china/features/KPXModify.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/MenuEvents.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/RosterEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/TimeUtils.h"
#include "game/core/values/Prefs.h"
#include "game/dragon/portraits/SkinPortraits.h"
#include "game/fx/audio/MusicController.h"
#include "game/live/GVLiveDataManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/hud/MenuHUD.h"
#include "game/menus/loading/LoadingScreen.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/rewards/PendingRewardScreen.h"
#include "game/menus/selection/MenuDragonLoader.h"
#include "game/meta/rewards/ServerClock.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/ResourcesFlow.h"
#include "game/ui/fx/UIColorFX.h"
#include "game/ui/fx/UIGradient.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/IPopupMessage.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/scroll/SnappingScrollRect.h"
#include "game/ui/widgets/UINotification.h"

namespace game {

namespace {

/// Says once that the portal's button has come.
constexpr std::string_view UNLOCKED_POPUP = "UI/Popups/Menu/PF_PopupBossUnlocked";
// Player preference that records the popup as queued. The menu button refreshes many times, and
// without this key each refresh on the play screen would queue it again until the button is first
// tapped.
constexpr std::string_view UNLOCKED_TOLD_KEY = "BOSS_UNLOCKED_TOLD";

// Dereferences without a check, so a user must exist. The periodic refreshes test
// UsersManager::isInstanceCreated() before they get here.
UserProfile& User() {
    return *UsersManager::currentUser();
}

// The campaign belongs to the current user, so it is fetched anew in each method here and not held
// in a field.
BossCampaign& Campaign() {
    return *User().bossCampaign();
}

std::string Localize(std::string_view tid, const std::vector<std::string>& parameters = {}) {
    return LocalizationManager::SharedInstance()->Localize(tid, parameters);
}

// Uses the first row of the table. An empty table gives an empty definition, which callers must
// test before they read from it.
Definition FeatureConfig() {
    const std::vector<Definition> rows =
        DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::BOSS_FEATURE_CONFIG);
    return rows.empty() ? Definition() : rows.front();
}

// With no configuration the threshold is 0, so the tier stops no dragon whose tier is 0 or more.
int UnlockTier() {
    const Definition config = FeatureConfig();
    return config ? config->GetAsInt("unlockTier") : 0;
}

// A label that is unassigned or gone is skipped, so callers can write their texts without testing
// each one.
void SetText(const Ref<Text>& label, std::string_view text) {
    if (const Ptr<Text> live = label) live->setText(text);
}

void Show(const Ref<ShowHideAnimator>& animator, bool shown, bool animate = true) {
    if (const Ptr<ShowHideAnimator> live = animator) live->Set(shown, animate);
}

// Visibility and interactability are separate on purpose: during a cooldown the open button is
// shown but cannot be pressed, with (true, false).
void SetShown(const Ref<Button>& button, bool shown, bool interactable) {
    if (const Ptr<Button> live = button) {
        live->object().SetActive(shown);
        live->setInteractable(interactable);
    }
}

/// A dragon's health record in the campaign, if it has one.
const BossCampaign::HealthTimestamp* HealthRecord(std::string_view dragonSku) {
    // Null means that no damage is on record, which the pills show as AVAILABLE. The pointer is
    // for use at once: callers read it within the same method and do not keep it.
    const auto& records = Campaign().dragonHitPoints();
    const auto found = records.find(dragonSku);
    return found == records.end() ? nullptr : &found->second;
}

// Signed: from 10:00 to 09:59 gives -60. Callers clamp the result or test it where a negative span
// would make no sense.
double SecondsBetween(DateTime from, DateTime to) {
    return (to - from).totalSeconds();
}

// An unknown dragon gives 0, so test the result before dividing by it, as RefreshCounters does.
float MaxHealthOf(std::string_view dragonSku) {
    const Shared<IDragonData> dragon = DragonManager::GetDragonData(dragonSku);
    return dragon ? dragon->maxHealth() : 0.f;
}

}  // namespace

// The lists name members exactly as they are declared, so renaming a field or a handler means
// renaming it here too.
DESCRIBE(DragonPill::DragonShadowEffect, brightness, saturation, contrast)
DESCRIBE(DragonPill, m_icon, m_infoText, m_equippedFrame, m_equippedFX, m_healingIcon, m_shadowEffect, m_colorFX,
         m_screen, OnClick)
DESCRIBE(BossPortalScreenController, m_dragonName, m_timeToHealText, m_healButton, m_buttonHealText, m_dragonLifeBar,
         m_dragonLifeBarFill, m_fullLifeBarColor, m_damagedLifeBarColor, m_dragonDamagedWarning,
         m_portalRemainingTimeText, m_portalCountdownText, m_bossName, m_bossLevel, m_bossHP, m_buttonPlay,
         m_buttonOpenPortal, m_buttonOpenPortalPrice, m_pillsContainer, m_dragonsScrollList, OnBeforeShow, OnBeforeHide,
         OnOpenPortalButton, OnHealButton, OnPlayButton, OnRewardsInfoButton, OnInfoButton, OnBackButton)
DESCRIBE(BossPortalSceneController, m_dragonPreview, m_portalAnimator)
DESCRIBE(BossDragonChangeFX, m_template)
DESCRIBE(MenuBossPortalButton, m_animatorTarget, m_timerPanel, m_countdownText, OnClick)
DESCRIBE(MenuDragonBossUINotification, m_notification, m_targetButton)

// A dragon's pill

void DragonPill::Initialize(const Definition& def, DragonState state) {
    // Must stay repeatable: Refresh calls it again with the same definition for each visible pill,
    // and OnBeforeShow may give the pill to another dragon.
    m_def = def;
    m_sku = def ? def->sku() : std::string();
    SetText(m_infoText, def ? Localize(def->Get("tidName")) : std::string());
    // Without a definition there is no skin, and the picture is left as it is.
    m_skin = def ? IDragonData::GetDefaultDisguise(m_sku) : nullptr;
    // Cleared first, as the pill may still be waiting for the portrait of an earlier dragon. Left
    // set, it would make OnFrame go on asking after the right portrait is already shown.
    m_portraitAwaited = false;
    if (const Ptr<Image> icon = m_icon; icon && m_skin) {
        if (const std::shared_ptr<Sprite> portrait = SkinPortraits::Of(m_skin, true)) {
            icon->setSprite(portrait);
        } else {
            // The icon shows until the portrait's turn comes, if it is to come.
            m_portraitAwaited = SkinPortraits::Awaited(m_skin);
            // If the icon cannot be loaded either, the image keeps the sprite it has.
            if (const std::shared_ptr<Sprite> sprite =
                    GVAddressablesManager::Instance()->LoadAsset<Sprite>(m_skin->Get("icon")))
                icon->setSprite(sprite);
        }
    }
    SetState(state);
}

// Asks again each frame until the portrait arrives or is no longer awaited. The flag keeps this
// free of cost for pills that have their picture.
void DragonPill::OnFrame() {
    if (!m_portraitAwaited || !m_icon) return;
    if (const std::shared_ptr<Sprite> portrait = SkinPortraits::Of(m_skin, true)) {
        m_portraitAwaited = false;
        m_icon->setSprite(portrait);
    } else {
        // Once the portrait is no longer to come, the asking ends and the fallback icon stays.
        m_portraitAwaited = SkinPortraits::Awaited(m_skin);
    }
}

void DragonPill::SetState(DragonState state) {
    m_state = state;
    if (const Ptr<UIColorFX> fx = m_colorFX) {
        const bool damaged = state == DragonState::DAMAGED;
        // The zeros matter as much as the damaged values: a pill that was DAMAGED and is now
        // healed, or given to another dragon, must lose its tint.
        fx->setBrightness(damaged ? m_shadowEffect.brightness : 0.f);
        fx->setSaturation(damaged ? m_shadowEffect.saturation : 0.f);
        fx->setContrast(damaged ? m_shadowEffect.contrast : 0.f);
    }
    if (const Ptr<SceneObject> healing = m_healingIcon) healing->SetActive(state == DragonState::DAMAGED);
}

// Changes this pill alone. Taking the frame off the pill chosen before is left to the screen's
// Refresh.
void DragonPill::Equip(bool equip, bool animate) {
    m_equipped = equip;
    Show(m_equippedFrame, equip, animate);
    if (const Ptr<SceneObject> fx = m_equippedFX) {
        fx->SetActive(equip);
        // The tweens are restarted explicitly, so the effect runs from its beginning even when the
        // pill was already equipped, as when the player taps the same pill twice.
        if (equip)
            for (TweenPlayer* tween : TweenPlayer::On(*fx)) tween->Restart();
    }
}

// Looked up on first use and then kept. If the component is not found, the next call looks again.
Ptr<ScrollRectSnapPoint> DragonPill::snapPoint() {
    if (!m_snapPoint) m_snapPoint = GetComponent<ScrollRectSnapPoint>().get();
    return m_snapPoint;
}

// The pill decides nothing itself. Taps end in the same OnPillClicked as scrolling the list, so
// both have the same effects.
void DragonPill::OnClick() {
    if (const Ptr<BossPortalScreenController> screen = m_screen) screen->OnPillClicked(this);
}

// The portal screen

std::vector<std::shared_ptr<IDragonData>> BossPortalScreenController::EligibleDragons() {
    std::vector<std::shared_ptr<IDragonData>> eligible;
    // Read once before the loop, since each call goes to the definitions again.
    const int unlockTier = UnlockTier();
    for (const auto& [sku, dragon] : DragonManager::dragonsBySku()) {
        // A dragon must be owned, reach the unlocking tier and not be taken out by KPXModify. With
        // a threshold of 3, an owned dragon of tier 2 is left out and one of tier 3 is in.
        if (dragon && dragon->lockState() == DragonLockState::OWNED && static_cast<int>(dragon->tier()) >= unlockTier &&
            !KPXModify::removeDragon(sku))
            eligible.push_back(dragon);
    }
    // Stable, so dragons with equal order keep the sequence they were collected in: orders 3, 1, 3
    // become 1, then the first 3, then the second.
    std::ranges::stable_sort(eligible, {}, [](const auto& dragon) { return dragon->GetOrder(); });
    return eligible;
}

void BossPortalScreenController::OnCreate() {
    const Ptr<Transform> container = m_pillsContainer;
    const Ptr<SceneObject> pill = Resources::LoadTemplate(PILL_TEMPLATE_NAME);
    if (!container || !pill) return;
    // Walks over a copy of the child list, because destroying a child alters the list being read.
    for (SceneObject* child : std::vector(container->object().children())) child->DestroyNow();
    // Makes one pill for each dragon known to the game, not just for the eligible ones. The
    // eligible are a subset of these, so OnBeforeShow has enough pills however many dragons the
    // player gains: with 12 dragons and 3 eligible, 3 pills show and 9 stay hidden.
    for (size_t i = 0; i < DragonManager::dragonsBySku().size(); ++i) {
        const Ptr<SceneObject> made = pill->Instantiate(&container->object());
        if (const Ptr<DragonPill> component = made->GetComponent<DragonPill>()) {
            m_pills.emplace_back(component.get());
            component->setScreen(this);
        }
        // Stays hidden until OnBeforeShow assigns a dragon. Refresh skips inactive pills, so an
        // unassigned one is not touched.
        made->SetActive(false);
    }
    if (const Ptr<SnappingScrollRect> list = m_dragonsScrollList)
        list->onSelectionChanged().Add({this, &BossPortalScreenController::OnSelectionChanged});
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void BossPortalScreenController::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    // Hidden, it is written afresh when it is next shown.
    if (eventType != BroadcastEventType::LANGUAGE_CHANGED || !object().activeInHierarchy()) return;
    // Refresh does not write the name of the selected dragon, so a change of language needs this
    // call as well.
    ShowDragonName();
    Refresh();
}

// The name is looked up from the selected sku each time, which gives it in the current language.
// An unknown dragon blanks the label.
void BossPortalScreenController::ShowDragonName() {
    const Shared<IDragonData> dragon = DragonManager::GetDragonData(m_selectedDragonSku);
    SetText(m_dragonName, dragon ? Localize(dragon->def()->Get("tidName")) : std::string());
}

// Removes what OnCreate added, with the same object and method, as that pair identifies the
// listener.
void BossPortalScreenController::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    if (const Ptr<SnappingScrollRect> list = m_dragonsScrollList)
        list->onSelectionChanged().Remove({this, &BossPortalScreenController::OnSelectionChanged});
}

void BossPortalScreenController::OnSelectionChanged(ScrollRectSnapPoint* snapPoint) {
    if (!snapPoint) return;
    const Ptr<DragonPill> pill = snapPoint->GetComponent<DragonPill>();
    // The selected pill is ignored here. OnBeforeShow sets m_selectedPill before it moves the
    // list, so a notification caused by that move does not choose the same dragon a second time.
    if (pill && pill.get() != m_selectedPill.get()) OnPillClicked(pill.get());
}

// The first run comes without delay, later ones at REFRESH_FREQUENCY. PeriodicRefresh itself tests
// whether the screen is showing.
void BossPortalScreenController::OnStart() {
    CallAfter("PeriodicRefresh", 0.f, {this, &BossPortalScreenController::PeriodicRefresh}, REFRESH_FREQUENCY);
}

// The rewards are only noted here. Leaving for their screen has to wait until the menu allows
// transitions, which OnFrame checks.
void BossPortalScreenController::OnEnable() {
    m_goToPendingReward = !User().rewardStack().empty();
}

void BossPortalScreenController::OnBeforeShow() {
    object().SetActive(true);
    const std::vector<std::shared_ptr<IDragonData>> eligible = EligibleDragons();
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    const bool fromSelection =
        menu && menu->transitionManager() && menu->transitionManager()->prevScreen() == MenuScreen::DRAGON_SELECTION;
    // Coming from the dragon selection, the dragon chosen there wins. On any other way in, the one
    // last equipped for the boss is taken.
    std::string chosen;
    if (fromSelection) {
        const Shared<IDragonData> current = DragonManager::CurrentDragon();
        chosen = current ? current->sku() : std::string();
    } else {
        chosen = Campaign().equippedDragonSku;
    }
    // After a restart nothing is remembered, and a dragon that may not fight (one below the unlocking tier, or one no
    // longer owned) cannot stay chosen: the first eligible dragon is.
    const bool chosenEligible =
        std::ranges::any_of(eligible, [&](const auto& dragon) { return dragon->sku() == chosen; });
    // With no eligible dragon the choice is empty, matches no pill and leaves none selected.
    if (!chosenEligible) chosen = eligible.empty() ? std::string() : eligible.front()->sku();

    // Pills are dealt out by position, so after a change of the eligible dragons the old pointer
    // could stand for a different dragon. It is cleared and found again in the loop.
    m_selectedPill = nullptr;
    for (size_t i = 0; i < m_pills.size(); ++i) {
        const Ptr<DragonPill> pill = m_pills[i];
        if (!pill) continue;
        if (i < eligible.size()) {
            const std::string& sku = eligible[i]->sku();
            pill->Initialize(DragonManager::GetDragonData(sku)->def(),
                             HealthRecord(sku) ? DragonPill::DragonState::DAMAGED : DragonPill::DragonState::AVAILABLE);
            pill->object().setName(sku);
            pill->object().SetActive(true);
            if (sku == chosen) m_selectedPill = pill.get();
        } else {
            pill->object().SetActive(false);
        }
    }
    // Taken before the calls to Refresh below, which use it to tell a portal that expires during
    // this visit from one that was shut on arrival.
    m_portalSeenOpen = Campaign().GetPortalState() == BossPortalState::OPEN;
    if (const Ptr<DragonPill> selected = m_selectedPill) {
        const Ptr<SnappingScrollRect> list = m_dragonsScrollList;
        if (list && selected->snapPoint()) list->SelectPoint(selected->snapPoint().get(), false);
        // Treated like a tap, so opening the screen also tells the scene which dragon to show,
        // stores the choice and refreshes.
        OnPillClicked(selected.get());
    }
    // Falls back to VIZIRU_SKU until a boss has been selected. This runs even when no dragon is
    // eligible, so the boss's name, level and health are still filled in.
    SelectBoss(m_bossSku.empty() ? std::string(VIZIRU_SKU) : m_bossSku);
    if (const Ptr<MusicController> music = InstanceManager::musicController())
        music->setMainMusicKey(std::string(PORTAL_MUSIC));
}

// Undoes the music change of OnBeforeShow. Without this the portal's key would stay set as the
// main music after the screen is left.
void BossPortalScreenController::OnBeforeHide() {
    if (const Ptr<MusicController> music = InstanceManager::musicController())
        music->setMainMusicKey(std::string(MENU_MUSIC));
}

// Taps, the scrolling list and the opening of the screen all come through here, so whatever must
// follow a choice of dragon belongs in this method.
void BossPortalScreenController::OnPillClicked(DragonPill* pill) {
    if (!pill) return;
    Messenger::Broadcast<MessengerEvents::MENU_BOSS_PORTAL_DRAGON_SELECTED>(pill->sku());
    pill->Equip(true, true);
    // Must be set before Refresh, which unequips each visible pill other than this one.
    m_selectedPill = pill;
    // Kept in the campaign, so that the next visit can start with this dragon.
    Campaign().equippedDragonSku = pill->sku();
    // Compared before the sku is overwritten below. Going from nothing to A is the first choice
    // and is not tracked, nor is A to A; going from A to B is.
    if (m_selectedDragonSku != pill->sku() && !m_selectedDragonSku.empty())
        GVTrackingManager::Instance()->Notify_BossMenu("Change_Dragon");
    m_selectedDragonSku = pill->sku();
    ShowDragonName();
    Refresh();
}

// A sku without a definition is ignored, and the present boss stays selected.
void BossPortalScreenController::SelectBoss(const std::string& bossSku) {
    if (!DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::BOSS_CONFIG, bossSku)) return;
    m_bossSku = bossSku;
    // Remembered so that PeriodicRefresh can notice when the cooldown ends and refresh once.
    m_bossInCooldown = !Campaign().IsBossAvailable(bossSku);
    Refresh();
}

// Can be called at any time after a change. It reads the campaign afresh, so callers change the
// campaign first and then call this.
void BossPortalScreenController::Refresh() {
    BossCampaign& campaign = Campaign();
    for (const Ref<DragonPill>& pill : m_pills) {
        const Ptr<DragonPill> live = pill;
        if (!live || !live->object().activeSelf() || !live->def()) continue;
        live->Initialize(live->def(), HealthRecord(live->sku()) ? DragonPill::DragonState::DAMAGED
                                                                : DragonPill::DragonState::AVAILABLE);
        // The selected pill is left alone, as equipping it again would replay its effect on each
        // refresh.
        if (live.get() != m_selectedPill.get()) live->Equip(false, false);
    }
    const std::string price =
        Localize("TID_ICON_SC") + " " +
        StringUtils::FormatNumber(static_cast<int64_t>(campaign.GetOpenPortalPriceInSC(m_bossSku)));
    const bool cooldown = !campaign.IsBossAvailable(m_bossSku);
    const bool open = campaign.GetPortalState() == BossPortalState::OPEN;
    // The cooldown outranks the state of the portal. In cooldown the button shows its price but
    // cannot be pressed, with the portal closed it can, and with the portal open it is hidden.
    if (cooldown) {
        SetShown(m_buttonOpenPortal, true, false);
        SetText(m_buttonOpenPortalPrice, price);
    } else if (!open) {
        SetShown(m_buttonOpenPortal, true, true);
        SetText(m_buttonOpenPortalPrice, price);
        // The flag is cleared as it is read, so an expiry leads to one ClosePortal call, whether
        // this method or PeriodicRefresh sees it first.
        if (std::exchange(m_portalSeenOpen, false)) campaign.ClosePortal(false);
    } else {
        SetShown(m_buttonOpenPortal, false, false);
    }
    const bool damaged = !m_selectedDragonSku.empty() && campaign.IsDragonDamaged(m_selectedDragonSku);
    // A damaged dragon leaves the play button visible but disabled, while the heal button and the
    // warning appear beside it.
    SetShown(m_buttonPlay, open && !cooldown, !damaged && !m_selectedDragonSku.empty());
    if (const Ptr<Text> countdown = m_portalCountdownText) countdown->object().SetActive(open || cooldown);
    if (const Ptr<Text> label = m_portalRemainingTimeText) label->object().SetActive(open || cooldown);
    Show(m_healButton, damaged);
    Show(m_dragonDamagedWarning, damaged);
    if (const Ptr<Text> heal = m_timeToHealText) heal->object().SetActive(damaged);
    // A healthy dragon has a full bar. That of a damaged one depends on the time passed, so
    // RefreshCounters sets it.
    if (!damaged)
        if (const Ptr<Slider> bar = m_dragonLifeBar) bar->setValue(1.f);
    if (const Ptr<UIGradient> fill = m_dragonLifeBarFill)
        fill->setGradient(damaged ? m_damagedLifeBarColor : m_fullLifeBarColor);

    if (const Definition boss =
            DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::BOSS_CONFIG, m_bossSku))
        SetText(m_bossName, Localize(boss->Get("tidName")));
    SetText(m_bossLevel, Localize("TID_BOSS_LEVEL", {std::to_string(campaign.GetBossLevel(m_bossSku))}));
    SetText(m_bossHP, StringUtils::FormatNumber(static_cast<int64_t>(campaign.GetBossHP(m_bossSku))) + " / " +
                          StringUtils::FormatNumber(static_cast<int64_t>(campaign.GetBossMaxHP(m_bossSku))));
    // Fills the times at once instead of leaving old ones until the next periodic run.
    RefreshCounters();
}

// Writes only what moves with time, so it can run at each tick without setting up the pills again.
void BossPortalScreenController::RefreshCounters() {
    BossCampaign& campaign = Campaign();
    if (const BossCampaign::HealthTimestamp* record = HealthRecord(m_selectedDragonSku)) {
        // One reading of the clock serves both the time left and the bar, so the two agree.
        const DateTime now = ServerClock::Now();
        const DateTime recovery = campaign.GetRecoveryTime(m_selectedDragonSku);
        const float max = MaxHealthOf(m_selectedDragonSku);
        // Held at 0, since recovery can pass shortly before PeriodicRefresh removes the damage.
        SetText(m_timeToHealText, TimeUtils::FormatTime(std::max(0., SecondsBetween(now, recovery)),
                                                        TimeUtils::EFormat::ABBREVIATIONS, 3));
        // A span of zero or less counts as fully healed, which also avoids dividing by it.
        const double span = SecondsBetween(record->timestamp, recovery);
        // The bar fills evenly from the health it came back with to full over the recovery.
        const double healed = span > 0. ? std::clamp(SecondsBetween(record->timestamp, now) / span, 0., 1.) : 1.;
        // With 40 of 100 health on record and half of the recovery over, this gives 40 + 60 * 0.5
        // = 70, so the bar stands at 0.7. A maximum of 0, from an unknown dragon, is skipped to
        // avoid a division by zero.
        if (const Ptr<Slider> bar = m_dragonLifeBar; bar && max > 0.f)
            bar->setValue(static_cast<float>((record->hp + (max - record->hp) * healed) / max));
        // Priced on the recorded damage, not on what is left to recover: 40 of 100 costs the
        // healing of 60 even halfway through. OnHealButton uses the same formula, so the label and
        // the charge must be changed together.
        SetText(m_buttonHealText,
                Localize("TID_HEAL_BUTTON", {std::to_string(BossCampaign::GetHealingCostInHC(max - record->hp))}));
    }
    // Same precedence as in Refresh. With the portal closed and no cooldown nothing is written,
    // because Refresh has hidden both labels.
    if (!campaign.IsBossAvailable(m_bossSku)) {
        SetText(m_portalRemainingTimeText, Localize("TID_BOSS_LOCKED"));
        SetText(m_portalCountdownText, TimeUtils::FormatTime(campaign.GetCooldownRemainingSecs(m_bossSku),
                                                             TimeUtils::EFormat::ABBREVIATIONS_WITHOUT_0_VALUES, 4));
    } else if (campaign.GetPortalState() == BossPortalState::OPEN) {
        SetText(m_portalRemainingTimeText, Localize("TID_PORTAL_REMAINING_TIME"));
        SetText(m_portalCountdownText, TimeUtils::FormatTime(campaign.GetPortalRemainingSecs(),
                                                             TimeUtils::EFormat::ABBREVIATIONS_WITHOUT_0_VALUES, 4));
    }
}

void BossPortalScreenController::PeriodicRefresh() {
    if (!object().activeInHierarchy() || !UsersManager::isInstanceCreated()) return;
    BossCampaign& campaign = Campaign();
    bool changed = false;
    // Gathered first and healed afterwards, so the records are not changed while the loop walks
    // over them.
    std::vector<std::string> healed;
    for (const auto& [sku, record] : campaign.dragonHitPoints())
        if (ServerClock::Now() >= campaign.GetRecoveryTime(sku)) healed.push_back(sku);
    for (const std::string& sku : healed) campaign.HealDragon(sku), changed = true;
    // Acts only if this screen has seen the portal open. The flag is cleared before Refresh runs
    // below, which would otherwise close the portal a second time.
    if (m_portalSeenOpen && campaign.GetPortalState() == BossPortalState::CLOSED) {
        m_portalSeenOpen = false;
        // The portal has expired: every dragon is healed, and the boss is whole again.
        campaign.ClosePortal(false);
        changed = true;
    }
    // The end of a cooldown is caught once, and the full Refresh then makes the open button usable
    // again.
    if (m_bossInCooldown && campaign.IsBossAvailable(m_bossSku)) {
        m_bossInCooldown = false;
        changed = true;
    }
    // The full Refresh sets up each visible pill again, so it is kept for real changes, while the
    // counters are written on each run.
    if (changed) Refresh();
    RefreshCounters();
}

void BossPortalScreenController::OnFrame() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    // Also false when there is no menu, so the code below may use the menu without testing it once
    // this is true.
    const bool transitions = menu && menu->transitionManager() && menu->transitionManager()->transitionAllowed();
    // Waiting rewards come first: the information popup and the victory message are held back
    // until they have been dealt with.
    if (!m_goToPendingReward) {
        if (!User().IsTutorialStepCompleted(TutorialStep::BOSS_INFO)) {
            // Marked as done before the popup is scheduled. During the second of delay this method
            // keeps running, and would otherwise schedule another popup each frame.
            User().SetTutorialStepCompleted(TutorialStep::BOSS_INFO, true);
            GVTrackingManager::Instance()->Notify_InfoPopup("PF_PopupInfoBoss", "automatic");
            CallAfter("OpenInfo", 1.f, {this, [] { PopupManager::OpenPopupInstant(INFO_POPUP); }});
            return;
        }
        // The message waits until the player is back here, not while the screen fades out to the rewards.
        if (Campaign().pendingVictoryPopup && menu && menu->currentScreen() == MenuScreen::BOSS_PORTAL)
            ShowVictoryMessage();
    }
    // The stack is tested again, since the flag dates from when the screen was enabled and the
    // rewards may have gone since.
    if (m_goToPendingReward && transitions && !User().rewardStack().empty()) {
        // Cleared before the move, so that the frames until the screen changes do not start it
        // again.
        m_goToPendingReward = false;
        ScreenData* const screen = menu->GetScreenData(MenuScreen::PENDING_REWARD);
        if (const Ptr<PendingRewardScreen> pending =
                screen && screen->ui ? screen->ui->GetComponent<PendingRewardScreen>() : nullptr)
            pending->StartFlow(true);
        PopupManager::Clear(true);
        menu->GoToScreen(MenuScreen::PENDING_REWARD, false);
    }
}

void BossPortalScreenController::ShowVictoryMessage() {
    BossCampaign& campaign = Campaign();
    // Cleared before the early returns below. OnFrame calls this for as long as the flag is set,
    // so a level of 0 or a popup that cannot be opened would otherwise be retried each frame.
    campaign.pendingVictoryPopup = false;
    const int level = campaign.lastBossLevel;
    if (level <= 0) return;
    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(VICTORY_POPUP);
    const Ptr<IPopupMessage> message = popup ? popup->GetComponent<IPopupMessage>() : nullptr;
    if (!message) return;
    const Definition boss =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::BOSS_CONFIG, m_bossSku);
    IPopupMessage::Config config;
    config.TitleTid = "TID_BOSS_PORTAL_TITLE";
    // Beating level 1 or 2 announces the next one, so level 1 gives the parameter 2. From level 3
    // on there is no next level, and the message gives the cooldown in hours instead.
    if (level < 3) {
        config.MessageTid = "TID_BOSS_INFO_NEXT_LEVEL";
        config.MessageParams = {boss ? Localize(boss->Get("tidName")) : std::string(), std::to_string(level + 1)};
    } else {
        config.MessageTid = "TID_BOSS_INFO_PORTAL_CLOSED";
        config.MessageParams = {boss ? boss->Get("coolDownDurationHours") : std::string()};
    }
    config.ButtonMode = IPopupMessage::Config::EButtonsMode::Confirm;
    message->Configure(config);
}

void BossPortalScreenController::OnOpenPortalButton() {
    if (m_bossSku.empty()) return;
    const int price = Campaign().GetOpenPortalPriceInSC(m_bossSku);
    // Nothing in the campaign changes until the flow reports success, so a payment that does not
    // go through leaves the portal shut.
    const Shared<ResourcesFlow> flow = ResourcesFlow::Create("OPEN_BOSS_PORTAL");
    flow->OnSuccess.Add({this, [this](ResourcesFlow&) {
                             Campaign().OpenPortal(m_bossSku);
                             // Marks the portal as seen open, so that its expiry is noticed later
                             // by PeriodicRefresh or Refresh.
                             m_portalSeenOpen = true;
                             ++Campaign().openPortalCounter;
                             Refresh();
                             // Requested after the portal and the counter have changed, so that
                             // the save can hold both.
                             PersistenceFacade::instance()->Save_Request(true);
                             GVTrackingManager::Instance()->Notify_BossMenu("Open_Portal");
                         }});
    flow->Begin(price, Currency::SOFT, EEconomyGroup::OPEN_BOSS_PORTAL, {}, true);
}

void BossPortalScreenController::OnHealButton() {
    const BossCampaign::HealthTimestamp* record = HealthRecord(m_selectedDragonSku);
    // Without a record there is nothing to heal, and so nothing to charge for.
    if (!record) return;
    const int price = BossCampaign::GetHealingCostInHC(MaxHealthOf(m_selectedDragonSku) - record->hp);
    const Shared<ResourcesFlow> flow = ResourcesFlow::Create("HEAL_DRAGON");
    flow->OnSuccess.Add({this, [this](ResourcesFlow&) {
                             Campaign().HealDragon(m_selectedDragonSku);
                             Refresh();
                             PersistenceFacade::instance()->Save_Request(true);
                             GVTrackingManager::Instance()->Notify_BossMenu("Heal");
                         }});
    flow->Begin(price, Currency::HARD, EEconomyGroup::HEAL_DRAGON, {}, true);
}

void BossPortalScreenController::OnPlayButton() {
    // Tested again here, because the button's state dates from the last Refresh.
    if (m_selectedDragonSku.empty() || Campaign().IsDragonDamaged(m_selectedDragonSku)) return;
    // The dragon picked for the boss becomes the player's current dragon as well, not just the one
    // equipped in the campaign.
    User().CurrentDragon = m_selectedDragonSku;
    Campaign().OnPreGameStart();
    GVLiveDataManager::instance()->RemoveMods();
    SceneController::SetMode(SceneMode::BOSS);
    LoadingScreen::Toggle(true, false, false);
    FlowManager::GoToBoss();
    GVTrackingManager::Instance()->Notify_BossMenu("Play");
}

void BossPortalScreenController::OnRewardsInfoButton() {
    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupInfoRewardsBoss::PATH);
    // The popup has to be told which boss it is for. If it cannot be opened, the tap is still
    // tracked.
    if (const Ptr<PopupInfoRewardsBoss> info = popup ? popup->GetComponent<PopupInfoRewardsBoss>() : nullptr)
        info->Initialize(m_bossSku);
    GVTrackingManager::Instance()->Notify_BossMenu("Rewards_Info");
}

// Opens the same popup as the rewards button, so Boss_Info is tracked first and Rewards_Info after
// it.
void BossPortalScreenController::OnInfoButton() {
    GVTrackingManager::Instance()->Notify_BossMenu("Boss_Info");
    OnRewardsInfoButton();
}

// Leads to the play screen, whichever screen the player came from.
void BossPortalScreenController::OnBackButton() {
    SceneController::SetMode(SceneMode::DEFAULT);
    GVTrackingManager::Instance()->Notify_BossMenu("Back");
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController())
        menu->GoToScreen(MenuScreen::PLAY);
}

// The portal in the 3D scene

void BossPortalSceneController::OnCreate() {
    Messenger::AddListener<MessengerEvents::MENU_BOSS_PORTAL_DRAGON_SELECTED>(
        {this, &BossPortalSceneController::OnDragonSelected});
    Messenger::AddListener<MessengerEvents::MENU_BOSS_PORTAL_OPEN>({this, &BossPortalSceneController::OnPortalOpen});
    Messenger::AddListener<MessengerEvents::MENU_BOSS_PORTAL_CLOSED>(
        {this, &BossPortalSceneController::OnPortalClosed});
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_END>(
        {this, &BossPortalSceneController::OnTransitionEnd});
}

// Has to mirror OnCreate one for one, as a listener left behind could be called after this object
// is gone.
void BossPortalSceneController::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::MENU_BOSS_PORTAL_DRAGON_SELECTED>(
        {this, &BossPortalSceneController::OnDragonSelected});
    Messenger::RemoveListener<MessengerEvents::MENU_BOSS_PORTAL_OPEN>({this, &BossPortalSceneController::OnPortalOpen});
    Messenger::RemoveListener<MessengerEvents::MENU_BOSS_PORTAL_CLOSED>(
        {this, &BossPortalSceneController::OnPortalClosed});
    Messenger::RemoveListener<MessengerEvents::MENU_SCREEN_TRANSITION_END>(
        {this, &BossPortalSceneController::OnTransitionEnd});
}

void BossPortalSceneController::OnDragonSelected(const std::string& dragonSku) {
    // The screen announces its dragon each time it opens and on repeated taps, so an unchanged sku
    // must not load the model again.
    if (dragonSku == m_loadedDragon) return;
    m_loadedDragon = dragonSku;
    if (const Ptr<MenuDragonLoader> preview = m_dragonPreview) preview->LoadDragon(dragonSku);
}

void BossPortalSceneController::OnPortalOpen() {
    if (const Ptr<Animator> animator = m_portalAnimator) {
        animator->SetTrigger("openPortal");
        // A trigger stays set until a transition uses it up. A close request left over from before
        // would shut the portal right after it opened.
        animator->ResetTrigger("closePortal");
    }
    AudioController::Play("gv_boss_portal_open", transform().position());
}

void BossPortalSceneController::OnPortalClosed() {
    if (const Ptr<Animator> animator = m_portalAnimator) {
        animator->SetTrigger("closePortal");
        // The mirror of opening: a leftover open request is dropped, so that it cannot undo the
        // closing.
        animator->ResetTrigger("openPortal");
    }
    AudioController::Play("gv_boss_portal_close", transform().position());
}

// Broadcasts instead of calling OnPortalOpen directly, so other listeners to the message hear of
// it too. The user is tested before the campaign is read.
void BossPortalSceneController::OnTransitionEnd(MenuScreen, MenuScreen to) {
    // The portal opens anew on every arrival while it is open.
    if (to == MenuScreen::BOSS_PORTAL && UsersManager::isInstanceCreated() &&
        Campaign().GetPortalState() == BossPortalState::OPEN)
        Messenger::Broadcast<MessengerEvents::MENU_BOSS_PORTAL_OPEN>();
}

void BossDragonChangeFX::OnCreate() {
    Messenger::AddListener<MessengerEvents::MENU_BOSS_PORTAL_DRAGON_SELECTED>(
        {this, &BossDragonChangeFX::OnDragonSelected});
}

void BossDragonChangeFX::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::MENU_BOSS_PORTAL_DRAGON_SELECTED>(
        {this, &BossDragonChangeFX::OnDragonSelected});
}

void BossDragonChangeFX::OnDragonSelected(const std::string&) {
    // The effect is created at the first choice of a dragon and then reused. Without a template
    // nothing is shown, and the next choice tries again.
    if (!m_fxInstance) {
        const Ptr<SceneObject> source = m_template;
        if (!source) return;
        m_fxInstance = source->Instantiate(&object());
    }
    const Ptr<SceneObject> effect = m_fxInstance;
    // Switched off and on again, so that the effect starts over when dragons are changed in quick
    // succession.
    effect->SetActive(false);
    effect->SetActive(true);
    effect->transform().setLocalScale(Vec3::one);
}

// The menu button and its badge

void MenuBossPortalButton::OnCreate() {
    // Read once and kept. It can be empty, so the methods below test it and count both thresholds
    // as 0 without it.
    configDef = FeatureConfig();
    Messenger::AddListener<MessengerEvents::DRAGON_ACQUIRED>({this, &MenuBossPortalButton::OnDragonAcquired});
    m_bossUINotification = GetComponent<MenuDragonBossUINotification>();
}

void MenuBossPortalButton::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::DRAGON_ACQUIRED>({this, &MenuBossPortalButton::OnDragonAcquired});
}

void MenuBossPortalButton::OnStart() {
    CallAfter("PeriodicRefresh", 0.f, {this, &MenuBossPortalButton::PeriodicRefresh}, REFRESH_FREQUENCY);
}

void MenuBossPortalButton::OnEnable() {
    // Noted beforehand, so that the first PeriodicRefresh does not take a portal already open for
    // one that has just opened.
    if (UsersManager::isInstanceCreated() && Campaign().GetPortalState() == BossPortalState::OPEN) m_portalOpen = true;
    // Starts out hidden without animation, so that Refresh can bring the panel in with one if the
    // portal is open.
    Show(m_timerPanel, false, false);
    Refresh();
}

void MenuBossPortalButton::Refresh() {
    if (!UsersManager::isInstanceCreated()) return;
    const int teaserRun = configDef ? configDef->GetAsInt("unlockTeaserRun") : 0;
    const int unlockTier = configDef ? configDef->GetAsInt("unlockTier") : 0;
    const Shared<IDragonData> biggest = DragonManager::biggestOwnedDragon();
    // No dragon counts as -1, which lies below even a threshold of 0.
    const int tier = biggest ? static_cast<int>(biggest->tier()) : -1;
    // Hidden only while both hold. With a teaser run of 4 and a tier of 3, a player with 2 runs
    // and a tier 1 dragon does not see the button; either a fourth run or a tier 3 dragon brings
    // it.
    if (User().gamesPlayed() < teaserRun && tier < unlockTier) {
        Show(m_animatorTarget, false, false);
        Show(m_timerPanel, false, false);
        return;
    }
    Show(m_animatorTarget, true);
    Show(m_timerPanel, Campaign().GetPortalRemainingSecs() > 0);
    // Said once, for a player who has never tapped the button, on the title where the button stands.
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    if (menu && menu->currentScreen() == MenuScreen::PLAY &&
        !User().IsTutorialStepCompleted(TutorialStep::BOSS_BUTTON_NEW) && !Prefs::GetBoolPlayer(UNLOCKED_TOLD_KEY)) {
        // Stored before the popup is queued, so a refresh that comes while it is still waiting
        // does not queue a second one.
        Prefs::SetBoolPlayer(UNLOCKED_TOLD_KEY, true);
        PopupManager::EnqueuePopup(UNLOCKED_POPUP);
    }
}

void MenuBossPortalButton::PeriodicRefresh() {
    if (!UsersManager::isInstanceCreated()) return;
    if (Campaign().GetPortalRemainingSecs() > 0) {
        SetText(m_countdownText,
                TimeUtils::FormatTime(Campaign().GetPortalRemainingSecs(), TimeUtils::EFormat::ABBREVIATIONS, 3));
        // Refreshes only when the portal goes from closed to open. The flag follows, so later
        // ticks just rewrite the countdown.
        if (!m_portalOpen) Refresh();
        m_portalOpen = true;
    } else {
        // The same for the way back: one Refresh hides the timer panel, and further ticks with the
        // portal closed do nothing.
        if (m_portalOpen) Refresh();
        m_portalOpen = false;
    }
}

void MenuBossPortalButton::OnClick() {
    const int unlockTier = configDef ? configDef->GetAsInt("unlockTier") : 0;
    // True as soon as one owned dragon reaches the unlocking tier. OnClickWW lets the player in on
    // this or on the tier of the biggest dragon.
    const bool kpxBool = std::ranges::any_of(DragonManager::dragonsBySku(), [&](const auto& entry) {
        return entry.second && entry.second->lockState() == DragonLockState::OWNED &&
               static_cast<int>(entry.second->tier()) >= unlockTier;
    });
    OnClickWW(kpxBool);
}

void MenuBossPortalButton::OnClickWW(bool kpxBool) {
    // Must come before the badge is refreshed, as the badge shows for as long as this step is
    // open. It also keeps the unlock popup from being queued later.
    User().SetTutorialStepCompleted(TutorialStep::BOSS_BUTTON_NEW, true);
    if (m_bossUINotification) m_bossUINotification->Refresh();
    const int unlockTier = configDef ? configDef->GetAsInt("unlockTier") : 0;
    const Shared<IDragonData> biggest = DragonManager::biggestOwnedDragon();
    // Either condition is enough to enter. A player who meets neither gets the teaser and stays in
    // the menu.
    if (!kpxBool && !(biggest && static_cast<int>(biggest->tier()) >= unlockTier)) {
        PopupManager::OpenPopupInstant(TEASER_POPUP);
        GVTrackingManager::Instance()->Notify_BossEnter("Teasing_Pop_Up");
        return;
    }
    const Shared<Downloadables::Handle> handle = GVAddressablesManager::Instance()->GetHandleForAllDownloadables();
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    // No handle means there is no download to wait for, so the player goes in just as when the
    // content is available.
    if (!handle || handle->IsAvailable()) {
        if (menu) menu->GoToScreen(MenuScreen::BOSS_PORTAL);
        GVTrackingManager::Instance()->Notify_BossEnter("Success");
        return;
    }
    // With content still to be downloaded the player stays here and gets the download popup, and
    // no success is tracked.
    if (const Ptr<AssetsDownloadFlow> flow = menu && menu->hud() ? menu->hud()->assetsDownloadFlow() : nullptr) {
        flow->InitWithHandle(handle);
        flow->OpenPopupByState(AssetsDownloadFlow::PopupType::ANY,
                               AssetsDownloadFlow::Context::PLAYER_CLICKS_ON_COUNCIL, false);
    }
}

void MenuDragonBossUINotification::OnStart() {
    if (const Ptr<UINotification> badge = m_notification) badge->Hide(false);
    // The 4 stands in for a missing field. Without any configuration the member keeps its initial
    // value.
    if (const Definition config = FeatureConfig()) m_unlockTeaserRun = config->GetAsInt("unlockTeaserRun", 4);
    Messenger::AddListener<MessengerEvents::MENU_DRAGON_SELECTED>(
        {this, &MenuDragonBossUINotification::OnDragonSelected});
    Refresh();
}

void MenuDragonBossUINotification::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::MENU_DRAGON_SELECTED>(
        {this, &MenuDragonBossUINotification::OnDragonSelected});
}

void MenuDragonBossUINotification::OnEnable() {
    if (const Ptr<UINotification> badge = m_notification) badge->Hide(false);
    // The badge is hidden at once and decided a quarter of a second later, when Refresh shows it
    // again if it is still due.
    CallAfter("Refresh", 0.25f, {this, &MenuDragonBossUINotification::Refresh});
}

// What is new is the button itself: this holds until the first tap, when OnClickWW completes the
// step.
bool MenuDragonBossUINotification::HasSomethingNew() const {
    return !User().IsTutorialStepCompleted(TutorialStep::BOSS_BUTTON_NEW);
}

void MenuDragonBossUINotification::Refresh() {
    const Ptr<UINotification> badge = m_notification;
    if (!badge || !UsersManager::isInstanceCreated()) return;
    // A target that cannot be pressed gets no badge, and it vanishes without animation.
    if (const Ptr<Button> button = m_targetButton; button && !button->interactable()) return badge->Hide(false);
    // The badge needs both the second run's tutorial step and enough games played. Unlike the
    // button, it is not brought out by a big dragon alone.
    if (User().IsTutorialStepCompleted(TutorialStep::SECOND_RUN) && User().gamesPlayed() >= m_unlockTeaserRun)
        return HasSomethingNew() ? badge->Show() : badge->Hide();
    badge->Hide();
}

}  // namespace game
