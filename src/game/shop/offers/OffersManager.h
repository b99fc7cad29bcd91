#pragma once

#include "engine/base/DateTime.h"
#include "game/core/singletons/Singleton.h"
#include "game/shop/offers/OfferRotation.h"
#include "game/shop/offers/ShopCategory.h"

namespace game {

class OfferPackDragonDiscount;
class OfferPackFree;
class OfferPackReferral;

struct OffersManagerSettings {
    static constexpr std::string_view SKU = "offerSettings";

    void InitFromDefinitions();

    float refreshFrequency = 1.f;  // seconds
    int rotationalActiveOffers = 1;
    /// Both besides the active ones.
    int rotationalHistorySize = 1;
    int freeHistorySize = 2;
    int freeCooldownMinutes = 360;
    /// In the rules of offers, a value that counts as missing.
    std::string emptyValue = "-";
    int interstitialsBeforeNoAdsPopup = 1;
    int interstitialsBetweenNoAdsPopup = 3;
};

/// Everything that the shop sells. While the player is in the menus it starts and ends offers by their rules, rotates
/// the free ones, and sends OFFERS_CHANGED. Any single pack that it gives may be none.
class OffersManager : public Singleton<OffersManager> {
public:
    using Packs = std::vector<Shared<OfferPack>>;

    static constexpr std::string_view FREE_FTUX_PACK_SKU = "AdOfferFtux";

    static void ValidateContent();
    /// Builds all packs anew, in the states that the profile has saved. This edition leaves rotational offers out.
    static void InitFromDefinitions(bool withRotationalOffers = false);
    void Update();
    /// With `forceActiveRefresh` every pack counts as changed.
    void Refresh(bool forceActiveRefresh = false);

    /// Off during runs.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    /// Off during a purchase, so that the pack does not end under it.
    static void setAutoRefreshEnabled(bool enabled) { instance()->m_autoRefreshEnabled = enabled; }
    static const OffersManagerSettings& settings();

    /// In the order of `OfferPackComparer`.
    static const Packs& activeOffers() { return instance()->m_activeOffers; }
    static const std::vector<Shared<ShopCategory>>& activeCategories() { return instance()->m_categories; }
    static Packs GetOfferPacksByCategory(const ShopCategory& category);
    static Shared<OfferPack> featuredOffer();
    static Shared<OfferPack> removeAdsOffer();
    static Shared<OfferPackFree> activeFreeOffer();
    static Shared<OfferPackDragonDiscount> activeDragonDiscount();
    /// None unless there is exactly one.
    static Shared<OfferPackReferral> GetActiveReferralOffer();
    /// In any state, even disabled; but no currency pack, and none for another cluster.
    static Shared<OfferPack> GetOfferPack(std::string_view sku) { return instance()->m_allOffersBySku.Get(sku); }
    static Shared<OfferPack> GetOfferPackByIAP(std::string_view iapSku);

    /// Whether `a` is shown first: by order, then the bigger discount, the nearer end, the higher price.
    static bool OfferPackComparer(const Shared<OfferPack>& a, const Shared<OfferPack>& b);
    /// The sku, with the experiment or customisation that changed it.
    static std::string GenerateTrackingOfferName(const Definition& def);

    static DateTime freeOfferCooldownEndTime();
    static TimeSpan freeOfferRemainingCooldown();
    static bool isFreeOfferOnCooldown() { return freeOfferRemainingCooldown() > TimeSpan::zero; }
    static void RestartFreeOfferCooldown();
    static void DEBUG_SkipFreeOfferCooldown();

private:
    void BuildCategories();
    void BuildCurrencyPacks();
    void BuildOffers(bool withRotationalOffers);
    void Enable(const Shared<OfferPack>& pack, bool withRotationalOffers);
    void CleanOldRecords();

    /// Files a pack by its state, and notes that in the profile.
    void File(const Shared<OfferPack>& pack);
    void Activate(const Shared<OfferPack>& pack);
    Packs ActiveOfType(OfferPackType type) const;
    // Each says whether it changed anything.
    bool RefreshRotationals();
    bool RefreshFree();
    bool RefreshDragonDiscount();

    std::optional<OffersManagerSettings> m_settings;
    std::vector<Shared<ShopCategory>> m_categories;
    OrderedMap<std::string, Shared<OfferPack>> m_allOffersBySku;
    /// Those that take part in refreshes.
    Packs m_allEnabledOffers;
    Packs m_activeOffers;
    OfferRotation m_rotationalOffers{OfferPackType::ROTATIONAL};
    OfferRotation m_freeOffers{OfferPackType::FREE};
    /// The end of the cooldown is still to be reported.
    bool m_freeOfferNeedsSorting = false;

    bool m_initialized = false;
    bool m_enabled = true;
    bool m_autoRefreshEnabled = true;
    float m_timer = 0.f;
};

}  // namespace game
