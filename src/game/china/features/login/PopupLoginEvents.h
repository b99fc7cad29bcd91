#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Json.h"
#include "engine/scene/Routine.h"
#include "game/china/platform/KPXComponent.h"
#include "game/core/events/Broadcaster.h"

#include <vector>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class PopupController;
struct CNLoginRewardInfo;

/// The login rewards: the seven-day login, one reward for each day on which the player claims until the seventh, and
/// the weekly login, a reward for each weekday of a cycle that runs from Tuesday to Monday. An ad doubles a weekday's
/// reward, or makes up a day of the cycle that was missed.
class PopupLoginEvents : public KPXComponent, public IBroadcastListener {
    CLASS(PopupLoginEvents, KPXComponent)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/Popups/PF_PopupLoginEvents";
    /// The player passed over the guided hint that would have opened this popup.
    static inline bool forceSkipedTutorial = false;

    /// The seven-day reward is over for good, or was claimed today.
    static bool HasClaimedReward();
    /// Today's weekday reward is claimed; unless only that is asked, also every day of the cycle up to today.
    static bool HasClaimedWeeklyReward(bool isOnlyIconHintCheck);

    /// 1, or 2 for a reward doubled by an ad.
    void OnClaimButtonClick(int doubleRate);
    void OnClaimClick() { OnClaimButtonClick(1); }
    void OnWatchAdsButtonClick();
    /// `index` is the weekday to make up, Sunday 0.
    void OnMissClaimButtonClick(int index);
    void OnBackButton() override;
    void OnBtnNoNetworkClick();
    /// The connection is back.
    void CheckConnOk();
    void ImmediatelyShowTutorial();

private:
    /// The parts of one entry of a panel.
    struct Entry {
        Ref<Image> icon;
        Ref<Text> desc;
        /// The day's number, on the seven days' panel.
        Ref<Text> title;
        Ref<SceneObject> highlight;
        Ref<SceneObject> claimedState;
        Ref<SceneObject> claimedText;
        Ref<SceneObject> currentClaimedText;
        Ref<SceneObject> doubled;
        Ref<SceneObject> missClick;
    };

    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnUpdate() override;
    /// In a new language the days, the rewards and the claim are written again.
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    void WriteTexts();

    std::vector<Entry> Gather(SceneObject& panel, bool daily);
    static void Fill(Entry& entry, const CNLoginRewardInfo& reward, bool daily);
    Routine PointTutorialAtContent();
    void RefreshWeek();
    void CheckTabState();
    void CheckDailyLoginState();
    void CheckWeeklyLoginState();
    void CheckHasClaimed();
    /// The claim and no-network buttons, here and in the guide's copy of this panel; the claim shows again only when
    /// asked.
    void ShowConnected(bool connected, bool claimShown);
    void Grant(const CNLoginRewardInfo& reward, int doubleRate);
    void OnAdFinished(bool watched);
    Json WeekDay(int weekday) const;
    void SaveWeek();

    Ref<SceneObject> dailyTitleTextObject;
    Ref<SceneObject> weeklyTitleTextObject;
    Ref<SceneObject> weeklyOnlyTitleObject;
    Ref<SceneObject> dailyLoginObject;
    Ref<SceneObject> weeklyLoginObject;
    Ref<Button> claimButton;
    Ref<Text> claimText;
    Ref<Button> adsButton;
    Ref<Button> adsReplacementButton;
    Ref<Button> btnClose;
    Ref<SceneObject> panel;
    Ref<SceneObject> tabButtonsObject;
    Ref<Button> btnNoNetwork;

    std::vector<Entry> m_daily;
    std::vector<Entry> m_weekly;
    std::vector<CNLoginRewardInfo> _dailyLoginReward;
    std::vector<CNLoginRewardInfo> _weeklyLoginReward;
    int m_loginDay = 0;
    int m_weekDay = 0;
    DateTime nowDate;
    bool m_isDailyTab = true;
    Json m_weeklyLoginJsonData;
    Ref<PopupController> popReward;
    double _startCoolDownTime = 0;  // real seconds; 0 when none
};

}  // namespace game
