/*
 * Runs the login reward popup: a seven-day track and a weekly one whose cycle runs from Tuesday to
 * Monday. OnCreate() collects the cards and reads the week's claims; each enable works out the day
 * from the profile and the server's clock, picks the tab and then sets the buttons, in that order.
 * A claim, plain or after an ad, goes through OnClaimButtonClick(): it is recorded, paid by
 * Grant(), then saved. m_weekDay is the selected weekday, which a make-up moves off today, and
 * m_weeklyLoginJsonData is the working copy that SaveWeek() writes back to the profile.
 */
#include "game/china/features/login/PopupLoginEvents.h"

#include "engine/base/Preferences.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Routine.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/TrackingEnums.h"
#include "game/analytics/ads/PopupAdBlocker.h"
#include "game/app/InstanceManager.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/china/features/KPXModify.h"
#include "game/china/features/common/CNRewardPopup.h"
#include "game/china/features/login/CNLoginRewardConfig.h"
#include "game/china/features/tutorial/CNPopupTutorial.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/china/features/tutorial/CNTutorial_JXS.h"
#include "game/china/features/tutorial/PopupTutorialHint.h"
#include "game/china/platform/ChinaUi.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/channel/PaymentPopups.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/text/StringUtils.h"
#include "game/core/values/Prefs.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/pets/PetPortraits.h"
#include "game/meta/rewards/eggs/Egg.h"
#include "game/meta/roster/DragonManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

#include <fmt/core.h>

namespace game {
namespace {

constexpr int DAYS = 7;
// Zero-based index of the seventh day, so the test "> LAST_DAY - 1" used below means index 6 or
// more.
constexpr int LAST_DAY = DAYS - 1;
constexpr int SUNDAY = 0;
constexpr int MONDAY = 1;
constexpr double FIRST_CLAIM_HINT_DELAY = 3.0;  // real seconds
constexpr float TUTORIAL_DELAY = 0.5f;          // real seconds
// Indexed by WeekdayOf(), so Sunday has to stay first; the names go into the tracking of weekly
// claims.
constexpr std::string_view WEEKDAY_NAMES[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
// Indexed by the numeric value of RechargeItemType, so its order has to follow the enum's.
constexpr std::string_view ITEM_TYPE_NAMES[] = {"DragonType", "PetType", "CurrencyType", "ConsumablesType", "ItemType"};

using ChinaUi::Localize;
using ChinaUi::SetShown;

Definition Rule(std::string_view category, std::string_view sku) {
    return DefinitionsManager::SharedInstance()->GetDefinition(category, sku);
}

CNTutorialManager& Tutorial() {
    return CNTutorialManager::SharedInstance();
}

Ptr<CNConnectionManager> Server() {
    return CNConnectionManager::SharedInstance();
}

UserProfile& User() {
    return *UsersManager::currentUser();
}

// Days are counted by the server's time, not by the device's calendar.
DateTime ServerToday() {
    return CNConnectionManager::GetDT(Server()->currentServerTime()).date();
}

int WeekdayOf(DateTime date) {
    return static_cast<int>(date.dayOfWeek());
}

// Text that does not parse to an object yields an empty one, in which no day has an entry.
Json ParsedWeek() {
    Json week = Json::Parse(User().cnWeeklyLoginInfo);
    return week.isObject() ? week : Json::Object();
}

// The default for a day without an entry depends on the question: for today it means not claimed,
// while the check of the cycle's days passes true, so that an unrecorded day does not count as
// missed.
bool ClaimedOn(const Json& week, int weekday, bool missingIsClaimed = false) {
    const std::string key = std::to_string(weekday);
    if (!week.Has(key)) return missingIsClaimed;
    return week[key]["hasClaimed"].AsBool();
}

bool AdsOnThisChannel() {
    return PlatformChannelSDKManager::isNeedAD;
}

}  // namespace

DESCRIBE(PopupLoginEvents, dailyTitleTextObject, weeklyTitleTextObject, weeklyOnlyTitleObject, dailyLoginObject,
         weeklyLoginObject, claimButton, claimText, adsButton, adsReplacementButton, btnClose, panel, tabButtonsObject,
         btnNoNetwork, OnClaimClick, OnWatchAdsButtonClick, OnMissClaimButtonClick, OnBackButton, OnBtnNoNetworkClick)

bool PopupLoginEvents::HasClaimedReward() {
    // cnLoginDay() is the index of the last day claimed. From 6 on the track is finished and the
    // answer stays true whatever the date. Below that, the claim time has to be nonzero as well,
    // since a player who has never claimed has index 0 just like one who claimed the first day.
    const UserProfile& user = User();
    return user.cnLoginDay() > LAST_DAY - 1 || (user.cn7dayLastClaimTime() != 0 && Server()->IsSameDay());
}

bool PopupLoginEvents::HasClaimedWeeklyReward(bool isOnlyIconHintCheck) {
    const Json week = ParsedWeek();
    const int today = WeekdayOf(ServerToday());
    const bool claimedToday = ClaimedOn(week, today);
    if (!claimedToday || isOnlyIconHintCheck) return claimedToday;
    // The cycle runs from Tuesday to Monday.
    std::vector<int> cycle;
    // Monday closes the cycle, so all seven days have to be claimed.
    if (today == MONDAY) {
        cycle = {0, 1, 2, 3, 4, 5, 6};
    } else if (today == SUNDAY) {
        // On Sunday the cycle's Monday is still to come, so day 1 is left out.
        cycle = {0, 2, 3, 4, 5, 6};
    } else {
        // On Thursday, day 4, this collects 2 and 3. On Tuesday it collects nothing, and all_of()
        // on an empty list is true, so today's claim alone is enough.
        for (int day = 2; day < today; ++day) cycle.push_back(day);
    }
    return std::ranges::all_of(cycle, [&](int day) { return ClaimedOn(week, day, true); });
}

void PopupLoginEvents::OnCreate() {
    adsButton->onClick().Add({this, &Self::OnWatchAdsButtonClick});
    adsReplacementButton->onClick().Add({this, &Self::OnWatchAdsButtonClick});
    if (const std::shared_ptr<CNLoginRewardConfig>& config = KPXManager::instance()->loginRewardConfig()) {
        _dailyLoginReward = config->dailyLoginRewardList();
        _weeklyLoginReward = config->weeklyLoginRewardList();
    }
    m_daily = Gather(*dailyLoginObject, true);
    m_weekly = Gather(*weeklyLoginObject, false);
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    // Cards are stored in the order Item0 to Item6, so the index is the weekday; it is captured by
    // value because each button needs its own.
    for (size_t i = 0; i < m_weekly.size(); ++i) {
        if (const Ref<SceneObject>& button = m_weekly[i].missClick; button && button->GetComponent<Button>()) {
            const int weekday = static_cast<int>(i);
            button->GetComponent<Button>()->onClick().Add({this, [this, weekday] { OnMissClaimButtonClick(weekday); }});
        }
    }
    claimText->setText(Localize("TID_LOGIN_REWARD_CLAIM"));
    WriteTexts();
    m_weeklyLoginJsonData = ParsedWeek();
}

void PopupLoginEvents::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    KPXComponent::OnDestroy();
}

void PopupLoginEvents::WriteTexts() {
    // Titles are written in a loop of their own, so they appear even without rewards from a
    // config; index 0 reads as day 1.
    for (size_t i = 0; i < m_daily.size(); ++i) {
        if (m_daily[i].title) m_daily[i].title->setText(Localize("TID_LOGIN_REWARD_SUBTITLE", {std::to_string(i + 1)}));
    }
    for (size_t i = 0; i < m_daily.size() && i < _dailyLoginReward.size(); ++i)
        Fill(m_daily[i], _dailyLoginReward[i], true);
    for (size_t i = 0; i < m_weekly.size() && i < _weeklyLoginReward.size(); ++i)
        Fill(m_weekly[i], _weeklyLoginReward[i], false);
}

void PopupLoginEvents::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType != BroadcastEventType::LANGUAGE_CHANGED) return;
    WriteTexts();
    // The claim's label follows what is claimed, unless the missing network stands in its place.
    if (claimButton && claimButton->object().activeSelf()) CheckHasClaimed();
}

// Finds the cards by name and stops at the first missing one, so that an index in the result is
// still the day. A part that a card lacks stays null in its entry.
std::vector<PopupLoginEvents::Entry> PopupLoginEvents::Gather(SceneObject& panelObject, bool daily) {
    std::vector<Entry> entries;
    for (int i = 0; i < DAYS; ++i) {
        const Ptr<SceneObject> item = panelObject.FindDescendant(fmt::format("Item{}", i));
        if (!item) break;
        const auto part = [&](std::string_view name) -> Ref<SceneObject> { return item->FindDescendant(name).get(); };
        Entry entry;
        if (const Ptr<SceneObject> icon = item->FindDescendant("IconImage"))
            entry.icon = icon->GetComponent<Image>().get();
        if (const Ptr<SceneObject> desc = item->FindDescendant("DescTxt"))
            entry.desc = desc->GetComponent<Text>().get();
        entry.highlight = part("CurrentState");
        entry.claimedState = part("SelectedState");
        entry.claimedText = part("Claimed");
        entry.currentClaimedText = part("CurrentClaimed");
        if (!daily) {
            entry.doubled = part("Doubled");
            entry.missClick = part("MissClickButton");
        } else if (const Ptr<SceneObject> title = item->FindDescendant("TitleTxt")) {
            entry.title = title->GetComponent<Text>().get();
        }
        entries.push_back(entry);
    }
    return entries;
}

void PopupLoginEvents::Fill(Entry& entry, const CNLoginRewardInfo& reward, bool daily) {
    const auto show = [&](std::shared_ptr<Sprite> sprite, bool nativeSize, float scale) {
        // A sprite that fails to load leaves the card's current picture in place.
        if (!entry.icon || !sprite) return;
        entry.icon->setSprite(std::move(sprite));
        if (nativeSize) entry.icon->SetNativeSize();
        entry.icon->transform().setLocalScale({scale, scale, 1.f});
    };
    const auto say = [&](const std::string& text) {
        if (entry.desc) entry.desc->setText(text);
    };
    switch (reward.m_itemType) {
        case RechargeItemType::DragonType: {
            show(Resources::Load<Sprite>("CN/UI/Icon/" + reward.m_iconName), true, 1.f);
            // The same pet that Grant() adds to the seven-day track's dragon; the two have to be
            // changed together.
            const Definition pet = Rule(DefinitionsCategory::PETS, "pet_34");
            const std::string dragon = Localize("TID_DRAGON_SPECIAL_HELICOPTER_NAME");
            // Both rewards of the card are named as the language joins two names.
            say(pet ? Localize("TID_CN_LOGIN_PET_AND_DRAGON", {Localize(pet->Get("tidName")), dragon}) : dragon);
            break;
        }
        case RechargeItemType::PetType:
            if (const Definition pet = Rule(DefinitionsCategory::PETS, reward.m_itemID)) {
                // The card is sized for the pet's icon; its portrait, larger than the card, takes the icon's size.
                show(GVAddressablesManager::Instance()->LoadAsset<Sprite>(pet->Get("icon")), true, 1.2f);
                show(PetPortraits::Of(pet), false, 1.2f);
                say(Localize(pet->Get("tidName")));
            }
            break;
        case RechargeItemType::CurrencyType:
            show(Resources::Load<Sprite>(UIConstants::SHOP_ICONS_PATH() + reward.m_iconName), false, 1.f);
            say(ChinaUi::Amount(StringUtils::FormatNumber(reward.m_itemCount), reward.m_itemID == "Coins"));
            break;
        case RechargeItemType::ConsumablesType:
            if (const Definition egg = Rule(DefinitionsCategory::EGGS, reward.m_itemID))
                show(Resources::Load<Sprite>(UIConstants::EGG_ICONS_PATH() + egg->Get("icon")), true,
                     daily ? 0.7f : 1.2f);
            say(KPXModify::eggName(reward.m_itemID));
            break;
        case RechargeItemType::ItemType: break;
    }
}

void PopupLoginEvents::OnEnable() {
    KPXComponent::OnEnable();
    if (forceSkipedTutorial && !Server()->IsConnected()) {
        object().Destroy();
        PopupManager::OpenPopupInstant(PopupNoNetwork::PATH);
        return;
    }
    const UserProfile& user = User();
    // Starts from the last claimed index and moves on by one on a later day. Index 2 claimed
    // yesterday gives 3, claimed today it stays 2, and a player who has never claimed stays at 0.
    // Index 6 is not advanced, as there is no card after it.
    m_loginDay = user.cnLoginDay();
    // A day counts only once the player claims on it; the days between cost nothing.
    if (user.cn7dayLastClaimTime() != 0 && !Server()->IsSameDay() && user.cnLoginDay() <= LAST_DAY - 1) ++m_loginDay;
    // Has to come before CheckTabState(), which needs m_weekDay for the weekly cards. Skipped
    // offline, so the week is not reset without the server's date.
    if (Server()->IsConnected()) RefreshWeek();
    m_isDailyTab = true;
    CheckTabState();
    if (!Tutorial().IsStepFinish(CNTutorialStep::END)) StartRoutine(PointTutorialAtContent());
    // Last, because CheckTabState() shows the ad buttons for the whole weekly tab and this narrows
    // them to a day that can be doubled.
    CheckHasClaimed();
}

Routine PopupLoginEvents::PointTutorialAtContent() {
    co_await RealSeconds(TUTORIAL_DELAY);
    Tutorial().ShowTutorial(CNTutorialStep::CNTUTORIAL_TIP_SIGN_3, panel ? panel->Find("Content").get() : nullptr);
}

void PopupLoginEvents::RefreshWeek() {
    nowDate = ServerToday();
    m_weekDay = WeekdayOf(nowDate);
    const DateTime last = CNConnectionManager::GetDT(User().cnLastWeekRefreshTime()).date();
    // On a Monday only a gap of seven days or more resets: after a refresh on Tuesday just six
    // have passed, so the closing cycle is kept. On other days a new week resets, and so does a
    // last refresh on a Monday, because the cycle that Monday belonged to has ended by then.
    const bool refresh = m_weekDay == MONDAY
                             ? (nowDate - last).totalDays() >= DAYS
                             : !CNConnectionManager::InSameWeek(last, nowDate) || last.dayOfWeek() == DayOfWeek::Monday;
    if (!refresh) return;
    const int64_t now = Server()->currentServerTime();
    User().SaveWeekRefreshTime(now);
    m_weeklyLoginJsonData = ParsedWeek();
    // Claims of the old cycle are wiped and each of the seven days gets an entry, so lookups after
    // a refresh find every day.
    for (int day = 0; day < DAYS; ++day) {
        Json entry = m_weeklyLoginJsonData.EnsureObject(std::to_string(day));
        entry.Set("hasClaimed", false);
        entry.Set("hasDoubled", false);
    }
    m_weeklyLoginJsonData.Set("lastWeeklyRefreshTime", std::to_string(now));
    SaveWeek();
}

// Once the seventh day is claimed only the weekly tab remains. Before that, a claim made today
// leads on to the weekly tab, or back to the daily one when the week has nothing left open up to
// today; without a claim today the daily tab comes first.
void PopupLoginEvents::CheckTabState() {
    const int loginDay = User().cnLoginDay();
    if (loginDay > LAST_DAY - 1) {
        m_isDailyTab = false;
    } else if (HasClaimedReward()) {
        m_isDailyTab = HasClaimedWeeklyReward(false);
    } else {
        m_isDailyTab = true;
    }
    for (const auto& [title, selected] :
         {std::pair(dailyTitleTextObject, m_isDailyTab), std::pair(weeklyTitleTextObject, !m_isDailyTab)}) {
        if (!title) continue;
        title->SetActive(loginDay < DAYS - 1);
        if (const Ptr<SceneObject> on = title->Find("Selected")) on->SetActive(selected);
        if (const Ptr<SceneObject> off = title->Find("UnSelected")) off->SetActive(!selected);
    }
    SetShown(weeklyOnlyTitleObject, loginDay > LAST_DAY - 1);
    SetShown(dailyLoginObject, m_isDailyTab);
    SetShown(weeklyLoginObject, !m_isDailyTab);
    SetShown(adsButton, !m_isDailyTab);
    SetShown(adsReplacementButton, !m_isDailyTab);
    if (m_isDailyTab) {
        CheckDailyLoginState();
    } else {
        CheckWeeklyLoginState();
    }
}

// With m_loginDay at 3, cards 0 to 2 are marked as claimed and card 3 is highlighted, with its own
// claimed label only if the claim was made today.
void PopupLoginEvents::CheckDailyLoginState() {
    const bool claimedToday = User().cn7dayLastClaimTime() != 0 && Server()->IsSameDay();
    for (int i = 0; i < static_cast<int>(m_daily.size()); ++i) {
        Entry& entry = m_daily[i];
        SetShown(entry.highlight, i == m_loginDay);
        SetShown(entry.claimedState, i < m_loginDay);
        SetShown(entry.claimedText, i < m_loginDay);
        SetShown(entry.currentClaimedText, i == m_loginDay && claimedToday);
    }
}

void PopupLoginEvents::CheckWeeklyLoginState() {
    // Can differ from m_weekDay, which holds a make-up day once one has been tapped.
    const int today = WeekdayOf(ServerToday());
    for (int i = 0; i < static_cast<int>(m_weekly.size()); ++i) {
        Entry& entry = m_weekly[i];
        const Json day = WeekDay(i);
        const bool claimed = day["hasClaimed"].AsBool();
        const bool doubled = day["hasDoubled"].AsBool();
        SetShown(entry.claimedState, claimed);
        SetShown(entry.claimedText, claimed && !doubled);
        SetShown(entry.doubled, doubled);
        SetShown(entry.highlight, false);
        SetShown(entry.currentClaimedText, false);
        bool makeUp = false;
        if (i < m_weekDay) {
            // A missed day can be made up only while its cycle lasts. On Thursday that covers days
            // 2 and 3; Sunday and Monday, 0 and 1, still lie ahead. On Monday it covers Sunday,
            // the day before.
            makeUp = !claimed && (today == MONDAY || i > MONDAY);
        } else if (i == m_weekDay) {
            SetShown(entry.highlight, true);
            // The selected day swaps the ordinary claimed mark for its own label;
            // CheckHasClaimed() then hides that label again if the reward was doubled.
            if (claimed) {
                SetShown(entry.claimedState, false);
                SetShown(entry.currentClaimedText, true);
            }
        } else {
            // Higher numbers are earlier days only on Sunday and Monday. Both can make up 2 to 6,
            // but on Sunday day 1 is left out, as it is tomorrow.
            makeUp = !claimed && (today == MONDAY || (today == SUNDAY && i != MONDAY));
        }
        SetShown(entry.missClick, makeUp && AdsOnThisChannel());
    }
}

// Assumes a connection and shows the claim button; without one, the next OnUpdate() hides it
// again.
void PopupLoginEvents::CheckHasClaimed() {
    SetShown(claimButton, true);
    SetShown(btnNoNetwork, false);
    if (m_isDailyTab) {
        const bool claimed = User().cn7dayLastClaimTime() != 0 && Server()->IsSameDay();
        claimText->setText(Localize(claimed ? "TID_LOGIN_REWARD_HAS_CLAIMED" : "TID_LOGIN_REWARD_CLAIM"));
        claimButton->setInteractable(!claimed);
    } else {
        const Json today = WeekDay(m_weekDay);
        const bool claimed = today["hasClaimed"].AsBool();
        const bool doubled = today["hasDoubled"].AsBool();
        if (claimed) {
            claimText->setText(
                Localize(doubled ? "TID_WEEKLOGIN_REWARD_DOUBLE_CLAIMED" : "TID_LOGIN_REWARD_HAS_CLAIMED"));
            if (m_weekDay < static_cast<int>(m_weekly.size())) {
                SetShown(m_weekly[m_weekDay].doubled, doubled);
                SetShown(m_weekly[m_weekDay].currentClaimedText, !doubled);
            }
        } else {
            claimText->setText(Localize("TID_LOGIN_REWARD_CLAIM"));
        }
        claimButton->setInteractable(!claimed);
    }
    SetShown(adsReplacementButton, false);
    const bool canDouble = !m_isDailyTab && m_weekDay < static_cast<int>(_weeklyLoginReward.size()) &&
                           _weeklyLoginReward[m_weekDay].m_hasDouble && !WeekDay(m_weekDay)["hasClaimed"].AsBool();
    SetShown(adsButton, canDouble && AdsOnThisChannel());
}

void PopupLoginEvents::OnWatchAdsButtonClick() {
    PopupAdBlocker::LaunchAd(true, EAdPurpose::WEEKLY_DOUBLE_BONUS, {this, &Self::OnAdFinished});
}

// Without a watched ad nothing is claimed. For today the ad pays double; for any other selected
// day it pays the plain reward, as the ad was the price of the make-up.
void PopupLoginEvents::OnAdFinished(bool watched) {
    if (!watched) return KPXManager::ShowPopupErrorMessage(Localize("TID_AD_ERROR"));
    if (m_weekDay == WeekdayOf(ServerToday())) return OnClaimButtonClick(2);
    SetShown(adsReplacementButton, false);
    if (m_weekDay < static_cast<int>(m_weekly.size())) SetShown(m_weekly[m_weekDay].missClick, false);
    OnClaimButtonClick(1);
}

// Only selects the day and leaves the ad button as the one way on; the claim itself waits for
// OnAdFinished().
void PopupLoginEvents::OnMissClaimButtonClick(int index) {
    m_weekDay = index;
    SetShown(adsReplacementButton, true);
    SetShown(adsButton, false);
    SetShown(claimButton, false);
}

void PopupLoginEvents::OnClaimButtonClick(int doubleRate) {
    SetShown(btnNoNetwork, false);
    // Each reward is paid once: a second tap on a claimed day does nothing.
    if (m_isDailyTab) {
        if (m_loginDay >= static_cast<int>(_dailyLoginReward.size()) || HasClaimedReward()) return;
    } else if (m_weekDay >= static_cast<int>(_weeklyLoginReward.size()) || WeekDay(m_weekDay)["hasClaimed"].AsBool()) {
        return;
    }
    const bool daily = m_isDailyTab;
    const CNLoginRewardInfo reward = daily ? _dailyLoginReward[m_loginDay] : _weeklyLoginReward[m_weekDay];
    // The claim is noted before the reward can close this popup, so that both are saved together.
    if (daily) {
        // Recorded with the zero-based index, while tracking counts from 1: index 0 is reported as
        // day 1.
        User().Save7dayLoginInfo(m_loginDay, Server()->currentServerTime());
        GVTrackingManager::Instance()->Notify_DailyReward(m_loginDay + 1, m_loginDay + 1, "day", 1, "reward_1_7",
                                                          false);
        GVTrackingManager::Instance()->LoginEvent7Day(m_loginDay + 1);
    } else {
        Json day = m_weeklyLoginJsonData.EnsureObject(std::to_string(m_weekDay));
        day.Set("hasClaimed", true);
        if (doubleRate == 2) day.Set("hasDoubled", true);
        SaveWeek();
        GVTrackingManager::Instance()->Notify_CNWeelyLoginReward(
            WEEKDAY_NAMES[m_weekDay], ITEM_TYPE_NAMES[static_cast<int>(reward.m_itemType)], reward.m_itemCount,
            doubleRate == 2, m_weekDay == WeekdayOf(ServerToday()) ? "today" : "make-up");
    }
    // Grant() reads m_isDailyTab for the pet and the economy group, so the tab may change only
    // after it.
    Grant(reward, doubleRate);
    claimText->setText(
        Localize(doubleRate == 2 ? "TID_WEEKLOGIN_REWARD_DOUBLE_CLAIMED" : "TID_LOGIN_REWARD_HAS_CLAIMED"));
    // A dragon or an egg can have closed the popup inside Grant(), and then the cards need no
    // refresh.
    if (object().activeInHierarchy()) {
        if (daily) {
            if (m_loginDay < static_cast<int>(m_daily.size())) SetShown(m_daily[m_loginDay].currentClaimedText, true);
            m_isDailyTab = false;
        }
        CheckTabState();
        CheckHasClaimed();
    }
    // The claim and the guide's checkpoint after it are stored together: a game cut off before the guide's next word
    // goes on with the free egg, which is what the claim leads to. The checkpoint is on the disk before the save that
    // holds the claim: cut off between the two, the guide goes on and the day's reward is still there to claim, where
    // the other way round the guide would lead back to a claim already made, and once the week's reward of the day is
    // claimed too, to a claim button that no longer claims anything.
    Prefs::SetIntPlayer(CNTutorialManager::STEP4_OK_KEY, 1);
    Tutorial().SaveTutorialStep();
    Preferences::Flush();
    PersistenceFacade::instance()->Save_Request(true);
    if (!popReward) return;
    popReward->OnClosePostAnimation.Add({this, &Self::ImmediatelyShowTutorial});
    // The guide's copy of the claim has done its part: the reward stands alone until the guide points at the close.
    if (Tutorial().currentStep() == CNTutorialStep::CNTUTORIAL_TIP_SIGN_1) Tutorial().HideTutorial();
}

void PopupLoginEvents::Grant(const CNLoginRewardInfo& reward, int doubleRate) {
    UserProfile& user = User();
    // Cleared first, so that the caller does not mistake an earlier claim's popup for this one's.
    popReward = nullptr;
    switch (reward.m_itemType) {
        case RechargeItemType::DragonType: {
            if (const Shared<IDragonData> dragon = DragonManager::GetDragonData(reward.m_itemID)) {
                dragon->Acquire();
                GVTrackingManager::Instance()->Notify_DragonUnlocked(dragon->sku(), dragon->GetOrder());
            }
            std::vector<CNRewardPopup::Entry> shown;
            if (m_isDailyTab) {
                KPXManager::instance()->CheckAndUnlockPet("pet_34", 1);
                shown.emplace_back("pet_34", 1);
            }
            shown.emplace_back(reward.m_itemID, 1);
            GetComponent<PopupController>()->Close(true);
            popReward = CNRewardPopup::Show(shown).get();
            // Then the dragon's own tour.
            if (popReward) {
                // Tied to the reward popup and not to this one, which has just been closed.
                popReward->OnClosePostAnimation.Add({popReward.get(), [] { CNTutorial_JXS::Open(); }});
            } else {
                CNTutorial_JXS::Open();
            }
            break;
        }
        case RechargeItemType::PetType:
            KPXManager::instance()->CheckAndUnlockPet(reward.m_itemID, 1);
            popReward = CNRewardPopup::Show({{reward.m_itemID, 1}}).get();
            break;
        case RechargeItemType::CurrencyType: {
            // Starts the countdown that OnUpdate() checks; only the first day's currency does so.
            if (m_loginDay == 0 && m_isDailyTab) _startCoolDownTime = Time::Real();
            // The rate matters only for currencies: 500 at rate 2 pays 1000, while the other types
            // give the same at either rate.
            const int amount = reward.m_itemCount * doubleRate;
            const EEconomyGroup group = m_isDailyTab ? EEconomyGroup::REWARD_RUN : EEconomyGroup::WEEKLY_BONUS;
            std::vector<CNRewardPopup::Entry> shown;
            if (reward.m_itemID == "Coins") {
                user.EarnCurrency(Currency::SOFT, amount, false, group);
                shown.emplace_back("coin", amount);
            } else if (reward.m_itemID == "Gems") {
                user.EarnCurrency(Currency::HARD, amount, false, group);
                shown.emplace_back("gem", amount);
            }
            popReward = CNRewardPopup::Show(shown).get();
            break;
        }
        case RechargeItemType::ConsumablesType: {
            // Closes this popup and, while the guide is still running, moves it on before the egg
            // starts to open.
            OnBackButton();
            // Whatever egg the day names, it is a premium egg, opened at once.
            const Shared<Egg> egg = Egg::CreateFromSku("egg_premium");
            if (egg) {
                egg->ChangeState(EggState::READY);
                if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController())
                    menu->StartOpenEggFlow(egg);
            }
            popReward = CNRewardPopup::Show({{"egg_premium", 1}}).get();
            break;
        }
        case RechargeItemType::ItemType: break;
    }
}

void PopupLoginEvents::OnUpdate() {
    // A start time above 0 means the countdown is running. Started at 10.0, it fires on the first
    // frame at 13.0 or later, and ImmediatelyShowTutorial() sets it back to 0 so that it fires
    // once.
    if (_startCoolDownTime > 0 && m_loginDay == 0 && Time::Real() - _startCoolDownTime >= FIRST_CLAIM_HINT_DELAY)
        ImmediatelyShowTutorial();
    const bool connected = Server()->IsConnected();
    SetShown(tabButtonsObject, connected);
    // Polled each frame, so a lost connection hides the claim at once. The false leaves the claim
    // in the guide's copy hidden when the network returns, until CheckConnOk() brings it back.
    ShowConnected(connected, false);
}

void PopupLoginEvents::ImmediatelyShowTutorial() {
    // Reached from the countdown or from the reward's own closing, whichever comes first. Reset
    // before the reward closes, so the countdown cannot fire again for the same claim.
    _startCoolDownTime = 0;
    if (popReward) popReward->Close(true);
    popReward = nullptr;
    Tutorial().ShowTutorial(CNTutorialStep::CNTUTORIAL_TIP_SIGN_2, btnClose ? &btnClose->object() : nullptr);
}

// Also the way out for the egg reward. The week is written into the profile before the save is
// requested, so the save holds it.
void PopupLoginEvents::OnBackButton() {
    if (const Ptr<PopupController> controller = GetComponent<PopupController>()) controller->Close(true);
    SaveWeek();
    PersistenceFacade::instance()->Save_Request(true);
    if (Tutorial().IsStepFinish(CNTutorialStep::END)) return;
    // The guide goes on with the helicopter dragon, lent for the second run.
    User().CurrentDragon = std::string(CNTutorialManager::HELICOPTER);
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController())
        menu->SetSelectedDragon(std::string(CNTutorialManager::HELICOPTER));
    CNTutorialManager::dialogue = "TID_CNTUTORIAL_TALK_SIGN_2";
    Tutorial().ShowTutorial(CNTutorialStep::CNTUTORIAL_TALK_SIGN_2);
}

void PopupLoginEvents::OnBtnNoNetworkClick() {
    // While the guide leads, it offers to connect again or to skip it.
    PopupManager::OpenPopupInstant(Tutorial().IsStepFinish(CNTutorialStep::END) ? PopupNoNetwork::PATH
                                                                                : PopupTutorialHint::PATH);
}

void PopupLoginEvents::CheckConnOk() {
    // ShowConnected() hides this button but does not show it again, so that is done here.
    SetShown(claimButton, true);
    ShowConnected(true, true);
}

void PopupLoginEvents::ShowConnected(bool connected, bool claimShown) {
    SetShown(btnNoNetwork, !connected);
    if (!connected) SetShown(claimButton, false);
    // The guide's copy of this panel shows the same.
    const CNPopupTutorial* page = Tutorial().popupTutorial();
    const Ptr<SceneObject> copy =
        page && Tutorial().currentStep() == CNTutorialStep::CNTUTORIAL_TIP_SIGN_1 ? page->tutorialGo() : nullptr;
    if (!copy) return;
    if (const Ptr<SceneObject> noNetwork = copy->FindDescendant(btnNoNetwork ? btnNoNetwork->object().name() : ""))
        noNetwork->SetActive(!connected);
    // Offline the copy's claim is hidden in any case; online it comes back only when the caller
    // asks for it.
    if (const Ptr<SceneObject> claim = copy->FindDescendant(claimButton ? claimButton->object().name() : ""))
        if (!connected || claimShown) claim->SetActive(connected);
}

// For reading only; code that changes a day goes through EnsureObject().
Json PopupLoginEvents::WeekDay(int weekday) const {
    return m_weeklyLoginJsonData[std::to_string(weekday)];
}

void PopupLoginEvents::SaveWeek() {
    // Changes only the profile's text; the save itself is requested separately. Data that is not
    // an object is skipped, so the profile keeps its earlier text.
    if (m_weeklyLoginJsonData.isObject()) User().cnWeeklyLoginInfo = m_weeklyLoginJsonData.ToString();
}

}  // namespace game
