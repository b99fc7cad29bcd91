#pragma once

#include "engine/base/DateTime.h"
#include "game/profile/storage/PersistenceSystem.h"

namespace game {

/// The save's section "Tracking": what analytics must remember from one launch to the next. `SessionCount()` reads a
/// value; `SessionCount.Set(n)` and `.Add(1)` change it, and the analytics facade then asks for a save.
class TrackingPersistenceSystem final : public PersistenceSystem {
    using Text = CacheData<std::string>;
    using Count = CacheData<int>;

public:
    TrackingPersistenceSystem() : PersistenceSystem("Tracking") {}

    void Reset() override { Cache_Reset(); }
    void Load() override { Cache_Load(); }
    void Save() override { Cache_Save(); }

    void SetSocialParams(const std::string& socialPlatform, const std::string& socialID);
    /// For events that are sent only once. A name that is part of a name already sent counts as sent.
    bool HasEventAlreadyBeenSent(std::string_view name) const;
    void NotifyEventSent(std::string_view name);
    bool HasSocialAuthSent(std::string_view platformKey);
    void AddSocialPlatformKeyToAuthSentList(std::string_view platformKey);
    /// `DateTime::max` while there is none.
    DateTime XPromoActivationDate() const;
    void setXPromoActivationDate(DateTime date);

    Text UserID{this, "userID"};
    Text SocialPlatform{this, "socialPlatform"};
    Text SocialID{this, "socialID"};
    Text ServerUserID{this, "accID"};
    Count SessionCount{this, "sessionCount"};
    Count GameRoundCount{this, "gameRoundCount"};
    /// In seconds.
    Count TotalPlaytime{this, "totalPlaytime"};
    Count TotalPurchases{this, "totalPurchases"};
    Count TotalSpent{this, "totalSpent"};
    Count MaxPurchasePrice{this, "maxPurchasePrice"};
    Count LastPurchasePrice{this, "lastPurchasePrice"};
    CacheData<int64_t> LastPurchaseTimestamp{this, "lastPurchaseTimestamp"};
    Text LastPurchaseItemType{this, "lastPurchaseItemType"};
    Text LastPurchaseItemContent{this, "lastPurchaseItemContent"};
    Count TotalStoreVisits{this, "totalStoreVisits"};
    Count RewardedAdsCount{this, "rwdAdsCount"};
    Count AdsCount{this, "adsCount"};
    Count AdsSessions{this, "adsSessions"};
    CacheData<bool> IsFirstLoading{this, "firstLoading", true};
    Count TotalLegalVisits{this, "totalLegalVisits"};
    Count EggPurchases{this, "totalEggPurchases"};
    Count EggSPurchasedWithHC{this, "totalEggsPurchasedWithHC"};
    Count EggsFound{this, "totalEggsFound"};
    Count EggsOpened{this, "totalEggsOpened"};
    Text XPromoExperimentName{this, "xpromoExperimentName"};
    Text PlayerSource{this, "playerSource"};
    Text MediaSource{this, "paidOrganic", "Organic"};

private:
    static void AddToList(Text& list, std::string_view name);

    /// All that earlier versions, with their one platform, kept of the list below.
    CacheData<bool> m_socialAuthSent{this, "socialAuthSent"};
    // Both are joined by commas.
    Text m_socialAuthSentList{this, "socialAuthSentList"};
    Text m_eventsAlreadySent{this, "eventsAlreadySent"};
    Text m_xPromoActivationDate{this, "xpromoActivationDate"};
};

}  // namespace game
