/*
 * Keeps the player's state in memory: purses, tutorial steps, dragons and what they wear, waiting
 * rewards and the cluster id. Reset has to run before most sections can be used, because the
 * constructor makes only three of them and ResetSections makes the rest. Changes to money,
 * tutorial steps, pets, rewards, the map and the cluster are broadcast after the new value is in
 * place, so that listeners can already read it from the profile. A save is requested only when a
 * disguise or a fire is equipped persistently; the other methods here leave that to their callers.
 */
#include "game/profile/UserProfile.h"

#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/bosses/BonusLevelChallenges.h"
#include "game/bosses/BossCampaign.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/events/ProfileEvents.h"
#include "game/core/values/Prefs.h"
#include "game/live/global/GlobalEventUserData.h"
#include "game/live/perks/HappyHourSaveData.h"
#include "game/meta/rewards/achievements/AchievementsTracker.h"
#include "game/meta/rewards/chests/Chest.h"
#include "game/meta/rewards/daily/DailyRewardsSequence.h"
#include "game/meta/rewards/missions/UserMissions.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/FireCollection.h"
#include "game/meta/roster/PetCollection.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/platform/consent/GDPRManager.h"
#include "game/profile/OfferRecords.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/PersistenceUtils.h"
#include "game/shop/ClusterIdEventInfo.h"
#include "game/shop/ClusteringManager.h"
#include "game/shop/RemoveAdsFeature.h"

namespace game {
namespace {

// Limits only keys that are earned free; paid keys can go beyond it, as EarnCurrency shows.
constexpr int MOST_KEYS = 10;
constexpr std::string_view CLUSTER_GENERIC = ClusteringManager::CLUSTER_GENERIC;

/// A currency's first row gives its sku.
constexpr std::pair<std::string_view, Currency> CURRENCY_SKUS[] = {
    {"sc", Currency::SOFT},    {"hc", Currency::HARD},   {"pc", Currency::HARD},
    {"money", Currency::REAL}, {"keys", Currency::KEYS}, {"goldenFragments", Currency::GOLDEN_FRAGMENTS}};

// INIT counts as completed whatever the bits say. A step made of several bits, such as ALL, counts
// as soon as one of its bits is set.
template <class Step>
bool HasStep(Step completedSteps, Step step) {
    return step == Step::INIT || (static_cast<int>(completedSteps) & static_cast<int>(step)) != 0;
}

template <class Step>
void SetStep(Step& completedSteps, Step step, bool completed) {
    if (step == Step::INIT) return;
    const bool before = HasStep(completedSteps, step);
    const int bits = static_cast<int>(completedSteps);
    // Sets or clears the step's bit and leaves the others alone. With BOOST (8) and FIRST_RUN (16)
    // completed the number is 24; taking BOOST back gives 24 & ~8 = 16.
    completedSteps = static_cast<Step>(completed ? bits | static_cast<int>(step) : bits & ~static_cast<int>(step));
    // Only a real change is announced, so setting a step again that is already completed is
    // silent.
    if (before != completed) Messenger::Broadcast<MessengerEvents::TUTORIAL_STEP_TOGGLED>(step, completed);
}

}  // namespace

UserProfile::UserProfile() {
    // These sections outlast a reset.
    m_happyHourData = std::make_shared<HappyHourSaveData>();
    m_bossCampaign = std::make_shared<BossCampaign>();
    m_bonusLevelChallenges = std::make_shared<BonusLevelChallenges>();
}

UserProfile::~UserProfile() = default;

// Creates the record on first use, and writes both ids anew on each call, so they are right even
// in a record that came from elsewhere. The profile shares ownership of the record and drops it in
// ResetSections, so don't keep the reference across a reset.
GlobalEventUserData& UserProfile::GetGlobalEventData(int eventId) {
    Shared<GlobalEventUserData>& record = globalEvents[eventId];
    if (!record) record = std::make_shared<GlobalEventUserData>();
    record->eventID = eventId;
    record->userID = userId();
    return *record;
}

// The id is made on the first request and stored at once, so later calls return the same one. It
// is a random GUID without its hyphens.
std::string UserProfile::userId() {
    std::string id = Prefs::GetStringPlayer(USER_ID_KEY);
    if (id.empty()) {
        id = Strings::Replace(Random::Guid(), "-", "");
        Prefs::SetStringPlayer(USER_ID_KEY, id);
    }
    return id;
}

// The order counts: the missions and achievements go first, then plain values and dragons are
// reset, and only then are new sections made, which are thus built on a profile that is already
// blank.
void UserProfile::Reset() {
    Destroy();
    UserPersistenceSystem::Reset();
    ResetValues();
    for (const Definition& def :
         DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::DRAGONS)) {
        // A dragon that is already known is reset in place, so pointers to it held elsewhere go on
        // showing the live object. Definitions not met before get a new dragon.
        if (const Shared<IDragonData> dragon = m_dragonsBySku.Get(def->sku())) {
            dragon->ResetLoadedData();
        } else {
            FindOrAddDragon(def);
        }
    }
    ResetSections();
    ResetChina();
}

void UserProfile::ResetValues() {
    saveTimestamp = DateTime::UtcNow();
    m_lastSaveTimestamp = DateTime::min;
    // EarnCurrency reads a maximum of 0 as no limit, so the keys need theirs set here.
    Purse(Currency::KEYS).max = MOST_KEYS;
    SocialState = ESocialState::NeverLoggedIn;
    paidOrganic = "Organic";
    // Sets all bits, so after a reset the tutorial steps count as completed until a load or a
    // setter says otherwise. The same goes for the extended steps.
    tutorialStep = TutorialStep::ALL;
    tutorialStepExtended = TutorialStepExtended::ALL;
    CurrentDragon.clear();
    currentLevel.clear();

    furyUsed = babyDragonExtraGemGranted = false;
    highScore = 0;
    m_gamesPlayed = superFuryProgression = babyDragonExtraGemFailedCounter = 0;
    visitedZones.clear();

    incubationTimeReference = 0;
    eggsCollected = openEggTriesWithoutRares = dailyRemoveMissionAdUses = skipMissionAdUses = 0;
    incubationEndTimestamp = dailyChestsResetTimestamp = DateTime::min;
    dailyRemoveMissionAdTimestamp = skipMissionAdTimestamp = mapResetTimestamp = DateTime::min;

    m_clusterId.clear();
    clusterSynced = true;
    GivenTransactions.clear();
    totalReferrals = invitesSent = 0;
}

// Most sections are replaced by new objects, so a pointer taken before a reset shows the old data
// and has to be fetched again.
void UserProfile::ResetSections() {
    m_wardrobe = std::make_shared<Wardrobe>();
    m_petCollection = std::make_shared<PetCollection>();
    m_fireCollection = std::make_shared<FireCollection>();
    m_userMissions = std::make_shared<UserMissions>(*this);
    m_userSpecialMissions = std::make_shared<UserSpecialMissions>(*this);
    m_achievements = std::make_shared<AchievementsTracker>();
    m_dailyRewards = std::make_shared<DailyRewardsSequence>();
    eggsInventory = {};
    incubatingEgg = nullptr;
    for (Shared<Chest>& chest : dailyChests) chest = std::make_shared<Chest>();
    globalEvents.clear();
    m_rewards.clear();
    m_offerRecords = std::make_shared<OfferRecords>();
    m_removeAds = std::make_shared<RemoveAdsFeature>();
    unlockedReferralRewards.clear();
    // These two are made once in the constructor and emptied in place, so pointers to them stay
    // good across a reset.
    m_bossCampaign->Reset();
    m_bonusLevelChallenges->Reset();
}

// Leaves the three pointers null. Within Reset they stay so until ResetSections, and nothing that
// runs in between may use them.
void UserProfile::Destroy() {
    m_achievements = nullptr;
    m_userMissions = nullptr;
    m_userSpecialMissions = nullptr;
}

// The first matching row wins, so the order of CURRENCY_SKUS matters: HARD gives "hc", although
// SkuToCurrency accepts "pc" for it too. A currency without a row gives an empty text.
std::string UserProfile::CurrencyToSku(Currency currency) {
    for (const auto& [sku, listed] : CURRENCY_SKUS) {
        if (listed == currency) return std::string(sku);
    }
    return {};
}

Currency UserProfile::SkuToCurrency(std::string_view sku) {
    for (const auto& [listed, currency] : CURRENCY_SKUS) {
        if (listed == sku) return currency;
    }
    return Currency::NONE;
}

// Adds to the free or the paid part of the purse. The change is broadcast even if the limit leaves
// nothing to add, whereas tracking hears only of amounts above 0 that are no cheat.
void UserProfile::EarnCurrency(Currency currency, int64_t amount, bool paid, EEconomyGroup economyGroup) {
    CurrencyData& purse = Purse(currency);
    const int64_t before = purse.amount();
    // Cuts a free amount down to the room that is left: with 8 keys of at most 10, earning 5 adds
    // 2. If paid keys have already taken the purse above its maximum, the room is negative and the
    // lower bound of 0 keeps earning from taking keys away.
    if (!paid && purse.max > 0 && before + amount > purse.max) amount = std::max<int64_t>(purse.max - before, 0);
    (paid ? purse.paidAmount : purse.freeAmount) += amount;

    Messenger::Broadcast<MessengerEvents::PROFILE_CURRENCY_CHANGED>(currency, before, purse.amount());
    if (economyGroup != EEconomyGroup::CHEAT && amount > 0) {
        GVTrackingManager::Instance()->Notify_EarnResources(economyGroup, currency, static_cast<int>(amount),
                                                            static_cast<int>(purse.amount()), paid);
    }
}

// Reports no failure: a purse that holds too little pays what it can, so a caller who needs the
// full price has to compare it with the balance first.
void UserProfile::SpendCurrency(Currency currency, int64_t amount) {
    CurrencyData& purse = Purse(currency);
    const int64_t before = purse.amount();
    if (currency == Currency::HARD) gemsSpent = static_cast<int>(gemsSpent + amount);

    const int64_t spent = std::min(amount, before - purse.min);
    // Free money goes before paid money. Spending 45 from 30 free and 50 paid takes all 30 free
    // and then 15 paid, which leaves 0 and 35.
    const int64_t fromFree = std::min(purse.freeAmount, spent);
    purse.freeAmount -= fromFree;
    if (spent > fromFree) purse.paidAmount -= std::min(purse.paidAmount, spent - fromFree);
    Messenger::Broadcast<MessengerEvents::PROFILE_CURRENCY_CHANGED>(currency, before, purse.amount());
}

// Empties the purse and earns both parts again, as CHEAT so that tracking does not count them as
// income. The free part goes first because its limit looks at the whole purse: 15 free and 2 paid
// keys become 10 and 2, while paid first would leave room for only 8 free ones. Listeners get two
// broadcasts.
void UserProfile::SetCurrency(Currency currency, int64_t freeAmount, int64_t paidAmount) {
    Purse(currency).freeAmount = Purse(currency).paidAmount = 0;
    EarnCurrency(currency, freeAmount, false, EEconomyGroup::CHEAT);
    EarnCurrency(currency, paidAmount, true, EEconomyGroup::CHEAT);
}

bool UserProfile::IsTutorialStepCompleted(TutorialStep step) const {
    return HasStep(tutorialStep, step);
}

void UserProfile::SetTutorialStepCompleted(TutorialStep step, bool completed) {
    SetStep(tutorialStep, step, completed);
}

bool UserProfile::IsTutorialStepExtendedCompleted(TutorialStepExtended step) const {
    return HasStep(tutorialStepExtended, step);
}

void UserProfile::SetTutorialStepExtendedCompleted(TutorialStepExtended step, bool completed) {
    SetStep(tutorialStepExtended, step, completed);
}

// Keeps the two run steps in line with the count, in both directions: 0 takes both back, 1
// completes only FIRST_RUN, and 2 or more completes both.
void UserProfile::setGamesPlayed(int count) {
    m_gamesPlayed = count;
    SetTutorialStepCompleted(TutorialStep::FIRST_RUN, count > 0);
    SetTutorialStepCompleted(TutorialStep::SECOND_RUN, count > 1);
}

void UserProfile::UnlockMap() {
    UnlockMap(PersistenceUtils::MapUnlockTime().totalSeconds());
}

// Counts from the present server time and not from the old reset time, so unlocking an open map
// again does not add up the two periods.
void UserProfile::UnlockMap(double seconds) {
    mapResetTimestamp = PersistenceUtils::ServerTime().AddSeconds(seconds);
    Broadcaster::Broadcast<BroadcastEventType::PROFILE_MAP_UNLOCKED>();
}

Shared<IDragonData> UserProfile::FindOrAddDragon(const Definition& def) {
    if (Shared<IDragonData> known = m_dragonsBySku.Get(def->sku())) return known;
    const Shared<IDragonData> dragon = IDragonData::CreateFromDef(def);
    // A definition that yields no dragon is not stored. The loops over m_dragonsBySku rely on
    // this, since they use the entries without a null check.
    if (dragon) m_dragonsBySku.emplace(def->sku(), dragon);
    return dragon;
}

int UserProfile::GetNumOwnedDragons() const {
    int count = 0;
    for (const auto& [sku, dragon] : m_dragonsBySku) count += dragon->isOwned();
    return count;
}

int UserProfile::GetNumOwnedSpecialDragons() const {
    int count = 0;
    for (const auto& [sku, dragon] : m_dragonsBySku)
        count += dragon->isOwned() && dragon->type() == DragonType::SPECIAL;
    return count;
}

// Looks at owned classic dragons only and returns null if there are none. On equal order the one
// met first stays.
Shared<DragonDataClassic> UserProfile::GetHighestDragon() const {
    Shared<DragonDataClassic> highest;
    for (const auto& [sku, dragon] : m_dragonsBySku) {
        if (!dragon->isOwned() || dragon->type() != DragonType::CLASSIC) continue;
        if (!highest || dragon->GetOrder() > highest->GetOrder()) highest = DragonDataClassic::From(dragon);
    }
    return highest;
}

// Places a dragon's level on one scale that runs through all classic dragons by order, whether
// owned or not. If two earlier dragons have maximum levels 9 and 14, they count 10 and 15, and a
// dragon at level 3 then stands at 1 + 3 + 10 + 15 = 29. A dragon that is not classic gives 0.
int UserProfile::GetDragonProgress(const std::shared_ptr<IDragonData>& dragon) const {
    const Shared<DragonDataClassic> classic = DragonDataClassic::From(dragon);
    if (!classic) return 0;
    int progress = 1 + classic->progression()->level();
    for (const auto& [sku, other] : m_dragonsBySku) {
        const Shared<DragonDataClassic> earlier = DragonDataClassic::From(other);
        if (earlier && earlier->GetOrder() < classic->GetOrder()) progress += earlier->progression()->maxLevel() + 1;
    }
    return progress;
}

int UserProfile::GetPlayerProgress() const {
    return GetDragonProgress(GetHighestDragon());
}

void UserProfile::OnRulesUpdated() {
    for (const auto& [sku, dragon] : m_dragonsBySku) {
        dragon->RefreshPrice();
        dragon->RefreshShadowRevealUnlock();
        if (const Shared<DragonDataClassic> classic = DragonDataClassic::From(dragon)) classic->RefreshProgression();
    }
    // The daily rewards are made in ResetSections and not in the constructor, so new rules may
    // arrive before they exist.
    if (m_dailyRewards) m_dailyRewards->OnRulesUpdated();
}

std::string UserProfile::GetEquipedDisguise(std::string_view dragonSku) const {
    const Shared<IDragonData> dragon = m_dragonsBySku.Get(dragonSku);
    return dragon ? dragon->disguise() : std::string();
}

// Returns whether the disguise changed, so false means either an unknown dragon or one that
// already wore it. Without persistent it is only put on: the persistent disguise stays as it was
// and no save is requested.
bool UserProfile::EquipDisguise(std::string_view dragonSku, std::string_view disguiseSku, bool persistent) {
    const Shared<IDragonData> dragon = m_dragonsBySku.Get(dragonSku);
    if (!dragon) return false;
    const bool changed = dragon->disguise() != disguiseSku;
    dragon->setDisguise(disguiseSku);
    if (persistent) {
        // Takes the value back from the dragon, so what is kept is what the dragon really wears
        // after the setter.
        dragon->setPersistentDisguise(dragon->disguise());
        PersistenceFacade::instance()->Save_Request();
    }
    return changed;
}

std::string UserProfile::GetEquippedFire(std::string_view dragonSku) const {
    const Shared<IDragonData> dragon = m_dragonsBySku.Get(dragonSku);
    return dragon ? dragon->fire() : std::string();
}

// Works as EquipDisguise does, with the fire in place of the disguise. A persistent call requests
// a save even if nothing changed.
bool UserProfile::EquipFire(std::string_view dragonSku, std::string_view fireSku, bool persistent) {
    const Shared<IDragonData> dragon = m_dragonsBySku.Get(dragonSku);
    if (!dragon) return false;
    const bool changed = dragon->fire() != fireSku;
    dragon->setFire(fireSku);
    if (persistent) {
        dragon->setPersistentFire(dragon->fire());
        PersistenceFacade::instance()->Save_Request();
    }
    return changed;
}

std::vector<std::string> UserProfile::GetEquipedPets(std::string_view dragonSku) const {
    const Shared<IDragonData> dragon = m_dragonsBySku.Get(dragonSku);
    return dragon ? dragon->pets() : std::vector<std::string>();
}

// An empty sku finds the first free slot, since free slots hold an empty text. Gives -1 if there
// is no match or no such dragon.
int UserProfile::GetPetSlot(std::string_view dragonSku, std::string_view petSku) const {
    const std::vector<std::string> pets = GetEquipedPets(dragonSku);
    const auto found = std::ranges::find(pets, petSku);
    return found != pets.end() ? static_cast<int>(found - pets.begin()) : -1;
}

// Uses the first free slot. When all are taken the slot is -1, which the other overload answers
// with -4, unless one of its earlier checks fails first.
int UserProfile::EquipPet(std::string_view dragonSku, std::string_view petSku) {
    const int freeSlot = GetPetSlot(dragonSku, "");
    return EquipPet(dragonSku, petSku, freeSlot);
}

// Returns the slot, or the first reason against it: -1 unknown dragon, -2 already worn by this
// dragon, -3 pet locked, -4 no such slot, -5 slot taken. Any negative result leaves the dragon as
// it was.
int UserProfile::EquipPet(std::string_view dragonSku, std::string_view petSku, int slotIdx) {
    const Shared<IDragonData> dragon = m_dragonsBySku.Get(dragonSku);
    if (!dragon) return -1;
    if (GetPetSlot(dragonSku, petSku) >= 0) return -2;
    if (!m_petCollection->IsPetUnlocked(petSku)) return -3;
    if (slotIdx < 0 || slotIdx >= std::ssize(dragon->pets())) return -4;
    if (!dragon->pets()[slotIdx].empty()) return -5;
    return SetPet(*dragon, slotIdx, petSku);
}

// A pet that the dragon does not wear gives slot -1, and so the result -2.
int UserProfile::UnequipPet(std::string_view dragonSku, std::string_view petSku) {
    return UnequipPet(dragonSku, GetPetSlot(dragonSku, petSku));
}

// The codes differ from those of EquipPet: -1 unknown dragon, -2 no such slot, -3 slot already
// empty.
int UserProfile::UnequipPet(std::string_view dragonSku, int slotIdx) {
    const Shared<IDragonData> dragon = m_dragonsBySku.Get(dragonSku);
    if (!dragon) return -1;
    if (slotIdx < 0 || slotIdx >= std::ssize(dragon->pets())) return -2;
    if (dragon->pets()[slotIdx].empty()) return -3;
    return SetPet(*dragon, slotIdx, "");
}

// The common last step of equipping and unequipping; an empty sku frees the slot. It checks
// nothing, so the slot must already be known to be in range.
int UserProfile::SetPet(IDragonData& dragon, int slot, std::string_view petSku) {
    dragon.pets()[slot] = petSku;
    Messenger::Broadcast<MessengerEvents::MENU_DRAGON_PET_CHANGE>(dragon.sku(), slot, std::string(petSku));
    return slot;
}

// Rewards that are not unique may wait in any number. A unique one is refused if the player owns
// it or if a reward of the same type is already waiting.
bool UserProfile::CanPushReward(const Reward& reward) const {
    if (!reward) return false;
    if (!reward->IsUnique()) return true;
    const auto sameType = [&](const Reward& waiting) { return waiting->type() == reward->type(); };
    return !reward->IsAlreadyOwned() && std::ranges::none_of(m_rewards, sameType);
}

bool UserProfile::PushReward(const Reward& reward) {
    if (!CanPushReward(reward)) return false;
    m_rewards.push_back(reward);
    Messenger::Broadcast<MessengerEvents::PROFILE_REWARD_PUSHED>(reward);
    return true;
}

int UserProfile::PushRewards(std::span<const Reward> rewards) {
    int pushed = 0;
    // Each reward is checked against those pushed just before it, so of two unique rewards of one
    // type in the same list only the first gets in and is counted.
    for (const Reward& reward : rewards) pushed += PushReward(reward);
    return pushed;
}

// Takes the reward that was pushed last, so a group that should come out in a given order has to
// be pushed in reverse. Null means that none is waiting.
UserProfile::Reward UserProfile::PopReward() {
    if (m_rewards.empty()) return nullptr;
    const Reward reward = m_rewards.back();
    m_rewards.pop_back();
    Messenger::Broadcast<MessengerEvents::PROFILE_REWARD_POPPED>(reward);
    return reward;
}

// An empty or generic id tells nothing about the player and passes without a look at the consent.
// Any other id needs both the age and the tracking restriction to be off.
bool UserProfile::CheckClusterIdGDPRCompliance(std::string_view clusterId) {
    if (clusterId.empty() || clusterId == CLUSTER_GENERIC) return true;
    const Ptr<GDPRManager> consent = GDPRManager::SharedInstance();
    return !consent->IsAgeRestrictionEnabled() && !consent->IsConsentTrackingRestrictionEnabled();
}

// With the check on, this getter can change the profile: an id that the consent no longer allows
// is replaced by the generic one for good, with the broadcast and the tracking that go with it.
std::string UserProfile::GetClusterId(bool checkGDPRCompliance) {
    if (checkGDPRCompliance && !CheckClusterIdGDPRCompliance(m_clusterId)) {
        SetClusterId(std::string(CLUSTER_GENERIC));
        // Marked before the sync is started, so the manager finds the new id and the open mark
        // together.
        clusterSynced = false;
        ClusteringManager::instance()->SyncWithServer();
    }
    return m_clusterId;
}

// Takes the id as it is; the consent is checked only in GetClusterId.
void UserProfile::SetClusterId(std::string newClusterId) {
    m_clusterId = newClusterId;
    Broadcaster::Broadcast<BroadcastEventType::CLUSTER_ID_ASSIGNED>(ClusterIdEventInfo(newClusterId));
    GVTrackingManager::Instance()->Notify_ClusterAssigned(newClusterId);
}

}  // namespace game
