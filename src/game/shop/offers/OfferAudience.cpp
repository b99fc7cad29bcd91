/*
 * Decides whether an offer suits the current player, from conditions read once out of the offer's
 * definition. The constructor turns them into ranges and lists, with dollars as cents and minutes
 * as seconds, and a condition the row leaves out lets everyone through. HasArrived tests what the
 * player must have reached, IsInSegment what may come and go, and HasMovedOn what rules the player
 * out. Upper limits on progress and the "not owned" lists are tested in HasMovedOn alone, so
 * HasArrived by itself does not settle whether an offer fits. Player data is fetched afresh on
 * each call.
 */
#include "game/shop/offers/OfferAudience.h"

#include "engine/base/Strings.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/TrackingPersistenceSystem.h"
#include "game/core/collections/ListExt.h"
#include "game/meta/rewards/ServerClock.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/PetCollection.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/profile/UsersManager.h"
#include "game/shop/offers/OfferValues.h"

namespace game {

using namespace OfferValues;

namespace {

/// The only one that this edition runs on.
constexpr std::string_view PLATFORM_ANDROID = "android";

/// What analytics have counted. With tracking off, the player has never bought anything.
struct Purchases {
    int count = 0;
    int spent = 0;
    // Starts at -1, not 0, so that without counters it falls below a price range that begins at 0
    // and the condition fails.
    int maxPrice = -1;
    int lastPrice = 0;
    int64_t lastTimestamp = 0;  // Unix seconds
    std::string lastItemType;
    std::string lastItemContent;
    std::string playerSource;
};

Purchases CountedPurchases() {
    // The counters can be absent, and the defaults of Purchases then stand in for them.
    const auto& counters = GVTrackingManager::Instance()->trackingPersistenceSystem();
    if (!counters) return {};
    // Values are matched to the fields of Purchases by position, so a field added or moved there
    // must be added or moved here too.
    return {counters->TotalPurchases(),          counters->TotalSpent(),
            counters->MaxPurchasePrice(),        counters->LastPurchasePrice(),
            counters->LastPurchaseTimestamp(),   counters->LastPurchaseItemType(),
            counters->LastPurchaseItemContent(), counters->PlayerSource()};
}

// Rows give prices in dollars, while the counters are compared in cents: 5 to 10 becomes 500 to
// 1000. No range in the row stays no range, which Allows treats as no condition.
std::optional<RangeInt> PriceRange(const Definition& def, std::string_view key) {
    const auto usd = ParseRange(def, key);
    return usd ? std::optional(RangeInt(USDToCents(usd->min), USDToCents(usd->max))) : std::nullopt;
}

// No range means no condition. A default range in its place could shut out values such as the -1
// of a missing highest price.
template <class R, class T>
bool Allows(const std::optional<R>& range, T value) {
    return !range || range->Contains(value);
}

bool AllowsIgnoringCase(const std::vector<std::string>& allowed, std::string_view value) {
    const auto matches = [&](const std::string& entry) { return Strings::EqualsIgnoringCase(entry, value); };
    return allowed.empty() || std::ranges::any_of(allowed, matches);
}

// Relies on the order of DragonLockState: AVAILABLE and every state after it count as unlocked. A
// sku that leads to no dragon counts as locked.
bool IsDragonUnlocked(const std::string& sku) {
    const auto dragon = DragonManager::GetDragonData(ResolveDragon(sku));
    return dragon && dragon->lockState() >= DragonLockState::AVAILABLE;
}

bool IsDragonOwned(const std::string& sku) {
    return DragonManager::IsDragonOwned(ResolveDragon(sku));
}

bool IsPetOwned(const std::string& sku) {
    return UsersManager::currentUser()->petCollection()->IsPetUnlocked(sku);
}

// Anything but LOCKED will do, so a skin that is owned also passes as unlocked.
bool IsSkinUnlocked(const std::string& sku) {
    return UsersManager::currentUser()->wardrobe()->GetSkinState(sku) != SkinState::LOCKED;
}

bool IsSkinOwned(const std::string& sku) {
    return UsersManager::currentUser()->wardrobe()->GetSkinState(sku) == SkinState::OWNED;
}

}  // namespace

// The definition must not be empty. Optional ranges stay unset when the row lacks them, whereas
// progress and spending get wide default ranges, because HasMovedOn reads their upper ends
// directly. The minutes are widened to 64 bits before the multiplication: 90 minutes give 5400
// seconds, and 50,000,000 give 3,000,000,000, which would not fit an int. The platform is
// lower-cased here so that HasArrived can compare it as it is.
OfferAudience::OfferAudience(const Definition& def)
    : m_gamesPlayed(def->GetAsInt("gamesPlayed")),
      m_progressionRange(ParseRangeInt(def, "progressionRange").value_or(RangeInt(0, INT_MAX))),
      m_openedEggs(def->GetAsInt("openedEggs")),
      m_scBalanceRange(ParseRange(def, "scBalanceRange")),
      m_hcBalanceRange(ParseRange(def, "hcBalanceRange")),
      m_spent(USDToCents(def->GetAsFloat("minSpent")),
              USDToCents(def->GetAsFloat("maxSpent", std::numeric_limits<float>::max()))),
      m_maxPurchasePrice(PriceRange(def, "maxPurchasePrice")),
      m_lastPurchasePrice(PriceRange(def, "lastPurchasePrice")),
      m_minNumberOfPurchases(def->GetAsInt("minNumberOfPurchases")),
      m_secondsSinceLastPurchase(int64_t{def->GetAsInt("minutesSinceLastPurchase")} * 60),
      m_lastPurchaseItemType(List(def, "lastPurchaseItemType")),
      m_lastPurchaseItemContent(List(def, "lastPurchaseItemContent")),
      m_dragonUnlocked(List(def, "dragonUnlocked")),
      m_dragonOwned(List(def, "dragonOwned")),
      m_dragonNotOwned(List(def, "dragonNotOwned")),
      m_petsOwnedCount(def->GetAsInt("petsOwnedCount")),
      m_petsOwned(List(def, "petsOwned")),
      m_petsNotOwned(List(def, "petsNotOwned")),
      m_skinsUnlocked(List(def, "skinsUnlocked")),
      m_skinsOwned(List(def, "skinsOwned")),
      m_skinsNotOwned(List(def, "skinsNotOwned")),
      m_countriesAllowed(List(def, "countriesAllowed")),
      m_countriesExcluded(List(def, "countriesExcluded")),
      m_playerSources(List(def, "playerSources")),
      m_platform(Strings::ToLower(Text(def, "platform"))) {
    // Any other text, or none, leaves the type at ANYONE.
    const std::string payer = Strings::ToLower(def->Get("payerType"));
    if (payer == "payer") m_payerType = PayerType::PAYER;
    if (payer == "nonpayer") m_payerType = PayerType::NON_PAYER;
}

// Progress is held only against the lower end here. With a range of 5 to 10, a player at 12 has
// arrived, and it is HasMovedOn that turns them away. A list of player sources also needs the
// source to be known: an empty one is not in the list, so the offer waits.
bool OfferAudience::HasArrived() const {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    return user->HasPlayedGames(m_gamesPlayed) && user->GetPlayerProgress() >= m_progressionRange.min &&
           user->eggsCollected >= m_openedEggs && SpendingFits() && BelongingsFit() &&
           (m_playerSources.empty() || ListExt::Contains(m_playerSources, CountedPurchases().playerSource)) &&
           (m_platform.empty() || m_platform == PLATFORM_ANDROID);
}

bool OfferAudience::SpendingFits() const {
    const Purchases purchases = CountedPurchases();
    // The opposite case, a non-payer offer for someone who has paid, is left to HasMovedOn,
    // because there it depends on whether the offer is already on.
    if (m_payerType == PayerType::PAYER && purchases.count == 0) return false;
    // Contents only mean something for one type.
    if (m_lastPurchaseItemType.size() == 1 && !AllowsIgnoringCase(m_lastPurchaseItemContent, purchases.lastItemContent))
        return false;
    // The total must lie within the range at this point, whereas HasMovedOn looks at its upper end
    // alone.
    return m_spent.Contains(purchases.spent) && purchases.count >= m_minNumberOfPurchases &&
           Allows(m_maxPurchasePrice, purchases.maxPrice) && Allows(m_lastPurchasePrice, purchases.lastPrice) &&
           AllowsIgnoringCase(m_lastPurchaseItemType, purchases.lastItemType);
}

// Every sku listed must pass, and an empty list passes by itself.
bool OfferAudience::BelongingsFit() const {
    using std::ranges::all_of;
    return all_of(m_dragonUnlocked, IsDragonUnlocked) && all_of(m_dragonOwned, IsDragonOwned) &&
           UsersManager::currentUser()->petCollection()->unlockedPetsCount() >= m_petsOwnedCount &&
           all_of(m_petsOwned, IsPetOwned) && all_of(m_skinsUnlocked, IsSkinUnlocked) &&
           all_of(m_skinsOwned, IsSkinOwned);
}

bool OfferAudience::IsInSegment() const {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (!Allows(m_scBalanceRange, static_cast<float>(user->coins()))) return false;
    if (!Allows(m_hcBalanceRange, static_cast<float>(user->pc()))) return false;
    // Without a waiting time, players who have never bought anything stay in the segment, and the
    // counters are not read.
    if (m_secondsSinceLastPurchase < 1) return true;

    const Purchases purchases = CountedPurchases();
    // The count is checked because a missing purchase has the timestamp 0, which would look like a
    // very old one and pass. With 60 minutes required, 3599 seconds are too few and 3600 are
    // enough.
    return purchases.count > 0 &&
           ServerClock::Now().unixSeconds() - purchases.lastTimestamp >= m_secondsSinceLastPurchase;
}

// `isActive` spares a running offer from just two tests, the non-payer one and the highest price.
// The others, total spending included, end it even while it is on.
bool OfferAudience::HasMovedOn(bool isActive) const {
    const Purchases purchases = CountedPurchases();
    // The limit itself is still allowed: with a maximum of 1000 cents, 1000 stays and 1001 ends
    // the offer.
    if (purchases.spent > m_spent.max) return true;
    if (!isActive && m_payerType == PayerType::NON_PAYER && purchases.count > 0) return true;
    // Only the upper end counts as too late, since the highest price can still grow into a range
    // from below.
    if (!isActive && m_maxPurchasePrice && purchases.maxPrice > m_maxPurchasePrice->max) return true;
    if (UsersManager::currentUser()->GetPlayerProgress() > m_progressionRange.max) return true;

    using std::ranges::any_of;
    // One owned item from any of these lists is enough, including a dragon added through
    // AddDragonNotOwned.
    if (any_of(m_dragonNotOwned, IsDragonOwned) || any_of(m_petsNotOwned, IsPetOwned) ||
        any_of(m_skinsNotOwned, IsSkinOwned))
        return true;

    // The device is asked for its country only when a list needs it. With both lists filled, the
    // country must be in the first and absent from the second.
    if (!m_countriesAllowed.empty() || !m_countriesExcluded.empty()) {
        const std::string country = DeviceUtilsManager::SharedInstance()->GetDeviceCountryCode();
        if (!m_countriesAllowed.empty() && !ListExt::Contains(m_countriesAllowed, country)) return true;
        if (ListExt::Contains(m_countriesExcluded, country)) return true;
    }
    // An unknown source does not end the offer here, although it keeps HasArrived false. Only a
    // known source outside the list rules the player out.
    return !m_playerSources.empty() && !purchases.playerSource.empty() &&
           !ListExt::Contains(m_playerSources, purchases.playerSource);
}

}  // namespace game
