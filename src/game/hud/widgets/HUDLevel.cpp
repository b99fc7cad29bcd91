/*
 * Runs four independent pieces of the HUD. The portrait picks its dragon once, at creation, and
 * then refreshes its fill and level on scoring rewards, while the developer's bar and the button
 * poll the player each frame. The cloud icon is driven by one state value: RefreshView turns it
 * into visible icons, and OnIconClick turns it into an action, either the save settings or a sync.
 * A flag shared by the confirmation dialog and the sync keeps a second dialog from opening until a
 * callback has lowered it.
 */
#include "game/hud/widgets/HUDLevel.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/app/run/ActiveTournament.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/devtools/DebugSettings.h"
#include "game/dragon/DragonPlayer.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/menus/popups/PopupSettings.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/DragonManager.h"
#include "game/platform/social/SocialPlatformManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/popups/PersistenceMessages.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(HUDLevel, m_xp, m_dragon, m_valueTxt)
DESCRIBE(HUDXPBar, m_bar, m_levelXpText, m_totalXpText, m_gameXpText)
DESCRIBE(HUDButton)

// The portrait and level.

void HUDLevel::OnCreate() {
    IHUDWidget::OnCreate();
    const bool tournament = SceneController::mode() == SceneMode::TOURNAMENT;
    // A tournament names its own dragon. Without an active definition the player's current dragon
    // is used instead.
    const Ptr<const GVTournamentDefinition> active = tournament ? ActiveTournament() : nullptr;
    m_currentDragon = active ? active->dragonData() : DragonManager::CurrentDragon();
    if (!m_currentDragon) return;
    skinDef = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DISGUISES,
                                                                  m_currentDragon->disguise());
    if (skinDef && m_dragon) {
        if (const auto sprite = GVAddressablesManager::Instance()->LoadAsset<Sprite>(skinDef->Get("icon")))
            m_dragon->setSprite(sprite);
    }
    // In a tournament the fill is set to 1 here and OnRewardApplied leaves it alone. The text's
    // parent is hidden, not just the text, so what surrounds the number goes with it.
    if (tournament) {
        UpdateXP(1.f);
        if (m_valueTxt && m_valueTxt->object().parent()) m_valueTxt->object().parent()->SetActive(false);
    } else {
        UpdateXP(GetXP());
    }
}

void HUDLevel::OnEnable() {
    Messenger::AddListener<MessengerEvents::REWARD_APPLIED>({this, &HUDLevel::OnRewardApplied});
}

void HUDLevel::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::REWARD_APPLIED>({this, &HUDLevel::OnRewardApplied});
}

void HUDLevel::OnRewardApplied(const Reward& reward, Transform*) {
    // The reward only signals that something changed: the new fill is read back from the
    // progression, not added up from the reward.
    if (reward.score > 0.f && SceneController::mode() != SceneMode::TOURNAMENT) UpdateXP(GetXP());
}

void HUDLevel::UpdateXP(float value) {
    if (m_xp) m_xp->setFillAmount(value);
    if (m_valueTxt) m_valueTxt->setText(std::to_string(GetLevel()));
}

// A dragon without a classic progression has no level progress to read, so its bar is shown full.
float HUDLevel::GetXP() const {
    const Shared<DragonDataClassic> classic = DragonDataClassic::From(m_currentDragon);
    return classic ? classic->progression()->progressCurrentLevel() : 1.f;
}

// A classic progression counts levels from 0 and the HUD from 1, so level 4 is shown as 5. A
// special dragon's level is shown as it is, and a dragon that is neither shows 1.
int HUDLevel::GetLevel() const {
    if (const Shared<DragonDataClassic> classic = DragonDataClassic::From(m_currentDragon))
        return classic->progression()->level() + 1;
    if (const auto special = std::dynamic_pointer_cast<DragonDataSpecial>(m_currentDragon)) return special->Level();
    return 1;
}

// The developer's numbers.

void HUDXPBar::OnCreate() {
    // The switch has to bring back an object that it has made inactive, so the listener is tied to
    // creation and destruction and not to enabling.
    Messenger::AddListener<MessengerEvents::CP_BOOL_CHANGED>({this, &HUDXPBar::OnDebugSwitch});
    object().SetActive(DebugSettings::showXpBar());
}

void HUDXPBar::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::CP_BOOL_CHANGED>({this, &HUDXPBar::OnDebugSwitch});
}

void HUDXPBar::OnDebugSwitch(const std::string& key, bool value) {
    if (key == DebugSettings::showXpBar.key) object().SetActive(value);
}

void HUDXPBar::OnFrame() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    const Shared<DragonDataClassic> classic = player ? DragonDataClassic::From(player->data()) : nullptr;
    // Without a player, or with a dragon that has no classic progression, the bar and the texts
    // keep what they last showed.
    if (!classic) return;
    const DragonProgression& progression = *classic->progression();
    const Range range = progression.xpRange();
    const bool max = progression.isMaxLevel();
    if (m_bar) {
        // At the top level the lower end moves down by one, so that a range whose ends coincide
        // still gives the slider a width: 5000 to 5000 becomes 4999 to 5000, and 5000 xp fills it.
        m_bar->setMinValue(max ? range.min - 1.f : range.min);
        m_bar->setMaxValue(range.max);
        m_bar->setValue(progression.xp());
    }
    // Below the top level both numbers are relative to the current level: with a range of 1000 to
    // 1500 and 1200 xp the text reads 200 of 500. At the top level they are the whole xp and the
    // upper end of the range.
    const float within = max ? progression.xp() : progression.xp() - range.min;
    const float span = max ? range.max : std::ceil(range.max - range.min);
    if (m_levelXpText) {
        m_levelXpText->setText(fmt::format("{}/{} (lv. {}/{})", StringUtils::FormatNumber(static_cast<int64_t>(within)),
                                           StringUtils::FormatNumber(static_cast<int64_t>(span)),
                                           StringUtils::FormatNumber(progression.level() + 1),
                                           StringUtils::FormatNumber(progression.maxLevel() + 1)));
    }
    if (m_totalXpText)
        m_totalXpText->setText(
            fmt::format("Total: {} xp", StringUtils::FormatNumber(static_cast<int64_t>(progression.xp()))));
    if (m_gameXpText)
        m_gameXpText->setText(
            fmt::format("Game: {} xp", StringUtils::FormatNumber(static_cast<int64_t>(RewardManager::xp()))));
}

// A button of the HUD.

void HUDButton::OnCreate() {
    m_target = GetComponent<Selectable>();
}

void HUDButton::OnFrame() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    // Polled, so the button follows the dragon without an event. While there is no player it keeps
    // the state it had.
    if (player && m_target) m_target->setInteractable(player->playable());
}

// The cloud save's icon.

DESCRIBE(HUDCloudSyncStatus, m_root, m_syncSuccessIcon, m_syncPendingIcon, m_syncFailedIcon, m_loginRewardRoot,
         m_loginRewardText, OnIconClick)

void HUDCloudSyncStatus::OnCreate() {
    m_state = State::CLOUD_SAVE_DISABLED;
    RefreshView(true);
    Messenger::AddListener<MessengerEvents::PERSISTENCE_SYNC_CHANGED>({this, &HUDCloudSyncStatus::OnSyncChanged});
    if (m_loginRewardText) PersistenceFacade::Texts_LocalizeIncentivizedSocial(*m_loginRewardText);
}

void HUDCloudSyncStatus::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::PERSISTENCE_SYNC_CHANGED>({this, &HUDCloudSyncStatus::OnSyncChanged});
}

void HUDCloudSyncStatus::OnFrame() {
    // A changed state is drawn on the next frame, so code that sets it need not redraw.
    if (m_state != m_lastDisplayedState) RefreshView(false);
    if (m_spamPreventionTimer > 0.f) m_spamPreventionTimer -= Time::UnscaledDelta();
}

void HUDCloudSyncStatus::RefreshView(bool force) {
    if (!force && m_state == m_lastDisplayedState) return;
    m_lastDisplayedState = m_state;
    if (m_root) m_root->SetActive(m_state != State::CLOUD_SAVE_DISABLED);
    // The icons hang on a hidden root from here on, so they are left as they are until another
    // state is shown.
    if (m_state == State::CLOUD_SAVE_DISABLED) return;
    if (m_syncSuccessIcon) m_syncSuccessIcon->SetActive(m_state == State::LOGGED_IN_SYNCHED);
    if (m_syncPendingIcon) m_syncPendingIcon->SetActive(m_state == State::LOGGED_IN_NOT_SYNCHED);
    if (m_syncFailedIcon)
        m_syncFailedIcon->SetActive(m_state == State::NEVER_LOGGED_IN || m_state == State::PREVIOUSLY_LOGGED_IN);
    // Both logged-out states show the failed icon, but the reward is offered only to a player who
    // has never logged in, and only while the feature is on.
    if (m_loginRewardRoot)
        m_loginRewardRoot->SetActive(m_state == State::NEVER_LOGGED_IN &&
                                     FeatureSettingsManager::IsIncentivisedLoginEnabled());
}

void HUDCloudSyncStatus::OnIconClick() {
    if (m_spamPreventionTimer > 0.f) return;
    m_spamPreventionTimer = 0.f;
    switch (m_state) {
        case State::NEVER_LOGGED_IN:
        case State::PREVIOUSLY_LOGGED_IN:
            // If the popup does not load, the tap does nothing. The tab is chosen before opening,
            // so the popup comes up on the save settings.
            if (const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupSettings::PATH)) {
                if (const Ptr<PopupSettings> settings = popup->GetComponent<PopupSettings>())
                    settings->SetActiveTab(PopupSettings::Tab::SAVE);
                popup->Open();
            }
            break;
        case State::LOGGED_IN_NOT_SYNCHED: Sync(); break;
        case State::LOGGED_IN_SYNCHED: {
            // Raised while the dialog or a sync is under way, so further taps in this state do not
            // stack a second dialog.
            if (m_isPopupOpen) break;
            m_isPopupOpen = true;
            const Ref<HUDCloudSyncStatus> self = this;
            // The callback can outlive the widget, so the reference is tested before the flag is
            // touched.
            const auto closed = [self] {
                if (self) self->m_isPopupOpen = false;
            };
            PersistenceMessages::Popups_OpenCloudSync({this,
                                                       [this, closed] {
                                                           // On confirmation the flag stays up and passes to
                                                           // the sync, whose own callback lowers it. With cloud
                                                           // save off no sync starts, so the flag has to be
                                                           // lowered here.
                                                           if (PersistenceFacade::instance()->IsCloudSaveEnabled()) {
                                                               Sync();
                                                           } else {
                                                               closed();
                                                           }
                                                       }},
                                                      {this, closed});
            break;
        }
        case State::CLOUD_SAVE_DISABLED: break;
    }
}

void HUDCloudSyncStatus::Sync() {
    // Set here as well, because the not-synched state comes straight to this method without
    // passing through the dialog.
    m_isPopupOpen = true;
    PersistenceFacade::Popups_OpenLoadingPopup();
    const Ref<HUDCloudSyncStatus> self = this;
    PersistenceFacade::instance()->Sync_FromSettings(SocialPlatformManager::SharedInstance()->CurrentPlatform_GetId(),
                                                     ESyncMode::Lite, [self] {
                                                         if (self) self->m_isPopupOpen = false;
                                                         // Outside the test on purpose: the loading popup
                                                         // does not belong to the widget and must close even
                                                         // if the widget is gone.
                                                         PersistenceFacade::Popups_CloseLoadingPopup();
                                                     });
}

}  // namespace game
