// How the profile is written to, and read from, the save document. The order of the members is part of the format.
#include "engine/reflect/Enum.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/values/Prefs.h"
#include "game/meta/roster/FireCollection.h"
#include "game/meta/roster/IDragonData.h"
#include "game/meta/roster/PetCollection.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/profile/OfferRecords.h"
#include "game/profile/PersistenceUtils.h"
#include "game/profile/UserProfile.h"
#include "game/profile/storage/PersistenceData.h"

namespace game {
namespace {

using PersistenceUtils::ReadIfPresent;
using PersistenceUtils::SafeParse;
using PersistenceUtils::SafeToString;

constexpr std::string_view SKIP_TUTORIAL_CHEAT = "skipTutorialCheat";

constexpr std::pair<std::string_view, Currency> CURRENCY_KEYS[] = {
    {"sc", Currency::SOFT}, {"pc", Currency::HARD}, {"gf", Currency::GOLDEN_FRAGMENTS}, {"keys", Currency::KEYS}};

template <class T>
void Read(const Json& object, std::string_view key, T& value, std::type_identity_t<T> whenMissing = T()) {
    if (!ReadIfPresent(object, key, value)) value = whenMissing;
}

void Write(Json& object, std::string_view key, const auto& value) {
    object.Set(key, SafeToString(value));
}

ESocialState ParseSocialState(std::string_view text) {
    // As earlier versions spelt it.
    if (text == "LoggedInAndInventivised") return ESocialState::LoggedInAndIncentivised;
    return ParseEnum<ESocialState>(text).value_or(ESocialState::NeverLoggedIn);
}

}  // namespace

void UserProfile::Load() {
    UserPersistenceSystem::Load();
    if (data()) Load(data()->document().Clone());
    // TODO(shop): RemoveAdsFeature::InitializeFromDefinition, then its Load from the preference "removeAds" if not
    // empty
}

void UserProfile::Save() {
    UserPersistenceSystem::Save();
    saveTimestamp = DateTime::UtcNow();
    if (data()) data()->Merge(ToJson(), false);
    // TODO(shop): keep the text of RemoveAdsFeature::Save in the preference "removeAds"
}

void UserProfile::Load(const Json& document) {
    LoadPlayer(document["userProfile"]);
    LoadRoster(document);
    LoadGoals(document);
    LoadTimers(document);
    LoadRewards(document);
    LoadShop(document);
    LoadCampaigns(document);
    LoadChina(document["userProfile"]);
}

Json UserProfile::ToJson() {
    Json player = SavePlayer();
    Json document = Json::Object({{"userProfile", player}});
    SaveRoster(document);
    SaveGoals(document);
    SaveTimers(document);
    SaveRewards(document);
    SaveShop(document);
    SaveCampaigns(document);
    Write(player, "tutorialStepExtended", tutorialStepExtended);
    return document;
}

Json UserProfile::SavePlayer() {
    Json members = Json::Object();
    Write(members, "timestamp", saveTimestamp);
    for (const auto& [key, currency] : CURRENCY_KEYS) members.Set(key, Purse(currency).Serialize());
    Write(members, "gemsSpent", gemsSpent);
    members.Set("currentDragon", CurrentDragon);
    members.Set("currentLevel", currentLevel);
    Write(members, "tutorialStep", tutorialStep);
    Write(members, "furyUsed", furyUsed);
    Write(members, "gamesPlayed", m_gamesPlayed);
    Write(members, "highScore", highScore);
    Write(members, "superFuryProgression", superFuryProgression);
    members.Set("socialState", EnumName(SocialState));
    Write(members, "firerushesCount", firerushesCount);
    Write(members, "boostTime", boostTime);
    Write(members, "totalScore", totalScore);
    SaveChina(members);
    Write(members, "enteredShop", hasEnteredShop);
    Write(members, "progressionPacksDiscovered", progressionPacksDiscovered);
    Write(members, "maxTransactionPrice", maxTransactionPrice);
    members.Set("clusterId", m_clusterId);
    members.Set("clusterSynced", clusterSynced);
    return members;
}

void UserProfile::LoadPlayer(const Json& members) {
    Read(members, "timestamp", saveTimestamp, DateTime::UtcNow());
    if (m_lastSaveTimestamp == DateTime::min) m_lastSaveTimestamp = saveTimestamp;
    for (const auto& [key, currency] : CURRENCY_KEYS) Purse(currency).Deserialize(members[key].AsString());
    Read(members, "gemsSpent", gemsSpent);
    Read(members, "currentDragon", CurrentDragon);
    Read(members, "currentLevel", currentLevel);
    Read(members, "tutorialStep", tutorialStep);
    Read(members, "tutorialStepExtended", tutorialStepExtended);
    Read(members, "furyUsed", furyUsed);
    Read(members, "gamesPlayed", m_gamesPlayed);
    Read(members, "highScore", highScore);
    Read(members, "superFuryProgression", superFuryProgression);
    SocialState = ParseSocialState(members["socialState"].text());
    Read(members, "firerushesCount", firerushesCount);
    Read(members, "totalScore", totalScore);
    Read(members, "boostTime", boostTime);
    Read(members, "enteredShop", hasEnteredShop);
    Read(members, "progressionPacksDiscovered", progressionPacksDiscovered);
    Read(members, "maxTransactionPrice", maxTransactionPrice);
    Read(members, "clusterId", m_clusterId);
    Read(members, "clusterSynced", clusterSynced, true);

    if (Prefs::GetBoolPlayer(SKIP_TUTORIAL_CHEAT)) {
        tutorialStep = TutorialStep::ALL;
        setGamesPlayed(5);
        Prefs::SetBoolPlayer(SKIP_TUTORIAL_CHEAT, false);
    }
}

void UserProfile::SaveRoster(Json& document) const {
    Json dragons = document.EnsureArray("dragons");
    for (const auto& [sku, dragon] : m_dragonsBySku) dragons.Add(dragon->Save());
    document.Set("disguises", m_wardrobe->Save());
    document.Set("pets", m_petCollection->Save());
    document.Set("fires", m_fireCollection->Save());
}

void UserProfile::LoadRoster(const Json& document) {
    if (!document["dragons"].isArray()) {
        for (const auto& [sku, dragon] : m_dragonsBySku) dragon->ResetLoadedData();
    }
    for (const Json& saved : document["dragons"].items()) {
        const Shared<IDragonData> dragon = m_dragonsBySku.Get(saved["sku"].text());
        if (!dragon) continue;
        dragon->Load(saved);
        dragon->InitDragonPreUse();
    }
    // The rules may have dropped the dragon that was selected.
    if (!CurrentDragon.empty() && !m_dragonsBySku.contains(CurrentDragon)) {
        for (const auto& [sku, dragon] : m_dragonsBySku) {
            if (dragon->isOwned()) CurrentDragon = sku;
        }
    }

    m_wardrobe->InitFromDefinitions();
    if (document.Has("disguises")) m_wardrobe->Load(document["disguises"]);
    m_petCollection->Load(document["pets"]);
    m_fireCollection->InitFromDefinitions();
    if (document.Has("fires")) m_fireCollection->Load(document["fires"]);
}

void UserProfile::SaveGoals(Json& document) const {
    // TODO(meta/rewards): "missions", "missionsSpecial" and "achievements", from the Save of each section
    document.Set("eggs", SaveEggData());
    document.Set("chests", SaveChestsData());
}

void UserProfile::LoadGoals(const Json& document) {
    // TODO(meta/rewards): ClearAllMissions, then Load "missions" when present; the same for "missionsSpecial";
    // AchievementsTracker::Initialize, then Load "achievements" when present
    if (document["eggs"].isObject()) {
        LoadEggData(document["eggs"]);
    } else {
        eggsInventory = {};
        incubatingEgg = nullptr;
    }
    if (document["chests"].isObject()) {
        LoadChestsData(document["chests"]);
    } else {
        // TODO(meta/rewards): a new Chest in each slot of dailyChests
        const TimeSpan untilMidnight = DateTime::Today().AddDays(1) - DateTime::Now();
        dailyChestsResetTimestamp = PersistenceUtils::ServerTime() + untilMidnight;
    }
}

Json UserProfile::SaveEggData() const {
    Json eggs = Json::Object({{"inventory", Json::Array()}});
    // TODO(meta/rewards): Egg::Save of each egg of eggsInventory into "inventory", then "incubatingEgg" if there is one
    Write(eggs, "incubationTimeReference", incubationTimeReference);
    Write(eggs, "incubationEndTimestamp", incubationEndTimestamp);
    Write(eggs, "collectedAmount", eggsCollected);
    Write(eggs, "openEggTriesWithoutRares", openEggTriesWithoutRares);
    return eggs;
}

void UserProfile::LoadEggData(const Json& eggs) {
    // TODO(meta/rewards): for each slot of "inventory" and for "incubatingEgg": none without an element, else
    // Egg::Load into the egg that is there, or Egg::CreateFromSaveData
    Read(eggs, "incubationTimeReference", incubationTimeReference, PersistenceUtils::ServerTime().unixMilliseconds());
    Read(eggs, "incubationEndTimestamp", incubationEndTimestamp);
    Read(eggs, "collectedAmount", eggsCollected);
    Read(eggs, "openEggTriesWithoutRares", openEggTriesWithoutRares);
}

Json UserProfile::SaveChestsData() const {
    Json chests = Json::Object({{"chests", Json::Array()}});
    // TODO(meta/rewards): Chest::Save of each chest of dailyChests into "chests"
    Write(chests, "resetTimestamp", dailyChestsResetTimestamp);
    return chests;
}

void UserProfile::LoadChestsData(const Json& chests) {
    // TODO(meta/rewards): for each slot: a new Chest if it is empty, Chest::Load of its element of "chests" if there
    // is one, and from the state INIT on to NOT_COLLECTED
    Read(chests, "resetTimestamp", dailyChestsResetTimestamp);
}

void UserProfile::SaveTimers(Json& document) const {
    Write(document, "dailyRemoveMissionAdTimestamp", dailyRemoveMissionAdTimestamp);
    Write(document, "dailyRemoveMissionAdUses", dailyRemoveMissionAdUses);
    Write(document, "skipMissionAdTimestamp", skipMissionAdTimestamp);
    Write(document, "skipMissionAdUses", skipMissionAdUses);
    Write(document, "mapResetTimestamp", mapResetTimestamp);
    Write(document, "mapDiscovered", mapDiscovered);
}

void UserProfile::LoadTimers(const Json& document) {
    const DateTime now = PersistenceUtils::ServerTime();
    const auto readAdUses = [&](const std::string& prefix, DateTime& since, int& uses) {
        Read(document, prefix + "Timestamp", since, now);
        uses = document.Has(prefix + "Timestamp") ? SafeParse<int>(document[prefix + "Uses"]) : 0;
    };
    readAdUses("dailyRemoveMissionAd", dailyRemoveMissionAdTimestamp, dailyRemoveMissionAdUses);
    readAdUses("skipMissionAd", skipMissionAdTimestamp, skipMissionAdUses);
    Read(document, "mapResetTimestamp", mapResetTimestamp, now);
    Read(document, "mapDiscovered", mapDiscovered);
}

void UserProfile::SaveRewards(Json& document) const {
    // TODO(live): GlobalEventUserData::Save of each record whose event id is 1 or more
    document.Set("globalEvents", Json::Array());
    // TODO(meta/rewards): Metagame::Reward::ToJson of each of m_rewards, the top first; then "dailyRewards", from
    // DailyRewardsSequence::SaveData unless that is none
    document.Set("rewards", Json::Array());
    // TODO(live): "xPromo" from XPromoManager::SaveData and "welcomeBack" from WelcomeBackManager::ToJson, unless none
}

void UserProfile::LoadRewards(const Json&) {
    globalEvents.clear();
    // TODO(live): a record for each of "globalEvents" whose id is above 0, with userId(); add GetGlobalEventData
    m_rewards.clear();
    // TODO(meta/rewards): Metagame::Reward::CreateFromJson of "rewards", last first, kept if CanPushReward; then
    // DailyRewardsSequence::Reset, and LoadData of "dailyRewards" when present, else Generate
    // TODO(live): XPromoManager::LoadData of "xPromo" and WelcomeBackManager::ParseJson of "welcomeBack", when present
}

void UserProfile::SaveShop(Json& document) const {
    m_offerRecords->Save(document);
    Write(document, "freeOfferCooldownEndTime", freeOfferCooldownEndTime.ticks());
    // TODO(live): "happyHour", from the ToJson of m_happyHourData
    // TODO(shop): "removeAdsFeature", from RemoveAdsFeature::Save
    document.Set("visitedZones", PersistenceUtils::ToArray(visitedZones));
    if (!GivenTransactions.empty()) document.Set("givenTransactions", GivenTransactions);
    document.Set("referrerUserId", referrerUserId);
    document.Set("referralState", static_cast<int>(referralState));
    document.Set("invitesSent", invitesSent);
}

void UserProfile::LoadShop(const Json& document) {
    m_offerRecords->Load(document);
    freeOfferCooldownEndTime = DateTime(SafeParse<int64_t>(document["freeOfferCooldownEndTime"]));
    // TODO(live): FromJson of "happyHour" into m_happyHourData, when present
    visitedZones.clear();
    for (const Json& zone : document["visitedZones"].items()) {
        if (std::ranges::count(visitedZones, zone.text()) == 0) visitedZones.push_back(zone.text());
    }
    ReadIfPresent(document, "givenTransactions", GivenTransactions);
    Read(document, "referrerUserId", referrerUserId);
    Read(document, "referralState", referralState);
    // All that earlier versions kept of it.
    if (bool confirmed = false; ReadIfPresent(document, "referralConfirmed", confirmed)) {
        referralState = confirmed ? ReferralState::REFERRAL_CONFIRMED : ReferralState::UNKNOWN;
    }
    Read(document, "invitesSent", invitesSent);
}

void UserProfile::SaveCampaigns(Json& document) const {
    Write(document, "babyDragonExtraGemGranted", babyDragonExtraGemGranted);
    Write(document, "babyDragonExtraGemFailedCounter", babyDragonExtraGemFailedCounter);
    // TODO(bosses): "bossCampaign", from BossCampaign::Save
    document.Set("paidOrganic", paidOrganic);
    // TODO(bosses): "bonusLevelChallenges", from BonusLevelChallenges::Save
}

void UserProfile::LoadCampaigns(const Json& document) {
    Read(document, "babyDragonExtraGemGranted", babyDragonExtraGemGranted);
    Read(document, "babyDragonExtraGemFailedCounter", babyDragonExtraGemFailedCounter);
    // TODO(bosses): BossCampaign::Load of "bossCampaign" and BonusLevelChallenges::Load of "bonusLevelChallenges",
    // each when present
    ReadIfPresent(document, "paidOrganic", paidOrganic);
}

}  // namespace game
