/*
 * Drives an entry with two buttons, one for the dragon revival and one for the dragon hall, each
 * with a status line and a notification mark. Both lines are rebuilt from the managers' current
 * state when the icon is enabled and then at a fixed interval, so the icon holds no progress of
 * its own. A click opens the matching popup, or the no-network popup while the server is not
 * connected.
 */
#include "game/china/features/revival/CNDragonRevivalIcon.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Button.h"
#include "game/china/features/hall/KPXDragonHallManager.h"
#include "game/china/features/hall/PopupDragonHall.h"
#include "game/china/features/revival/KPXDragonRevivalManager.h"
#include "game/china/features/revival/PopupDragonRevival.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/china/platform/KPXTool.h"
#include "game/china/platform/channel/PaymentPopups.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/text/StringUtils.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

DESCRIBE(CNDragonRevivalIcon, txtRevivalDesc, revivalNotifyObj, btnDragonRevival, btnDragonHall, hallNotifyObj,
         txtHallDesc, intervalTime)

bool CNDragonRevivalIcon::Shown() {
    // Both must hold: the feature is switched on in its data, and the player has finished this
    // tutorial step.
    return KPXDragonRevivalManager::instance()->dragonRevivalData().enable &&
           CNTutorialManager::SharedInstance().IsStepFinish(CNTutorialStep::CNTUTORIAL_TALK_SIGN_0);
}

void CNDragonRevivalIcon::OnCreate() {
    // Starts the interval at creation. OnEnable fills the lines by itself, so the first timed
    // refresh can wait a full interval.
    m_lastTickTime = Time::Real();
    if (btnDragonRevival) btnDragonRevival->onClick().Add({this, &Self::OnBtnDragonRevivalClick});
    if (btnDragonHall) btnDragonHall->onClick().Add({this, &Self::OnBtnDragonHallClick});
}

void CNDragonRevivalIcon::OnEnable() {
    // Paired with the removal in OnDisable, so that a disabled icon is not called on a language
    // change.
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    UpdateDiscoveryState();
    UpdateDragonHallState();
}

void CNDragonRevivalIcon::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void CNDragonRevivalIcon::OnFrame() {
    // Progress is polled, and this limit keeps the texts from being rebuilt on every frame.
    if (Time::Real() - m_lastTickTime < intervalTime) return;
    m_lastTickTime = Time::Real();
    UpdateDiscoveryState();
    UpdateDragonHallState();
}

void CNDragonRevivalIcon::UpdateDiscoveryState() {
    KPXDragonRevivalManager& revival = *KPXDragonRevivalManager::instance();
    const LocalizationManager& texts = *LocalizationManager::SharedInstance();
    KPX::ChapterData* chapter = revival.currentChapterData();
    // With no chapter running, the last completed one supplies the mission text.
    if (!chapter) chapter = revival.previousCompletedChapterData();
    // The mark starts hidden, and the two reward cases below turn it on again.
    if (revivalNotifyObj) revivalNotifyObj->SetActive(false);
    std::string missionText;
    // Without a chapter or a mission the text stays empty. The count is capped for display: 12 of
    // 10 shows as "10/10".
    if (const KPX::MainMissionData* mission = chapter ? chapter->currentMainMissionData() : nullptr) {
        missionText = texts.Localize(mission->desc, {StringUtils::FormatNumber(mission->targetCount)}) + "\n" +
                      StringUtils::FormatNumber(std::min(mission->currentCount, mission->targetCount)) + "/" +
                      StringUtils::FormatNumber(mission->targetCount);
    }
    std::string line;
    // One line has to serve several states, so the order sets what wins: a chapter reward, then a
    // discovery reward, and progress when neither waits.
    if (revival.HasUnClaimedChapterReward()) {
        if (revivalNotifyObj) revivalNotifyObj->SetActive(true);
        line = "<color=#50E569>" + texts.Localize("TID_CN_ENTRY_MSG02", {missionText}) + "</color>";
    } else if (revival.HasUnClaimDiscoverReward()) {
        if (revivalNotifyObj) revivalNotifyObj->SetActive(true);
        line = "<color=#50E569>" + texts.Get("TID_CN_DISCMISSIONS_ICON_MSG02") + "</color>";
    } else {
        const KPX::DiscoveryMissonData& discoveries = revival.dragonRevivalData().discoveryMissons;
        const int running = revival.currentDiscoverCount();
        // Ads raise the limit where the channel has them: 2 plain discoveries and 1 by ads make a
        // cap of 3.
        const int cap =
            discoveries.maxDiscovery + (PlatformChannelSDKManager::isNeedAD ? discoveries.maxAdsDiscovery : 0);
        // With every place taken or all discoveries locked, there is none to start, so the line
        // shows the main mission. Otherwise it shows the places in use, such as "1/3".
        line = running >= cap || revival.IsAllDiscoverMissionLocked()
                   ? texts.Localize("TID_CN_ENTRY_MSG01", {missionText})
                   : texts.Localize("TID_CN_DISCMISSIONS_ICON_MSG03",
                                    {std::to_string(running) + "/" + std::to_string(cap)});
    }
    if (txtRevivalDesc) txtRevivalDesc->setText(line);
}

void CNDragonRevivalIcon::UpdateDragonHallState() {
    const KPXDragonHallManager& hall = *KPXDragonHallManager::instance();
    const LocalizationManager& texts = *LocalizationManager::SharedInstance();
    if (txtHallDesc) {
        // Despite its name this returns a mission, which may still be in progress. CanClaim
        // decides whether the line turns green.
        if (const HallMissionData* mission = hall.HasUnClaimedHallMission()) {
            const std::string progress = KPXTool::FormatCurrencyString(mission->currentCount, 1) + "/" +
                                         KPXTool::FormatCurrencyString(mission->count, 1);
            const std::string line = texts.Get(mission->title) + "\n" + progress;
            txtHallDesc->setText(mission->CanClaim() ? "<color=#50E569>" + line + "</color>" : line);
        } else {
            txtHallDesc->setText(texts.Get("TID_CN_DRAGONHALL_BTN08"));
        }
    }
    if (hallNotifyObj) {
        // firstEnter becomes true on the first click, so the mark stays lit until the player has
        // pressed the hall button once. After that, a waiting reward of any of the four kinds
        // lights it.
        hallNotifyObj->SetActive(!hall.firstEnter() || hall.HasUnClaimedDailyMission() ||
                                 hall.HasUnClaimedWeeklyMission() || hall.HasUnClaimedHallReward() ||
                                 hall.HasUnClaimedPalaceReward());
    }
}

void CNDragonRevivalIcon::OnBtnDragonRevivalClick() {
    PopupManager::OpenPopupInstant(CNConnectionManager::SharedInstance()->IsConnected() ? PopupDragonRevival::PATH
                                                                                        : PopupNoNetwork::PATH);
}

void CNDragonRevivalIcon::OnBtnDragonHallClick() {
    // Set before the connection is checked, so a click made offline counts as the first visit too.
    KPXDragonHallManager::instance()->setFirstEnter(true);
    if (CNConnectionManager::SharedInstance()->IsConnected()) {
        PopupManager::OpenPopupInstant(PopupDragonHall::PATH);
    } else {
        PopupManager::OpenPopupInstant(PopupNoNetwork::PATH);
    }
    // Refreshes at once, so that the mark for the first visit goes out without waiting for the
    // next interval.
    UpdateDragonHallState();
}

}  // namespace game
