/*
 * Builds the shop's packs from content rows and saved states, then keeps them up to date.
 * InitFromDefinitions has to run first, because Update does nothing before it. Packs are held by
 * sku for lookup, in an enabled list for refreshing and in an active list for display. Refresh
 * lets each enabled pack update its state, files it, and then fills vacant places from the two
 * rotations and the dragon discounts. When something has changed, it sorts the active list,
 * requests a save and broadcasts.
 */
#include "game/shop/offers/OffersManager.h"

#include "game/assets/GVAddressablesManager.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/collections/ListExt.h"
#include "game/core/events/ShopEvents.h"
#include "game/live/customiser/GVCustomizerManager.h"
#include "game/live/perks/HappyHourManager.h"
#include "game/meta/rewards/ServerClock.h"
#include "game/profile/OfferRecords.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UsersManager.h"
#include "game/shop/ClusteringManager.h"
#include "game/shop/RemoveAdsFeature.h"
#include "game/shop/offers/OfferPackKinds.h"

namespace game {

namespace {

constexpr std::string_view FREE_CATEGORY = "freePacks";

// The order of the rows carries over to m_allEnabledOffers, and so decides which dragon discount
// starts first and which of several active free packs in a save wins.
std::vector<Definition> RowsInOrder(std::string_view category) {
    std::vector<Definition> rows = DefinitionsManager::SharedInstance()->GetDefinitionsList(category);
    DefinitionsManager::SortByProperty(rows, "order", DefinitionsManager::SortType::NUMERIC);
    return rows;
}

/// Whether what it shows is on the device.
bool IsItemAvailable(const Shared<OfferPackItem>& item) {
    const Ptr<GVAddressablesManager> assets = GVAddressablesManager::Instance();
    if (item->type() == "pet") return assets->AreResourcesForPetAvailable(item->sku());
    const Definition skin = item->type() == "skin" ? item->reward()->def() : nullptr;
    // Items of other types, and skins without a definition, need no check and count as available.
    // A skin is looked up by the dragon that wears it.
    return !skin || assets->AreResourcesForDragonAvailable(skin->Get("dragonSku"));
}

Shared<OfferPack> FirstWhere(const OffersManager::Packs& packs, const auto& condition) {
    const auto found = std::ranges::find_if(packs, condition);
    return found == packs.end() ? nullptr : *found;
}

}  // namespace

void OffersManagerSettings::InitFromDefinitions() {
    const Definition def = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, SKU);
    // Without the row, the defaults from the header stay. Each default is also passed as the
    // fallback below, so a row may leave fields out.
    if (!def) return;
    refreshFrequency = def->GetAsFloat("refreshFrequency", refreshFrequency);
    rotationalActiveOffers = def->GetAsInt("rotationalActiveOffers", rotationalActiveOffers);
    rotationalHistorySize = def->GetAsInt("rotationalHistorySize", rotationalHistorySize);
    freeHistorySize = def->GetAsInt("freeHistorySize", freeHistorySize);
    freeCooldownMinutes = def->GetAsInt("freeCooldownMinutes", freeCooldownMinutes);
    emptyValue = def->GetAsString("emptyValue", emptyValue);
    interstitialsBeforeNoAdsPopup = def->GetAsInt("interstitialsBeforeNoAdsPopup", interstitialsBeforeNoAdsPopup);
    interstitialsBetweenNoAdsPopup = def->GetAsInt("interstitialsBetweenNoAdsPopup", interstitialsBetweenNoAdsPopup);
}

// Loaded on first use and again after InitFromDefinitions resets it. That reset destroys the
// object, so the reference must not be kept across it.
const OffersManagerSettings& OffersManager::settings() {
    std::optional<OffersManagerSettings>& settings = instance()->m_settings;
    if (!settings) settings.emplace().InitFromDefinitions();
    return *settings;
}

// Building

void OffersManager::ValidateContent() {
    for (const Definition& def : RowsInOrder(DefinitionsCategory::OFFER_PACKS)) OfferPack::ValidateDefinition(def);
}

void OffersManager::InitFromDefinitions(bool withRotationalOffers) {
    OffersManager& self = *instance();
    // This must come before the lists are cleared, because activeDragonDiscount searches
    // m_activeOffers and would find nothing afterwards.
    if (const auto discount = activeDragonDiscount()) discount->ApplyMod(false);
    self.m_settings.reset();
    self.m_allOffersBySku.clear();
    self.m_allEnabledOffers.clear();
    self.m_activeOffers.clear();
    self.m_rotationalOffers.pool.clear();
    self.m_freeOffers.pool.clear();

    ValidateContent();  // the rules may have been reloaded since start-up
    self.BuildCategories();
    self.BuildCurrencyPacks();
    self.BuildOffers(withRotationalOffers);
    // This reads m_allOffersBySku, so the offers have to be built by now.
    self.CleanOldRecords();

    self.m_freeOfferNeedsSorting = true;
    HappyHourManager::instance()->InitFromDefinitions();
    HappyHourManager::instance()->Load();
    // BuildOffers fills only the enabled list. The forced refresh is what puts packs saved as
    // active into m_activeOffers, since their state need not change for them to be filed.
    self.Refresh(true);
    self.m_initialized = true;
    Messenger::Broadcast<MessengerEvents::OFFERS_RELOADED>();
}

void OffersManager::BuildCategories() {
    m_categories.clear();
    for (const Definition& def : RowsInOrder(DefinitionsCategory::SHOP_CATEGORIES)) {
        if (def->sku() != FREE_CATEGORY || PlatformChannelSDKManager::isNeedAD)
            m_categories.push_back(std::make_shared<ShopCategory>(def));
    }
}

void OffersManager::BuildCurrencyPacks() {
    for (const std::string_view type : {"sc", "hc"}) {
        for (const Definition& def : DefinitionsManager::SharedInstance()->GetDefinitionsByVariable(
                 DefinitionsCategory::SHOP_PACKS, "type", type)) {
            // Currency packs go straight into the active list and not into the enabled one, so
            // Refresh never updates or removes them. They stay until the next InitFromDefinitions.
            if (def->GetAsBool("enabled")) m_activeOffers.push_back(OfferPack::CreateFromDefinition(def));
        }
    }
}

void OffersManager::BuildOffers(bool withRotationalOffers) {
    const std::string cluster = ClusteringManager::instance()->GetClusterId();
    for (const Definition& def : RowsInOrder(DefinitionsCategory::OFFER_PACKS)) {
        const Shared<OfferPack> pack = OfferPack::CreateFromDefinition(def);
        // A pack that names no clusters is for everyone.
        if (!pack->clusters().empty() && !ListExt::Contains(pack->clusters(), cluster)) continue;

        // The saved state has to be loaded before the test for EXPIRED below. A pack that fails
        // the test stays in m_allOffersBySku, where lookups by sku or IAP still find it.
        pack->LoadFromProfile();
        m_allOffersBySku[def->sku()] = pack;
        if (pack->state() != OfferPackState::EXPIRED && def->GetAsBool("enabled") &&
            std::ranges::all_of(pack->items(), IsItemAvailable))
            Enable(pack, withRotationalOffers);
    }
}

void OffersManager::Enable(const Shared<OfferPack>& pack, bool withRotationalOffers) {
    const OfferPackType type = pack->type();
    if (pack->isActive() && (type == OfferPackType::FREE || type == OfferPackType::DRAGON_DISCOUNT)) {
        // Only one of these is on at a time. If the save has several, the last keeps the place.
        for (const Shared<OfferPack>& earlier : m_allEnabledOffers) {
            if (earlier->type() == type) earlier->ForceStateChange(OfferPackState::PENDING_ACTIVATION);
        }
    }

    // The pack is added only after the loop, so it cannot push itself back to waiting. If A and B
    // are both saved as active free packs, A is sent back when B arrives.
    m_allEnabledOffers.push_back(pack);
    if (type == OfferPackType::FREE) m_freeOffers.pool.push_back(pack);
    // Without rotational offers the pool stays empty and Pick finds nothing. A rotational pack
    // saved as active is still in the enabled list, though, so Refresh goes on filing it.
    if (type == OfferPackType::ROTATIONAL && withRotationalOffers) m_rotationalOffers.pool.push_back(pack);
}

void OffersManager::CleanOldRecords() {
    OfferRecords& records = *UsersManager::currentUser()->offerRecords();
    for (const OfferPackType type : {OfferPackType::ROTATIONAL, OfferPackType::FREE}) {
        std::vector<std::string> untouched;
        for (const auto& [sku, pack] : m_allOffersBySku) {
            // Only packs that are waiting and were never bought are listed.
            if (pack->type() == type && pack->state() == OfferPackState::PENDING_ACTIVATION &&
                pack->purchaseCount() == 0)
                untouched.push_back(sku);
        }
        records.CleanOldOffers(type, untouched);
    }

    // Which offers the server still pushes is known only once its customisation has come.
    if (!GVCustomizerManager::instance()->hasBeenApplied()) return;
    for (const OfferPackType type : {OfferPackType::PUSHED, OfferPackType::DRAGON_DISCOUNT}) {
        std::vector<std::string> current;
        for (const auto& [sku, pack] : m_allOffersBySku) {
            // These records go by tracking name and not by bare sku, so a pack changed by an
            // experiment or customisation is listed under its changed name.
            if (pack->type() == type) current.push_back(GenerateTrackingOfferName(pack->def()));
        }
        if (!current.empty()) records.CleanOldPushedOffers(type, current);
    }
}

// Refreshing

void OffersManager::Update() {
    // The timer stands still while any of these flags blocks the update.
    if (!m_initialized || !m_enabled || !m_autoRefreshEnabled) return;
    if (m_timer <= 0.f) {
        // The timer is set anew, not added to, so any overshoot is lost. At 1 second and frames of
        // 0.4, it goes 0.6, 0.2, -0.2, and the next refresh comes after 1.2 seconds. It starts at
        // 0, so the first update that gets through refreshes at once.
        m_timer = settings().refreshFrequency;
        Refresh();
        UsersManager::currentUser()->removeAds()->Update();
        HappyHourManager::instance()->Update();
    }
    m_timer -= Time::Delta();
}

void OffersManager::Refresh(bool forceActiveRefresh) {
    std::vector<std::shared_ptr<OfferPack>> changed;
    for (const Shared<OfferPack>& pack : m_allEnabledOffers) {
        // UpdateState stands first so that it runs in a forced refresh too; the other way round,
        // the && would skip it.
        if (!pack->UpdateState() && !forceActiveRefresh) continue;
        File(pack);
        changed.push_back(pack);
    }
    // Expired packs leave only after File has saved their last state and taken them off the active
    // list. The methods below then see the vacant places and can fill them in this same refresh.
    std::erase_if(m_allEnabledOffers, [](const auto& pack) { return pack->state() == OfferPackState::EXPIRED; });

    bool anyChange = forceActiveRefresh || !changed.empty();
    // The |= operator does not short-circuit, so all three methods run even when a change is
    // already known.
    anyChange |= RefreshRotationals();
    anyChange |= RefreshFree();
    anyChange |= RefreshDragonDiscount();
    if (!anyChange) return;

    std::ranges::stable_sort(m_activeOffers, OfferPackComparer);
    PersistenceFacade::instance()->Save_Request();
    // The list holds what the loop above filed. A pack started by one of the three methods is not
    // added to it, so the list can be empty although the active offers have changed.
    Messenger::Broadcast<MessengerEvents::OFFERS_CHANGED>(changed);
}

void OffersManager::File(const Shared<OfferPack>& pack) {
    if (pack->isActive()) {
        // A forced refresh files packs that are already listed, so the add has to be unique.
        ListExt::AddUnique(m_activeOffers, pack);
    } else {
        std::erase(m_activeOffers, pack);
    }
    pack->SaveToProfile();
}

void OffersManager::Activate(const Shared<OfferPack>& pack) {
    // The state has to change first, because File goes by isActive.
    pack->ChangeState(OfferPackState::ACTIVE);
    File(pack);
}

// Returns a copy, so callers may activate packs while they hold it.
OffersManager::Packs OffersManager::ActiveOfType(OfferPackType type) const {
    Packs packs = m_activeOffers;
    std::erase_if(packs, [type](const Shared<OfferPack>& pack) { return pack->type() != type; });
    return packs;
}

bool OffersManager::RefreshRotationals() {
    const int before = static_cast<int>(ActiveOfType(OfferPackType::ROTATIONAL).size());
    int active = before;
    while (active < settings().rotationalActiveOffers) {
        // Active packs are in the history too, as they are remembered when they start, so the
        // limit grows by their number. With a history size of 1 and one active pack, two skus are
        // kept: the active one and the one before it.
        m_rotationalOffers.TrimHistory(settings().rotationalHistorySize + active);
        // The tries equal the number of inactive entries, given that each active pack has one. If
        // the history is shorter than that, the number is negative and Pick offers only packs
        // outside it.
        const Shared<OfferPack> pack = m_rotationalOffers.Pick(m_rotationalOffers.historySize() - active);
        if (!pack) break;

        Activate(pack);
        m_rotationalOffers.Remember(*pack);
        // The increment takes effect within the limit, making room for the pack just remembered.
        // It also ends the loop, since each round either raises `active` or breaks.
        m_rotationalOffers.TrimHistory(settings().rotationalHistorySize + ++active);
    }
    return active > before;
}

bool OffersManager::RefreshFree() {
    // An active free pack keeps its place. The end of its cooldown is reported as a change just
    // once: the flag is cleared only when the cooldown test before it has passed, and
    // RestartFreeOfferCooldown sets it again.
    if (activeFreeOffer()) return !isFreeOfferOnCooldown() && std::exchange(m_freeOfferNeedsSorting, false);

    m_freeOffers.TrimHistory(settings().freeHistorySize);
    // The first-time pack is considered only while the history is empty, and it must also be in
    // the pool and able to start. Otherwise the normal rotation decides.
    Shared<OfferPack> pack = m_freeOffers.hasHistory() ? nullptr : GetOfferPack(FREE_FTUX_PACK_SKU);
    // One try fewer than there are entries keeps the latest pack from coming straight back. With
    // [A, B] there is one try, so A may return but B may not. With a single entry, only packs
    // outside the history qualify.
    if (!pack || !ListExt::Contains(m_freeOffers.pool, pack) || !pack->CanBeActivated())
        pack = m_freeOffers.Pick(m_freeOffers.historySize() - 1);
    if (!pack) return false;

    Activate(pack);
    m_freeOffers.Remember(*pack);
    // The extra place is for the pack that has just started.
    m_freeOffers.TrimHistory(settings().freeHistorySize + 1);
    return true;
}

bool OffersManager::RefreshDragonDiscount() {
    if (activeDragonDiscount()) return false;
    // Takes the first that can start, in row order, and only while no other discount is active.
    const Shared<OfferPack> next = FirstWhere(m_allEnabledOffers, [](const Shared<OfferPack>& pack) {
        return pack->type() == OfferPackType::DRAGON_DISCOUNT && pack->CanBeActivated();
    });
    if (next) Activate(next);
    return next != nullptr;
}

// Queries

OffersManager::Packs OffersManager::GetOfferPacksByCategory(const ShopCategory& category) {
    Packs packs = activeOffers();
    std::erase_if(packs, [&](const Shared<OfferPack>& pack) { return pack->shopCategory() != category.sku; });
    return packs;
}

Shared<OfferPack> OffersManager::featuredOffer() {
    return FirstWhere(activeOffers(), &OfferPack::featured);
}

Shared<OfferPack> OffersManager::removeAdsOffer() {
    // Searches the enabled packs, not the active ones, so the offer is found while it is still
    // waiting.
    return FirstWhere(instance()->m_allEnabledOffers,
                      [](const Shared<OfferPack>& pack) { return pack->type() == OfferPackType::REMOVE_ADS; });
}

Shared<OfferPackFree> OffersManager::activeFreeOffer() {
    // The cast checks nothing at run time. It relies on every pack of type FREE having been
    // created as an OfferPackFree; the dragon discount and referral queries rely on the same for
    // their types.
    return std::static_pointer_cast<OfferPackFree>(ListExt::First(instance()->ActiveOfType(OfferPackType::FREE)));
}

Shared<OfferPackDragonDiscount> OffersManager::activeDragonDiscount() {
    return std::static_pointer_cast<OfferPackDragonDiscount>(
        ListExt::First(instance()->ActiveOfType(OfferPackType::DRAGON_DISCOUNT)));
}

Shared<OfferPackReferral> OffersManager::GetActiveReferralOffer() {
    const Packs packs = instance()->ActiveOfType(OfferPackType::REFERRAL);
    return packs.size() == 1 ? std::static_pointer_cast<OfferPackReferral>(packs.front()) : nullptr;
}

Shared<OfferPack> OffersManager::GetOfferPackByIAP(std::string_view iapSku) {
    // An empty sku would otherwise match the first pack whose own "iapSku" is empty.
    if (iapSku.empty()) return nullptr;
    return FirstWhere(instance()->m_allOffersBySku.values(),
                      [&](const Shared<OfferPack>& pack) { return pack->def()->Get("iapSku") == iapSku; });
}

bool OffersManager::OfferPackComparer(const Shared<OfferPack>& a, const Shared<OfferPack>& b) {
    const auto rank = [](const OfferPack& pack) {
        // The minus signs turn ascending order into largest first: discounts 0.5 and 0.2 compare
        // as -0.5 and -0.2, so 0.5 leads. A pack without the field counts as 1.
        return std::tuple(pack.order(), -pack.def()->GetAsFloat("discount", 1.f), pack.remainingTime(),
                          -pack.def()->GetAsFloat("refPrice", 1.f));
    };
    return rank(*a) < rank(*b);
}

std::string OffersManager::GenerateTrackingOfferName(const Definition& def) {
    const std::string experiment = GVCustomizerManager::instance()->GetExperimentNameForDef(def);
    // An experiment takes precedence over the customisation code. Sku "a" with experiment "x"
    // gives "a.x", with code 7 and no experiment "a.7", and with a code below 1 just "a".
    if (!experiment.empty()) return fmt::format("{}.{}", def->sku(), experiment);
    return def->customizationCode() < 1 ? def->sku() : fmt::format("{}.{}", def->sku(), def->customizationCode());
}

// The cooldown of the free offers

DateTime OffersManager::freeOfferCooldownEndTime() {
    return UsersManager::currentUser()->freeOfferCooldownEndTime;
}

TimeSpan OffersManager::freeOfferRemainingCooldown() {
    // Negative once the cooldown is over, so callers compare it with zero.
    return freeOfferCooldownEndTime() - ServerClock::Now();
}

void OffersManager::RestartFreeOfferCooldown() {
    UsersManager::currentUser()->freeOfferCooldownEndTime =
        ServerClock::Now().AddMinutes(settings().freeCooldownMinutes);
    // Lets RefreshFree report the end of this new cooldown, which makes Refresh sort and broadcast
    // again.
    instance()->m_freeOfferNeedsSorting = true;
}

void OffersManager::DEBUG_SkipFreeOfferCooldown() {
    // The flag is left alone, so a report that is still due comes with the next refresh.
    UsersManager::currentUser()->freeOfferCooldownEndTime = ServerClock::Now();
}

}  // namespace game
