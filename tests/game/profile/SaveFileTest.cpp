/*
 * Runs the game's whole save path, from the profile through the document and the writer to two
 * slot files, and back again. Most tests change the profile, request a save, let the writing
 * finish and then load as a new launch would. They share the one running profile, facade and local
 * driver, so a test must settle a save before it reads the slots. Others replace the profile from
 * a JSON document, make file calls fail, damage the slots or count frames. The last one checks the
 * cache of versions, which keeps folders and variables of its own.
 */
#include <cmath>

#include "engine/base/Preferences.h"
#include "engine/base/Strings.h"
#include "engine/base/codec/Cipher.h"
#include "engine/base/codec/Compression.h"
#include "engine/base/codec/Digest.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ProfileEvents.h"
#include "game/core/values/Prefs.h"
#include "game/live/global/GlobalEventUserData.h"
#include "game/meta/rewards/RewardItems.h"
#include "game/meta/rewards/daily/DailyRewardsSequence.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/FireCollection.h"
#include "game/meta/roster/PetCollection.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/platform/consent/GDPRManager.h"
#include "game/profile/CacheServerManager.h"
#include "game/profile/OfferRecords.h"
#include "game/profile/PersistencePrefs.h"
#include "game/profile/PersistenceUtils.h"
#include "game/profile/SaveFixture.h"
#include "game/profile/storage/SaveWriter.h"

namespace game {
namespace {

class SaveFileTest : public SaveFixture {
protected:
    // Requests a save and waits for the writer to finish, so that the slots can be read as soon as
    // this returns. A test that needs a save still under way calls Save_Request itself.
    static void SaveCoins(int coins) {
        user().SetCurrency(Currency::SOFT, coins, 0);
        facade().Save_Request();
        local().FinishWriting();
    }

    /// As the next launch would; -1 if there is nothing to load.
    static int64_t ReloadCoins() {
        // The coins are set to zero first, so that a load which brings nothing cannot pass with
        // the amount still in memory.
        user().SetCurrency(Currency::SOFT, 0, 0);
        facade().Reset();
        local().Load({});
        local().IsLoadedInGame = true;
        return local().Data().LoadState() == ELoadState::OK ? user().coins() : -1;
    }

    static std::string Slot(int slot) { return Files::Read(local().GetSlotPath(slot)).value(); }
};

// Reads four bytes in the machine's own byte order. They are copied rather than read through a
// cast pointer, as an offset such as 49 is not aligned for an integer. Four bytes must lie from
// the offset on; at() vouches for the first of them.
size_t IntAt(const std::string& bytes, size_t offset) {
    uint32_t value = 0;
    std::memcpy(&value, &bytes.at(offset), sizeof value);
    return value;
}

TEST_F(SaveFileTest, HasItsFixedLayout) {
    SaveCoins(77);
    const std::string file = Slot(0);
    // The length of the ciphertext stands right before it: bytes 49 to 52 hold the length, and the
    // ciphertext begins at 53.
    const size_t length = IntAt(file, 49);
    const std::string ciphertext = file.substr(53, length);
    EXPECT_EQ(file.size(), 524288u);
    // The first number counts what follows it up to the end of the ciphertext: 13 bytes of header,
    // 32 of digest and 4 of length make 49, and the ciphertext comes on top.
    EXPECT_EQ(IntAt(file, 0), length + 49);
    // The length of 13 is given because the text holds zero bytes and would otherwise end at the
    // first of them. The literal is split before the 3, since \0 followed directly by 3 would be
    // read as one octal escape and the header would come out a byte short.
    EXPECT_EQ(file.substr(4, 13), std::string("\3\0\0\0\1\0\0\0"
                                              "3"
                                              "\x24\0\0\0",
                                              13));
    // The digest is taken over the ciphertext, in capitals, so damage can be noticed before
    // anything is decrypted.
    EXPECT_EQ(file.substr(17, 32), Strings::ToUpper(Digest::Md5Hex(ciphertext)));
    // Whatever the ciphertext leaves of the 524288 bytes is zeros, so the file's size does not
    // depend on the length of the save.
    EXPECT_EQ(file.find_first_not_of('\0', 53 + length), std::string::npos);

    const std::string key = Digest::Pbkdf2Sha1("Default", "embers.7.under.the.old.mountain", 100, 32);
    // Undone in the reverse order of writing: the text was compressed first and then encrypted.
    // One derivation gives 32 bytes, whose two halves are handed to the cipher separately.
    const std::string text =
        Compression::DecompressLzf(Cipher::DecryptAes(ciphertext, key.substr(0, 16), key.substr(16)).value()).value();
    // The text starts with the three bytes of the UTF-8 byte order mark, which the next line cuts
    // off before parsing.
    EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF{"));
    EXPECT_EQ(Json::Parse(text.substr(3))["userProfile"]["sc"].text(), "77:0");
    EXPECT_EQ(Slot(1), file);
}

TEST_F(SaveFileTest, AFullProfileComesBackUnchanged) {
    ReloadCoins();  // which deals a new player's chests
    user().SetCurrency(Currency::HARD, 12, 30);
    user().setGamesPlayed(9);
    // More than 32 bits hold, so a narrower field on the way to the file or back would show.
    user().highScore = 5'000'000'000;
    user().babyDragonExtraGemFailedCounter = 4;
    user().babyDragonExtraGemGranted = user().hasBuyWeekly = true;
    user().referralState = ReferralState::REFERRAL_CONFIRMED;
    user().Save7dayLoginInfo(3, 1'700'000'000);
    user().offerRecords()->history(OfferPackType::FREE) = {"offer"};
    for (const auto& [sku, dragon] : user().dragonsBySku()) dragon->Acquire();
    DragonDataClassic::From(user().dragonsBySku().at("dragon_bug"))->progression()->AddXp(1234.5f, true);
    user().petCollection()->UnlockPet("pet_7");
    user().EquipPet("dragon_bug", "pet_7", 1);
    user().wardrobe()->SetSkinState("dragon_bug_1", SkinState::OWNED);
    user().fireCollection()->SetTrialRunsLeft("fire_ice", 2);
    user().EquipFire("dragon_bug", "fire_ice", true);
    // The ads' counts and the map's unlock, all in their time still.
    const DateTime now = PersistenceUtils::ServerTime();
    user().dailyRemoveMissionAdTimestamp = now.AddMinutes(-10);
    user().dailyRemoveMissionAdUses = 2;
    user().skipMissionAdTimestamp = now.AddMinutes(-20);
    user().skipMissionAdUses = 3;
    user().mapResetTimestamp = now.AddMinutes(30);
    user().mapDiscovered = true;
    facade().Save_Request();
    local().FinishWriting();
    const Json before = user().ToJson();

    // The profile in memory is thrown away before the load; otherwise the comparison would pass
    // without anything having been read. The dragon manager must be set up with the new profile
    // before the document is loaded into it.
    UsersManager::Reset();
    DragonManager::SetupUser(&user());
    facade().Reset();
    local().Load({});
    const Json after = user().ToJson();
    // The total time played may move on between the two documents, so it is left out of the
    // comparison. A Json copied this way still refers to the same object, so removing the member
    // from the loop's copy removes it from before and after themselves.
    for (Json player : {before["userProfile"], after["userProfile"]}) player.Remove("cnTotalPlayedTime");
    EXPECT_EQ(after.ToPrettyString(), before.ToPrettyString());
    EXPECT_EQ(user().skipMissionAdUses, 3);
    EXPECT_TRUE(user().mapDiscovered);
    // The same document is read once more into a profile that is already filled. One entry in the
    // history shows that the list is replaced and not added to.
    user().CNOverride(before);
    EXPECT_EQ(user().offerRecords()->history(OfferPackType::FREE).size(), 1u);
}

TEST_F(SaveFileTest, AResetProfileIsANewPlayersAgainWhateverItHeldButItsPurseAndScoreTotal) {
    // The missions are drawn anew.
    const auto saved = [] {
        // Takes the saved form of the profile, without the missions, as what stands for its whole
        // state in the comparisons below.
        Json document = user().ToJson();
        document.Remove("missions");
        document.Remove("missionsSpecial");
        return document.ToPrettyString();
    };
    user().Reset();
    const std::string fresh = saved();
    // From here on, every kind of state that a reset has to undo is given a value a new player
    // does not have: plain fields, dates, lists, the collections, the events and the daily
    // rewards.
    user().setGamesPlayed(9);
    user().highScore = 5'000;
    user().CurrentDragon = "dragon_bug";
    user().currentLevel = "level_1";
    user().furyUsed = user().babyDragonExtraGemGranted = true;
    user().superFuryProgression = user().babyDragonExtraGemFailedCounter = user().eggsCollected = 3;
    user().openEggTriesWithoutRares = user().dailyRemoveMissionAdUses = user().skipMissionAdUses = 2;
    user().incubationEndTimestamp = user().mapResetTimestamp = DateTime(2030, 1, 1);
    user().visitedZones = {"zone_1"};
    user().SetClusterId("cluster_9");
    user().clusterSynced = false;
    user().GivenTransactions = "order_1;order_2";
    user().incubationTimeReference = 77;
    user().dailyRemoveMissionAdTimestamp = user().skipMissionAdTimestamp = DateTime(2030, 1, 2);
    user().SocialState = ESocialState::LoggedIn;
    user().paidOrganic = "Paid";
    user().SetTutorialStepCompleted(TutorialStep::FIRST_RUN, false);
    user().offerRecords()->history(OfferPackType::FREE) = {"offer"};
    for (const auto& [sku, dragon] : user().dragonsBySku()) dragon->Acquire();
    user().petCollection()->UnlockPet("pet_7");
    user().wardrobe()->SetSkinState("dragon_bug_1", SkinState::OWNED);
    user().fireCollection()->SetTrialRunsLeft("fire_ice", 2);
    user().GetGlobalEventData(12).score = 40;
    user().dailyRewards()->CollectNextReward();
    user().SetCurrency(Currency::HARD, 12, 30);
    user().totalScore = 7'000;
    // Guards the comparison at the end: if none of these changes showed in the saved text, finding
    // it equal to the fresh one after the reset would prove nothing.
    ASSERT_NE(saved(), fresh);

    user().Reset();
    // The 12 free and 30 paid gems together.
    EXPECT_EQ(user().pc(), 42) << "kept";
    EXPECT_EQ(user().totalScore, 7'000) << "kept";
    // What the reset keeps has to be put to zero by hand, or the saved text would still differ
    // from the fresh one.
    user().SetCurrency(Currency::HARD, 0, 0);
    user().totalScore = 0;
    EXPECT_EQ(saved(), fresh);
    EXPECT_TRUE(user().rewardStack().empty());
    // Looked at before the next call, because asking for an event's data makes the record if there
    // is none.
    EXPECT_TRUE(user().globalEvents.empty());
    EXPECT_EQ(user().GetGlobalEventData(12).score, 0) << "a new record";
}

// A first sign-in to an account the player chose marks the profile for its reward, and saves it; a later one leaves
// the mark as it was, so that the reward is granted once.
TEST_F(SaveFileTest, AFirstSignInMarksTheProfileForItsRewardAndALaterOneLeavesTheMarkAsItWas) {
    using enum ESocialState;
    // Each pair gives the state before the sign-in and the one expected after it. LoggedIn does
    // not move on to LoggedInAndIncentivised here, as signing in only marks the reward as due.
    for (const auto& [before, after] : {std::pair{NeverLoggedIn, LoggedIn},
                                        {LoggedIn, LoggedIn},
                                        {LoggedInAndIncentivised, LoggedInAndIncentivised}}) {
        SCOPED_TRACE(EnumName(before));
        user().SocialState = before;
        // Puts the earlier state on disk first, so the reload below tells whether the sign-in
        // itself saved the new one.
        SaveCoins(5);
        bool done = false;
        local().NotifyUserHasLoggedIn("Weibo", "w1", [&done] { done = true; });
        // The callback writes to a local variable of this round, so the round must not end before
        // it has come.
        ASSERT_TRUE(RunUntil([&] { return done; }));
        EXPECT_EQ(user().SocialState, after);
        EXPECT_EQ(PersistencePrefs::Social_PlatformKey(), "Weibo");
        EXPECT_TRUE(PersistencePrefs::Social_WasLoggedInWhenQuit());
        local().FinishWriting();
        EXPECT_EQ(ReloadCoins(), 5);
        EXPECT_EQ(user().SocialState, after) << "as saved";
    }
}

TEST_F(SaveFileTest, ASkinOrAFirePutOnSaysWhetherItChangedAndOnlyAPersistentOneIsKept) {
    EXPECT_FALSE(user().EquipDisguise("dragon_gone", "dragon_baby_1", true)) << "no such dragon";
    const Shared<IDragonData> baby = user().dragonsBySku().at("dragon_baby");
    // The last argument says whether the choice is to be kept. Without it the skin is worn now,
    // but the persistent one stays what it was.
    EXPECT_TRUE(user().EquipDisguise("dragon_baby", "dragon_baby_1", false));
    EXPECT_FALSE(user().EquipDisguise("dragon_baby", "dragon_baby_1", false)) << "already worn";
    EXPECT_NE(baby->persistentDisguise(), "dragon_baby_1");
    // The answer is about what is worn: the skin was on already, so this returns false even though
    // the persistent skin does change, as the next line shows.
    EXPECT_FALSE(user().EquipDisguise("dragon_baby", "dragon_baby_1", true));
    EXPECT_EQ(baby->persistentDisguise(), "dragon_baby_1");

    // A fire likewise.
    EXPECT_FALSE(user().EquipFire("dragon_gone", "fire_ice", true)) << "no such dragon";
    EXPECT_EQ(user().GetEquippedFire("dragon_gone"), "");
    EXPECT_TRUE(user().EquipFire("dragon_baby", "fire_ice", false));
    EXPECT_EQ(user().GetEquippedFire("dragon_baby"), "fire_ice");
    EXPECT_FALSE(user().EquipFire("dragon_baby", "fire_ice", false)) << "already breathed";
    EXPECT_NE(baby->persistentFire(), "fire_ice");
    EXPECT_FALSE(user().EquipFire("dragon_baby", "fire_ice", true));
    EXPECT_EQ(baby->persistentFire(), "fire_ice");
}

TEST_F(SaveFileTest, OnlyTheGlobalEventsWithANumberAreKept) {
    // Asking for each id makes its record. Id 0 stands for no number, so of the three only 1 and 2
    // are written.
    for (const int id : {0, 1, 2}) user().GetGlobalEventData(id).score = 10 + id;
    std::vector<int> saved;
    const Json written = user().ToJson();
    for (const Json& record : written["globalEvents"].items()) saved.push_back(record["eventId"].AsInt());
    EXPECT_THAT(saved, testing::ElementsAre(1, 2));

    Json document = user().ToJson();
    // The same rule holds on reading: 0 and -3 are dropped and 1 is kept. The size is asserted
    // before the record is looked up, since the result of Get is dereferenced at once.
    document.Set("globalEvents", TestJson("[{'eventId': 0}, {'eventId': -3}, {'eventId': 1, 'score': 40}]"));
    user().CNOverride(document);
    ASSERT_EQ(user().globalEvents.size(), 1u);
    EXPECT_EQ(user().globalEvents.Get(1)->score, 40);
}

TEST_F(SaveFileTest, AnOlderSaveTakesTheLoginDaysFromThePreferencesAndClearsWhatItTook) {
    Json document = user().ToJson();
    // The temporary refers to the object inside the document, so the removal takes effect there.
    // Without this member the profile has to look for the login days in the preferences.
    Json(document["userProfile"]).Remove("cn7DayLogin");
    // A claim time of 1700000000 is taken over and cleared from the preferences; a claim time of 0
    // is read as well but left where it is. The three preferences are set anew in each round
    // because reading clears them.
    for (const auto [claim, kept] : {std::pair("1700000000", false), std::pair("0", true)}) {
        Prefs::SetIntPlayer("loginDay", 4);
        Prefs::SetStringPlayer("lastClaimTime", claim);
        Prefs::SetStringPlayer("lastWeeklyClaimTime", "1700000500");
        user().CNOverride(document);
        EXPECT_EQ(user().cnLoginDay(), 4);
        EXPECT_EQ(user().cn7dayLastClaimTime(), std::stoll(claim));
        EXPECT_EQ(user().cnLastWeekRefreshTime(), 1700000500);
        EXPECT_FALSE(Prefs::Has("loginDay") || Prefs::Has("lastWeeklyClaimTime"));
        EXPECT_EQ(Prefs::Has("lastClaimTime"), kept) << claim;
    }
}

TEST_F(SaveFileTest, WhatAnOlderOrAnOddSaveHoldsReadsAsTheGameMeansIt) {
    const Json written = user().ToJson();
    // The profile as it reads the written document with its player's members and its own changed.
    const auto read = [&](std::initializer_list<std::pair<std::string_view, Json>> player,
                          std::initializer_list<std::pair<std::string_view, Json>> top = {}) -> UserProfile& {
        // A plain copy would refer to the same tree and carry one case's changes into the next;
        // the clone starts each case from the written document.
        Json document = written.Clone();
        for (const auto& [key, value] : player) {
            value.isNone() ? Json(document["userProfile"]).Remove(key) : Json(document["userProfile"]).Set(key, value);
        }
        for (const auto& [key, value] : top) value.isNone() ? document.Remove(key) : document.Set(key, value);
        user().CNOverride(document);
        return user();
    };

    // Earlier versions kept only whether the referral was confirmed, which outranks the state beside it.
    const struct {
        Json state, confirmed;
        ReferralState read;
    } referrals[] = {{1, {}, ReferralState::PENDING_CONFIRMATION}, {3, {}, ReferralState::REFERRAL_CONFIRMED},
                     {1, true, ReferralState::REFERRAL_CONFIRMED}, {0, true, ReferralState::REFERRAL_CONFIRMED},
                     {3, false, ReferralState::UNKNOWN},           {1, false, ReferralState::UNKNOWN}};
    for (const auto& [state, confirmed, expected] : referrals) {
        EXPECT_EQ(read({}, {{"referralState", state}, {"referralConfirmed", confirmed}}).referralState, expected)
            << state.ToString() << " " << confirmed.ToString();
    }

    // The social state as an earlier version misspelt it is read, and written as it is spelt now.
    const std::pair<std::string_view, ESocialState> socials[] = {
        {"LoggedInAndInventivised", ESocialState::LoggedInAndIncentivised},
        {"LoggedInAndIncentivised", ESocialState::LoggedInAndIncentivised},
        {"LoggedIn", ESocialState::LoggedIn},
        {"loggedin", ESocialState::NeverLoggedIn},
        {"", ESocialState::NeverLoggedIn}};
    for (const auto& [text, state] : socials) {
        EXPECT_EQ(read({{"socialState", std::string(text)}}).SocialState, state) << text;
        EXPECT_EQ(user().ToJson()["userProfile"]["socialState"].text(), EnumName(state));
    }

    // A purse is its free and its paid part; what does not read as a number is none.
    const struct {
        std::string_view text;
        int64_t free, paid;
    } purses[] = {{"100", 100, 0}, {"1,000:5", 1000, 5}, {"abc:7", 0, 7}, {"40:2", 40, 2}};
    for (const auto& [text, free, paid] : purses) {
        const CurrencyData& coins = read({{"sc", std::string(text)}}).GetCurrencyData(Currency::SOFT);
        EXPECT_EQ(std::pair(coins.freeAmount, coins.paidAmount), std::pair(free, paid)) << text;
    }

    // What a save lacks is a new player's: a cluster that the server knows, and no step of the tutorial done.
    user().clusterSynced = false;
    user().tutorialStep = TutorialStep::ALL;
    EXPECT_TRUE(read({{"clusterSynced", Json()}, {"tutorialStep", Json()}}).clusterSynced);
    for (const TutorialStep step : {TutorialStep::BOOST, TutorialStep::FIRST_RUN, TutorialStep::SECOND_RUN})
        EXPECT_FALSE(user().IsTutorialStepCompleted(step)) << static_cast<int>(step);
}

// The runs played mark the first and second runs of the tutorial done, and each change is told once.
TEST_F(SaveFileTest, TheRunsPlayedMarkTheTutorialsRunsAndEachChangeIsToldOnce) {
    std::vector<std::pair<AnyTutorialStep, bool>> told;
    Messenger::AddListener<MessengerEvents::TUTORIAL_STEP_TOGGLED>(
        [&](AnyTutorialStep step, bool completed) { told.emplace_back(step, completed); });
    // Brings the count to a known start; whatever that announces is dropped, so the list holds the
    // changes of the table alone.
    user().setGamesPlayed(0);
    told.clear();
    using enum TutorialStep;
    // The counts go up and down again. Reaching 1 and then 2 completes the two runs, 5 changes
    // nothing, and going back to 1 and 0 takes them away in the reverse order: six calls, four
    // messages.
    const std::tuple<int, bool, bool> counts[] = {{0, false, false}, {1, true, false}, {2, true, true},
                                                  {5, true, true},   {1, true, false}, {0, false, false}};
    for (const auto& [games, first, second] : counts) {
        user().setGamesPlayed(games);
        EXPECT_EQ(user().IsTutorialStepCompleted(FIRST_RUN), first) << games;
        EXPECT_EQ(user().IsTutorialStepCompleted(SECOND_RUN), second) << games;
    }
    using Told = std::pair<AnyTutorialStep, bool>;
    EXPECT_EQ(told,
              (std::vector<Told>{{FIRST_RUN, true}, {SECOND_RUN, true}, {SECOND_RUN, false}, {FIRST_RUN, false}}));
    // The first step counts as done whatever is set.
    user().SetTutorialStepCompleted(INIT, false);
    // The attempt to undo the first step sends no message either, so the count stays at four.
    EXPECT_TRUE(user().IsTutorialStepCompleted(INIT));
    EXPECT_EQ(told.size(), 4u);
}

// The stack takes any number of common rewards, but a unique one only while none of its kind waits.
TEST_F(SaveFileTest, TheRewardStackTakesCommonRewardsAlwaysAndAUniqueOneOnce) {
    using Metagame::Reward;
    const size_t before = user().rewardStack().size();
    // An empty reward is refused and does not count. The two common rewards and the first of the
    // two unique ones make the three added by the end.
    EXPECT_FALSE(user().PushReward(nullptr));
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(user().PushReward(Reward::CreateFromData({.typeCode = "sc", .amount = 5})));
    EXPECT_TRUE(user().PushReward(std::make_shared<Metagame::RewardRemoveAds>()));
    EXPECT_FALSE(user().PushReward(std::make_shared<Metagame::RewardRemoveAds>())) << "one already waits";
    EXPECT_EQ(user().rewardStack().size(), before + 3);
}

TEST_F(SaveFileTest, AClusterOtherThanTheGenericOneIsKeptOnlyWhereNeitherAgeNorConsentRestrictsIt) {
    GDPRManager& consent = *GDPRManager::SharedInstance();
    consent.SetGDPRFeatureEnabled(true);
    enum Restriction { NONE, AGE, TRACKING };
    // Sets up one restriction and makes sure that the other is off. The age restriction comes from
    // a limit of 16 against a user of 12; the tracking one from consent that is required and not
    // given. The assertions check that the manager sees it the same way.
    const auto restrict = [&](Restriction restriction) {
        consent.SetDataFromLocal("DE", restriction == AGE ? 16 : GDPRManager::UNKNOWN, restriction == TRACKING, false);
        consent.SetUserAge(12);
        consent.SetUserTrackingConsentGiven(restriction != TRACKING);
        ASSERT_EQ(consent.IsAgeRestrictionEnabled(), restriction == AGE);
        ASSERT_EQ(consent.IsConsentTrackingRestrictionEnabled(), restriction == TRACKING);
    };
    const struct {
        std::string_view cluster;
        Restriction restriction;
        bool kept;
    } cases[] = {{"", NONE, true},
                 {"", AGE, true},
                 {"", TRACKING, true},
                 {"CLUSTER_GENERIC", NONE, true},
                 {"CLUSTER_GENERIC", AGE, true},
                 {"CLUSTER_GENERIC", TRACKING, true},
                 {"CLUSTER_KEEN", NONE, true},
                 {"CLUSTER_KEEN", AGE, false},
                 {"CLUSTER_KEEN", TRACKING, false}};
    for (const auto& [cluster, restriction, kept] : cases) {
        SCOPED_TRACE(fmt::format("{} under restriction {}", cluster, static_cast<int>(restriction)));
        restrict(restriction);
        EXPECT_EQ(UserProfile::CheckClusterIdGDPRCompliance(cluster), kept);
        user().SetClusterId(std::string(cluster));
        user().clusterSynced = true;
        // The unchecked call comes first, as the checked one replaces the cluster in the profile
        // if it is not allowed.
        EXPECT_EQ(user().GetClusterId(false), cluster) << "unchecked, it stays";
        EXPECT_EQ(user().GetClusterId(true), kept ? cluster : "CLUSTER_GENERIC");
        // The generic cluster is allowed under any of the three, so it stays synced. CLUSTER_KEEN
        // under an age limit is replaced by the generic one, and the flag falls to false.
        EXPECT_EQ(user().clusterSynced, kept) << "a cluster given up is to be told to the server";
    }
    // The consent manager is shared, and the last case left it with the tracking restriction on.
    restrict(NONE);
}

// A pushed offer or a dragon's discount is kept once for each name the customiser gave it, and never forgotten; any
// other pack once by its sku, and forgotten when nothing is stored over it.
TEST_F(SaveFileTest, OfferRecordsAreKeptBySkuOrForPushedOffersAndDiscountsByTheirNameToo) {
    OfferRecords& records = *user().offerRecords();
    // The state serves as a mark that tells which of the stored records was found.
    const auto record = [](int state, std::string_view name = "") {
        return TestJson(fmt::format("{{'sku': 'p', 'customId': '{}', 'state': '{}'}}", name, state));
    };
    for (const OfferPackType type : {OfferPackType::PUSHED, OfferPackType::DRAGON_DISCOUNT}) {
        // The third call overwrites the first under the same name, so two records remain and the
        // state found for first is 3.
        records.Store(type, "p", "first", record(1, "first"));
        records.Store(type, "p", "second", record(2, "second"));
        records.Store(type, "p", "first", record(3, "first"));
        EXPECT_EQ(records.records(type).size(), 2u);
        EXPECT_EQ(records.Find(type, "p", "first")["state"].text(), "3");
        EXPECT_TRUE(records.Find(type, "p", "third").isNone());
        // Storing none over a named record leaves it as it was; for the other types below it
        // removes the record.
        records.Store(type, "p", "second", Json());
        EXPECT_EQ(records.Find(type, "p", "second")["state"].text(), "2");
    }
    for (const OfferPackType type : {OfferPackType::FREE, OfferPackType::ROTATIONAL}) {
        // Starts from an empty list, since the counts below take it that no other pack is there.
        // The name is ignored for these types: second replaces first, and any name finds it.
        records.records(type).clear();
        records.Store(type, "p", "first", record(1));
        records.Store(type, "p", "second", record(2));
        EXPECT_EQ(records.records(type).size(), 1u);
        EXPECT_EQ(records.Find(type, "p", "anything")["state"].text(), "2");
        records.Store(type, "p", "", Json());
        EXPECT_TRUE(records.Find(type, "p", "").isNone());
        EXPECT_TRUE(records.records(type).empty());
    }
}

// The tools' whole files by profile name: written, listed, read back and taken away.
TEST_F(SaveFileTest, AToolsSaveByNameIsWrittenListedReadBackAndCleared) {
    const std::string_view name = "tool_probe";
    // A file left from before would make the checks that follow meaningless, so the test stops
    // here if there is one.
    ASSERT_FALSE(PersistenceUtils::HasSavedGame(name));
    EXPECT_TRUE(PersistenceUtils::SaveFromObject(name, TestJson("{'userProfile': {'sc': '5:0'}}")));
    EXPECT_TRUE(PersistenceUtils::HasSavedGame(name));
    EXPECT_THAT(PersistenceUtils::GetSavedGamesList(), testing::Contains(std::string(name)));
    EXPECT_EQ(PersistenceUtils::LoadToObject(name)["userProfile"]["sc"].text(), "5:0");
    EXPECT_TRUE(PersistenceUtils::Clear(name));
    EXPECT_THAT(PersistenceUtils::GetSavedGamesList(), testing::Not(testing::Contains(std::string(name))));
    // A save that cannot be deleted is not cleared.
    EXPECT_TRUE(PersistenceUtils::SaveFromObject(name, TestJson("{'userProfile': {'sc': '5:0'}}")));
    // From the first call on, up to a million file calls for this one path are refused, so trying
    // again does not help the deletion.
    Files::FailCalls(0, FileError::Denied, 1'000'000, PersistenceUtils::GetPersistenceFilePath(name));
    EXPECT_FALSE(PersistenceUtils::Clear(name));
    // StopFailing tells whether a call was in fact refused. Without that, the false from Clear
    // might have had another cause.
    EXPECT_TRUE(Files::StopFailing());
    EXPECT_TRUE(PersistenceUtils::HasSavedGame(name));
    EXPECT_TRUE(PersistenceUtils::Clear(name));
}

TEST_F(SaveFileTest, TheOffersOfAnOlderSaveAreSortedByTheTypeOfTheirPack) {
    // The packs are entered into the shared definitions, since the type of a pack is looked up
    // there and an older save does not state it.
    DefinitionsManager::Category& packs =
        *DefinitionsManager::SharedInstance()->GetDefinitions(DefinitionsCategory::OFFER_PACKS);
    for (const auto& [sku, type] : {std::pair("old_pushed", "Push"), std::pair("old_rotating", "rotational"),
                                    std::pair("old_unshown", "rotational")}) {
        packs.insert_or_assign(
            sku, std::make_shared<DefinitionNode>(DefinitionNode::Properties{{"sku", sku}, {"type", type}}));
    }
    // Older saves keep all packs in one object. A key that is more than the sku, like
    // old_pushed.7, becomes the record's customId. old_unshown is rotational but missing from the
    // history, and the pack of gone has no definition.
    const Json document = TestJson(R"({
        "offerPacks": {"old_pushed.7": {"sku": "old_pushed"}, "CNDailyAdOfferGems": {"sku": "CNDailyAdOfferGems"},
                       "old_rotating": {"sku": "old_rotating"}, "old_unshown": {"sku": "old_unshown"},
                       "AdOfferFtux": {"sku": "AdOfferFtux"}, "gone": {"sku": "no_such_pack"}},
        "offerPacksRotationalHistory": ["old_rotating"]})");
    OfferRecords records;
    records.Load(document);
    // Taken out again as soon as the records are loaded, because the definitions outlive this
    // test.
    for (const char* sku : {"old_pushed", "old_rotating", "old_unshown"}) packs.erase(sku);

    const auto skus = [&](OfferPackType type) {
        std::vector<std::string> found;
        for (const Json& record : records.records(type)) found.push_back(record["sku"].text());
        return found;
    };
    EXPECT_THAT(skus(OfferPackType::PUSHED), testing::ElementsAre("old_pushed"));
    EXPECT_EQ(records.records(OfferPackType::PUSHED).at(0)["customId"].text(), "old_pushed.7");
    EXPECT_THAT(skus(OfferPackType::PROGRESSION), testing::ElementsAre("CNDailyAdOfferGems"));
    // old_unshown does not appear although its type is rotational: a rotational pack is kept if
    // the history names it.
    EXPECT_THAT(skus(OfferPackType::ROTATIONAL), testing::ElementsAre("old_rotating"));
    // AdOfferFtux does not end up among the free offers.
    EXPECT_TRUE(skus(OfferPackType::FREE).empty());
}

TEST_F(SaveFileTest, WhicheverFileCallFailsTheOldOrTheNewProgressIsThere) {
    // One failure stands for a passing trouble, a thousand for a disk that stays full.
    for (const int failures : {1, 1000}) {
        // Goes through the file calls of a save one by one: the first round fails call 0, the next
        // lets one call pass and fails the second, and so on. The loop ends with the round in
        // which no call was left to fail.
        for (int skipped = 0;; ++skipped) {
            // Each round starts from a good save of 1, so that the old progress is known if the
            // save of 2 fails.
            SaveCoins(1);
            Files::FailCalls(skipped, FileError::NoSpace, failures);
            SaveCoins(2);
            const bool failed = Files::StopFailing();
            // A failed save may have opened a popup, which would still be there in the next round;
            // the frames after it let the closing take effect.
            PopupManager::Clear(false);
            RunFrames(2);
            EXPECT_FALSE(facade().Save_IsSaving());
            // Drops the preferences held in memory, so that the reload does not lean on values
            // that did not reach the disk.
            Preferences::Unload();
            const int64_t coins = ReloadCoins();
            // The new 2 is good in any case. The old 1 is accepted only if a file call was
            // refused; a save without failures must not lose anything.
            ASSERT_TRUE(coins == 2 || (failed && coins == 1)) << "call " << skipped;
            if (!failed) break;
        }
    }
}

TEST_F(SaveFileTest, ASaveThatOnlyTheSecondSlotTookSaysWhereTheProgressIs) {
    std::vector<std::string> warnings;
    const int listener = Log::AddListener([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning) warnings.emplace_back(line);
    });
    // The first file call alone fails. That spoils the write of slot 0, while slot 1 is written as
    // usual.
    Files::FailCalls(0, FileError::NoSpace, 1);
    SaveCoins(2);
    Files::StopFailing();
    // The listener writes to a local list, so it is taken off before the test ends.
    Log::RemoveListener(listener);
    EXPECT_THAT(warnings,
                testing::Contains(testing::HasSubstr(fmt::format(
                    "{} could not be written; the progress is kept in {} alone",
                    local().GetSlotPath(0).filename().string(), local().GetSlotPath(1).filename().string()))));
    EXPECT_EQ(ReloadCoins(), 2);
}

TEST_F(SaveFileTest, ASaveAskedForWhileOneIsWrittenIsWrittenAfterIt) {
    // Four amounts and three requests: 1 is being written, 2 and 3 are asked for meanwhile, and 4
    // is set without a request. The reload must give 3: neither the 1 that was written first nor
    // the 4 that nobody saved.
    user().SetCurrency(Currency::SOFT, 1, 0);
    facade().Save_Request();
    ASSERT_TRUE(local().IsWriting());
    // The game goes on meanwhile: each save holds the game as it was when it was asked for, and the newest one wins.
    user().SetCurrency(Currency::SOFT, 2, 0);
    facade().Save_Request();
    user().SetCurrency(Currency::SOFT, 3, 0);
    facade().Save_Request();
    user().SetCurrency(Currency::SOFT, 4, 0);
    EXPECT_TRUE(RunUntil([] { return !local().IsWriting() && !facade().Save_IsSaving(); }));
    EXPECT_TRUE(Slot(0) == Slot(1));
    EXPECT_EQ(ReloadCoins(), 3);
}

TEST_F(SaveFileTest, TheWriterTakesEachSaveHandedToItWithoutBeingAskedAgain) {
    SaveWriter writer;
    const std::array<Files::Path, 2> slots{Files::UserFolder() / "writer_0.sav", Files::UserFolder() / "writer_1.sav"};
    for (int save = 1; save <= 3; ++save) {
        SCOPED_TRACE(save);
        // The doubled braces are single ones once formatted, so the first text reads
        // {"userProfile": {"sc": "1:0"}}.
        writer.Start({.json = fmt::format(R"({{"userProfile": {{"sc": "{}:0"}}}})", save),
                      .key = local().Data().cryptoKey(),
                      .slots = slots});
        EXPECT_TRUE(writer.Busy());
        // Written on its own thread, whose outcome is there to take without a wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!writer.Done() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(writer.Done()) << "the writer was not woken by the save";
        // Taking the outcome is what frees the writer for the next save: before it Busy is true,
        // after it false.
        const SaveWriter::Outcome outcome = writer.Take();
        EXPECT_FALSE(writer.Busy());
        EXPECT_EQ(outcome.state, ESaveState::OK);
        EXPECT_EQ(outcome.latest, 0);
        EXPECT_EQ(outcome.writes.size(), 2u);
        for (const Files::Path& slot : slots) EXPECT_TRUE(SaveWriter::ReadsBack(slot, local().Data().cryptoKey()));
    }
    // A slot that is not there, or holds no save, does not read back.
    EXPECT_FALSE(SaveWriter::ReadsBack(Files::UserFolder() / "writer_none.sav", local().Data().cryptoKey()));
    // The file exists but its content is no save, which must count the same as no file.
    ASSERT_TRUE(Files::Write(slots[0], "not a save"));
    EXPECT_FALSE(SaveWriter::ReadsBack(slots[0], local().Data().cryptoKey()));
}

TEST_F(SaveFileTest, WhatCameOfASaveIsTakenInAtAFrameThatTheClockSetsHoweverLongTheDiskTakes) {
    enum class Asked { ByTheGame, ByTheGameOnAQuickDisk, ByACaller, ByTheGameThenACaller };
    // The wait in frames, at 30 frames a second and rounded up: a wait of 0.5 seconds would give
    // 15.
    const int due = static_cast<int>(std::ceil(PersistenceLocalDriver::SIMULATED_WRITE_SECONDS * 30));
    const struct {
        Asked asked;
        int fewestFrames, mostFrames;
    } cases[] = {
        // A frame or two later where the frames' times do not add up to it exactly.
        {Asked::ByTheGame, due, due + 2},
        {Asked::ByTheGameOnAQuickDisk, due, due + 2},
        {Asked::ByACaller, 1, 1},
        // The caller's save follows the game's, and waits for neither.
        {Asked::ByTheGameThenACaller, 2, 2},
    };
    for (const auto& [asked, fewestFrames, mostFrames] : cases) {
        local().FinishWriting();
        // Each case saves an amount of its own, from 1 to 4, so the reload cannot pass with what
        // an earlier case left in the slots.
        const int coins = static_cast<int>(asked) + 1;
        user().SetCurrency(Currency::SOFT, coins, 0);
        bool done = false;
        if (asked == Asked::ByACaller) {
            local().Save({nullptr, [&] { done = true; }});
        } else {
            facade().Save_Request();
        }
        if (asked == Asked::ByTheGameThenACaller) local().Save({nullptr, [&] { done = true; }});
        // The game's saves have no callback here, so their end is read from the facade. Reading it
        // before the loop as well means that a save which ended at once would count 0 frames and
        // fail.
        if (asked == Asked::ByTheGame || asked == Asked::ByTheGameOnAQuickDisk) done = !facade().Save_IsSaving();
        int frames = 0;
        for (; !done && frames < 300; ++frames) {
            // The files are written before each frame, or left to the writer as it goes.
            if (asked == Asked::ByTheGameOnAQuickDisk) local().WaitForFiles();
            RunFrames(1);
            if (asked == Asked::ByTheGame || asked == Asked::ByTheGameOnAQuickDisk) done = !facade().Save_IsSaving();
        }
        EXPECT_TRUE(frames >= fewestFrames && frames <= mostFrames)
            << frames << " frames for case " << static_cast<int>(asked);
        EXPECT_FALSE(local().IsWriting());
        EXPECT_EQ(Slot(0), Slot(1));
        EXPECT_EQ(ReloadCoins(), coins);
    }
}

TEST_F(SaveFileTest, ClearingTheStorageWhileASaveIsWrittenLeavesNoSlotBehind) {
    // A file that is no slot of the save's, though named like one, is not the save's to clear.
    const Files::Path stranger = local().GetSlotPath(2);
    ASSERT_TRUE(Files::Write(stranger, "not a save"));
    user().SetCurrency(Currency::SOFT, 5, 0);
    facade().Save_Request();
    // Without a save under way the test would not show what it is for, so it stops here if the
    // writing is already over.
    ASSERT_TRUE(local().IsWriting());
    local().ClearStorage();
    EXPECT_FALSE(local().IsWriting()) << "the save under way is settled first";
    // The files are settled before they are looked for, so that a write still on its way would
    // have put a slot back by now and be noticed.
    local().WaitForFiles();
    for (int slot = 0; slot < 2; ++slot) EXPECT_FALSE(Files::Exists(local().GetSlotPath(slot))) << slot;
    EXPECT_EQ(Files::Read(stranger), "not a save");
}

TEST_F(SaveFileTest, QuittingLeavesTheLastSaveAskedForInBothSlots) {
    const Files::Path slots[] = {local().GetSlotPath(0), local().GetSlotPath(1)};
    // The second save is asked for without waiting for the first, so the engine stops while 7 is
    // being written and 8 is still to come.
    for (const int coins : {7, 8}) {
        user().SetCurrency(Currency::SOFT, coins, 0);
        facade().Save_Request();
    }
    StopEngine();
    EXPECT_FALSE(local().IsWriting());
    for (const Files::Path& slot : slots) {
        // Read into a document of its own rather than the game's, so the amount can come from
        // nowhere but the file.
        PersistenceData saved(PersistenceUtils::DEFAULT_PROFILE);
        ASSERT_EQ(saved.Load(slot), ELoadState::OK);
        EXPECT_EQ(saved.Get("userProfile.sc").text(), "8:0");
    }
}

TEST_F(SaveFileTest, OneGoodSlotIsEnough) {
    SaveCoins(5);
    const std::string good = Slot(0);
    // The first 64 places cover the 53 bytes of header, digest and length and the first 11 bytes
    // of the ciphertext.
    for (size_t place = 0; place < 64; ++place) {
        std::string flipped = good;
        flipped[place] ^= '\xFF';
        // Two kinds of damage for each place: the file cut off there, which for place 0 is an
        // empty file, and the file with all eight bits of that byte turned over.
        for (const std::string& damaged : {good.substr(0, place), flipped}) {
            // Even places damage slot 0 and odd ones slot 1, so either slot has to stand in for
            // the other.
            ASSERT_TRUE(Files::Write(local().GetSlotPath(place % 2), damaged));
            ASSERT_TRUE(Files::Write(local().GetSlotPath(1 - place % 2), good));
            ASSERT_EQ(ReloadCoins(), 5) << "byte " << place;
        }
    }
}

TEST_F(SaveFileTest, WithNoGoodSlotThePlayerIsAskedBeforeAnythingIsWritten) {
    local().OverrideWithCorruptProgress({});
    const std::string damaged = Slot(0);
    bool launched = false;
    facade().Reset();
    facade().Sync_FromLaunchApplication([&] { launched = true; });
    ASSERT_TRUE(RunUntil([] { return PopupManager::openPopupsCount() == 1; }));
    // A save asked for while the question is open must not reach the disk; both slots keep the
    // damaged bytes, and the launch has not gone on.
    facade().Save_Request();
    EXPECT_FALSE(launched);
    EXPECT_TRUE(Slot(0) == damaged && Slot(1) == damaged);

    // The player's answer is what allows the damaged progress to be replaced: only then is the
    // document in order again and slot 0 changed.
    TopPopup().OnConfirm();
    EXPECT_EQ(local().Data().LoadState(), ELoadState::OK);
    EXPECT_NE(Slot(0), damaged);
}

TEST_F(SaveFileTest, OverridingWithADamagedTextChangesNothing) {
    SaveCoins(5);
    const std::string before = Slot(0);
    // The first text does not parse. The second does, but its time played is a list, which cannot
    // be read as a number, so the damage shows only when the section loads. In both cases the
    // coins, the slot and the load state must stay as they were.
    for (const char* text : {"{", R"({"User": {"TimePlayed": []}})"}) EXPECT_FALSE(local().Override(text, {}, true));
    EXPECT_EQ(user().coins(), 5);
    EXPECT_TRUE(Slot(0) == before);
    EXPECT_EQ(local().Data().LoadState(), ELoadState::OK);
}

TEST_F(SaveFileTest, TheCacheDeletesOnlyFoldersOfOlderVersions) {
    const Files::Path versions = Files::UserFolder() / "cachedVersions";
    // For 1.10.0 as the running version, 1.9.0 is older and 2.0.0 is newer. The last name leads
    // out of the folder of versions and must be left alone although it stands in the list.
    for (const char* name : {"1.9.0", "2.0.0", "../kept1.0"}) ASSERT_TRUE(Files::Write(versions / name / "x", ""));
    ASSERT_TRUE(Files::Write(Files::UserFolder() / "cachedVersions.txt", "1.9.0\n2.0.0\n../kept1.0\n"));
    CacheServerManager& cache = *CacheServerManager::SharedInstance();
    // Set before Init, so it stands for something cached under an earlier version.
    cache.SetVariable("fSettings_data", "old", true);
    cache.Init("1.10.0");
    // The parts are compared as numbers: 9 is less than 10, although as text 1.9.0 would come
    // after 1.10.0.
    EXPECT_FALSE(Files::Exists(versions / "1.9.0"));
    EXPECT_TRUE(Files::Exists(versions / "2.0.0") && Files::Exists(versions / "../kept1.0"));
    EXPECT_EQ(Files::Read(Files::UserFolder() / "cachedVersions.txt"), "1.10.0\n") << "only the running version";
    EXPECT_TRUE(Files::IsFolder(versions / "1.10.0"));
    EXPECT_FALSE(cache.HasKey("fSettings_data")) << "a new version starts without what an older one cached";
    cache.SetVariable("fSettings_data", "new");
    EXPECT_EQ(Files::Read(versions / "1.10.0" / "fSettings_data"), "new");

    // The server's verdict on the version is kept, but this edition's channels deliver the updates.
    cache.SaveCurrentVersionAsObsolete();
    EXPECT_EQ(cache.obsoleteVersion(), (CacheServerManager::VersionNumbers{1, 10, 0}));
    EXPECT_FALSE(cache.GameNeedsUpdate());
    cache.ClearStorage();
    EXPECT_FALSE(cache.HasKey(CacheServerManager::OBSOLETE_KEY, false));

    struct Case {
        const char* version;
        const char* other;
        bool older;
        bool olderOrEqual;
    };
    // A missing part counts as 0, so 1.2 equals 1.2.0. Letters before the digits are skipped, so
    // rev2.3 is 2.3.0 and older than 2.3.1. A text without digits is neither older than nor equal
    // to anything compared here.
    const Case cases[] = {{"1.9.0", "1.10.0", true, true},
                          {"1.10.0", "1.9.5", false, false},
                          {"1.2", "1.2.0", false, true},
                          {"rev2.3", "2.3.1", true, true},
                          {"beta", "1.0.0", false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(CacheServerManager::IsVersionOlder(c.version, c.other), c.older) << c.version;
        EXPECT_EQ(CacheServerManager::IsVersionOlderOrEqual(c.version, c.other), c.olderOrEqual) << c.version;
    }
    EXPECT_EQ(CacheServerManager::VersionStrToInts("rev2.3"), (CacheServerManager::VersionNumbers{2, 3, 0}));
    // The last part is too large for a 32-bit integer and reads as 0, while the parts before it
    // keep their values.
    EXPECT_EQ(CacheServerManager::VersionStrToInts("1.2.99999999999"), (CacheServerManager::VersionNumbers{1, 2, 0}));
}

}  // namespace
}  // namespace game
