/*
 * Checks the small value types and helpers the game builds on: weighted choice, ranges, saved
 * preferences, versions, colours, shuffles, dates, timers, easing curves, field reflection and the
 * debug log. Most tests call a helper directly and compare the result with a value worked out by
 * hand. Those that need engine time, settings or log capture run on EngineTest. The random
 * generator, the preferences, the task priority and the logging flag are static, so several tests
 * seed, compare or reset that state themselves.
 */
#include "engine/reflect/Describe.h"
#include "game/content/settings/KestioSettings.h"
#include "game/core/collections/ListExt.h"
#include "game/core/collections/TypeUtil.h"
#include "game/core/debug/Assert.h"
#include "game/core/debug/Debug.h"
#include "game/core/framework/KestioConstants.h"
#include "game/core/framework/KestioUtils.h"
#include "game/core/framework/MiscUtils.h"
#include "game/core/time/DeltaTimer.h"
#include "game/core/values/Colors.h"
#include "game/core/values/DataUtil.h"
#include "game/core/values/Prefs.h"
#include "game/core/values/ProbabilitySet.h"
#include "game/core/values/RandomExt.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using testing::ElementsAre;

// Takes the chances exactly as given, without scaling them to a sum of 1, so that invalid sets can
// be made too.
ProbabilitySet SetOf(std::initializer_list<float> probabilities) {
    ProbabilitySet set;
    for (float probability : probabilities) set.AddElement("", probability);
    return set;
}

// An explicit chance is taken as it is and the others are left alone: first stays at 1 although
// third has 0.5.
TEST(ProbabilitySet, ASoleElementIsCertainAndTheNextOnesImpossibleUntilGivenAChance) {
    ProbabilitySet set;
    set.AddElement("first");
    EXPECT_EQ(set.GetProbability(0), 1.f);
    set.AddElement("second");
    EXPECT_EQ(set.GetProbability(1), 0.f);
    EXPECT_EQ(set.AddElement("third", 0.5f).probability(), 0.5f);
    // By its label too; a label that names none has no chance at all, -1.
    EXPECT_EQ(set.GetProbability("first"), 1.f);
    EXPECT_EQ(set.GetProbability("third"), 0.5f);
    EXPECT_EQ(set.GetProbability("fourth"), -1.f);
}

TEST(ProbabilitySet, RedistributesAroundLocks) {
    ProbabilitySet set = SetOf({0.4f, 0.3f, 0.3f});
    // With 0.3 locked, raising element 0 to 0.5 leaves 1 - 0.5 - 0.3 = 0.2 for element 2.
    set.SetLocked(1, true);
    set.SetProbability(0, 0.5f);
    EXPECT_FLOAT_EQ(set.GetProbability(2), 0.2f);
    // Removes the last element. The remaining 0.5 and 0.3 are scaled to a sum of 1, and 0.5 / 0.8
    // = 0.625.
    set.RemoveElement();
    EXPECT_FLOAT_EQ(set.GetProbability(0), 0.625f);
    // The other element is locked, so element 0 has to keep what completes the sum and the 0.9 is
    // ignored.
    set.SetProbability(0, 0.9f);
    EXPECT_FLOAT_EQ(set.GetProbability(0), 0.625f);
    // Shares out evenly again, here 1 / 2 each, and the locked element takes part.
    set.Reset(false);
    EXPECT_FLOAT_EQ(set.GetProbability(1), 0.5f);
}

TEST(ProbabilitySet, AValidSetAlwaysPicksAnElementThatCanHappen) {
    // The lowest draw must step over a first element that cannot happen.
    EXPECT_EQ(SetOf({0, 0.5f, 0.5f}).IndexFor(0), 1);
    // The chances add up to 0.99995, so a draw of 1 lies past them all. It falls to the last
    // element with a chance, not to the impossible one at the end.
    EXPECT_EQ(SetOf({0.5f, 0.49995f, 0}).IndexFor(1), 1);
    // A sum of 0.5 is not a valid set, and a draw beyond it finds nothing.
    EXPECT_EQ(SetOf({0.2f, 0.3f}).IndexFor(0.7f), -1);
}

TEST(ProbabilitySet, ContinuesFromASavedStateAndLeavesTheSharedGeneratorAlone) {
    ProbabilitySet a = SetOf({0.25f, 0.25f, 0.5f}), b = a;
    // Moves a one draw ahead of its copy, so b can follow only if the saved state is really taken
    // over.
    a.GetWeightedRandomElementIdx();
    // The state passes through its text form, as it would in a save.
    b.setRandomState(RandomExt::Deserialize({}, RandomExt::Serialize(a.randomState())));
    // Read before the draws, to show that a set uses its own generator and not the shared one.
    const RandomState shared = Random::State();
    for (int i = 0; i < 50; ++i) EXPECT_EQ(a.GetWeightedRandomElementIdx(), b.GetWeightedRandomElementIdx());
    EXPECT_EQ(Random::State(), shared);
    // The first argument fills the gaps: x cannot be read and gives 6, and the missing fourth part
    // gives 8.
    EXPECT_EQ(RandomExt::Serialize(RandomExt::Deserialize({5, 6, 7, 8}, "-1|x|3")), "-1|6|3|8");
}

TEST(Ranges, IncludeBothEnds) {
    std::set<int64_t> ints, longs;
    // With three possible values, 200 draws leave practically no chance of missing one.
    for (int i = 0; i < 200; ++i) {
        ints.insert(RangeInt(2, 4).GetRandom());
        longs.insert(RangeLong(-1, 1).GetRandom());
    }
    EXPECT_THAT(ints, ElementsAre(2, 3, 4));
    EXPECT_THAT(longs, ElementsAre(-1, 0, 1));
    // Integer division: (2 + 5) / 2 is 3.
    EXPECT_EQ(RangeInt(2, 5).center(), 3);
    EXPECT_EQ((Range(0.25f, 0.5f) * 2).ToString(), "[0.5 - 1]");
}

TEST(Prefs, StoresEachKindInItsForm) {
    // A vector is stored as one float per axis, under pos.x and pos.y. There is no entry called
    // pos itself, which is why Has is false below.
    Prefs::Set("pos", Vec2(1.5f, -2));
    Prefs::Set("name", "text");
    Prefs::SetDateTimePlayer("date", DateTime(2025, 12, 31, 18, 5, 9, 500));
    // Editor entries are kept apart from the player's, so a plain Has does not find this one.
    Prefs::Set("editor", true, Prefs::Mode::EDITOR);
    EXPECT_EQ(Preferences::GetFloat("pos.y"), -2);
    EXPECT_EQ(Preferences::GetString("date"), "12/31/2025 18:05:09");
    // The stored text stops at whole seconds, so the 500 ms are lost.
    EXPECT_EQ(Prefs::GetDateTimePlayer("date"), DateTime(2025, 12, 31, 18, 5, 9));
    // A text that is no date gives the default.
    EXPECT_EQ(Prefs::GetDateTimePlayer("name", DateTime::max), DateTime::max);
    // Two axes were stored, so z comes from the default.
    EXPECT_EQ(Prefs::GetVector3Player("pos", Vec3::one), Vec3(1.5f, -2, 1));
    EXPECT_EQ(Prefs::Get("name", ""), "text");
    EXPECT_FALSE(Prefs::Has("pos") || Prefs::Has("editor"));
}

TEST(Prefs, ATruthIsAnyNumberButNought) {
    Prefs::SetBoolPlayer("flag", true);
    EXPECT_EQ(Preferences::GetInt("flag"), 1);
    for (const int stored : {7, -1, 1}) {
        Preferences::SetInt("flag", stored);
        // The default is the opposite of the expected answer, so the answer must come from the
        // stored number. The check for 0 does the same with true.
        EXPECT_TRUE(Prefs::GetBoolPlayer("flag", false)) << stored;
    }
    Preferences::SetInt("flag", 0);
    EXPECT_FALSE(Prefs::GetBoolPlayer("flag", true));
    EXPECT_TRUE(Prefs::GetBoolPlayer("missing", true));
    EXPECT_FALSE(Prefs::GetBoolPlayer("missing", false));
}

TEST(Version, ComparesAsNumbers) {
    // Part by part 10 beats 9; compared as text, 1.9.5 would win.
    EXPECT_GT(Version::Parse("1.10"), Version::Parse("1.9.5"));
    // A part that is no number counts as 0, and a fourth part is ignored.
    EXPECT_EQ(Version::Parse("1.x.3.4"), Version(1, 0, 3));
    EXPECT_EQ(Version(3, 1).ToString(Version::Format::NO_PATCH_IF_0), "3.1");
}

TEST(Colors, ConvertToAndFromHexadecimal) {
    // Channels are limited to 0 to 1 first, so 2 becomes ff and -1 becomes 00. 0.5 * 255 = 127.5
    // is cut to 7f, and the alpha left out is ff.
    EXPECT_EQ(Colors::Tag({2, -1, 0.5f}, "x"), "<color=#ff007fff>x</color>");
    EXPECT_EQ(Colors::ToHexString(Colors::skyBlue, "", false), "33ccff");
    // Both prefixes may stand together. The last two digits are the alpha: 80 is 128 of 255.
    EXPECT_EQ(Colors::ParseHexString("#0xFF000080"), Color(1, 0, 0, 128 / 255.f));
    // Three digits, a capital X in the prefix and a colour's name are all refused with an
    // exception.
    for (const char* bad : {"#fff", "0Xff0000", "yellow"})
        EXPECT_THROW(Colors::ParseHexString(bad), std::invalid_argument);
}

TEST(Colors, DivideChannelByChannelAndByNothingGiveNothing) {
    // Green is divided by 0 and gives 0, not infinity.
    EXPECT_EQ(Colors::DivideBy({1, 0.5f, 0.2f, 1}, {2, 0, 0.4f, 1}), Color(0.5f, 0, 0.5f, 1));
}

TEST(ListExt, ShufflesTheSameWayForASeed) {
    std::vector<int> a(20);
    std::iota(a.begin(), a.end(), 0);
    std::vector<int> b = a;
    ListExt::Shuffle(a, 7);
    // Guards against a shuffle that does nothing, which would pass the comparison below.
    EXPECT_NE(a, b);
    ListExt::Shuffle(b, 7);
    EXPECT_EQ(a, b);
    EXPECT_EQ(ListExt::ToStringValues(std::array{1, 2}), "[1, 2]");
    // An empty list gives the type's default value instead of reading past its end.
    EXPECT_EQ(ListExt::GetRandomValue(std::vector<int>()), 0);
}

TEST(ListExt, ASeedIsGivenAgainBeforeEveryDraw) {
    std::vector<int> shuffled(8);
    std::iota(shuffled.begin(), shuffled.end(), 0);
    std::vector<int> expected = shuffled;
    // Builds the expected order by hand: from the back, each place swaps with one at or before it.
    // The seed is set again before every draw, so one seed always gives this order; seeding once
    // would give another.
    for (int i = 7; i > 0; --i) {
        Random::Seed(11);
        std::swap(expected[i], expected[Random::Range(0, i + 1)]);
    }
    // The last step seeds and then draws once between 0 and 1, so this is where the generator must
    // stand after the shuffle.
    Random::Seed(11);
    Random::Range(0, 2);
    const uint32_t afterOneDraw = Random::Bits();

    // Another seed beforehand, to show that the earlier state has no influence on the order.
    Random::Seed(3);
    ListExt::Shuffle(shuffled, 11);
    EXPECT_EQ(shuffled, expected);
    EXPECT_EQ(Random::Bits(), afterOneDraw);

    Random::Seed(3);
    const uint32_t untouched = Random::Bits();
    Random::Seed(3);
    std::vector<int> one{5};
    // One element needs no draw, and then the generator is not even seeded.
    ListExt::Shuffle(one, 11);
    EXPECT_EQ(Random::Bits(), untouched);
}

TEST(Framework, BuildsAddressesBytesAndDates) {
    using enum KestioConstants::eBuildEnvironments;
    EXPECT_EQ(KestioConstants::GetUrlWithEnvironment("http://a", BUILD_PRODUCTION), "http://a/prod/");
    EXPECT_EQ(KestioConstants::GetUrlWithoutEnvironment("http://a/prod", BUILD_PRODUCTION), "http://a/");
    // The prod part does not belong to the development environment, so it stays.
    EXPECT_EQ(KestioConstants::GetUrlWithoutEnvironment("http://a/prod/", BUILD_DEV), "http://a/prod/");
    for (int64_t value : {1l, -1l, 1l << 32})
        EXPECT_EQ(KestioUtils::ConvertBytesToLong(KestioUtils::ConvertLongToBytes(value)), value);
    // The highest byte comes first: 258 = 1 * 256 + 2. Four bytes are enough here, whereas 1 << 32
    // in the loop above cannot fit in four.
    EXPECT_EQ(KestioUtils::ConvertLongToBytes(258), std::string("\0\0\1\2", 4));
    // Only four or eight bytes make a number.
    for (const size_t length : {0u, 1u, 3u, 5u, 9u})
        EXPECT_EQ(KestioUtils::ConvertBytesToLong(std::string(length, '\1')), 0) << length;
    // The ampersand has to be encoded as %26, or it would end the value and begin another
    // parameter in the link.
    EXPECT_THAT(MiscUtils::FeedbackLink(Version(1, 0, 3), 12, "a&b"),
                testing::ContainsRegex("\\?subject=Gorvland%20Feedback%201.0.3.*12.*a%26b"));
    EXPECT_EQ(Util::GetEasterSunday(2024), DateTime(2024, 3, 31));
    EXPECT_EQ(Util::GetEasterSunday(2019), DateTime(2019, 4, 21));
}

using Holidays = EngineTest;

TEST_F(Holidays, EachIsItsOwnDayOnlyAndTextsOverrideTunedValues) {
    struct Case {
        DateTime day;
        bool christmas, patrick, easter;
    };
    // The misses are close ones: the day before Christmas, the 25th of other months and the day
    // after Easter. The times of 23:00 and 8:00 show that the hour does not count.
    const Case cases[]{{DateTime(2026, 12, 25), true, false, false},  {DateTime(2026, 12, 24), false, false, false},
                       {DateTime(2026, 11, 25), false, false, false}, {DateTime(2026, 3, 17, 23), false, true, false},
                       {DateTime(2026, 3, 25), false, false, false},  {DateTime(2026, 4, 5, 8), false, false, true},
                       {DateTime(2026, 4, 6), false, false, false},   {DateTime(2025, 4, 20), false, false, true}};
    for (const Case& c : cases) {
        // The day helpers take today from the wall clock, so it is set for each case.
        WallClock::Set(c.day);
        EXPECT_EQ(Util::IsTodayChristmasDay(), c.christmas) << c.day.month() << "/" << c.day.day();
        EXPECT_EQ(Util::IsTodayStPatricksDay(), c.patrick) << c.day.month() << "/" << c.day.day();
        EXPECT_EQ(Util::IsTodayEasterSunday(), c.easter) << c.day.month() << "/" << c.day.day();
    }
    // 22 March (2285) and 25 April (1886, 2038) are the earliest and latest dates Easter can fall
    // on.
    const std::pair<int, DateTime> easters[]{{2000, DateTime(2000, 4, 23)}, {2008, DateTime(2008, 3, 23)},
                                             {2038, DateTime(2038, 4, 25)}, {2285, DateTime(2285, 3, 22)},
                                             {1750, DateTime(1750, 3, 29)}, {4200, DateTime(4200, 4, 20)},
                                             {1886, DateTime(1886, 4, 25)}};
    for (const auto& [year, easter] : easters) EXPECT_EQ(Util::GetEasterSunday(year), easter) << year;

    const Util::TextMap texts{{"speed", "2.5"}, {"count", "7"}, {"on", "true"}, {"bad", "x"}};
    // The starting values differ from the texts, so every override leaves a trace. bad goes from 3
    // to 0, while missing keeps its 4.
    float speed = 1;
    int count = 1, bad = 3, missing = 4;
    bool on = false;
    Util::OverrideFloat(texts, "speed", speed);
    Util::OverrideInt(texts, "count", count);
    Util::OverrideBool(texts, "on", on);
    Util::OverrideInt(texts, "bad", bad);
    Util::OverrideInt(texts, "missing", missing);
    EXPECT_EQ(std::tuple(speed, count, on, bad, missing), std::tuple(2.5f, 7, true, 0, 4))
        << "what does not read is nothing, what is not there stays";
}

// The size is the diagonal in pixels divided by the dots per inch: 1080 by 1920 is about 2203
// pixels, and 2203 / 480 is 4.6.
TEST(Framework, AScreenIsATabletOnlyPastSixAndAHalfInchesAcross) {
    EXPECT_FALSE(MiscUtils::IsDeviceTablet(1080, 1920, 480)) << "about 4.6 inches";
    EXPECT_TRUE(MiscUtils::IsDeviceTablet(1536, 2048, 264)) << "about 9.7 inches";
    // The root of 250² + 600² is exactly 650, which tests the limit itself. One more pixel of
    // width tips it over.
    EXPECT_FALSE(MiscUtils::IsDeviceTablet(250, 600, 100)) << "exactly 6.5 inches is a phone";
    EXPECT_TRUE(MiscUtils::IsDeviceTablet(251, 600, 100));
}

TEST(Framework, AsyncPrioritiesCountDownToOneThenStartAgainAtTheMaximum) {
    // Setting the maximum also starts the count there, so the first priority given is 3.
    KestioUtils::SetMaxPriorityForAsyncTasks(3);
    std::vector<int> given;
    for (int i = 0; i < 5; ++i) given.push_back(KestioUtils::GetPriorityForAsyncTask());
    EXPECT_EQ(given, (std::vector<int>{3, 2, 1, 3, 2}));
    // The maximum is static and would otherwise stay at 3 for later callers.
    KestioUtils::SetMaxPriorityForAsyncTasks(512);
}

using FrameworkLogs = EngineTest;

// The answer follows from how the program was compiled, through NDEBUG, and not from the server
// selected in the settings.
TEST_F(FrameworkLogs, InADevelopmentBuildWhateverServerItIsBuiltFor) {
#ifdef NDEBUG
    constexpr bool development = false;
#else
    constexpr bool development = true;
#endif
    const std::shared_ptr<KestioSettings> settings = KestioSettings::Load();
    ASSERT_TRUE(settings);
    // Remembered because the test changes the loaded settings; it is put back at the end.
    const auto environment = settings->m_iBuildEnvironmentSelected;
    for (const auto selected :
         {KestioConstants::eBuildEnvironments::BUILD_PRODUCTION, KestioConstants::eBuildEnvironments::BUILD_DEV}) {
        settings->m_iBuildEnvironmentSelected = selected;
        // Set to the wrong answer on purpose: KestioCanLog must work the answer out anew and also
        // write it to the flag.
        KestioUtils::s_bKestioCanLog = !development;
        EXPECT_EQ(KestioUtils::KestioCanLog(), development);
        EXPECT_EQ(KestioUtils::s_bKestioCanLog, development);
    }
    settings->m_iBuildEnvironmentSelected = environment;
    KestioUtils::s_bKestioCanLog = true;
}

TEST(Framework, TheBuildsUpToDevelopmentShareOneBundleAndTheRestAnother) {
    using enum KestioConstants::eBuildEnvironments;
    KestioSettings settings;
    settings.m_strBundleDEV = "dev";
    settings.m_strBundleSTAGEPROD = "live";
    // The dividing line runs between BUILD_DEV and BUILD_STAGE_QC, and a test on either side of it
    // shows a shift by one.
    const std::pair<KestioConstants::eBuildEnvironments, std::string_view> cases[] = {
        {BUILD_LOCAL, "dev"},     {BUILD_INTEGRATION, "dev"}, {BUILD_DEV, "dev"},
        {BUILD_STAGE_QC, "live"}, {BUILD_STAGE, "live"},      {BUILD_PRODUCTION, "live"}};
    for (const auto& [environment, bundle] : cases) {
        settings.m_iBuildEnvironmentSelected = environment;
        EXPECT_EQ(settings.GetBundleID(), bundle) << static_cast<int>(environment);
    }
}

using Timers = EngineTest;

TEST_F(Timers, RunOnRealTimeAndCanBeStoppedAndPushed) {
    DeltaTimer timer, looping;
    // A timer that was not started counts as finished.
    EXPECT_TRUE(timer.IsFinished());
    // Timers take milliseconds while RunFor takes seconds. GetDelta is the share that has passed,
    // from 0 to 1.
    timer.Start(1000);
    looping.Start(300, true);
    RunFor(0.4);
    EXPECT_NEAR(timer.GetDelta(), 0.4, 1e-3);
    // The looping timer began again at 300 ms, so 400 ms leaves it at 100.
    EXPECT_NEAR(looping.GetTime(), 100, 1);
    timer.Stop();
    // This second passes while the timer is stopped and must not count.
    RunFor(1);
    timer.Resume();
    // Adds to the time passed, not to the length: 1000 - 400 - 250 leaves 350 ms, which the next
    // 0.4 s uses up.
    timer.AddTime(250);
    EXPECT_NEAR(timer.GetTimeLeft(), 350, 1);
    RunFor(0.4);
    EXPECT_TRUE(timer.IsFinished());
    // A looping timer starts over at its end and so does not finish.
    EXPECT_FALSE(looping.IsFinished());
}

TEST_F(Timers, KeepTheirSpeedWhenRestarted) {
    DeltaTimer timer;
    timer.Start(1000);
    timer.SetSpeedMultiplier(2);
    // Restarting takes the time back to 0 but keeps the doubled speed, so 1000 ms are over in 500.
    timer.Restart();
    EXPECT_NEAR(timer.GetTimeLeft(), 500, 1e-3);
}

TEST(CustomEase, FollowsEachCurve) {
    using enum CustomEaseType;
    // Each row is a curve, the share of the duration passed and the value there. quadOut at 0.25
    // is 1 - 0.75² = 0.4375. A share of 1.25 is held at the end, and expoIn starts at 2^-10 rather
    // than at 0.
    const std::tuple<CustomEaseType, float, float> cases[]{
        {linear_01, 1.25f, 1},           {quadOut_01, 0.25f, 0.4375f}, {cubicInOut_01, 0.75f, 0.9375f},
        {expoIn_01, 0, 1 / 1024.f},      {expoOut_01, 1, 1},           {circOut_01, 0.4f, 0.8f},
        {backInOut_01, 0.75f, 1.09968f}, {elasticOut_01, 0.1f, 1.25f}, {elasticInOut_01, 0.6f, 1.11746f},
        {acelBreak_01, 0.25f, 0.14645f}, {sinPi_00, 0.5f, 1},          {bounceOut_01, 0.5f, 0},
        {cos2Pi_11, 0.5f, -1},           {cos2Pi_11, 0.25f, 0}};
    for (const auto& [type, time, expected] : cases)
        EXPECT_NEAR(CustomEase(type).Get(time * 4, 4), expected, 1e-4) << EnumName(type);
    // With no duration the result is 1, even for a curve that ends at 0.
    EXPECT_EQ(CustomEase(sinPi_00).Get(1, 0), 1);
}

// Each curve at a third of the way and near the end, either side of the middle where the in-out curves turn over.
TEST(CustomEase, EveryTypeGivesItsCurvesValueBeforeAndAfterTheMiddle) {
    using enum CustomEaseType;
    // The columns are the values at 1.2 / 4 = 0.3 and 3.4 / 4 = 0.85. quadInOut, for example,
    // gives 2 * 0.3² = 0.18 before the middle and 1 - 2 * 0.15² = 0.955 after it.
    const std::tuple<CustomEaseType, float, float> cases[]{
        {linear_01, 0.3f, 0.85f},
        {quadIn_01, 0.09f, 0.7225f},
        {quadOut_01, 0.51f, 0.9775f},
        {quadInOut_01, 0.18f, 0.955f},
        {cubicIn_01, 0.027f, 0.614125f},
        {cubicOut_01, 0.657f, 0.996625f},
        {cubicInOut_01, 0.108f, 0.9865f},
        {quartIn_01, 0.0081f, 0.522006f},
        {quartOut_01, 0.7599f, 0.999494f},
        {quartInOut_01, 0.0648f, 0.99595f},
        {quintIn_01, 0.00243f, 0.443705f},
        {quintOut_01, 0.83193f, 0.999924f},
        {quintInOut_01, 0.03888f, 0.998785f},
        {expoIn_01, 0.0078125f, 0.353553f},
        {expoOut_01, 0.875f, 0.997238f},
        {expoInOut_01, 0.03125f, 0.996094f},
        {sineIn_01, 0.108993f, 0.766555f},
        {sineOut_01, 0.45399f, 0.97237f},
        {sineInOut_01, 0.206107f, 0.945503f},
        {circIn_01, 0.0460608f, 0.473217f},
        {circOut_01, 0.714143f, 0.988686f},
        {circInOut_01, 0.1f, 0.97697f},
        {backIn_01, -0.0801995f, 0.429716f},
        {backOut_01, 0.907132f, 1.02917f},
        {backInOut_01, -0.0788335f, 1.06824f},
        {bounceIn_01, 0, 0},
        {bounceOut_01, 0, 0},
        {bounceInOut_01, 0, 0},
        {bounceOut_02, 0, 0},
        {elasticIn_01, -0.00390625f, -0.353553f},
        {elasticOut_01, 0.875f, 0.998619f},
        {elasticInOut_01, 0.0239389f, 1.00367f},
        {sinPi2_01, 0.45399f, 0.97237f},
        {acelBreak_01, 0.206107f, 0.945503f},
        {cos2Pi_11, -0.309017f, 0.587785f},
        {sin2Pi_00, 0.951057f, -0.809017f},
        {sinPi_00, 0.809017f, 0.45399f},
        {sinPi_01, 0.575005f, 0.986429f},
        {sinPi2Pi_10, 0.891007f, 0.233445f},
        {sin4Pi_00, -0.587785f, -0.951057f},
        {sin3Pi4_00, 0.309017f, 0.987688f},
    };
    for (const auto& [type, early, late] : cases) {
        EXPECT_NEAR(CustomEase(type).Get(1.2f, 4), early, 1e-4) << EnumName(type);
        EXPECT_NEAR(CustomEase(type).Get(3.4f, 4), late, 1e-4) << EnumName(type);
    }
    // The curve ends where its name says, and time past the end holds it there.
    EXPECT_EQ(CustomEase(expoOut_01).Get(4, 4), 1);
    // At 0.99975 of the way the formula gives about 0.999, so the exact 1 at the end is a case of
    // its own.
    EXPECT_NEAR(CustomEase(expoOut_01).Get(3.999f, 4), 1 - std::exp2(-9.9975f), 1e-6) << "only the end itself is 1";
    EXPECT_NEAR(CustomEase(sinPi2Pi_10).Get(9, 4), 0, 1e-6);
    EXPECT_NEAR(CustomEase(quadInOut_01).Get(2, 4), 0.5f, 1e-6);
    EXPECT_NEAR(CustomEase(linear_01).Get(-1, 4), -0.25f, 1e-6) << "time before the start is not raised";
    // A number with no curve behind it gives 0 instead of failing.
    EXPECT_EQ(CustomEase(static_cast<CustomEaseType>(41)).Get(2, 4), 0);
    // A negative duration counts as over and gives 1, whichever of these curves is asked.
    for (const auto type : {linear_01, cos2Pi_11, bounceIn_01}) EXPECT_EQ(CustomEase(type).Get(0, -1), 1);
}

// Has one field of each kind that the conversion treats differently: a number with a prefixed
// name, an enum and a list of described values.
class TunedProbe : public Object {
    CLASS(TunedProbe, Object)

public:
    enum class Gait { Walk, Trot, Gallop };
    float m_speed = 2.5f;
    Gait gait = Gait::Trot;
    std::vector<RangeInt> pauses{{1, 2}};
};

// Names the fields the tree conversion can reach.
DESCRIBE(TunedProbe, m_speed, gait, pauses)

using Diagnostics = EngineTest;

TEST_F(Diagnostics, FieldsGoToATreeAndBack) {
    TunedProbe probe;
    // The m_ prefix is dropped from the key, and an enum is written as its number: Trot is 1.
    EXPECT_EQ(TypeUtil::GetData(probe), TestJson("{'speed': 2.5, 'gait': 1, 'pauses': [{'min': 1, 'max': 2}]}"));
    // m_speed wins over speed here, and its text is converted to a number. Amble names no gait, so
    // the old one stays. The last argument is an extra key prefix, so old.pauses fills pauses. The
    // list is replaced, not merged: the new range has no min and gets 0, not the earlier 1.
    TypeUtil::ApplyData(probe, TestJson("{'speed': 9, 'm_speed': '4', 'gait': 'Amble', 'old.pauses': [{'max': 5}]}"),
                        "", "old.");
    EXPECT_EQ(probe.m_speed, 4);
    EXPECT_EQ(probe.gait, TunedProbe::Gait::Trot);
    EXPECT_THAT(probe.pauses, ElementsAre(RangeInt(0, 5)));
    // An enum is accepted by its number as well; fields absent from the tree are not required.
    TypeUtil::ApplyData(probe, TestJson("{'gait': 2}"));
    EXPECT_EQ(TypeUtil::GetPrivateVar<TunedProbe::Gait>(probe, "gait"), TunedProbe::Gait::Gallop);
    EXPECT_THROW(TypeUtil::CallMethod(probe, "Missing"), std::invalid_argument);
}

TEST_F(Diagnostics, AFailedAssertionLogsItsPlaceAndGoesOn) {
    EXPECT_TRUE(DebugUtils::Assert(true, "fine"));
    // Hands the condition back and carries on, so the caller can react to a failure.
    EXPECT_FALSE(DebugUtils::Assert(false, "no dragon"));
    // The expected text stops before the path, which depends on where the program was built.
    EXPECT_TRUE(TakeError("ASSERT! no dragon\nFilename: "));
    // A whole number padded to four digits, with the sign in front of them.
    EXPECT_EQ(DebugUtils::FloatToString(-3.2f), "-0003");
    EXPECT_EQ(DebugUtils::ListToString(std::array{1, 2}, true), "[\n\t1,\n\t2\n]");
}

TEST_F(Diagnostics, TheTaggedStoreKeepsTheNewestMessagesAndEveryTag) {
    Debug::addMessage("first", "x");
    // Starts at 1 because first already takes a place: the store is then exactly full and has
    // dropped nothing.
    for (size_t i = 1; i < Debug::MAX_MESSAGES; ++i) Debug::addMessage("later", "y");
    EXPECT_EQ(Debug::getMessagesByTag("first").size(), 1u);
    EXPECT_EQ(Debug::getAllMessages().size(), Debug::MAX_MESSAGES);
    // One message over the limit pushes out the oldest, the single one tagged first.
    Debug::addMessage("later", "y");
    EXPECT_TRUE(Debug::getMessagesByTag("first").empty());
    EXPECT_EQ(Debug::getAllMessages().size(), Debug::MAX_MESSAGES);
    // The tag is still listed although no message carries it any more.
    EXPECT_THAT(Debug::getAllTags(), ElementsAre("first", "later"));
}

TEST_F(Diagnostics, EachSeverityIsLoggedAtItsLevelWithItsTag) {
    std::vector<std::pair<Log::Level, std::string>> heard;
    const int listener =
        Log::AddListener([&](Log::Level level, std::string_view message) { heard.emplace_back(level, message); });
    Debug::log("fire", "warm", Debug::eSeverity::E_LOG);
    Debug::log("fire", "hot", Debug::eSeverity::E_WARNING);
    Debug::log("fire", "burnt", Debug::eSeverity::E_ERROR);
    // The listener writes to heard by reference, so it must be removed before heard goes out of
    // scope.
    Log::RemoveListener(listener);
    EXPECT_TRUE(TakeError("[fire] burnt"));
    // Each severity arrives at its matching level, in the order logged, with the tag in brackets.
    EXPECT_THAT(heard,
                ElementsAre(std::pair(Log::Level::Info, "[fire] warm"), std::pair(Log::Level::Warning, "[fire] hot"),
                            std::pair(Log::Level::Error, "[fire] burnt")));
}

}  // namespace
}  // namespace game
