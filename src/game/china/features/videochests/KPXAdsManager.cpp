/*
 * Keeps the state of the video chest board: which slots were won today, the level of each and
 * which buffs are active in the run. That state lives inside the loaded config's own reward list,
 * so the popup, the buff display and the save code work on the same objects. InitAds fills the
 * list, then ProcessVideoChestSavedData lays the saved progress over it, so they must run in that
 * order. Applying buffs or clearing the body-up ones broadcasts CN_VIDEO_CHEST_BUFF, on which
 * listeners read the list again.
 */
#include "game/china/features/videochests/KPXAdsManager.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/ChinaClock.h"
#include "game/china/features/FeatureData.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/core/events/Messenger.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/powerups/DragonPowerUp.h"
#include "game/meta/rewards/chests/Chest.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {

DESCRIBE(VideoChestReward, type, amounts, desc, rates, icon)
DESCRIBE(VideoChestConfig, gemsCost, refreshTime, chestNums, adsChestRewardList)

float VideoChestReward::buffValue() const {
    // The level counts from 1 and the values from 0, so level 3 reads amounts[2]; levels 0 and 1
    // both read amounts[0]. A level past the end takes the last value.
    return amounts.empty() ? 0.f : amounts[std::min<size_t>(GetCurrentRewardIndex(), amounts.size() - 1)];
}

void KPXAdsManager::OnInterstitalAdsCallback(bool success) {
    Log::Info("Interstitial ad ended, {}", success ? "watched" : "not watched");
}

void VideoChestReward::Reset() {
    hasGet = isCurrentObtain = false;
    index = 0;
}

void KPXAdsManager::InitAds() {
    m_config = LoadFeatureConfig<VideoChestConfig>("Config/videoChest");
}

void KPXAdsManager::OnUpdate() {
    // A time below 1 means that no save has been read since the start or the last Reset, so
    // nothing is cleared or written before the player's data is in.
    if (m_lastRefreshTime < 1 || !ChinaClock::IsKnown() || !ChinaClock::IsNewDay(m_lastRefreshTime)) return;
    m_lastRefreshTime = ChinaClock::Now();
    for (VideoChestReward& slot : adsChestRewardList()) slot.Reset();
    PersistenceFacade::instance()->Save_Request(true);
}

bool KPXAdsManager::videoChestEnabled() const {
    return UsersManager::currentUser()->gamesPlayed() >= ENABLE_VIDEO_CHESTS_AT_RUN &&
           PlatformChannelSDKManager::ShareInstance()->isNeedAD;
}

const std::vector<Shared<Chest>>& KPXAdsManager::dailyVideoChests() {
    // Until the roster is ready the player counts as tier 0.
    const int biggestTier =
        DragonManager::IsReady() ? static_cast<int>(DragonManager::biggestOwnedDragon()->tier()) : 0;
    m_dailyVideoChestList.clear();
    // The tiers add up: with chestNums of 2, 1, 1 and a best dragon of tier 1, the level gets 2 +
    // 1 = 3 chests. Tiers past the end of the list add none.
    for (int tier = 0; tier <= biggestTier && tier < std::ssize(m_config.chestNums); ++tier) {
        for (int i = 0; i < m_config.chestNums[tier]; ++i) m_dailyVideoChestList.push_back(std::make_shared<Chest>());
    }
    return m_dailyVideoChestList;
}

bool KPXAdsManager::IsCNVideoChest(const std::shared_ptr<Chest>& chest) {
    if (!chest) return false;
    // Chests are matched by spawn point and not by pointer, so the list's own object becomes the
    // current one. A miss leaves the earlier current chest in place.
    const auto found = std::ranges::find(m_dailyVideoChestList, chest->spawnPointID(), &Chest::spawnPointID);
    if (found == m_dailyVideoChestList.end()) return false;
    m_currentChest = *found;
    return true;
}

std::vector<VideoChestReward*> KPXAdsManager::GetCurrentVideoChestBuffList() {
    std::vector<VideoChestReward*> buffs;
    for (VideoChestReward& slot : adsChestRewardList()) {
        // The pointers lead into the config's list, so they hold only until that list is loaded
        // again or resized.
        if (slot.isCurrentObtain && slot.type == "Skills") buffs.push_back(&slot);
    }
    return buffs;
}

std::string KPXAdsManager::GetBuffStringForVXATracking() {
    std::string names;
    for (const VideoChestReward* buff : GetCurrentVideoChestBuffList()) {
        // Cuts the first five characters, so "icon_score_up" gives "score_up,". The min keeps
        // substr from throwing on a shorter name. Each name, the last too, ends in a comma.
        names += buff->icon.substr(std::min(buff->icon.size(), std::strlen("icon_"))) + ",";
    }
    return names;
}

void KPXAdsManager::ApplyVideoChestBuff() {
    if (const Ptr<DragonPlayer> player = InstanceManager::player()) {
        if (const Ptr<DragonPowerUp> powers = player->GetComponent<DragonPowerUp>()) {
            for (const VideoChestReward* buff : GetCurrentVideoChestBuffList())
                powers->ApplyCNVideoChestBuff(buff->icon, buff->buffValue());
        }
    }
    // Sent even when there is no player to apply the buffs to, since the display reads the board
    // and not the dragon.
    Messenger::Broadcast<MessengerEvents::CN_VIDEO_CHEST_BUFF>();
}

void KPXAdsManager::ClearGameVideoChestBuff() {
    // Ends the buffs but keeps hasGet and index, so the day's wins and levels carry over to the
    // next run.
    for (VideoChestReward* buff : GetCurrentVideoChestBuffList()) buff->isCurrentObtain = false;
}

void KPXAdsManager::ClearBodyUpChestBuff() {
    for (VideoChestReward* buff : GetCurrentVideoChestBuffList()) {
        if (Strings::Contains(buff->icon, "icon_body_up")) buff->isCurrentObtain = false;
    }
    Messenger::Broadcast<MessengerEvents::CN_VIDEO_CHEST_BUFF>();
}

void KPXAdsManager::ProcessVideoChestSavedData(std::string_view json) {
    const Json saved = Json::Parse(json);
    m_lastRefreshTime = saved["lastRefreshTime"].AsLong();
    // A save without a time starts its day now; left at 0, OnUpdate would never clear the board.
    if (m_lastRefreshTime < 1) m_lastRefreshTime = ChinaClock::Now();
    videoChestMinMapEnable = saved["videoChestMinMapEnable"].AsBool();
    // Slots are matched by their place in the list, so reordering the config hands saved levels to
    // other rewards. Active buffs are not part of the save.
    LoadByPosition(adsChestRewardList(), saved["videoChests"], [](VideoChestReward& slot, const Json& entry) {
        slot.hasGet = entry["hasGet"].AsBool();
        slot.index = entry["index"].AsInt();
    });
}

std::string KPXAdsManager::videoChestDataToJson() const {
    const auto save = [](const VideoChestReward& slot) {
        return Json::Object({{"hasGet", slot.hasGet}, {"index", slot.index}});
    };
    const Json saved = Json::Object({
        {"lastRefreshTime", m_lastRefreshTime},
        {"videoChestMinMapEnable", videoChestMinMapEnable},
        {"videoChests", SaveByPosition(m_config.adsChestRewardList, save)},
    });
    return saved.ToString();
}

void KPXAdsManager::Reset() {
    // Zero also stops the daily clearing until a save is processed again.
    m_lastRefreshTime = 0;
    videoChestMinMapEnable = false;
    for (VideoChestReward& slot : adsChestRewardList()) slot.Reset();
}

}  // namespace game
