#pragma once

#include "engine/base/Trackable.h"

namespace game {

enum class LimitedActivities {
    NONE = -1,
    FLAMESOFFER,
    ICEDRAGON,
    RECHARGE,
    DARKDRAGON,
    CHANNELOFFER,
    DINODRAGON,
    HEDGEHOGDRAGON
};

/// Its times are Unix seconds of the China server's clock.
struct LimitedActivitiesData {
    LimitedActivities activity_kind{};
    int64_t startTime = 0;
    int64_t endTime = 0;
    /// Until when the rewards of a RECHARGE can be claimed.
    int64_t deadline = 0;
    std::string minVersion;
};

/// A dragon on hire.
struct LimitedDragonData {
    bool HasExpired() const { return leftTime() < 0; }
    int64_t leftTime() const;

    std::string dragonSku;
    int64_t purchasedTime = 0;
    int64_t expiredTime = 0;
};

/// Knows which time-limited offer is running. It asks the activity server once in a run of the application.
class CNLimitedActivitiesManager : public Trackable {
public:
    static Ptr<CNLimitedActivitiesManager> SharedInstance();

    void Init() { _hasGetLimitedActivitiesData = false; }
    void OnUpdate();
    void RequestLimitedActivities();

    const std::vector<LimitedActivitiesData>& limitedActivitiesList() const { return _limitedActivitiesList; }
    /// Never for DARKDRAGON.
    bool IsActive(LimitedActivities activity) const;
    /// Whatever its times; none if the server named no such activity.
    const LimitedActivitiesData* GetLimitedActivity(LimitedActivities activity) const;
    /// Seconds, negative once it is over.
    int64_t activityLeftTime(LimitedActivities activity) const;

    /// Gives the dragon on hire. The caller saves.
    void SetLimitedDragonPreuse(const std::string& dragonSku);
    /// Tells the server of a purchase or hire.
    void RequestBuyLimitedDragon(const std::string& dragonSku, const std::string& orderId);
    /// None for a dragon without an end to its hire, which in this edition is every dragon.
    const LimitedDragonData* GetLimitedDragonData(std::string_view dragonSku) const;
    void DeleteLimitedDragon(std::string_view dragonSku);

private:
    void OnActivitiesReply(const std::string& text);

    std::vector<LimitedActivitiesData> _limitedActivitiesList;
    std::vector<LimitedDragonData> _limitedDragonList;
    bool _hasGetLimitedActivitiesData = false;
};

}  // namespace game
