/*
 * Brings up the title screen in stages and keeps a dragon on its 3D set only while the title is in
 * use. OnStart hides the widgets that do not belong here, places the legal texts and starts
 * DelayedCheck, which half a second later asks for popups, sets up the channel and signs in. The
 * popups form a chain: each advertisement's close callback opens the next one by m_currentIndex,
 * and the announcement comes last. The set's scene class works apart from this, driven by the
 * menu's transition messages.
 */
#include "game/menus/screens/MenuPlayScreen.h"

#include "engine/reflect/Describe.h"
#include "engine/ui/RectTransform.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/ads/AdPopups.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/common/PopupAnnouncement.h"
#include "game/china/features/crosspromotion/KPXCrossPromotionManager.h"
#include "game/china/features/hall/HallData.h"
#include "game/china/features/hall/KPXDragonHallManager.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/china/platform/KPXTool.h"
#include "game/china/platform/channel/KPXUmengManager.h"
#include "game/china/platform/channel/OriginQuick.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/privacy/PrivacyPopups.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/core/events/MenuEvents.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/selection/MenuDragonLoader.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupLauncher.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

DESCRIBE(MenuPlayScreen, OnPrivacyPolicyButton)
DESCRIBE(MenuPlayScreenScene, m_dragonPreview)

// MenuPlayScreen

void MenuPlayScreen::OnCreate() {
    // The flag is static, so the modifiers are created and applied once in a run of the program,
    // however many times the menu is built again. Creating them has to come before applying them.
    if (!s_createMods) return;
    InstanceManager::CREATE_MODIFIERS();
    InstanceManager::APPLY_MODIFIERS();
    s_createMods = false;
}

void MenuPlayScreen::OnEnable() {
    GVTrackingManager::Instance()->Notify_MenuLoaded();
}

void MenuPlayScreen::OnStart() {
    if (const Ptr<RectTransform> rect = GetComponent<RectTransform>()) KPXTool::matchNotchSafeZone(rect.get());
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    // The loop walks its own copy of the child list. PlaceLegalWidgets adds the privacy widget
    // under the logo's parent, which is this very object, and that must not disturb the iteration.
    const std::vector<SceneObject*> children = object().children();
    for (SceneObject* child : children) {
        const std::string& name = child->name();
        if (name == "CloudSyncStatusRoot" || name == "PrivacyPolicyBtn" || name == "SocialLinks") {
            child->SetActive(false);
        } else if (name == "LogoGroup" && menu) {
            PlaceLegalWidgets(*menu, *child);
        }
    }
    // The zero position is only a starting value; the anchored position set afterwards decides
    // where the age hint stands.
    if (menu) {
        if (const Ptr<SceneObject> age = menu->UseInstance(CNAgeTips::PATH, &object(), Vec3::zero))
            if (const Ptr<RectTransform> rect = RectTransform::Of(*age)) rect->setAnchoredPosition(AGE_TIPS_AT);
    }
    StartRoutine(DelayedCheck());
    FeatureSettingsManager& quality = *FeatureSettingsManager::instance();
    // A negative level is taken to mean that none has been chosen yet, and the highest supported
    // one replaces it. A maximum of 3 stores 3, while a maximum of -1 stores 0, so the value
    // written is never negative. The profile is recalculated afterwards because it depends on the
    // new level.
    if (quality.GetUserProfileLevel() < 0) {
        FeatureSettingsManager::SetUserProfileLevel(std::max(0, quality.GetMaxProfileLevelSupported()));
        quality.RecalculateAndApplyProfile();
    }
}

/// The health advice along the bottom, and the privacy texts to read again.
void MenuPlayScreen::PlaceLegalWidgets(MenuSceneController& menu, SceneObject& logo) {
    menu.UseInstance(RULER_PATH, &logo, RULER_AT);
    // The ruler hangs under the logo group itself, but the privacy widget becomes the logo's
    // sibling, so it needs a parent to exist. Without one, only the ruler is placed.
    SceneObject* const parent = logo.parent().get();
    const Ptr<SceneObject> privacy = parent ? menu.UseInstance(PRIVACY_PATH, parent, Vec3::zero) : nullptr;
    if (!privacy) return;
    if (const Ptr<RectTransform> rect = RectTransform::Of(*privacy)) rect->setAnchoredPosition(PRIVACY_AT);
    // The widget's two buttons are found by name and pointed at their own popups. A button or
    // launcher that is not found is passed over, and the other still gets its path.
    for (const auto& [button, path] : {std::pair{"PrivacyPolicyBtn", PopupCNPrivacy::PATH},
                                       std::pair{"UserPrivacyPolicyBtn", PopupCNUserPrivacy::PATH}}) {
        const Ptr<SceneObject> found = privacy->FindDescendant(button);
        if (const Ptr<PopupLauncher> launcher = found ? found->GetComponent<PopupLauncher>() : nullptr)
            launcher->ChangePath(path);
    }
}

void MenuPlayScreen::OnFrame() {
    // Being static, the flag outlives this component: the resolution is adjusted in the first menu
    // frame of a run and not again on a return to the menu.
    if (!s_firstTimeMenu) return;
    FeatureSettingsManager::AdjustScreenResolution(FeatureSettingsManager::Device_CurrentFeatureSettings());
    s_firstTimeMenu = false;
}

Routine MenuPlayScreen::DelayedCheck() {
    co_await Seconds(0.5f);
    KPX::KPXCrossPromotionManager::instance()->QueryCrosspromotion();
    CheckShouldOpenAnnounceMent();
    const Ptr<PlatformChannelSDKManager> channel = PlatformChannelSDKManager::ShareInstance();
    // Without a channel manager the recharge setup, the statistics and the login are all skipped.
    // The statistics are started with the current channel's protocol name, so the channel has to
    // be known first.
    if (channel) {
        channel->InitRechargeConfig();
        KPXUmengManager::instance()->InitUmeng(channel->currentPlatformChannel()->ProtocolChannelName());
        // A store's edition logs in through its adapter; the channel SDK's logs in by its own play button.
        if (OriginQuick::getChannelOpenid().empty() || channel->currentPlatformChannel()->openId().empty())
            channel->callSDKLogin();
    }
    // This stands outside the channel check, so the daily login mission advances by one even when
    // there is no channel manager.
    KPXDragonHallManager::instance()->UpdateDragonHallMission(HallMissionType::DAILY_LOGIN, 1);
}

void MenuPlayScreen::OnPrivacyPolicyButton() {
    GameSettings::OpenUrl(GameSettings::PRIVACY_POLICY_ANDROID_URL(), 0.25f);
}

void MenuPlayScreen::CheckShouldOpenAnnounceMent() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    // A player who has not finished a game yet sees neither advertisements nor the announcement.
    if (!user || user->gamesPlayed() < 1) return;
    const Ptr<CNConnectionManager> server = CNConnectionManager::SharedInstance();
    if (!server) return;
    // Advertisements come before the announcement, which is opened directly from here only when
    // the server sent no advertisement at all.
    if (!server->adsUrls.empty()) {
        if (m_currentIndex < static_cast<int>(server->adsUrls.size()))
            OpenAdvertisementPopup(server->adsUrls[m_currentIndex]);
    } else if (!server->announcement.empty()) {
        OpenAnnounceMentPopup();
    }
}

void MenuPlayScreen::OpenAdvertisementPopup(std::string url) {
    // Not over a new player's guided first runs.
    if (!CNTutorialManager::SharedInstance().IsStepFinish(CNTutorialStep::END)) return;
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupAdvertisement::PATH);
    if (!popup) return;
    popup->GetComponent<PopupAdvertisement>()->Init(std::move(url), {this, &MenuPlayScreen::OnAdvertisementClose});
    popup->Open();
    // Counted only once the popup has been opened. If loading fails, the index stays and the same
    // address is tried at the next call.
    ++m_currentIndex;
}

// Continues the chain after a popup closes. With two addresses, the first popup leaves the index
// at 1, so its closing opens the second; that leaves 2, which is no longer below the size, and
// closing it opens the announcement.
void MenuPlayScreen::OnAdvertisementClose() {
    const Ptr<CNConnectionManager> server = CNConnectionManager::SharedInstance();
    if (!server || server->adsUrls.empty()) return;
    if (m_currentIndex < static_cast<int>(server->adsUrls.size())) {
        OpenAdvertisementPopup(server->adsUrls[m_currentIndex]);
    } else {
        OpenAnnounceMentPopup();
    }
}

void MenuPlayScreen::OpenAnnounceMentPopup() {
    PopupAnnouncement::Open();
}

// MenuPlayScreenScene

void MenuPlayScreenScene::OnStart() {
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_START>(
        {this, &MenuPlayScreenScene::OnTransitionStart});
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_END>({this, &MenuPlayScreenScene::OnTransitionEnd});
}

// Takes back both listeners added in OnStart, since the messenger would otherwise go on calling a
// scene that is gone.
void MenuPlayScreenScene::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::MENU_SCREEN_TRANSITION_START>(
        {this, &MenuPlayScreenScene::OnTransitionStart});
    Messenger::RemoveListener<MessengerEvents::MENU_SCREEN_TRANSITION_END>(
        {this, &MenuPlayScreenScene::OnTransitionEnd});
}

void MenuPlayScreenScene::OnTransitionStart(MenuScreen, MenuScreen to) {
    // Refreshed at the start of the transition, so that the dragon can already be on the set while
    // the camera is still on its way.
    if (to == MenuScreen::PLAY && m_dragonPreview) m_dragonPreview->RefreshDragon(false);
}

void MenuPlayScreenScene::OnTransitionEnd(MenuScreen from, MenuScreen to) {
    // Unloaded only at the end, because the dragon may be in view until then. A move from the
    // title to itself is left out, or it would drop the dragon that its start has just refreshed.
    if (from == MenuScreen::PLAY && to != MenuScreen::PLAY && m_dragonPreview) m_dragonPreview->UnloadDragon();
}

}  // namespace game
