// How the profile is written to, and read from, the save document. The order of the members is part of the format.
#include "engine/base/Preferences.h"
#include "engine/reflect/Enum.h"
#include "game/bosses/BonusLevelChallenges.h"
#include "game/bosses/BossCampaign.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/values/Prefs.h"
#include "game/live/global/GlobalEventUserData.h"
#include "game/live/perks/HappyHourSaveData.h"
#include "game/live/perks/WelcomeBackManager.h"
#include "game/meta/rewards/ServerClock.h"
#include "game/meta/rewards/achievements/AchievementsTracker.h"
#include "game/meta/rewards/chests/Chest.h"
#include "game/meta/rewards/daily/DailyRewardsSequence.h"
#include "game/meta/rewards/eggs/Egg.h"
#include "game/meta/rewards/missions/UserMissions.h"
#include "game/meta/roster/FireCollection.h"
#include "game/meta/roster/IDragonData.h"
#include "game/meta/roster/PetCollection.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/platform/xpromo/XPromoManager.h"
#include "game/profile/Error.h"
#include "game/profile/OfferRecords.h"
#include "game/profile/PersistenceUtils.h"
#include "game/profile/ProfileShape.h"
#include "game/profile/UserProfile.h"
#include "game/profile/storage/PersistenceData.h"
#include "game/shop/RemoveAdsFeature.h"

namespace game {
namespace {

using PersistenceUtils::ReadIfPresent;
using PersistenceUtils::SafeParse;
using PersistenceUtils::SafeToString;

// A one-shot player preference, kept apart from the save document: `LoadPlayer` acts on it and
// then switches it off.
constexpr std::string_view SKIP_TUTORIAL_CHEAT = "skipTutorialCheat";
/// The feature is kept on the device, outside the save.
constexpr std::string_view REMOVE_ADS_PREFS_KEY = "removeAds";

// `SavePlayer` and `LoadPlayer` both walk this table, so the two sides cannot disagree on a key. A
// currency without a pair here is neither written nor read, and the order of the pairs is their
// order in the document.
constexpr std::pair<std::string_view, Currency> CURRENCY_KEYS[] = {
    {"sc", Currency::SOFT}, {"pc", Currency::HARD}, {"gf", Currency::GOLDEN_FRAGMENTS}, {"keys", Currency::KEYS}};

// `T` is deduced from `value` alone. The `type_identity_t` keeps `whenMissing` out of the
// deduction, so a default of another type converts to the field's type.
template <class T>
void Read(const Json& object, std::string_view key, T& value, std::type_identity_t<T> whenMissing = T()) {
    // The field is assigned even when nothing could be read. `CNOverride` loads over a profile
    // that is in use, and without this the old value would survive a document that lacks the key.
    if (!ReadIfPresent(object, key, value)) value = whenMissing;
}

// Values written here take the form `SafeToString` gives them, while a direct `Set` passes the
// value as it is. Exchanging one for the other can change the saved format.
void Write(Json& object, std::string_view key, const auto& value) {
    object.Set(key, SafeToString(value));
}

ESocialState ParseSocialState(std::string_view text) {
    // As earlier versions spelt it.
    if (text == "LoggedInAndInventivised") return ESocialState::LoggedInAndIncentivised;
    // Text that names no state counts as never logged in. `SavePlayer` writes the current enum
    // name, so a state read in the old spelling is saved in the new one.
    return ParseEnum<ESocialState>(text).value_or(ESocialState::NeverLoggedIn);
}

}  // namespace

// Reads the stored data first, checks its shape, and only then touches the profile's fields. The
// sections must already exist, so `Reset` has to come before this.
void UserProfile::Load() {
    UserPersistenceSystem::Load();
    // What cannot be a profile is a damaged save, and the other slot or the player's choice takes over.
    if (data()) {
        // The check stands before any part is loaded, so a rejected document leaves none of its
        // values in the fields.
        if (const std::optional<std::string> problem = ProfileShape::Problem(data()->document())) {
            try {
                throw std::invalid_argument(*problem);
            } catch (const std::invalid_argument&) {
                // Thrown from inside the handler, so the `invalid_argument` with the problem's
                // text is still the current exception while this one is made.
                throw CorruptedSaveException();
            }
        }
    }
    // A clone is read, so nothing done to it during loading reaches the stored document.
    if (data()) Load(data()->document().Clone());
    // This and the next line run even when there is no stored data, because the feature's state
    // comes from the device preferences. The definition is applied first and the saved state on
    // top of it.
    m_removeAds->InitializeFromDefinition();
    m_removeAds->Load(Json::Parse(Preferences::GetString(REMOVE_ADS_PREFS_KEY)));
}

void UserProfile::Save() {
    UserPersistenceSystem::Save();
    // Set before `ToJson`, which writes this field as the document's timestamp. In the reverse
    // order the save would carry the time of the previous save or load.
    saveTimestamp = DateTime::UtcNow();
    if (data()) data()->Merge(ToJson(), false);
    Preferences::SetString(REMOVE_ADS_PREFS_KEY, m_removeAds->Save().ToString());
}

// The player part comes first because `LoadRoster` checks the `CurrentDragon` it reads. Each part
// handles its own missing keys, so a partial document still passes through all of them.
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

// Builds the document part by part in the order of the format, so moving a call moves its members
// in the save.
Json UserProfile::ToJson() {
    Json player = SavePlayer();
    Json document = Json::Object({{"userProfile", player}});
    SaveRoster(document);
    SaveGoals(document);
    SaveTimers(document);
    SaveRewards(document);
    SaveShop(document);
    SaveCampaigns(document);
    // `player` is a handle to the object already placed in the document, so this still reaches the
    // save. Written here, it follows the members that `SavePlayer` wrote.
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
    // Only the first load after a reset gets here with `min`. If a document saved at 10:00 is
    // loaded and then a cloud one saved at 12:00, `saveTimestamp` becomes 12:00 but this stays at
    // 10:00.
    if (m_lastSaveTimestamp == DateTime::min) m_lastSaveTimestamp = saveTimestamp;
    for (const auto& [key, currency] : CURRENCY_KEYS) Purse(currency).Deserialize(members[key].AsString());
    Read(members, "gemsSpent", gemsSpent);
    Read(members, "currentDragon", CurrentDragon);
    Read(members, "currentLevel", currentLevel);
    Read(members, "tutorialStep", tutorialStep);
    Read(members, "tutorialStepExtended", tutorialStepExtended);
    Read(members, "furyUsed", furyUsed);
    // Read straight into the field. `setGamesPlayed` would also complete or take back the two run
    // steps, and so alter the `tutorialStep` just loaded.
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

    // Comes after all the reads, as they would otherwise overwrite what it sets.
    if (Prefs::GetBoolPlayer(SKIP_TUTORIAL_CHEAT)) {
        tutorialStep = TutorialStep::ALL;
        setGamesPlayed(5);
        // Cleared at once, so later loads keep the saved progress.
        Prefs::SetBoolPlayer(SKIP_TUTORIAL_CHEAT, false);
    }
}

void UserProfile::SaveRoster(Json& document) const {
    // `EnsureArray` gives a handle into the document, so the dragons added to it need no `Set`
    // afterwards.
    Json dragons = document.EnsureArray("dragons");
    for (const auto& [sku, dragon] : m_dragonsBySku) dragons.Add(dragon->Save());
    document.Set("disguises", m_wardrobe->Save());
    document.Set("pets", m_petCollection->Save());
    document.Set("fires", m_fireCollection->Save());
}

void UserProfile::LoadRoster(const Json& document) {
    if (!document["dragons"].isArray()) {
        // With no dragon list at all, each dragon drops what an earlier load gave it. When there
        // is a list, a dragon it does not name is left as it is.
        for (const auto& [sku, dragon] : m_dragonsBySku) dragon->ResetLoadedData();
    }
    for (const Json& saved : document["dragons"].items()) {
        const Shared<IDragonData> dragon = m_dragonsBySku.Get(saved["sku"].text());
        // A record whose sku the current rules do not know is passed over, and the rest still
        // load.
        if (!dragon) continue;
        dragon->Load(saved);
        dragon->InitDragonPreUse();
    }
    // The rules may have dropped the dragon that was selected.
    if (!CurrentDragon.empty() && !m_dragonsBySku.contains(CurrentDragon)) {
        for (const auto& [sku, dragon] : m_dragonsBySku) {
            // The loop runs to its end, so the last owned dragon in map order is selected. If none
            // is owned, the old sku stays.
            if (dragon->isOwned()) CurrentDragon = sku;
        }
    }

    m_wardrobe->InitFromDefinitions();
    // The wardrobe and the fires are set up from the definitions first, so when the document lacks
    // them they stay as the definitions made them.
    if (document.Has("disguises")) m_wardrobe->Load(document["disguises"]);
    m_petCollection->Load(document["pets"]);
    m_fireCollection->InitFromDefinitions();
    if (document.Has("fires")) m_fireCollection->Load(document["fires"]);
}

void UserProfile::SaveGoals(Json& document) const {
    document.Set("missions", m_userMissions->Save());
    document.Set("missionsSpecial", m_userSpecialMissions->Save());
    document.Set("achievements", m_achievements->Save());
    document.Set("eggs", SaveEggData());
    document.Set("chests", SaveChestsData());
}

void UserProfile::LoadGoals(const Json& document) {
    const auto loadMissions = [&](IUserMissions& missions, std::string_view key) {
        // Cleared even when the document has no missions under the key, so those of an earlier
        // load do not stay on.
        missions.ClearAllMissions();
        if (document.Has(key)) missions.Load(document[key]);
    };
    loadMissions(*m_userMissions, "missions");
    loadMissions(*m_userSpecialMissions, "missionsSpecial");
    m_achievements->Initialize();
    m_achievements->Load(document["achievements"]);

    if (document["eggs"].isObject()) {
        LoadEggData(document["eggs"]);
    } else {
        eggsInventory = {};
        incubatingEgg = nullptr;
    }
    if (document["chests"].isObject()) {
        LoadChestsData(document["chests"]);
    } else {
        // Fills every slot with a new chest. `SaveChestsData` and `LoadChestsData` dereference
        // each slot without a check, so none may be left empty.
        for (Shared<Chest>& chest : dailyChests) chest = std::make_shared<Chest>();
        dailyChestsResetTimestamp = ServerClock::NextLocalMidnight();
    }
}

Json UserProfile::SaveEggData() const {
    Json eggs = Json::Object({{"inventory", Json::Array()}});
    for (const Shared<Egg>& egg : eggsInventory) {
        // Empty slots are not written, so positions are not kept: an inventory of none, A, B is
        // saved as A, B and comes back in slots 0 and 1.
        if (egg) eggs.EnsureArray("inventory").Add(egg->Save());
    }
    if (incubatingEgg) eggs.Set("incubatingEgg", incubatingEgg->Save());
    Write(eggs, "incubationTimeReference", incubationTimeReference);
    Write(eggs, "incubationEndTimestamp", incubationEndTimestamp);
    Write(eggs, "collectedAmount", eggsCollected);
    Write(eggs, "openEggTriesWithoutRares", openEggTriesWithoutRares);
    return eggs;
}

void UserProfile::LoadEggData(const Json& eggs) {
    // An egg that the rules have lost leaves no gap, or those behind it would never reach the incubator.
    eggsInventory = {};
    auto slot = eggsInventory.begin();
    for (const Json& record : eggs["inventory"].items()) {
        // The slot advances only when an egg was made. Records A, unknown, B end as A in slot 0
        // and B in slot 1, because B overwrites the empty result. Once all three slots are full,
        // the end test comes first and further records are ignored.
        if (slot != eggsInventory.end() && (*slot = Egg::CreateFromSaveData(record))) ++slot;
    }
    incubatingEgg = Egg::CreateFromSaveData(eggs["incubatingEgg"]);
    // Without a saved reference, incubation counts from the present server time, in Unix
    // milliseconds like the field.
    Read(eggs, "incubationTimeReference", incubationTimeReference, PersistenceUtils::ServerTime().unixMilliseconds());
    Read(eggs, "incubationEndTimestamp", incubationEndTimestamp);
    Read(eggs, "collectedAmount", eggsCollected);
    Read(eggs, "openEggTriesWithoutRares", openEggTriesWithoutRares);
}

Json UserProfile::SaveChestsData() const {
    Json chests = Json::Object({{"chests", Json::Array()}});
    for (const Shared<Chest>& chest : dailyChests) chests.EnsureArray("chests").Add(chest->Save());
    Write(chests, "resetTimestamp", dailyChestsResetTimestamp);
    return chests;
}

void UserProfile::LoadChestsData(const Json& chests) {
    const Json records = chests["chests"];
    for (size_t i = 0; i < dailyChests.size(); ++i) {
        Chest& chest = *dailyChests[i];
        if (i < records.size()) chest.Load(records[i]);
        // Applies to chests without a record too: with three records, the last two of the five are
        // not loaded, but still leave `INIT` here.
        if (chest.state() == ChestState::INIT) chest.ChangeState(ChestState::NOT_COLLECTED);
    }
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
        // A count means something only with the time it runs from. If the timestamp is missing,
        // the period starts now and the uses start at 0, even if the document holds a count.
        uses = document.Has(prefix + "Timestamp") ? SafeParse<int>(document[prefix + "Uses"]) : 0;
    };
    readAdUses("dailyRemoveMissionAd", dailyRemoveMissionAdTimestamp, dailyRemoveMissionAdUses);
    readAdUses("skipMissionAd", skipMissionAdTimestamp, skipMissionAdUses);
    Read(document, "mapResetTimestamp", mapResetTimestamp, now);
    Read(document, "mapDiscovered", mapDiscovered);
}

void UserProfile::SaveRewards(Json& document) const {
    Json events = Json::Array();
    for (const auto& [id, record] : globalEvents) {
        // The same limit as in `LoadRewards`, which takes only ids above 0.
        if (id >= 1) events.Add(record->Save(true, true, true));
    }
    document.Set("globalEvents", events);
    Json topFirst = Json::Array();
    // The stack's top is its back, so it is walked in reverse: A, B, C in memory, with C on top,
    // is written as C, B, A.
    for (auto reward = m_rewards.rbegin(); reward != m_rewards.rend(); ++reward) topFirst.Add((*reward)->ToJson());
    document.Set("rewards", topFirst);
    if (const Json days = m_dailyRewards->SaveData(); !days.isNone()) document.Set("dailyRewards", days);
    // What follows belongs to managers shared by the whole program, not to this profile, so both
    // saving and loading leave them alone unless `IsPlaying` holds.
    if (!IsPlaying()) return;
    document.Set("xPromo", XPromoManager::instance()->SaveData());
    document.Set("welcomeBack", WelcomeBackManager::instance()->ToJson());
}

void UserProfile::LoadRewards(const Json& document) {
    globalEvents.clear();
    for (const Json& record : document["globalEvents"].items()) {
        // The map was just emptied, so this makes the entry and then fills it. If two records
        // share an id, both load into the same entry, the later one last.
        if (const int id = record["eventId"].AsInt(); id > 0) GetGlobalEventData(id).Load(record);
    }
    m_rewards.clear();
    const Json topFirst = document["rewards"];
    // Goes from the last record to the first to rebuild the stack: C, B, A in the document is
    // pushed as A, B, C, leaving C on top. The test comes before the decrement, so an empty list
    // ends the loop without wrapping the unsigned index.
    for (size_t i = topFirst.items().size(); i-- > 0;) {
        const Reward reward = Metagame::Reward::CreateFromJson(topFirst[i]);
        // Each reward is tested against the stack as rebuilt so far, and one that is refused is
        // dropped.
        if (CanPushReward(reward)) m_rewards.push_back(reward);
    }
    m_dailyRewards->LoadData(document["dailyRewards"]);
    if (!IsPlaying()) return;
    XPromoManager::instance()->LoadData(document["xPromo"]);
    WelcomeBackManager::instance()->ParseJson(document["welcomeBack"]);
}

void UserProfile::SaveShop(Json& document) const {
    // The records get the document itself, not a member of it, so they write their keys at the top
    // level.
    m_offerRecords->Save(document);
    // Stored as a tick count, unlike the other times, and `LoadShop` builds the time from that
    // number. Both sides must change together.
    Write(document, "freeOfferCooldownEndTime", freeOfferCooldownEndTime.ticks());
    document.Set("happyHour", m_happyHourData->ToJson());
    document.Set("removeAdsFeature", m_removeAds->Save());
    document.Set("visitedZones", PersistenceUtils::ToArray(visitedZones));
    if (!GivenTransactions.empty()) document.Set("givenTransactions", GivenTransactions);
    document.Set("referrerUserId", referrerUserId);
    document.Set("referralState", static_cast<int>(referralState));
    document.Set("invitesSent", invitesSent);
}

void UserProfile::LoadShop(const Json& document) {
    m_offerRecords->Load(document);
    freeOfferCooldownEndTime = DateTime(SafeParse<int64_t>(document["freeOfferCooldownEndTime"]));
    m_happyHourData->FromJson(document["happyHour"]);
    visitedZones.clear();
    for (const Json& zone : document["visitedZones"].items()) {
        // Keeps the first mention of each zone and its order: A, B, A becomes A, B.
        if (std::ranges::count(visitedZones, zone.text()) == 0) visitedZones.push_back(zone.text());
    }
    // No default here: the text is left out of the save when empty, and a document without it
    // leaves the current text in place.
    ReadIfPresent(document, "givenTransactions", GivenTransactions);
    Read(document, "referrerUserId", referrerUserId);
    Read(document, "referralState", referralState);
    // All that earlier versions kept of it.
    if (bool confirmed = false; ReadIfPresent(document, "referralConfirmed", confirmed)) {
        // Runs after `referralState` was read, so the older key wins when a document has both.
        referralState = confirmed ? ReferralState::REFERRAL_CONFIRMED : ReferralState::UNKNOWN;
    }
    Read(document, "invitesSent", invitesSent);
}

void UserProfile::SaveCampaigns(Json& document) const {
    Write(document, "babyDragonExtraGemGranted", babyDragonExtraGemGranted);
    Write(document, "babyDragonExtraGemFailedCounter", babyDragonExtraGemFailedCounter);
    document.Set("bossCampaign", m_bossCampaign->Save());
    document.Set("paidOrganic", paidOrganic);
    document.Set("bonusLevelChallenges", m_bonusLevelChallenges->Save());
}

void UserProfile::LoadCampaigns(const Json& document) {
    Read(document, "babyDragonExtraGemGranted", babyDragonExtraGemGranted);
    Read(document, "babyDragonExtraGemFailedCounter", babyDragonExtraGemFailedCounter);
    // When the key is missing, the campaign keeps its present state, as do the bonus level
    // challenges below.
    if (document.Has("bossCampaign")) m_bossCampaign->Load(document["bossCampaign"]);
    if (document.Has("bonusLevelChallenges")) m_bonusLevelChallenges->Load(document["bonusLevelChallenges"]);
    ReadIfPresent(document, "paidOrganic", paidOrganic);
}

}  // namespace game
