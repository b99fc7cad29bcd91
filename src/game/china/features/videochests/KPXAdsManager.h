#pragma once

#include "engine/base/Shared.h"
#include "engine/reflect/Object.h"
#include "game/core/singletons/Singleton.h"

namespace game {

class Chest;

/// One slot of the board that a video chest draws from.
struct VideoChestReward {
    RECORD(VideoChestReward)

    /// The level whose value applies.
    int GetCurrentRewardIndex() const { return std::max(index - 1, 0); }
    /// The value of a skill at that level.
    float buffValue() const;
    void Reset();

    /// "Coins", "Gems" or "Skills".
    std::string type;
    /// For a currency, pairs of bounds; for a skill, its value at each level.
    std::vector<float> amounts;
    std::string desc;
    /// The chance of each pair of bounds, in percent.
    std::vector<int> rates;
    /// For a skill it also names the buff.
    std::string icon;

    /// Won today.
    bool hasGet = false;
    /// The buff is active in this run.
    bool isCurrentObtain = false;
    /// The level reached today; 0 for none.
    int index = 0;
};

struct VideoChestConfig {
    RECORD(VideoChestConfig)

    int gemsCost = 0;
    int refreshTime = 0;
    /// The chests that each dragon tier adds to a level.
    std::vector<int> chestNums;
    std::vector<VideoChestReward> adsChestRewardList;
};

/// Video chests: extra chests in a level that an ad or gems open, for currency or for a buff that lasts the run.
class KPXAdsManager : public Singleton<KPXAdsManager> {
public:
    static constexpr int ENABLE_VIDEO_CHESTS_AT_RUN = 5;

    void InitAds();
    /// Clears the board at midnight.
    void OnUpdate();

    bool videoChestEnabled() const;
    int videoChestGemsCost() const { return m_config.gemsCost; }
    /// Makes the chests of a level anew.
    const std::vector<Shared<Chest>>& dailyVideoChests();
    /// If so, it becomes the current chest. `chest` may be none.
    bool IsCNVideoChest(const std::shared_ptr<Chest>& chest);
    const Shared<Chest>& currentChest() const { return m_currentChest; }
    std::vector<VideoChestReward>& adsChestRewardList() { return m_config.adsChestRewardList; }

    /// The skills that are active in this run.
    std::vector<VideoChestReward*> GetCurrentVideoChestBuffList();
    std::string GetBuffStringForVXATracking();
    /// Applies every active skill, on top of what earlier wins of the run applied.
    void ApplyVideoChestBuff();
    void ClearGameVideoChestBuff();
    void ClearBodyUpChestBuff();

    /// This edition shows no interstitial ads: between runs and at a pause the game goes straight on.
    bool WillShowAds() const { return false; }
    void ShowInterstitalAds() {}
    void ShowInterstitalGamePauseAds() {}
    void OnInterstitalAdsCallback(bool success);

    void ProcessVideoChestSavedData(std::string_view json);
    std::string videoChestDataToJson() const;
    void Reset();

    /// Whether video chests are marked on the map.
    bool videoChestMinMapEnable = false;

private:
    VideoChestConfig m_config;
    std::vector<Shared<Chest>> m_dailyVideoChestList;
    Shared<Chest> m_currentChest;
    int64_t m_lastRefreshTime = 0;
};

}  // namespace game
