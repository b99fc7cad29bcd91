#pragma once

#include "engine/base/Json.h"
#include "game/core/singletons/Singleton.h"

#include <string>

namespace game::KPX {

/// The China edition's promotion of two sibling games: whether the promotion server runs it now, the channel's check
/// and opening of the promoted apps, and the premium currency given once for each of them.
class KPXCrossPromotionManager : public Singleton<KPXCrossPromotionManager> {
public:
    /// The promoted games' app ids and the store handed to the channel. Settings: empty unless the edition sets them.
    static inline std::string PLK_APP_ID;
    static inline std::string DMQ_APP_ID;
    static inline std::string MARKET_STORE_ID;
    static constexpr int32_t REWARD_GEMS = 75;

    /// No channel offers the promotion.
    static bool IsChannelEnable() { return false; }
    bool IsCPServerEnable() const { return m_CPEnable; }

    void Init() { m_CPEnable = false; }
    /// Asks the promotion server for its window.
    void QueryCrosspromotion();
    void UploadCrosspromotion();
    void QueryCrosspromotionCompleted();

    static bool IsAppInstall(std::string_view appId);
    static void OpenApp(std::string_view appId);
    static void OpenMarketStore(std::string_view appId, std::string_view marketId);

    static bool HasClaimedReward(std::string_view appId);
    /// Gives the gems and marks the game as claimed, whatever was claimed before.
    static void ClaimReward(std::string_view appId);

    /// The member of the claimed games that stands for this one on the current channel.
    static std::string ClaimKey(std::string_view appId);

private:
    void OnQueryReply(const Json& reply);

    bool m_CPEnable = false;
};

}  // namespace game::KPX
