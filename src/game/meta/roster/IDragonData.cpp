/*
 * Builds dragons from their definitions and carries the state that classic and special ones share:
 * discovery, ownership, price, equipment and the save. A factory picks the subclass and calls
 * Init, after which Load may overlay saved progress. Discovery and unlocking are not stored as one
 * state but derived from a few flags and from what DragonManager says is owned, so they shift as
 * other dragons are acquired. Subclasses supply the lock state, stats, pet slots and progression
 * through virtual methods that the shared code calls.
 */
#include "game/meta/roster/IDragonData.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "game/china/features/KPXModify.h"
#include "game/china/features/offers/KPXRandomPackageManager.h"
#include "game/china/features/revival/KPXDragonRevivalManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/RosterEvents.h"
#include "game/core/values/Prefs.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/PersistenceUtils.h"

namespace game {
namespace {

Definition Find(std::string_view category, std::string_view sku) {
    return DefinitionsManager::SharedInstance()->GetDefinition(category, sku);
}

std::string DefaultFireSku() {
    const Definition fire = IDragonData::GetDefaultFire();
    return fire ? fire->sku() : std::string();
}

// True for an empty list, so GetDiscoveryState tests for emptiness before it calls this. A sku
// that names no dragon counts as not owned.
bool AllOwned(const std::vector<std::string>& skus) {
    return std::ranges::all_of(skus, [](const std::string& sku) { return DragonManager::IsDragonOwned(sku); });
}

std::string PreUseKey(const std::string& sku) {
    return "CN_" + sku;
}

}  // namespace

Shared<IDragonData> IDragonData::CreateFromDef(const Definition& def) {
    if (!def) return nullptr;
    const std::string type = def->Get("type");
    Shared<IDragonData> dragon;
    // A definition without a type is taken as classic. A special dragon also needs a base tier
    // definition; without one, or with an unknown type, the result is null.
    if (type.empty() || type == DragonDataClassic::TYPE_CODE) {
        dragon = std::make_shared<DragonDataClassic>();
    } else if (type == DragonDataSpecial::TYPE_CODE && DragonDataSpecial::GetBaseDragonTierDef(def->sku())) {
        dragon = std::make_shared<DragonDataSpecial>();
    }
    // Init is virtual and so runs after construction, when the call reaches the subclass.
    if (dragon) dragon->Init(def);
    return dragon;
}

Shared<IDragonData> IDragonData::CreateFromBuild(const DragonLoadout& build) {
    const Shared<IDragonData> dragon = CreateFromDef(Find(DefinitionsCategory::DRAGONS, build.dragon));
    if (const auto special = DragonDataSpecial::From(dragon)) {
        // The stat levels go in first, because the calls after them refresh what depends on the
        // dragon's upgrades. The skin of the build is used for classic dragons only.
        special->SetStatLevels(build.health, build.speed, build.energy);
        special->UpdateSpecialDragonsLevel();
        special->RefreshPowerLevel();
        special->RefreshSpecialTier();
    } else if (const auto classic = DragonDataClassic::From(dragon)) {
        classic->progression()->SetToMaxLevel();
        dragon->Wear(build.skin);
    }
    if (dragon)
        std::copy_n(build.pets.begin(), std::min(build.pets.size(), dragon->m_pets.size()), dragon->m_pets.begin());
    return dragon;
}

Shared<IDragonData> IDragonData::CreateFromSkin(std::string_view skinSku) {
    const Definition skin = Find(DefinitionsCategory::DISGUISES, skinSku);
    if (!skin) return nullptr;
    const Shared<IDragonData> dragon = CreateFromDef(Find(DefinitionsCategory::DRAGONS, skin->Get("dragonSku")));
    if (dragon) dragon->Wear(skinSku);
    return dragon;
}

Definition IDragonData::GetDefaultDisguise(std::string_view dragonSku) {
    const std::vector<Definition> skins = Wardrobe::GetSkinsOf(dragonSku);
    const auto found = std::ranges::find_if(skins, Wardrobe::IsDefaultSkin);
    return found != skins.end() ? *found : nullptr;
}

Definition IDragonData::GetDefaultFire() {
    return DefinitionsManager::SharedInstance()->GetDefinitionByVariable(DefinitionsCategory::FIRES, "default", "true");
}

std::string IDragonData::TierToSku(DragonTier tier) {
    return fmt::format("tier_{}", static_cast<int>(tier));
}

DragonTier IDragonData::SkuToTier(std::string_view tierSku) {
    const Definition tier = Find(DefinitionsCategory::DRAGON_TIERS, tierSku);
    // The tier comes from the row's "order", not from the digits in the sku, so both must agree
    // for TierToSku to lead back to the same tier.
    return tier ? static_cast<DragonTier>(tier->GetAsInt("order")) : DragonTier::COUNT;
}

void IDragonData::Init(const Definition& def) {
    m_def = def;
    m_sku = def->sku();
    RefreshPrice();
    RefreshShadowRevealUnlock();
    WearDefaults();
}

// Only the base prices are read again; modifiers added through AddPriceModifer stay in force.
void IDragonData::RefreshPrice() {
    m_priceSC = m_def->GetAsLong("unlockPriceCoins");
    m_pricePC = m_def->GetAsLong("unlockPricePC");
}

void IDragonData::RefreshShadowRevealUnlock() {
    m_shadowFromDragons = Strings::Words(m_def->Get("shadowFromDragon"), ";");
    m_revealFromDragons = Strings::Words(m_def->Get("revealFromDragon"), ";");
    m_unlockFromDragon = m_def->Get("unlockFromDragon");
    // New rules start the discovery again from their lists, whatever the save said.
    m_teased = m_shadowFromDragons.empty();
    m_revealed = m_revealFromDragons.empty();
    m_unlockAvailable = m_unlockFromDragon.empty();
}

int IDragonData::GetOrder() const {
    if (!m_def) return -1;
    // Each kind numbers its dragons from 0. With ten classic dragons, the special dragon of order
    // 2 gets place 12.
    return m_def->GetAsInt("order") + (m_type == Type::SPECIAL ? DragonManager::GetDragonsCount(Type::CLASSIC) : 0);
}

bool IDragonData::CanBeSelected() const {
    // Relies on the order of the enumerators: everything from TEASE upwards can be selected,
    // unless KPXModify removes the dragon.
    return !KPXModify::removeDragon(m_sku) && lockState() > LockState::HIDDEN;
}

// Tests the latest stage first. Say the shadow list names A and the reveal list names B: owning
// neither gives HIDDEN, owning A gives TEASE, and SHADOW follows once Tease has run. Owning B
// gives REVEAL, even if the dragon was never teased, until Reveal ends the discovery. An empty
// reveal list skips all of this, whatever the shadow list holds.
std::optional<DragonLockState> IDragonData::GetDiscoveryState() const {
    if (m_revealFromDragons.empty() || m_revealed) return std::nullopt;
    if (AllOwned(m_revealFromDragons)) return LockState::REVEAL;
    if (m_shadowFromDragons.empty() || m_teased) return LockState::SHADOW;
    return AllOwned(m_shadowFromDragons) ? LockState::TEASE : LockState::HIDDEN;
}

std::optional<bool> IDragonData::MeetsUnlockCondition() const {
    const Shared<IDragonData> biggest = DragonManager::biggestOwnedDragon();
    if (const Shared<IDragonData> needed = DragonManager::GetDragonData(m_unlockFromDragon)) {
        // Compares places in the roster, so the named dragon itself need not be owned: if it has
        // place 3, a biggest owned dragon at place 4 will do. With no owned dragon the condition
        // fails.
        return biggest && biggest->GetOrder() >= needed->GetOrder();
    }
    // The condition is tried as a tier only after no dragon of that sku was found.
    const DragonTier needed = SkuToTier(m_unlockFromDragon);
    if (needed == DragonTier::COUNT) return std::nullopt;
    return biggest && biggest->tier() >= needed;
}

void IDragonData::Tease() {
    m_teased = true;
    PersistenceFacade::instance()->Save_Request();
    Messenger::Broadcast<MessengerEvents::DRAGON_TEASED>(shared_from_this());
}

void IDragonData::Reveal() {
    // Sets both flags, because a dragon can be revealed without having been teased first.
    m_teased = m_revealed = true;
    PersistenceFacade::instance()->Save_Request();
}

void IDragonData::Acquire(bool notify) {
    // Only the first call changes the flags and sends the event. The mission update and the
    // package removal below run at every call, and also when notify is false.
    if (!m_owned) {
        m_owned = m_teased = m_revealed = true;
        if (notify) Messenger::Broadcast<MessengerEvents::DRAGON_ACQUIRED>(shared_from_this());
    }
    KPXDragonRevivalManager::instance()->UpdateChapterMission(MainMissionType::UNLOCK_DRAGON, m_sku, "", 1);
    KPXRandomPackageManager::instance()->RemovePackageIfDragonUnlock(m_sku);
}

bool IDragonData::CheckUnlockWithSC() const {
    // LOCKED_UNAVAILABLE is excluded, so a dragon whose lock state is still at that stage cannot
    // be bought with coins.
    const LockState state = lockState();
    return state == LockState::LOCKED || state == LockState::AVAILABLE;
}

int64_t IDragonData::GetPrice(Currency currency) const {
    return currency == Currency::SOFT ? m_priceSC : currency == Currency::HARD ? m_pricePC : 0;
}

float IDragonData::GetPriceModifier(Currency currency) const {
    return currency == Currency::SOFT ? m_priceSCModifier : currency == Currency::HARD ? m_pricePCModifier : 0.f;
}

bool IDragonData::HasPriceModifier(Currency currency) const {
    // The bound is the smallest positive float, so in effect this asks whether the modifier
    // differs from zero.
    return std::abs(GetPriceModifier(currency)) > std::numeric_limits<float>::denorm_min();
}

int64_t IDragonData::GetPriceModified(Currency currency) const {
    const int64_t price = GetPrice(currency);
    // Rounding down favours the buyer both ways. At a price of 99, a modifier of -10 gives -9.9,
    // floored to -10, so 89; a modifier of 10 gives 9.9, floored to 9, so 108.
    return price + Math::ToInt(std::floor(GetPriceModifier(currency) * static_cast<float>(price) / 100.f));
}

// Modifiers add up, so an offer that ends is undone by adding its value with the opposite sign.
// Other currencies are ignored.
void IDragonData::AddPriceModifer(float value, Currency currency) {
    if (currency == Currency::SOFT) m_priceSCModifier += value;
    if (currency == Currency::HARD) m_pricePCModifier += value;
}

// The trial flag lives in the player preferences under its own key and not in Save, so it has to
// be read separately from Load. The two methods below change the preference and the member
// together.
void IDragonData::InitDragonPreUse() {
    m_preUse = Prefs::GetBoolPlayer(PreUseKey(m_sku));
}

void IDragonData::SetDragonPreUse() {
    Prefs::SetBoolPlayer(PreUseKey(m_sku), true);
    m_preUse = true;
}

void IDragonData::DeleteDragonPreUse() {
    Prefs::Delete(PreUseKey(m_sku));
    m_preUse = false;
}

// Ownership and discovery are left alone. This part also leaves no pet slots at all, unlike
// ResetLoadedData, which makes empty ones.
void IDragonData::ResetProgression() {
    m_gamesPlayed = 0;
    m_pets.clear();
    WearDefaults();
}

void IDragonData::ResetLoadedData() {
    m_owned = false;
    m_teased = m_shadowFromDragons.empty();
    m_revealed = m_revealFromDragons.empty();
    m_unlockAvailable = m_unlockFromDragon.empty();
    WearDefaults();
    // Needs the tier definition, so SetTierDef must have run before. Assigning, rather than
    // resizing, also empties slots that were in use.
    m_pets.assign(std::max(m_tierDef->GetAsInt("maxPetEquipped"), 0), {});
    m_gamesPlayed = 0;
}

void IDragonData::Load(const Json& data) {
    // Checked before anything is written, so a mismatch leaves the dragon as it was.
    if (data["sku"].text() != m_sku) {
        Log::Error("Attempting to load persistence data corresponding to a different dragon ID, aborting");
        return;
    }
    m_owned = PersistenceUtils::SafeParse<bool>(data["owned"]);
    m_teased = PersistenceUtils::SafeParse<bool>(data["teased"]);
    m_revealed = PersistenceUtils::SafeParse<bool>(data["revealed"]);
    Wear(data.Has("disguise") ? data["disguise"].AsString() : DefaultDisguiseSku());
    // Save leaves out the default fire, so a missing entry means the default of the current rules.
    m_fire = m_persistedFire = data.Has("fire") ? data["fire"].AsString() : DefaultFireSku();
    m_gamesPlayed = PersistenceUtils::SafeParse<int>(data["gamesPlayed"]);

    // The pets come last, since the progression can decide how many slots there are.
    LoadProgression(data);
    m_pets.resize(std::max(petSlots(), 0));
    const Json pets = data["pets"];
    // Pets saved beyond the number of slots are dropped: with five saved and four slots, the fifth
    // is lost. If fewer were saved, the remaining slots keep what they held.
    for (size_t slot = 0; slot < std::min(m_pets.size(), pets.items().size()); ++slot) m_pets[slot] = pets[slot].text();
}

Json IDragonData::Save() const {
    using PersistenceUtils::SafeToString;
    Json data = Json::Object({{"sku", m_sku},
                              {"owned", SafeToString(m_owned)},
                              {"teased", SafeToString(m_teased)},
                              {"revealed", SafeToString(m_revealed)},
                              {"disguise", m_persistentDisguise}});
    // Leaving out the default lets the dragon follow the rules if they later name another default
    // fire.
    if (m_persistedFire != DefaultFireSku()) data.Set("fire", m_persistedFire);
    data.Set("pets", PersistenceUtils::ToArray(m_pets));
    data.Set("gamesPlayed", SafeToString(m_gamesPlayed));
    SaveProgression(data);
    return data;
}

float IDragonData::FixedStat(std::string_view property, float fallback) const {
    return statsDef()->GetAsFloat(property, fallback);
}

std::string IDragonData::TextId(std::string_view property, std::string_view fallback) const {
    const std::string id = m_def->Get(property);
    return id.empty() ? std::string(fallback) : id;
}

void IDragonData::SetTierDef(Definition tierDef) {
    // A tier that the rules lack reads as an empty one: the first tier, with no pet slot.
    if (!tierDef) {
        Log::Warning("the dragon {} is of a tier that the rules lack", m_sku);
        tierDef = std::make_shared<DefinitionNode>();
    }
    m_tierDef = std::move(tierDef);
    m_tier = static_cast<DragonTier>(m_tierDef->GetAsInt("order"));
}

std::string IDragonData::DefaultDisguiseSku() const {
    const Definition skin = GetDefaultDisguise(m_sku);
    return skin ? skin->sku() : std::string();
}

// Sets the worn and the persistent values alike, so any preview ends and the defaults are what the
// next save holds.
void IDragonData::WearDefaults() {
    Wear(DefaultDisguiseSku());
    m_fire = m_persistedFire = DefaultFireSku();
}

}  // namespace game
