/*
 * Puts spoiled, odd or stale saves into the game's two local slots, launches on them and checks
 * what progress loads, what the player is told and what the slots hold afterwards. Most tests fill
 * both slots with SaveCoins, change one through WriteSlot or by raw file calls, point the
 * latest-slot index at it and call Launch. Launch resets the shared facade and runs frames until
 * loading is past or the wait runs out, which is how a popup that needs an answer shows up. The
 * facade, the user and the popups are shared, so the tests with tables of cases carry them from
 * one case to the next and clear what a check could mistake for its own.
 */
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/base/Strings.h"
#include "engine/device/Device.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/platform/social/SocialPlatformManager.h"
#include "game/profile/PersistencePrefs.h"
#include "game/profile/PersistenceUtils.h"
#include "game/profile/SaveFixture.h"
#include "game/profile/storage/SaveUtilities.h"
#include "game/profile/storage/SaveWriter.h"

#include <random>

#include <sys/stat.h>
#include <unistd.h>

namespace game {
namespace {

/// Launches on slot files made by hand, as a player's damaged or tampered ones would be.
class DamagedSaveTest : public SaveFixture {
protected:
    // Differs from the 0 that Launch sets before loading and from the 999 put into bad slots, so a
    // check for it passes only when the good save was loaded.
    static constexpr int GOOD_COINS = 5;

    /// Both slots hold a save with `coins`.
    static void SaveCoins(int coins) {
        user().SetCurrency(Currency::SOFT, coins, 0);
        facade().Save_Request();
        // The tests read and overwrite the slot files straight after this call, so the write asked
        // for above has to be done by then.
        local().FinishWriting();
    }

    // Parsed afresh from the text of the data in memory, not from a slot file, so a test can
    // change the result without touching the live save.
    static Json SavedDocument() { return Json::Parse(local().Data().ToString()); }

    /// Writes a document to a slot as the game would write it, whatever it holds.
    static void WriteSlot(int slot, const Json& document) {
        // The live save's key makes the file readable to the launch, so that only what the
        // document says can be wrong with it. This separate object takes even the impossible
        // documents below as OK; it is the launch that turns them away.
        PersistenceData data(local().Data().Key());
        ASSERT_EQ(data.LoadFromString(document.ToString()), ELoadState::OK);
        ASSERT_EQ(data.Write(local().GetSlotPath(slot)), ESaveState::OK);
    }

    /// Starts the game on what the slots hold, and answers nothing; true once it gets past loading.
    bool Launch() {
        // Coins left from the save just made would look like loaded ones, so they go first; what
        // is found after the launch has to come from a slot.
        user().SetCurrency(Currency::SOFT, 0, 0);
        PopupManager::Clear(false);
        // Makes the launch take the preferences from their file again, which matters to the test
        // that writes preferences.json by hand.
        Preferences::Unload();
        facade().Reset();
        // An earlier launch in the same test leaves this true, and RunUntil would then return at
        // once.
        m_launched = false;
        // The callback can come after this method has given up: where a popup holds the launch
        // back, the test confirms it and then waits for m_launched itself.
        facade().Sync_FromLaunchApplication([this] { m_launched = true; });
        return RunUntil([this] { return m_launched; }, 30);
    }

    /// The message tids of the popups open, once those asked for have opened.
    std::vector<std::string> Messages() {
        RunFrames(5);
        std::vector<std::string> tids;
        for (const auto& popup : PopupManager::openedPopups()) {
            // Popups without a message component are passed over, so an empty result means that no
            // message is shown, not that no popup is open.
            if (const auto message = popup->GetComponent<IPopupMessage>()) tids.push_back(message->config().MessageTid);
        }
        return tids;
    }

    // Tells whether a warning since the last clearing contains `text`. It drops the others too, so
    // a second call sees only what was logged in between.
    bool TakeWarning(std::string_view text) {
        const bool found = std::ranges::any_of(
            m_warnings, [&](const std::string& line) { return line.find(text) != std::string::npos; });
        m_warnings.clear();
        return found;
    }

    DamagedSaveTest() {
        // The lambda holds `this`, so the destructor has to remove the listener before the list it
        // fills is gone.
        m_listener = Log::AddListener([this](Log::Level level, std::string_view line) {
            if (level == Log::Level::Warning) m_warnings.emplace_back(line);
        });
    }
    ~DamagedSaveTest() override { Log::RemoveListener(m_listener); }

    bool m_launched = false;
    std::vector<std::string> m_warnings;
    int m_listener = 0;
};

// Slot 0 gets a readable file with impossible contents that is newer both by its time and by the
// index, and slot 1 keeps the good save. The launch has to prefer slot 0, turn it down and fall
// back.
TEST_F(DamagedSaveTest, AnImpossibleNewestSlotGivesWayToTheGoodOneAndThePlayerIsTold) {
    // Builds a damage that sets one value at a dotted path. Path and value are captured by copy,
    // as the damage runs later, from the loop over the cases.
    const auto set = [](std::string path, Json value) {
        return [path, value](Json& document) {
            // A member's handle shares its node with the document.
            Json node = document;
            // "dragons.0.level" becomes dragons, 0 and level: the loop steps into
            // document["dragons"] and then into its item 0, and the last key is set on the node
            // reached. With a single key, such as "eggs", the loop does nothing and the document
            // itself is changed.
            const std::vector<std::string> keys = Strings::Split(path, '.');
            for (size_t i = 0; i + 1 < keys.size(); ++i) {
                // A key that starts with a digit is taken as a list index, the others as member
                // names.
                const Json next =
                    std::isdigit(static_cast<unsigned char>(keys[i][0])) ? node[std::stoul(keys[i])] : node[keys[i]];
                node = next;
            }
            node.Set(keys.back(), value);
        };
    };
    const std::pair<std::string_view, std::function<void(Json&)>> cases[] = {
        {"an empty document", [](Json& document) { document = Json::Object(); }},
        {"a player that is a text", set("userProfile", Json("x"))},
        {"negative coins", set("userProfile.sc", Json("-5:0"))},
        {"gems past any purchase", set("userProfile.pc", Json("99999999999999:0"))},
        {"coins that are no number", set("userProfile.sc", Json("lots"))},
        {"games played as a list", set("userProfile.gamesPlayed", Json::Array())},
        {"a negative high score", set("userProfile.highScore", Json("-1"))},
        {"dragons that are a record", set("dragons", Json::Object())},
        {"a dragon that is a number",
         [](Json& document) {
             Json dragons = document["dragons"];
             dragons.SetAt(0, Json(5));
         }},
        {"a dragon at level 100000", set("dragons.0.level", Json("100000"))},
        {"eggs that are a list", set("eggs", Json::Array())},
    };
    for (const auto& [name, damage] : cases) {
        SCOPED_TRACE(name);
        SaveCoins(GOOD_COINS);
        Json bad = SavedDocument();
        // Makes slot 0 the newer one by time as well, since the index alone does not decide which
        // slot loads.
        bad.Set("modifiedTime", bad["modifiedTime"].AsInt() + 100);
        Json player = bad["userProfile"];
        player.Set("sc", "999:0");  // what loading the bad slot would show
        // Comes after the coins are set, so that a case can replace them: "negative coins" turns
        // "999:0" into "-5:0".
        damage(bad);
        WriteSlot(0, bad);
        PersistencePrefs::SavePathsLatestIndex.Set(0);

        ASSERT_TRUE(Launch());
        // 999 here would mean that the bad slot was loaded, and 0 that neither slot was.
        EXPECT_EQ(user().coins(), GOOD_COINS);
        EXPECT_TRUE(local().LoadedOlderSlot());
        EXPECT_TRUE(TakeWarning("Default_0.sav is damaged"));
        EXPECT_THAT(Messages(), testing::ElementsAre("TID_SAVE_WARN_LOCAL_OLDER_DESC"));

        // The next save is made of the good progress, and it is all that the slots hold afterwards.
        SaveCoins(GOOD_COINS + 1);
        // Launch clears the popups first, so the warning of the first launch cannot be counted
        // again below.
        ASSERT_TRUE(Launch());
        EXPECT_EQ(user().coins(), GOOD_COINS + 1);
        EXPECT_FALSE(local().LoadedOlderSlot());
        EXPECT_TRUE(Messages().empty());
    }
}

/// What a damaged slot file holds, made from the good one.
using Damage = std::function<void(const Files::Path& slot, const std::string& good)>;

/// Replaces the file with bytes made from the good ones.
Damage Bytes(std::function<std::string(std::string)> change) {
    // The change is kept by value, since the damage outlives this call and is run from the table
    // of cases.
    return
        [change](const Files::Path& slot, const std::string& good) { ASSERT_TRUE(Files::Write(slot, change(good))); };
}

/// The good file with one bit flipped, `offset` bytes into the ciphertext, counted from its end if negative.
Damage FlipInCiphertext(int offset) {
    return Bytes([offset](std::string file) {
        // The ciphertext starts at byte 53, right after its length, which takes the four bytes
        // from 49 to 52.
        const size_t start = 53;
        uint32_t length = 0;
        std::memcpy(&length, &file.at(49), sizeof length);
        // With a length of 1000, an offset of 24 hits byte 77 and one of -1 hits byte 53 + 1000 -
        // 1 = 1052, the last of the ciphertext. The negative offset wraps in the unsigned sum and
        // still comes out right. The xor turns over exactly one bit, so the byte is sure to
        // change.
        file.at(offset < 0 ? start + length + offset : start + offset) ^= 0x10;
        return file;
    });
}

// Here the file itself is spoiled, not the document in it, so these cases go past WriteSlot and
// put raw bytes, or a link, in the place of slot 0.
TEST_F(DamagedSaveTest, ADamagedNewestFileGivesWayToTheGoodOneWhichStaysAsItWas) {
    const std::pair<std::string_view, Damage> cases[] = {
        {"empty", Bytes([](const std::string&) { return std::string(); })},
        {"cut in the ciphertext", Bytes([](const std::string& file) { return file.substr(0, 53 + 40); })},
        {"a bit flipped in the checksum", Bytes([](std::string file) {
             file[17 + 7] ^= 0x01;
             return file;
         })},
        {"a bit flipped in the ciphertext", FlipInCiphertext(24)},
        {"a bit flipped in its last byte", FlipInCiphertext(-1)},
        {"a length that cuts the document short", Bytes([](std::string file) {
             file[0] = static_cast<char>(file[0] - 16);
             return file;
         })},
        {"64 MiB of garbage", Bytes([](const std::string&) {
             std::string garbage(64 << 20, '\0');
             // The fixed seed gives the same garbage in each run, so a failure can be repeated.
             std::mt19937 chance(31);
             for (char& byte : garbage) byte = static_cast<char>(chance());
             return garbage;
         })},
        {"a link to itself",
         [](const Files::Path& slot, const std::string&) {
             // The name has to be free before a link can take it. The link's target is its own
             // bare file name, looked up in the same folder, so following it leads back to itself
             // and opening it fails.
             ASSERT_TRUE(Files::Delete(slot));
             ASSERT_EQ(symlink(slot.filename().c_str(), slot.c_str()), 0);
         }},
    };
    for (const auto& [name, damage] : cases) {
        SCOPED_TRACE(name);
        SaveCoins(GOOD_COINS);
        // Slot 1 is not touched by the damage, so its bytes serve both as the source for the
        // damaged file and as the measure that the launch left the good copy alone.
        const std::string good = Files::Read(local().GetSlotPath(1)).value();
        damage(local().GetSlotPath(0), good);
        PersistencePrefs::SavePathsLatestIndex.Set(0);

        ASSERT_TRUE(Launch());
        EXPECT_EQ(user().coins(), GOOD_COINS);
        EXPECT_TRUE(local().LoadedOlderSlot());
        // Counted and not merely looked for: one damaged file is to be reported once in a launch.
        EXPECT_EQ(std::ranges::count_if(
                      m_warnings, [](const std::string& line) { return line.find("is damaged") != std::string::npos; }),
                  1);
        m_warnings.clear();
        EXPECT_THAT(Messages(), testing::ElementsAre("TID_SAVE_WARN_LOCAL_OLDER_DESC"));
        // Compared inside EXPECT_TRUE, so that a failure prints the message and not the bytes of
        // both files.
        EXPECT_TRUE(Files::Read(local().GetSlotPath(1)) == good) << "the good copy was written over";

        // The next save goes on from the good progress, and both slots hold it.
        PopupManager::Clear(false);
        SaveCoins(GOOD_COINS + 1);
        ASSERT_TRUE(Launch());
        EXPECT_EQ(user().coins(), GOOD_COINS + 1);
        EXPECT_FALSE(local().LoadedOlderSlot());
        EXPECT_TRUE(Messages().empty());
        EXPECT_TRUE(Files::Read(local().GetSlotPath(0)) == Files::Read(local().GetSlotPath(1)));
    }
}

// A slot that cannot be read is not treated as a damaged one. Slot 1 holds a good copy, yet the
// launch stops with an error and does not fall back to it, as the unread slot might hold later
// progress.
TEST_F(DamagedSaveTest, AnUnreadableSaveIsToldAndTriedAgainWithNothingWritten) {
    SaveCoins(GOOD_COINS);
    const std::string good = Files::Read(local().GetSlotPath(0)).value();
    PersistencePrefs::SavePathsLatestIndex.Set(0);
    Files::FailCalls(0, FileError::Denied, 1'000'000, local().GetSlotPath(0));
    EXPECT_FALSE(Launch());
    EXPECT_THAT(Messages(), testing::ElementsAre("TID_SAVE_ERROR_LOAD_FAILED_DESC"));
    // A save asked for while the error stands must not reach the files, for the user then holds
    // the zeroed coins and not the player's progress.
    facade().Save_Request();
    // The failing has to end before the slots are compared, or reading slot 0 here would be denied
    // too.
    EXPECT_TRUE(Files::StopFailing());
    for (const int slot : {0, 1}) EXPECT_TRUE(Files::Read(local().GetSlotPath(slot)) == good);

    // Once the files can be read again, the retry finds the progress.
    TopPopup().OnConfirm();
    // Waits for the callback given in the first Launch; calling Launch again would start over and
    // prove nothing about the retry.
    ASSERT_TRUE(RunUntil([this] { return m_launched; }, 30));
    EXPECT_EQ(user().coins(), GOOD_COINS);
    EXPECT_TRUE(RunUntil([] { return PopupManager::openPopupsCount() == 0; }, 90)) << "the error stays";
}

// Loads straight into the live data, without slots or a launch. Unknown names and wrong shapes in
// these places are tolerated, unlike the values that make a whole save count as damaged.
TEST_F(DamagedSaveTest, OddButPossibleValuesTakeTheirDefaults) {
    const std::string document =
        TestJson(R"({'userProfile': {'sc': '0:7', 'currentDragon': 'gone', 'socialState': 'Somewhere'},
        'dragons': [{'sku': 'gone', 'owned': 'true'}, {'sku': 'dragon_bug', 'owned': 'true', 'pets': 3}],
        'pets': [], 'disguises': [5], 'newOffersPacks': 1})")
            .ToString();
    ASSERT_EQ(local().Data().LoadFromString(document), ELoadState::OK);
    EXPECT_EQ(user().GetCurrencyData(Currency::SOFT).Serialize(), "0:7");
    // Two dragons are marked as owned, but the sku "gone" is not known and does not count. The
    // current dragon named "gone" gives way to the one that is left.
    EXPECT_EQ(user().GetNumOwnedDragons(), 1);
    EXPECT_EQ(user().CurrentDragon, "dragon_bug");
    EXPECT_EQ(user().SocialState, ESocialState::NeverLoggedIn);
    // The contrast to the above: a text in place of this flag makes the load answer Corrupted and
    // is not replaced by a default.
    EXPECT_EQ(local().Data().LoadFromString(R"({"User": {"Banned": "maybe"}})"), ELoadState::Corrupted);
}

// The index points at slot 0 with 1 coin, while slot 1 has 2 coins and a time 60 later. The time
// wins, and since the newer slot loads, the player is told nothing.
TEST_F(DamagedSaveTest, TheNewerSlotCountsWhateverThePreferencesSay) {
    SaveCoins(1);
    Json newer = SavedDocument();
    // The handle shares its node with `newer`, so setting the coins on it changes the document
    // that is written.
    Json player = newer["userProfile"];
    player.Set("sc", "2:0");
    newer.Set("modifiedTime", newer["modifiedTime"].AsInt() + 60);
    WriteSlot(1, newer);
    PersistencePrefs::SavePathsLatestIndex.Set(0);  // as a crash before the preferences were written leaves it
    ASSERT_TRUE(Launch());
    EXPECT_EQ(user().coins(), 2);
    EXPECT_FALSE(local().LoadedOlderSlot());
    EXPECT_TRUE(Messages().empty());
}

// Goes through three states of the single file: alone it is moved into slot 0, beside slots it is
// ignored, and unreadable it is left alone. Its 7 coins against the slots' 1 show which of them
// was loaded.
TEST_F(DamagedSaveTest, ASaveInTheOneFileOfOldMovesToTheFirstSlotOnlyWhenItReads) {
    SaveCoins(1);
    Json old = SavedDocument();
    Json player = old["userProfile"];
    player.Set("sc", "7:0");
    const Files::Path single = SaveUtilities::GetSavePath(PersistenceUtils::DEFAULT_PROFILE);
    const auto clearSlots = [] {
        for (int slot = 0; slot < 2; ++slot) ASSERT_TRUE(Files::Delete(local().GetSlotPath(slot)));
    };
    clearSlots();
    // Written with the live save's key, like the slots, and kept for the second part, which writes
    // the same file again.
    PersistenceData data(local().Data().Key());
    ASSERT_EQ(data.LoadFromString(old.ToString()), ELoadState::OK);
    ASSERT_EQ(data.Write(single), ESaveState::OK);
    ASSERT_TRUE(Launch());
    EXPECT_EQ(user().coins(), 7);
    EXPECT_TRUE(Files::Exists(local().GetSlotPath(0)));
    EXPECT_FALSE(Files::Exists(single)) << "moved, not copied";

    // Beside slots, it is older than they are, and stays as it is.
    ASSERT_EQ(data.Write(single), ESaveState::OK);
    // Fills the slots anew, so that this time the single file has something to lose against.
    SaveCoins(1);
    local().FinishWriting();
    ASSERT_TRUE(Launch());
    EXPECT_EQ(user().coins(), 1);
    EXPECT_TRUE(Files::Exists(single));

    // One that cannot be read is left where it is, for nothing was made of it.
    local().FinishWriting();
    // A write still under way could bring a slot back after this, which is why the writing is
    // finished first.
    clearSlots();
    ASSERT_TRUE(Files::Write(single, "not a save"));
    ASSERT_TRUE(Launch());
    // Neither the slots nor the single file give any progress, yet the launch above gets through:
    // it starts from nothing and is not held up by an error.
    EXPECT_EQ(user().coins(), 0);
    EXPECT_EQ(Files::Read(single), "not a save");
}

// A save of a player who signed in and was not yet rewarded for it tells of the reward, and grants it once confirmed.
TEST_F(DamagedSaveTest, ASignInNotYetRewardedIsToldAndItsGemsGrantedOnceConfirmed) {
    SaveCoins(1);
    Json signedIn = SavedDocument();
    Json player = signedIn["userProfile"];
    player.Set("socialState", "LoggedIn");
    player.Set("pc", "0:0");
    // Both slots get the same save, so whichever is loaded leads to the same popup and no warning
    // of an older slot gets in the way.
    for (int slot = 0; slot < 2; ++slot) WriteSlot(slot, signedIn);
    ASSERT_FALSE(Launch()) << "the game waits for the answer";
    EXPECT_EQ(Messages(), std::vector<std::string>{"TID_SOCIAL_LOGIN_COMPLETE_DESC"});
    // The gems must not be there before the player confirms.
    EXPECT_EQ(user().GetCurrency(Currency::HARD), 0);
    TopPopup().OnConfirm();
    ASSERT_TRUE(RunUntil([this] { return m_launched; }, 30));
    EXPECT_EQ(user().GetCurrency(Currency::HARD), PersistenceFacade::Rules_GetPCAmountToIncentivizeSocial());
    // If the rules gave a reward of 0, the comparison above would hold without anything having
    // been granted.
    EXPECT_GT(user().GetCurrency(Currency::HARD), 0);
    EXPECT_EQ(user().SocialState, ESocialState::LoggedInAndIncentivised);
    // The new state has to be in the saved data and not only in the user, or the next launch would
    // offer the reward again.
    EXPECT_EQ(SavedDocument()["userProfile"]["socialState"].text(), "LoggedInAndIncentivised");

    // Rewarded, or never signed in, it launches without a word.
    for (const char* state : {"LoggedInAndIncentivised", "NeverLoggedIn"}) {
        // `player` still shares its node with `signedIn`, whose gems stay at "0:0", so the 0 gems
        // checked below are those of the slots and not what the confirmed reward left.
        player.Set("socialState", state);
        for (int slot = 0; slot < 2; ++slot) WriteSlot(slot, signedIn);
        ASSERT_TRUE(Launch()) << state;
        EXPECT_TRUE(Messages().empty()) << state;
        EXPECT_EQ(user().GetCurrency(Currency::HARD), 0) << state;
    }
}

// Spoils preferences.json itself. Whatever the index comes out as, the save with the later time
// has to load without a message.
TEST_F(DamagedSaveTest, PreferencesOfAnyShapeStillLoadTheNewerSlot) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"an index past the slots", R"({"ints": {"savePathsLatestIndex": 7}})"},
        {"a negative index", R"({"ints": {"savePathsLatestIndex": -1}})"},
        {"an index that is a text", R"({"ints": {"savePathsLatestIndex": "one"}})"},
        {"an index far past any number", R"({"ints": {"savePathsLatestIndex": 1e300}})"},
        {"numbers that are a list", R"({"ints": [1, 0]})"},
        {"a list", "[1]"},
        {"cut short", R"({"ints": {"savePaths)"},
        {"garbage", "\x01\xff\xfe{"},
    };
    // Flipped before use: the first case puts the newer save into slot 1, the second into slot 0,
    // and so on.
    int newer = 0;
    for (const auto& [name, preferences] : cases) {
        SCOPED_TRACE(name);
        // The newer save stands in either slot, as the index would point at it or away from it.
        newer = 1 - newer;
        SaveCoins(GOOD_COINS);
        Json document = SavedDocument();
        Json player = document["userProfile"];
        player.Set("sc", fmt::format("{}:0", GOOD_COINS + 1));
        document.Set("modifiedTime", document["modifiedTime"].AsInt() + 60);
        WriteSlot(newer, document);
        // Written last before the launch, as the saves above may touch the preferences too and
        // would replace the spoiled text.
        ASSERT_TRUE(Files::Write(Files::UserFolder() / "preferences.json", preferences));

        ASSERT_TRUE(Launch());
        EXPECT_EQ(user().coins(), GOOD_COINS + 1);
        EXPECT_FALSE(local().LoadedOlderSlot());
        EXPECT_TRUE(Messages().empty());

        // The next save goes on from there, and the preferences are whole again.
        SaveCoins(GOOD_COINS + 2);
        // Forces the preferences out to their file, which is read back directly below.
        ASSERT_TRUE(Preferences::Flush());
        const Json kept = Json::Parse(Files::Read(Files::UserFolder() / "preferences.json").value_or(""));
        EXPECT_TRUE(kept.isObject());
        ASSERT_TRUE(Launch());
        EXPECT_EQ(user().coins(), GOOD_COINS + 2);
        m_warnings.clear();
    }
}

TEST_F(DamagedSaveTest, WhatIsNoFileInASlotsPlaceIsToldAsADamagedFileIsAndMovedAside) {
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a launch
    // that simply opened the slot would hang.
    const auto pipe = [](const Files::Path& slot) { ASSERT_EQ(mkfifo(slot.c_str(), 0600), 0); };
    // Something inside the folder keeps it from being removed as an empty one or replaced by
    // renaming another over it.
    const auto folder = [](const Files::Path& slot) { ASSERT_TRUE(Files::CreateFolder(slot / "inside")); };
    const struct {
        std::string_view name;
        std::function<void(const Files::Path&)> make;
        std::vector<int> slots;
        std::string_view message;
    } cases[] = {
        {"a pipe in the newest", pipe, {0}, "TID_SAVE_WARN_LOCAL_OLDER_DESC"},
        {"a folder in the newest", folder, {0}, "TID_SAVE_WARN_LOCAL_OLDER_DESC"},
        {"folders in both", folder, {0, 1}, "TID_SAVE_ERROR_LOCAL_CORRUPTED_DESC"},
    };
    for (const auto& [name, make, slots, message] : cases) {
        SCOPED_TRACE(name);
        SaveCoins(GOOD_COINS);
        PersistencePrefs::SavePathsLatestIndex.Set(0);
        for (const int slot : slots) {
            const Files::Path path = local().GetSlotPath(slot);
            ASSERT_TRUE(Files::Delete(path));
            make(path);
        }
        const bool loaded = Launch();
        // With one slot spoiled the other still loads; with both spoiled nothing is left to load,
        // and the launch waits at the error.
        EXPECT_EQ(loaded, slots.size() == 1);
        if (loaded) {
            EXPECT_EQ(user().coins(), GOOD_COINS);
            EXPECT_TRUE(local().LoadedOlderSlot());
        }
        EXPECT_TRUE(TakeWarning("was no file"));
        ASSERT_TRUE(RunUntil([] { return PopupManager::openPopupsCount() > 0; }));
        EXPECT_THAT(Messages(), testing::ElementsAre(message));
        // What stood in the slot is kept under the slot's path with ".damaged" added.
        for (const int slot : slots) EXPECT_TRUE(Files::Exists(local().GetSlotPath(slot).string() + ".damaged"));

        // Once the progress goes on, the slots are files again.
        PopupManager::Clear(false);
        // A launch that stopped has no progress to go on from, so a default save is put in its
        // place before the next one is made.
        if (!loaded) local().OverrideWithDefault({});
        SaveCoins(GOOD_COINS + 1);
        for (const int slot : {0, 1}) EXPECT_TRUE(Files::IsFile(local().GetSlotPath(slot)));
        // Cleared so that the next case cannot pass its check on a leftover of this one. What was
        // moved aside may be a folder with contents, hence the whole tree.
        for (const int slot : {0, 1}) ASSERT_TRUE(Files::DeleteTree(local().GetSlotPath(slot).string() + ".damaged"));
    }
}

// Times alone cannot order two saves of the same second, so the save count decides between them;
// without counts the time still does.
TEST_F(DamagedSaveTest, OfTwoCopiesTheLaterLoadsWhenTheyWereSavedWithinOneSecond) {
    SaveCoins(1);
    const Json earlier = SavedDocument();
    SaveCoins(2);
    const Json later = SavedDocument();
    // Works on a clone because a copied Json shares its node: removing the count from a plain copy
    // would strip it from `later` as well, which the first case needs whole.
    const auto withoutCount = [](const Json& document) {
        Json copy = document.Clone();
        copy.Remove("saveCount");
        return copy;
    };
    const auto at = [](const Json& document, int time) {
        Json copy = document.Clone();
        copy.Set("modifiedTime", time);
        return copy;
    };
    const int time = later["modifiedTime"].AsInt();
    // In the first case both times are equal and only the counts differ. In the second the counts
    // are gone and the times are one apart.
    const std::pair<std::string_view, std::pair<Json, Json>> cases[] = {
        {"within one second", {at(earlier, time), later}},
        // Saves made before the count was kept still load, by their time.
        {"saved before the count", {withoutCount(at(earlier, time - 1)), withoutCount(later)}},
    };
    for (const auto& [name, copies] : cases) {
        // Each pair is tried both ways round, so that the result cannot hang on the slot's number
        // or on the index, which points at the earlier copy both times.
        for (const int stale : {0, 1}) {
            SCOPED_TRACE(fmt::format("{}, the index at {}", name, stale));
            // The index points at the earlier, as when the preferences were lost with the last save.
            WriteSlot(stale, copies.first);
            WriteSlot(1 - stale, copies.second);
            PersistencePrefs::SavePathsLatestIndex.Set(stale);
            ASSERT_TRUE(Preferences::Flush());
            ASSERT_TRUE(Launch());
            EXPECT_EQ(user().coins(), 2);
            EXPECT_TRUE(Messages().empty());

            // What follows is saved over the later progress, and comes back.
            SaveCoins(user().coins());
            ASSERT_TRUE(Launch());
            EXPECT_EQ(user().coins(), 2);
        }
    }
}

// Starting over must not destroy the evidence: the new progress takes the slots, and the two
// damaged files stay beside them.
TEST_F(DamagedSaveTest, ProgressThatStartsOverFromTwoDamagedCopiesKeepsThemAside) {
    SaveCoins(GOOD_COINS);
    local().OverrideWithCorruptProgress({});
    std::array<std::string, 2> damaged;
    // Read before the launch, to be compared byte by byte with what is found aside later.
    for (const int slot : {0, 1}) damaged[slot] = Files::Read(local().GetSlotPath(slot)).value();
    ASSERT_FALSE(Launch());
    ASSERT_TRUE(RunUntil([] { return PopupManager::openPopupsCount() > 0; }));
    ASSERT_THAT(Messages(), testing::ElementsAre("TID_SAVE_ERROR_LOCAL_CORRUPTED_DESC"));
    TopPopup().OnConfirm();
    ASSERT_TRUE(RunUntil([this] { return m_launched; }, 30));
    for (const int slot : {0, 1}) {
        const Files::Path slotPath = local().GetSlotPath(slot);
        EXPECT_TRUE(Files::Read(slotPath.string() + ".damaged") == damaged[slot]) << slotPath;
        // The slots have to be readable again with the live key, which shows that they hold the
        // new save and not the damaged bytes.
        EXPECT_TRUE(SaveWriter::ReadsBack(slotPath, local().Data().cryptoKey())) << slotPath;
    }
}

// Here the folder appears while the game is running, so it is the next save that meets it, not the
// launch. The save has to move it aside and go through without a message.
TEST_F(DamagedSaveTest, AFolderInASlotsPlaceLosesNoProgress) {
    SaveCoins(GOOD_COINS);
    const Files::Path slot = local().GetSlotPath(0);
    ASSERT_TRUE(Files::Delete(slot) && Files::CreateFolder(slot / "inside"));
    SaveCoins(GOOD_COINS + 1);
    RunFrames(2);
    EXPECT_TRUE(Messages().empty());
    ASSERT_TRUE(Launch());
    EXPECT_EQ(user().coins(), GOOD_COINS + 1);
    EXPECT_TRUE(Files::IsFolder(slot.string() + ".damaged"));
}

// No social id is set here, so the player is told of the local damage alone, and the launch waits
// for the answer.
TEST_F(DamagedSaveTest, AGuestWithBothSlotsDamagedIsPromisedNoCloudCopy) {
    local().OverrideWithCorruptProgress({});
    ASSERT_FALSE(Launch());
    ASSERT_TRUE(RunUntil([] { return PopupManager::openPopupsCount() > 0; }));
    EXPECT_THAT(Messages(), testing::ElementsAre("TID_SAVE_ERROR_LOCAL_CORRUPTED_DESC"));
}

TEST_F(DamagedSaveTest, WithNoCloudToAskAPlayerOnceSignedInIsOnlyToldTheSaveStartsAfresh) {
    FeatureSettings& features = FeatureSettingsManager::Device_CurrentFeatureSettings();
    // The feature settings outlast this test, so the value found is kept and put back at the end.
    const std::string implicit = features.GetValueAsString(FeatureSettings::KEY_IMPLICIT_CLOUD_SAVE);
    // Asked anyway, the cloud would be out of reach, and the player would be told to try again.
    Device::SetReachability(Reachability::None);
    // Each pass leaves just one reason not to ask the cloud: first the implicit cloud save is off
    // without age protection, then it is on with age protection.
    for (const bool ageProtection : {false, true}) {
        SCOPED_TRACE(ageProtection ? "under age protection" : "with the implicit cloud save off");
        features.SetValueFromString(FeatureSettings::KEY_IMPLICIT_CLOUD_SAVE, ageProtection ? "true" : "false");
        // Reset comes before Init so that the second pass starts the platform anew with its own
        // age protection.
        SocialPlatformManager::SharedInstance()->Reset();
        SocialPlatformManager::SharedInstance()->Init(ageProtection);
        // A stored social id is what makes this a player who once signed in, in contrast to the
        // guest above.
        local().setPrefs_SocialId("4242");
        ASSERT_TRUE(Preferences::Flush());
        local().OverrideWithCorruptProgress({});
        ASSERT_FALSE(Launch());
        ASSERT_TRUE(RunUntil([] { return PopupManager::openPopupsCount() > 0; }));
        EXPECT_THAT(Messages(), testing::ElementsAre("TID_SAVE_ERROR_LOCAL_CORRUPTED_DESC"));
    }
    features.SetValueFromString(FeatureSettings::KEY_IMPLICIT_CLOUD_SAVE, implicit);
    Device::SetReachability(Reachability::LocalArea);
}

}  // namespace
}  // namespace game
