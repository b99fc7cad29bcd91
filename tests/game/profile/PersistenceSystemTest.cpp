/*
 * Registers small sections with a save document and checks what passes between the two. A section
 * reads and writes under its own name in the document, so it must be registered before its values
 * can be found, and before a load can fill its fields. The tests cover how keys are put together,
 * how stored values convert to the type of the default given, and how a section's copy is taken.
 * The last ones make a section fail while saving or loading and look at what the document and the
 * fields hold afterwards.
 */
#include "engine/base/Files.h"
#include "game/profile/Error.h"
#include "game/profile/storage/PersistenceData.h"
#include "game/profile/storage/UserPersistenceSystem.h"
#include "support/EngineTest.h"

namespace game {
namespace {

/// A section with nothing of its own, to read and write by hand.
class Section : public PersistenceSystem {
public:
    // The three overrides do nothing, so what a test finds in the document comes from the text it
    // loaded or from its own calls, not from the section's hooks.
    explicit Section(std::string name) : PersistenceSystem(std::move(name)) {}
    void Reset() override {}
    void Load() override {}
    void Save() override {}
    using PersistenceSystem::PopKey;
    using PersistenceSystem::PushKey;
};

using PersistenceSystemTest = EngineTest;

TEST_F(PersistenceSystemTest, KeysLieUnderTheSectionThePlatformAndWhatIsPushed) {
    Section named("User"), nameless("");
    EXPECT_EQ(named.GetKey("TimePlayed"), "User.TimePlayed");
    EXPECT_EQ(named.GetKey("TimePlayed", true), "User.Android.TimePlayed");
    EXPECT_EQ(nameless.GetKey("TimePlayed"), "TimePlayed");
    EXPECT_EQ(nameless.GetKey("TimePlayed", true), "Android.TimePlayed");
    // Pushed parts stand between the section's name and the key in the order they were pushed, and
    // a pop takes the last one off. Two pushes therefore need two pops before the key is User.c
    // again.
    named.PushKey("a");
    named.PushKey("b");
    EXPECT_EQ(named.GetKey("c"), "User.a.b.c");
    named.PopKey();
    named.PopKey();
    EXPECT_EQ(named.GetKey("c"), "User.c");
}

TEST_F(PersistenceSystemTest, StoredValuesConvertToWhatIsAskedOrFail) {
    PersistenceData data("Default");
    Section section("S");
    // Asked before the section is registered: with no document to look in, the default comes back
    // and nothing is thrown.
    EXPECT_EQ(section.Get("half", 7), 7) << "no document";
    data.Systems_RegisterSystem(&section);
    // One entry for each kind of conversion: numbers with a fraction, a text with spaces around
    // it, a number beyond 32 bits, words for truth values, containers, and numbers around the
    // 64-bit limit.
    ASSERT_EQ(data.LoadFromString(R"({"S": {"half": 2.5, "odd": 3.5, "text": " 12 ", "big": 5000000000,
        "word": "maybe", "yes": " tRUE ", "flag": true, "list": [1], "map": {}, "zero": 0,
        "huge": 1e19, "limit": 9.223372036854775808e18, "under": -9.2233720368547748e18}})"),
              ELoadState::OK);
    EXPECT_EQ(section.Get("half", 0), 2) << "halves go to the even neighbour";
    EXPECT_EQ(section.Get("odd", 0), 4);
    EXPECT_EQ(section.Get("text", 0), 12);
    EXPECT_EQ(section.Get("text", 0.f), 12.f);
    EXPECT_EQ(section.Get("big", int64_t{0}), 5'000'000'000);
    EXPECT_EQ(section.Get("yes", false), true);
    EXPECT_EQ(section.Get("flag", 0), 1);
    // The default is the opposite of the expected truth, so a lookup that fell back to it would
    // fail the check.
    for (const auto& [key, truth] : {std::pair{"odd", true}, {"zero", false}, {"flag", true}})
        EXPECT_EQ(section.Get(key, !truth), truth) << key << ": a number is true unless it is 0";
    EXPECT_EQ(section.Get("flag", std::string()), "True");
    EXPECT_EQ(section.Get("missing", 7), 7);
    EXPECT_THROW(section.Get("big", 0), std::invalid_argument) << "beyond 32 bits";
    // 1e19 lies well past the 64-bit range, while limit is 2 to the 63rd exactly, one more than
    // the largest int64_t. Both must throw, as a cast from such a double would be undefined.
    for (const char* key : {"huge", "limit"}) EXPECT_THROW(section.Get(key, int64_t{0}), std::invalid_argument) << key;
    // Near this size doubles lie 1024 apart, so the stored text rounds to minus 2 to the 63rd plus
    // 1024, which still fits.
    EXPECT_EQ(section.Get("under", int64_t{0}), -9'223'372'036'854'774'784) << "just inside 64 bits";
    EXPECT_THROW(section.Get("word", false), std::invalid_argument);
    EXPECT_THROW(section.Get("list", 0), std::invalid_argument);
    EXPECT_THROW(section.Get("map", std::string()), std::invalid_argument);

    // The list slots does not exist yet; it is made and filled with nulls up to the index, so
    // index 3 gives four entries.
    section.SetObjectAtIndex("slots", 3, "x");
    EXPECT_EQ(data.Get("S.slots").ToString(), R"([null,null,null,"x"])");
    section.SetObjectAtIndex("half", 1, "x");
    EXPECT_EQ(data.Get("S.half").AsDouble(), 2.5) << "only a list grows";
}

// A section's copy is taken after it has saved itself into the document, and is its own.
TEST_F(PersistenceSystemTest, ASectionsCopyIsWhatItSavesNowAndAnEmptyOneWhenItHasNone) {
    struct Counting : Section {
        Counting() : Section("C") {}
        // Counts its calls in the document, so the copy below shows both that Save ran before the
        // copy was taken and that it ran once.
        void Save() override { Set("saves", ++saves); }
        int saves = 0;
    };
    PersistenceData data("Default");
    Counting counting;
    Section empty("E");
    EXPECT_TRUE(counting.ToJSON().isNone()) << "no document";
    data.Systems_RegisterSystem(&counting);
    data.Systems_RegisterSystem(&empty);
    ASSERT_EQ(data.LoadFromString(R"({"C": {"kept": 1}})"), ELoadState::OK);
    Json copy = counting.ToJSON();
    EXPECT_EQ(copy.ToString(), R"({"kept":1,"saves":1})");
    // A change to the copy must not reach the document, whose kept stays 1.
    copy.Set("kept", 2);
    EXPECT_EQ(data.Get("C.kept").AsInt(), 1);
    EXPECT_EQ(empty.ToJSON().ToString(), "{}");
}

// A section that fails while the save is put together leaves the document as it was, and nothing is written.
TEST_F(PersistenceSystemTest, ASaveThatASectionFailsToPutTogetherWritesNothing) {
    struct Failing : Section {
        Failing() : Section("F") {}
        void Save() override {
            // Written before the throw, so the document has been touched when the save fails; the
            // last expectation shows that half is gone again.
            Set("half", 1);
            throw std::runtime_error("no room");
        }
    };
    PersistenceData data("Default");
    Failing failing;
    data.Systems_RegisterSystem(&failing);
    ASSERT_EQ(data.LoadFromString(R"({"F": {"kept": 1}})"), ELoadState::OK);
    const Files::Path path = scratchFolder() / "save";
    EXPECT_EQ(data.Save(path), ESaveState::Corrupted);
    EXPECT_TRUE(TakeError("the save could not be put together: no room"));
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_EQ(data.Get("F").ToString(), R"({"kept":1})");
}

TEST_F(PersistenceSystemTest, TheUserSectionKeepsItsTimePlayedAndTellsAnOlderVersion) {
    PersistenceData data("Default");
    UserPersistenceSystem user;
    data.Systems_RegisterSystem(&user);
    // The time played and the ban are stored as texts here, and the section must read them as a
    // number and a truth value.
    ASSERT_EQ(data.LoadFromString(R"({"User": {"TimePlayed": "40", "NumGameLoops": 3, "Banned": "False"}})"),
              ELoadState::OK);
    EXPECT_EQ(user.timePlayed, 40);
    EXPECT_EQ(user.numGameLoops, 3);
    user.Reset();
    user.Save();
    EXPECT_EQ(data.Get("User.TimePlayed").AsInt(), 40) << "a reset keeps the time played";
    EXPECT_EQ(data.Get("User.NumGameLoops").AsInt(), 0);

    // Upgrade answers true for a document older than 0.1.1; that version itself no longer counts
    // as older.
    const std::pair<const char*, bool> versions[] = {{"0.1.0", true}, {"0.1.1", false}, {"0.2.0", false}};
    for (const auto& [version, older] : versions) {
        data.setVersion(version);
        EXPECT_EQ(user.Upgrade(), older) << version;
    }

    // What was read before the damage stays read.
    EXPECT_EQ(data.LoadFromString(R"({"User": {"TimePlayed": 5, "HasBeenIngame": "maybe"}})"), ELoadState::Corrupted);
    EXPECT_EQ(user.timePlayed, 5);
    // LoadFromString turns the failure into a state, so Load is called directly to see the
    // exception. It is caught by hand because its cause must name the key; ADD_FAILURE covers the
    // case where nothing is thrown.
    try {
        user.Load();
        ADD_FAILURE() << "a word that is no truth value loads";
    } catch (const CorruptedSaveException& error) {
        EXPECT_STREQ(error.what(), "Save Corrupted");
        EXPECT_THAT(error.cause(), testing::HasSubstr("User.HasBeenIngame"));
    }
}

}  // namespace
}  // namespace game
