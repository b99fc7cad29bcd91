#pragma once

#include "engine/base/Json.h"
#include "engine/reflect/Asset.h"
#include "game/core/singletons/Singleton.h"
#include "game/platform/xpromo/XPromoCycle.h"

namespace game {

/// The links that hand a reward to the sibling game.
class XPromoDynamicLinksCollection : public Asset {
    CLASS(XPromoDynamicLinksCollection, Asset)

public:
    struct XPromoRewardShortLink {
        RECORD(XPromoRewardShortLink)

        XPromoABGroup abGroup = XPromoABGroup::A;
        std::string rewardSKU;
        std::string url;
    };

    std::vector<XPromoRewardShortLink> xPromoShortLinks;
};

/// Cross promotion with the maker's sibling game: the calendar of rewards, and the rewards that the sibling sends.
class XPromoManager : public Singleton<XPromoManager> {
public:
    using Game = XPromoGame;

    XPromoManager();

    static Game GameStringToEnum(std::string_view code) {
        return code == "gv" ? Game::GV : code == "plk" ? Game::PLK : Game::UNDEFINED;
    }
    static bool IsPloskfinGameInstalled();
    static void Log(std::string_view message);

    XPromoCycle& xPromoCycle() { return m_xPromoCycle; }
    /// The player keeps the progress.
    void OnContentUpdate() { m_xPromoCycle.InitFromDefinitions(); }
    /// The first link of the calendar's group; empty for none.
    std::string GetShortLinkForReward(std::string_view rewardSku) const;

    /// Whether a link with a reward has come since the start.
    bool IncomingRewardsReceived() const { return m_incomingRewardsReceived; }
    bool IsIncomingRewardWaiting() const { return !WaitingRewards().empty(); }
    /// May be none.
    Shared<Metagame::Reward> GetNextWaitingReward() const;
    /// Puts them on the profile's reward stack.
    void OnCollectAllIncomingRewards();

    void LoadData(const Json& saved);
    Json SaveData() const;
    void Clear();

private:
    void OnDeepLinkNotification(const std::map<std::string, std::string>& parameters);
    std::vector<LocalReward> WaitingRewards() const;

    XPromoCycle m_xPromoCycle;
    std::vector<std::string> m_incomingRewards;
    std::vector<std::string> m_collectedIncomingRewards;
    bool m_incomingRewardsReceived = false;
};

}  // namespace game
