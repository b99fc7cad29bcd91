/*
 * Exercises the developer tools piece by piece on a bare engine, without starting the whole game:
 * stored test settings, preference widgets, the panel's tabs, the console, the file logger and the
 * profiler's weights. Two suite names share one fixture type, so a test that needs the "dev"
 * environment selects it itself before touching a setting. Widgets and tabs are plain objects that
 * get drawn through the small page components defined here, which hold bare pointers to them and
 * must let go before they are destroyed. Changes travel as messages, so many tests collect what is
 * announced and compare it with what was stored.
 */
#include <cmath>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/panels/Gui.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "game/app/GameSceneManager.h"
#include "game/app/GameSettings.h"
#include "game/china/platform/channel/OriginQuick.h"
#include "game/content/ContentManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/devtools/ControlPanel.h"
#include "game/devtools/DebugSettings.h"
#include "game/devtools/cheats/CPGachaTest.h"
#include "game/devtools/cheats/CPGlobalEventsTest.h"
#include "game/devtools/cheats/CPModifiers.h"
#include "game/devtools/cheats/CPResultsScreenTest.h"
#include "game/devtools/cheats/CPSeasonSelector.h"
#include "game/devtools/debug/CNDebug.h"
#include "game/devtools/debug/LeaderboardGenerator.h"
#include "game/devtools/logging/FileLogger.h"
#include "game/devtools/panel/CPConsoleTab.h"
#include "game/devtools/profiler/ProfilerSettingsManager.h"
#include "game/devtools/tabs/CPGameTabs.h"
#include "game/devtools/tabs/CPInfoTabs.h"
#include "game/devtools/tabs/CPPrefs.h"
#include "game/dragon/powerups/DragonPowerUp.h"
#include "game/meta/roster/modifiers/ModifierDragon.h"
#include "launcher/StandIns.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using testing::EndsWith;
using DevtoolsTest = EngineTest;

TEST_F(DevtoolsTest, InProductionStoredSwitchesAndTheConsoleAreInert) {
    // False is put into storage for the adverts, yet areAdsEnabled() must still report true after
    // Init().
    DebugSettings::Prefs_ForceSetBoolPlayer("ADS_ENABLED", false);
    Prefs::SetBoolPlayer("INGAME_HUD", false);
    DebugSettings::showXpBar.Set(true);
    DebugSettings::Init();
    EXPECT_TRUE(DebugSettings::areAdsEnabled());
    // Set() was given true, but in production it writes nothing, so the key does not even exist.
    EXPECT_FALSE(Prefs::Has("SHOW_XP_BAR"));
    EXPECT_TRUE(Prefs::GetBoolPlayer("INGAME_HUD"));

    ControlPanel::LogError("lost");
    // The error logged above must not be kept for the console either.
    EXPECT_TRUE(CPConsoleTab::logs().empty());
}

TEST_F(DevtoolsTest, InProductionAStoredTestSettingReadsAsThoughNothingWereStored) {
    using Results = CPResultsScreenTest;
    // As an edited preferences file would have them.
    Prefs::SetBoolPlayer("RESULTS_TEST_ENABLED", true);
    Prefs::SetIntPlayer("RESULTS_CHESTS_MODE", static_cast<int>(Results::ChestTestMode::FIXED_3));
    Prefs::SetFloatPlayer("RESULTS_SCORE_VALUE", 5.f);
    Prefs::SetIntPlayer("GACHA_REWARD_CHANCE_MODE", static_cast<int>(CPGachaTest::RewardChanceMode::EPIC_ONLY));
    Prefs::SetStringPlayer("CPSeasonSelector.FORCED_SEASON_SKU", "none");
    Prefs::SetBoolPlayer("GLOBAL_EVENTS_DONT_CACHE_LEADERBOARD", true);
    EXPECT_FALSE(Results::testEnabled());
    EXPECT_FALSE(DebugSettings::globalEventsDontCacheLeaderboard());
    EXPECT_EQ(Results::chestsMode(), Results::ChestTestMode::NONE);
    // This is the setting's default and not the 5 stored above. The other settings likewise answer
    // with their defaults.
    EXPECT_EQ(Results::scoreValue(), 422801);
    EXPECT_EQ(CPGachaTest::rewardChanceMode(), CPGachaTest::RewardChanceMode::DEFAULT);
    EXPECT_EQ(CPSeasonSelector::forcedSeasonSku(), "default");

    // Nor does setting one store anything.
    Prefs::DeleteAll();
    // Storage has just been emptied, so a key found below could only come from these calls to
    // Set().
    Results::testEnabled.Set(true);
    CPGachaTest::forcedPetSku.Set("pet_epic");
    EXPECT_FALSE(Prefs::Has("RESULTS_TEST_ENABLED"));
    EXPECT_FALSE(Prefs::Has("FORCED_PET_SKU"));

    // The network check is on until the debug server is used. That flag takes effect here even
    // though stored test settings do not.
    EXPECT_TRUE(CPGlobalEventsTest::networkCheck());
    DebugSettings::setUseDebugServer(true);
    EXPECT_FALSE(CPGlobalEventsTest::networkCheck());
}

using DevtoolsOutsideProductionTest = EngineTest;

TEST_F(DevtoolsOutsideProductionTest, TestSettingsApplyOnlyWhileTheirTestIsOn) {
    // The fixture is the same type as DevtoolsTest, so the environment has to be selected here,
    // before the first setting is used.
    launcher::StandIns::SelectEnvironment("dev");
    using Results = CPResultsScreenTest;
    Results::chestsMode.Set(Results::ChestTestMode::FIXED_3);
    Results::scoreValue.Set(123'456'789);
    // The mode is already stored, but it reads as NONE until testEnabled is on. Nothing has to be
    // set again afterwards.
    EXPECT_EQ(Results::chestsMode(), Results::ChestTestMode::NONE);
    Results::testEnabled.Set(true);
    EXPECT_EQ(Results::chestsMode(), Results::ChestTestMode::FIXED_3);
    // The score passes through a float, which has 24 significant bits. Between 2^26 and 2^27
    // floats lie 8 apart, so 123456789 becomes the nearest multiple of 8, 123456792.
    EXPECT_EQ(Results::scoreValue(), 123'456'792);
}

TEST_F(DevtoolsTest, PreferenceWidgetsStoreAndAnnounceEachChange) {
    std::vector<std::string> heard;
    const auto onBool = [&](const std::string& key, bool value) { heard.push_back(fmt::format("{}={}", key, value)); };
    const auto onPref = [&](const std::string& key) { heard.push_back(key); };
    Messenger::AddListener<MessengerEvents::CP_BOOL_CHANGED>(onBool);
    Messenger::AddListener<MessengerEvents::CP_PREF_CHANGED>(onPref);
    CPBoolPref toggle("SHOW_FPS", false);
    toggle.SetValue(true);
    EXPECT_EQ(Prefs::GetIntPlayer("SHOW_FPS"), 1);
    // One change is announced twice, first with its value as a bool and then by key alone as a
    // changed preference. Listeners may rely on that order.
    EXPECT_THAT(heard, testing::ElementsAre("SHOW_FPS=true", "SHOW_FPS"));

    // Out of range, the slider moves to its end and stores that.
    Prefs::SetFloatPlayer("F", 7.f);
    // The range is 0 to 2, so Refresh() replaces the stored 7 with 2 in storage too, and not just
    // on the slider.
    CPFloatPref slider("F", 0.5f, {0.f, 2.f});
    slider.Refresh();
    EXPECT_EQ(Prefs::GetFloatPlayer("F"), 2.f);

    // A stored value that is no value of the enumeration selects the first.
    Prefs::SetIntPlayer("E", 42);
    CPEnumPref dropdown;
    dropdown.InitFromEnum("E", CPGachaTest::DuplicateMode::NEVER);
    EXPECT_EQ(dropdown.selected(), 0);
    Prefs::SetIntPlayer("E", 2);
    dropdown.Refresh();
    EXPECT_EQ(dropdown.selected(), 2);

    // The last argument is an index, here that of 8. The change steps to the next entry, runs past
    // the end and returns to the first. What gets stored is the value 3 and not its index 0.
    CPListPref list("L", std::vector<int>{3, 5, 8}, 2);
    list.OnValueChanged();
    EXPECT_EQ(Prefs::GetIntPlayer("L"), 3);
    EXPECT_EQ(list.shown(), "3");

    CPNumericValueEditor editor("n");
    // The editor stops at 100000. Adding to 99995 lands on the limit and disables the add button,
    // and a typed 250000 is cut down to the limit before it is announced.
    editor.setText("99995");
    editor.OnAddButton();
    EXPECT_EQ(editor.text(), "100000");
    EXPECT_FALSE(editor.addEnabled());
    editor.setText("250000");
    float announced = 0.f;
    editor.OnValueChanged = [&](float value) { announced = value; };
    editor.OnSetButton();
    EXPECT_EQ(announced, 100000.f);
    editor.setText("lots");
    // Text that is no number gives the lowest float instead of 0, so that it can be told apart
    // from a typed 0.
    EXPECT_EQ(editor.GetValue(), std::numeric_limits<float>::lowest());
    // Parentheses make the number negative, as in bookkeeping. Surrounding spaces and the comma
    // between thousands are skipped.
    EXPECT_EQ(CPParseNumber(" (1,250.5) ").value_or(0.), -1250.5);
}

/// Draws a tab's page in every frame, as the control panel does.
class TabPage : public Component {
    CLASS(TabPage, Component)

public:
    // Not owned. A test sets this back to null before its tab goes out of scope, as OnFrame()
    // would otherwise draw a destroyed tab in the next frame.
    CPTab* tab = nullptr;

    void OnFrame() override {
        if (!tab) return;
        Gui::Begin(tab->title(), Rect(0, 0, 600, 400));
        tab->OnGui();
        Gui::End();
    }
};
DESCRIBE(TabPage)

/// Draws preference widgets in every frame, as their tabs do, and keeps the keys of those that said they changed.
class PrefsPage : public Component {
    CLASS(PrefsPage, Component)

public:
    // Not owned: the widgets are locals of the test, which empties this list before they are
    // destroyed.
    std::vector<CPPrefBase*> prefs;
    std::vector<std::string> changed;

    void OnFrame() override {
        if (prefs.empty()) return;
        Gui::Begin("Prefs", Rect(0, 0, 600, 400));
        for (CPPrefBase* pref : prefs) {
            // OnGui() returns true in a frame in which the widget changed, so one change adds one
            // key here.
            if (pref->OnGui()) changed.push_back(pref->id());
        }
        Gui::End();
    }
};
DESCRIBE(PrefsPage)

TEST_F(DevtoolsOutsideProductionTest, TheChinaClocksButtonsStandInOneRowAndShiftItsOffsetEachBySoMuch) {
    const Ptr<TabPage> page = Make<TabPage>();
    CNDebug tab;
    page->tab = &tab;
    // The buttons can be found by their labels once the page has been drawn.
    RunFrames(3);
    std::optional<Rect> last;
    for (const char* label : {"-1 day", "-1 hour", "+1 hour", "+1 day", "Reset offset"}) {
        const std::optional<Rect> button = Gui::FindItem(label);
        ASSERT_TRUE(button) << label;
        if (last) {
            EXPECT_EQ(button->y, last->y) << label;
            EXPECT_GT(button->x, last->x) << label;
        }
        last = button;
    }
    // The offset is static and the steps below add up, so they need a known start.
    OriginQuick::cheatTime = 0;
    // Each number is the total in seconds after that press, not the step: -86400, then an hour
    // less is -90000, an hour more -86400, a day more 0. The last hour is added so that the reset
    // has something to clear.
    const std::pair<void (CNDebug::*)(), int64_t> steps[] = {
        {&CNDebug::OnMinusDayButton, -86400}, {&CNDebug::OnMinusHourButton, -90000},
        {&CNDebug::OnAddHourButton, -86400},  {&CNDebug::OnAddDayButton, 0},
        {&CNDebug::OnAddHourButton, 3600},    {&CNDebug::OnResetButtonClick, 0}};
    for (const auto& [press, offset] : steps) {
        (tab.*press)();
        EXPECT_EQ(OriginQuick::cheatTime, offset);
    }
    page->tab = nullptr;
}

TEST_F(DevtoolsOutsideProductionTest, APreferenceOnItsPageChangesOnlyWhenTheDeveloperChangesItAndSaysSoOnce) {
    launcher::StandIns::SelectEnvironment("dev");
    std::vector<std::string> heard;
    Messenger::AddListener<MessengerEvents::CP_PREF_CHANGED>([&](const std::string& key) { heard.push_back(key); });
    CPBoolPref toggle("T_BOX", false, "Box");
    CPListPref list("T_LIST", std::vector<int>{3, 5, 8}, 0, "List");
    CPFloatPref slider("T_SLIDER", 0.f, {0.f, 2.f}, "Slider");
    CPStringPref field("T_FIELD", "", "Field");
    // Refresh() loads the values before the page is drawn, so the first frames have nothing to
    // change or announce.
    for (CPPrefBase* pref : std::initializer_list<CPPrefBase*>{&toggle, &list, &slider, &field}) pref->Refresh();
    ASSERT_EQ(list.shown(), "3");
    const Ptr<PrefsPage> page = Make<PrefsPage>();
    page->prefs = {&toggle, &list, &slider, &field};
    RunFrames(3);
    EXPECT_TRUE(heard.empty()) << "drawn, nothing changes";

    // A tap at the given fraction of the item's width.
    const auto press = [&](std::string_view label, float across = 0.5f) {
        const std::optional<Rect> item = Gui::FindItem(label);
        ASSERT_TRUE(item) << label << " among " << Strings::Join(Gui::Labels(), ",");
        // The pointer moves in a frame of its own, before the button goes down, so that the item
        // is already under it when pressed.
        Input::Inject(input::MouseMove{Vec2(item->x + item->width * across, item->y + item->height / 2)});
        RunFrames(1);
        Input::Inject(input::MouseChange{MouseButton::Left, true});
        Input::Inject(input::MouseChange{MouseButton::Left, false});
        // The button is drawn with its new value in the frame after the one that took the tap.
        RunFrames(3);
    };
    press("Box");
    EXPECT_TRUE(Prefs::GetBoolPlayer("T_BOX"));
    EXPECT_TRUE(toggle.value());
    // The list's button is labelled with its current value, so it has to be looked up by a new
    // name after each tap: "3", then "5", then "8".
    press("3");
    EXPECT_EQ(Prefs::GetIntPlayer("T_LIST"), 5);
    EXPECT_EQ(list.shown(), "5");
    press("5");
    press("8");
    EXPECT_EQ(list.shown(), "3") << "past the last, the first again";
    // One announcement for the box and one for each of the three taps on the list.
    EXPECT_THAT(heard, testing::ElementsAre("T_BOX", "T_LIST", "T_LIST", "T_LIST"));

    press("Slider", 0.75f);
    EXPECT_GT(Prefs::GetFloatPlayer("T_SLIDER"), 1.f) << "the slider takes the value where it is tapped";
    ASSERT_GT(heard.size(), 4u);
    // How often a single tap makes the slider announce itself is left open. It matters only that
    // nothing else spoke after the first four.
    EXPECT_THAT(std::vector(heard.begin() + 4, heard.end()), testing::Each(testing::Eq("T_SLIDER")));
    press("Field");
    Input::Inject(input::Typing{"hi"});
    RunFrames(3);
    EXPECT_EQ(Prefs::GetStringPlayer("T_FIELD"), "hi");
    EXPECT_EQ(heard.back(), "T_FIELD");
    const size_t told = heard.size();
    RunFrames(3);
    EXPECT_EQ(heard.size(), told) << "nothing more without a change";
    // What OnGui() reported to the page must match what the messages said, in number and in order.
    EXPECT_EQ(page->changed, heard);
    // The widgets are destroyed at the end of this test while the page may still be drawn.
    page->prefs.clear();
}

TEST_F(DevtoolsOutsideProductionTest, TheEventCodeIsTheLiveTabsFieldAndTheDefaultOnceThatTabIsGone) {
    // The field takes typing only while the debug server fakes events.
    launcher::StandIns::SelectEnvironment("dev");
    DebugSettings::setUseDebugServer(true);
    // No tab exists yet, so the static eventCode() has no field to read and gives its default of
    // 10.
    EXPECT_EQ(CPGlobalEventsTest::eventCode(), 10);
    const Ptr<TabPage> page = Make<TabPage>();
    {
        CPGlobalEventsTest tab;
        EXPECT_EQ(CPGlobalEventsTest::eventCode(), 10);
        page->tab = &tab;
        RunFrames(3);
        const std::optional<Rect> field = Gui::FindItem("Event code");
        ASSERT_TRUE(field);
        // The panels see the pointer arrive before it presses; then the field's text is selected and replaced.
        Input::Inject(input::MouseMove{Vec2(field->x + field->width / 4, field->y + field->height / 2)});
        RunFrames(1);
        // Control+A selects the text already in the field, so the typed 42 replaces it. Without
        // the selection it would be inserted into the old code.
        for (const input::Report& report : std::vector<input::Report>{
                 input::MouseChange{MouseButton::Left, true}, input::MouseChange{MouseButton::Left, false},
                 input::KeyChange{Key::LeftControl, true}, input::KeyChange{Key::A, true},
                 input::KeyChange{Key::A, false}, input::KeyChange{Key::LeftControl, false}, input::Typing{"42"}})
            Input::Inject(report);
        RunFrames(10);
        EXPECT_EQ(CPGlobalEventsTest::eventCode(), 42);
        // The tab is destroyed at the end of this block, so the page has to let go of it here.
        page->tab = nullptr;
    }
    // The field died with its tab: reading it now would read freed memory.
    EXPECT_EQ(CPGlobalEventsTest::eventCode(), 10);
}

// Counts the broadcasts that make the screen localise itself again. It is registered exactly as
// long as it lives, so the broadcaster is not left with a pointer to a destroyed listener.
struct LanguageChanges : Trackable, IBroadcastListener {
    LanguageChanges() { Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this); }
    ~LanguageChanges() override { Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this); }
    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) override { ++count; }
    int count = 0;
};

TEST_F(DevtoolsTest, TheTextSwitchesLocaliseTheScreenAgainWhenTheyTakeEffect) {
    // The tab is just constructed and never called: it reacts to the messages broadcast below.
    const CPQuickSettings tab;
    const LanguageChanges changes;
    const auto boolChanged = [](const std::string& key, bool value) {
        Messenger::Broadcast<MessengerEvents::CP_BOOL_CHANGED>(key, value);
    };
    const auto enumChanged = [](const std::string& key, int value) {
        Messenger::Broadcast<MessengerEvents::CP_ENUM_CHANGED>(key, value);
    };
    // Missing texts show as such in what is localised from now on; filled in again, the screen shows them again.
    boolChanged("SHOW_MISSING_TIDS", true);
    // Switching the missing texts on does not localise the screen again, while switching them off
    // does.
    EXPECT_EQ(changes.count, 0);
    boolChanged("SHOW_MISSING_TIDS", false);
    EXPECT_EQ(changes.count, 1);

    // A switch and an enumeration that have nothing to do with texts must neither localise again
    // nor change the debug mode.
    boolChanged("SHOW_FPS", false);
    enumChanged("FOG_BLEND_TYPE", 3);
    LocalizationManager& texts = *LocalizationManager::SharedInstance();
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(texts.debugMode(), LocalizationDebugMode::NONE);
    enumChanged("LOCALIZATION_DEBUG_MODE", static_cast<int>(LocalizationDebugMode::EXTRA_SIZE_50));
    EXPECT_EQ(texts.debugMode(), LocalizationDebugMode::EXTRA_SIZE_50);
    EXPECT_EQ(changes.count, 2);
    // The manager is shared, so its mode is put back for whatever uses it next.
    texts.setDebugMode(LocalizationDebugMode::NONE);
}

TEST_F(DevtoolsTest, TheTutorialTabListsEveryStepButInitAndAllInTheOrderOfTheirBits) {
    const CPTutorialSteps tab;
    std::vector<std::string> names;
    for (const CPTutorialSteps::StepToggle& row : tab.rows()) names.push_back(row.name);
    EXPECT_EQ(names.front(), "BOOST");
    EXPECT_THAT(names, testing::Not(testing::Contains("INIT")));
    EXPECT_THAT(names, testing::Not(testing::Contains("ALL")));
    ASSERT_GE(names.size(), 4u);
    EXPECT_THAT(std::vector(names.end() - 4, names.end()),
                testing::ElementsAre("BOSS_INFO", "BOSS_BUTTON_NEW", "BONUS_BUTTON_NEW", "BONUS_MENU_FIRST_TIME"));
    // 6 is still a challenge level and gets a category, while 7 lies beyond them and gets an empty
    // string.
    EXPECT_EQ(CPBonus::GetBonusLevelCategory(7), "");
    EXPECT_EQ(CPBonus::GetBonusLevelCategory(6), "BONUS_LEVEL_CHALLENGE6");
}

TEST_F(DevtoolsTest, FakeLeaderboardNamesComeFromTheShippedLists) {
    LeaderboardGenerator::ReloadPools();
    const std::string name = LeaderboardGenerator::GenerateRandomName();
    const size_t space = name.find(' ');
    ASSERT_NE(space, std::string::npos);
    // A space that is neither first nor last means that both halves hold something.
    EXPECT_GT(space, 0u);
    EXPECT_LT(space + 1, name.size());
    // Each half is one whole line of its list, and in enough draws every line comes up.
    const auto lines = [](std::string_view path) {
        const std::string text = Resources::Load<TextAsset>(path)->text();
        // The last character, the newline that closes the file, is cut off first. Otherwise the
        // split would yield an empty name at the end.
        const std::vector<std::string> split = Strings::Split(text.substr(0, text.size() - 1), "\n");
        return std::set<std::string>(split.begin(), split.end());
    };
    const std::set<std::string> firsts = lines(LeaderboardGenerator::FIRST_NAMES);
    const std::set<std::string> lasts = lines(LeaderboardGenerator::LAST_NAMES);
    // The lines are held in sets, so a name that appears twice in a list would bring its size
    // below 30.
    ASSERT_EQ(std::tuple(firsts.size(), lasts.size()), std::tuple(30u, 30u));
    // A fixed seed makes the draws the same on every run. With 30 names drawn evenly, the chance
    // that a given one is missing after 600 draws is (29/30)^600, about 1.5 in a billion.
    Random::Seed(7);
    std::set<std::string> drawnFirsts, drawnLasts;
    for (int i = 0; i < 600; ++i) {
        const std::string drawn = LeaderboardGenerator::GenerateRandomName();
        drawnFirsts.insert(drawn.substr(0, drawn.find(' ')));
        drawnLasts.insert(drawn.substr(drawn.find(' ') + 1));
    }
    EXPECT_EQ(drawnFirsts, firsts);
    EXPECT_EQ(drawnLasts, lasts);

    LeaderboardGenerator::SetPools(std::vector<std::string>{"A"}, std::vector<std::string>{"B"});
    EXPECT_EQ(LeaderboardGenerator::GenerateRandomName(), "A B");
    // An empty list is a valid pool and gives an empty half. It differs from a missing one,
    // std::nullopt, which makes the generator read both shipped lists again.
    LeaderboardGenerator::SetPools(std::vector<std::string>{}, std::vector<std::string>{"B"});
    EXPECT_EQ(LeaderboardGenerator::GenerateRandomName(), " B");
    // With either list missing, both are read again.
    for (const bool firstMissing : {true, false}) {
        LeaderboardGenerator::SetPools(firstMissing ? std::nullopt : std::optional(std::vector<std::string>{"A"}),
                                       firstMissing ? std::optional(std::vector<std::string>{"B"}) : std::nullopt);
        const std::string drawn = LeaderboardGenerator::GenerateRandomName();
        EXPECT_TRUE(firsts.contains(drawn.substr(0, drawn.find(' ')))) << drawn;
        EXPECT_TRUE(lasts.contains(drawn.substr(drawn.find(' ') + 1))) << drawn;
    }
    // Here {} makes an empty optional and not an empty list, so the pools count as missing and the
    // shipped names are read at the next use.
    LeaderboardGenerator::SetPools({}, {});
}

TEST_F(DevtoolsTest, TheFrameRateRecorderKeepsTheLowestHighestAndMean) {
    CPFpsRecorder recorder;
    recorder.ToggleRecording();
    for (const float fps : {30.f, 20.f, 40.f}) recorder.TakeSample(fps);
    EXPECT_EQ(recorder.minFps(), 20);
    EXPECT_EQ(recorder.maxFps(), 40);
    EXPECT_EQ(recorder.avgFps(), 30);
    recorder.ToggleRecording();
    // Recording is off, so this sample must be dropped: the count stays at 3.
    recorder.TakeSample(99.f);
    EXPECT_EQ(recorder.sampleCount(), 3);
    recorder.ToggleRecording();
    recorder.TakeSample(28.5f);
    // Starting again throws the first recording away, so the count is 1 and not 4.
    EXPECT_EQ(recorder.sampleCount(), 1);
    // The mean of 28.5 is shown as 28, not 29.
    EXPECT_EQ(recorder.avgFps(), 28);
    // The time runs from the start to the last sample, in abbreviated units from the largest that is not 0.
    ContentManager::InitContent(false);
    // The abbreviations of the units are localised, so the content and a language have to be
    // loaded before the text is asked for.
    LocalizationManager::SharedInstance()->SetLanguage("lang_english");
    // 3725 seconds are 3600 + 2 * 60 + 5, hence 1h 2m 5s.
    Time::SkipReal(3725.);
    recorder.TakeSample(30.f);
    EXPECT_EQ(recorder.recordingTimeText(), "1h 2m 5s");
}

TEST_F(DevtoolsTest, TheLoadedTabListsTheOpenScenesAndLooksAgainEveryFiveSecondsOfRealTime) {
    // From a whole second, so that five seconds on is exactly that.
    Time::SkipReal(std::ceil(Time::Real()) - Time::Real());
    const double shown = Time::Real();
    // Moves real time to so many seconds after the tab was shown. It skips just the difference
    // from now, so the calls do not add up.
    const auto at = [shown](double seconds) { Time::SkipReal(shown + seconds - Time::Real()); };
    Scenes::Create("Tests_First");
    CPTabLoadedStuff tab;
    tab.OnShow();
    const auto listed = [&tab](std::string_view name) {
        return std::ranges::find(tab.scenes(), name) != tab.scenes().end();
    };
    ASSERT_TRUE(listed("Tests_First"));
    Scenes::Create("Tests_Opened");
    // No time has passed since OnShow() read the scenes, so a frame alone must not read them
    // again.
    tab.OnFrame();
    EXPECT_FALSE(listed("Tests_Opened"));
    at(4.9);
    tab.OnFrame();
    EXPECT_FALSE(listed("Tests_Opened"));
    at(5.);
    // Makes sure the boundary is met exactly, with no rounding, so that the next frame tests "five
    // or more" and not "more than five".
    ASSERT_EQ(Time::Real() - shown, 5.);
    tab.OnFrame();
    EXPECT_TRUE(listed("Tests_Opened")) << "five seconds are enough";
}

// Counts how often it is applied, which shows how many dragons it has reached.
struct CountedDragonModifier : ModifierDragon {
    CountedDragonModifier() : ModifierDragon("counted", Definition()) {}
    void Apply() override { ++applied; }
    int applied = 0;
};

TEST_F(DevtoolsTest, ADragonModifierOfThePanelComesWithEachDragonsPowersUntilItIsSwitchedOff) {
    const auto modifier = std::make_shared<CountedDragonModifier>();
    CPModifiers::CreateDragonMod(modifier);
    EXPECT_EQ(modifier->applied, 0) << "a dragon's modifier waits for a dragon";
    // A new dragon's powers apply the panel's modifiers once a frame has run. The total of 2 after
    // the next dragon shows that the first dragon did not get the modifier a second time.
    Make<DragonPowerUp>("dragon");
    RunFrames(1);
    EXPECT_EQ(modifier->applied, 1);
    Make<DragonPowerUp>("next dragon");
    RunFrames(1);
    EXPECT_EQ(modifier->applied, 2);
    CPModifiers::DestroyDragonMod(modifier);
    Make<DragonPowerUp>("dragon after");
    RunFrames(1);
    // After DestroyDragonMod() a new dragon no longer gets the modifier, so the count stands
    // still.
    EXPECT_EQ(modifier->applied, 2);
}

TEST_F(DevtoolsTest, ACustomModifierOfNoKnownTypeIsNotSwitchedOnAndSoNotOffEither) {
    CPModCustom custom;
    custom.type = "no such type";
    custom.target = "anything";
    EXPECT_NO_THROW(custom.Switch(true));
    (void)TakeError("");
    // Nothing was switched on, so switching off finds no modifier to remove and must cope with
    // that.
    EXPECT_NO_THROW(custom.Switch(false));
}

TEST_F(DevtoolsTest, InProductionTheDevelopersScenesAreRefused) {
    GameSceneManager::SwitchScene("SC_LevelEditor");
    // The refused scene must not be left waiting as the next one either.
    EXPECT_NE(GameSceneManager::nextScene(), "SC_LevelEditor");
    EXPECT_TRUE(GameSceneManager::IsDeveloperScene("SC_Simulator"));
    EXPECT_FALSE(GameSceneManager::IsDeveloperScene("SC_Game"));
}

TEST_F(DevtoolsTest, InProductionThePanelHasNoLayoutAndNoTabs) {
    const Ptr<ControlPanel> panel = ControlPanel::instance();
    EXPECT_FALSE(ControlPanel::panel());
    EXPECT_TRUE(panel->tabs().empty());
    // Toggle() may still be called without a layout. It does nothing, and the panel stays closed.
    panel->Toggle();
    EXPECT_FALSE(panel->isOpen());
}

TEST_F(DevtoolsOutsideProductionTest, ThePanelsStripShowsTheGamesVersionOnceStarted) {
    launcher::StandIns::SelectEnvironment("dev");
    const Ptr<SceneObject> label = ControlPanel::instance()->object().FindDescendant("Version");
    ASSERT_TRUE(label);
    const Text& text = *label->GetComponent<Text>();
    // The label exists as soon as the panel does, but its text is filled in when the panel starts,
    // which takes a frame.
    EXPECT_EQ(text.text(), "") << "not before it starts";
    RunFrames(1);
    EXPECT_EQ(text.text(), "Version " + GameSettings::internalVersion().ToString());
}

TEST_F(DevtoolsTest, ChannelsAreNamedAfterThemselvesUntilSetUp) {
    EXPECT_EQ(ControlPanel::Log_GetChannelPrefix(ELogChannel::ResultsScreen), "[ResultsScreen] ");
    // A channel value without a name is shown by its number.
    EXPECT_EQ(ControlPanel::Log_GetChannelPrefix(ELogChannel{99}), "[99] ");
    ControlPanel::Log_InitChannels();
    EXPECT_EQ(ControlPanel::Log_GetChannelPrefix(ELogChannel::ResultsScreen), "[Results] ");
    EXPECT_EQ(ControlPanel::Log_GetChannelColor(ELogChannel::ResultsScreen), "#ffff7f");
    EXPECT_EQ(ControlPanel::Log_GetChannelColor(ELogChannel::Loading), "#3f3f3f");
    // Both strings are joined so that one comparison shows that both are empty: the general
    // channel's prefix and the colour of the zero channel.
    EXPECT_EQ(ControlPanel::Log_GetChannelPrefix(ELogChannel::General) + ControlPanel::Log_GetChannelColor({}), "");
    // The three results are "-" for a negative number, "150" for 150 itself and "+150" for
    // anything larger, here 999.
    EXPECT_EQ(
        ControlPanel::IntegerToString(-5) + ControlPanel::IntegerToString(150) + ControlPanel::IntegerToString(999),
        "-150+150");
}

TEST_F(DevtoolsTest, TheConsoleTabCatchesUpWhenShownAndKeepsItsLastCharacters) {
    // Logged before a tab exists. The text is kept outside the tabs, so the one made below can
    // catch up with it.
    CPConsoleTab::Log("early", "#ff0000");
    SceneObject& tab = *MakeTemplate(R"({'rect': {}, 'components': {
        'ScrollView': {'content': 'output'}, 'CPConsoleTab': {'outputScroll': '.', 'outputText': 'output'}},
        'children': {'output': {'rect': {}, 'components': {'Text': {}}}}})")
                            .Instantiate();
    const Text& output = *tab.GetComponentInChildren<Text>();
    EXPECT_THAT(output.text(), EndsWith(" console output\n<color=#ff0000>early</color>"));

    // One character short of the limit. With two more in front the text is one too long, so
    // exactly the first has to go.
    const std::string filler(CPConsoleTab::MAX_OUTPUT_LENGTH - 1, 'x');
    CPConsoleTab::Log("龙龙" + filler);
    // One 龙 is left whole. It takes three bytes in UTF-8, so the limit counts characters and the
    // cut must not fall inside one.
    EXPECT_EQ(output.text(), "龙" + filler);

    tab.GetComponent<CPConsoleTab>()->OnClearConsoleButton();
    // Clearing leaves the heading in place and removes just the messages.
    EXPECT_THAT(output.text(), EndsWith(" console output"));
}

TEST_F(DevtoolsTest, TheFileLoggerKeepsMessagesOfManyThreadsWholeAndStartsAfreshAfterClosing) {
    // With the clock held still and no offset from UTC, the 200 entries are identical. The order
    // of the threads then does not matter, and a torn or mixed entry still shows.
    WallClock::Set(DateTime(2020, 3, 4, 5, 6, 7));
    WallClock::SetUtcOffset({});
    FileLogger::Init();
    {
        // The block ends the threads: each std::jthread is joined as the vector is destroyed, so
        // the file is read after the last message.
        std::vector<std::jthread> threads;
        for (int i = 0; i < 4; ++i) {
            threads.emplace_back([] {
                for (int line = 0; line < 50; ++line) Log::Info("busy");
            });
        }
    }
    std::string expected;
    for (int line = 0; line < 200; ++line) expected += "03/04/2020 05:06:07 LOG -- busy\n\n";
    EXPECT_EQ(Files::Read(Files::UserFolder() / "game.log"), expected);

    FileLogger::DeInit();
    // There is no second Init(): the message itself opens the file again, and the earlier 200
    // entries are gone.
    Log::Warning("again");
    EXPECT_EQ(Files::Read(Files::UserFolder() / "game.log"), "03/04/2020 05:06:07 WARNING -- again\n\n");
}

TEST_F(DevtoolsTest, ALogCallbackHearsItsOwnThreadAndAThreadedOneEveryThreadInTheOrderRegistered) {
    // The threaded callback runs on the thread that logs, so the list it shares with the other
    // needs a lock.
    std::mutex lock;
    std::vector<std::string> heard;
    const auto hear = [&](std::string_view who) {
        // The name is captured by value, because the parameter is gone by the time the callback
        // runs. The list and the lock are captured by reference and outlive both registrations.
        return [&, who](std::string_view message, std::string_view, LogType) {
            const std::scoped_lock held(lock);
            heard.push_back(fmt::format("{}: {}", who, message));
        };
    };
    const int own = LogCallbackHandler::RegisterLogCallback(hear("own"));
    const int every = LogCallbackHandler::RegisterLogCallbackThreaded(hear("every"));
    Log::Info("here");
    // Joined at once, so the message has been heard before the callbacks are removed.
    std::jthread([] { Log::Info("there"); }).join();
    Log::RemoveListener(own);
    Log::RemoveListener(every);
    EXPECT_THAT(heard, testing::ElementsAre("own: here", "every: here", "every: there"));
}

// Where its file cannot be made, the logger says so and writes nothing.
TEST_F(DevtoolsTest, TheFileLoggerSaysWhenItsFileCannotBeMadeAndWritesNothing) {
    const Files::Path log = Files::UserFolder() / "game.log";
    // A folder that already has the log's name keeps the file from being created.
    ASSERT_TRUE(Files::CreateFolder(log));
    FileLogger::Init();
    EXPECT_TRUE(TakeError("Failed to create log file"));
    Log::Warning("lost");
    // The message logged after the failure must not have replaced the folder with a file.
    EXPECT_TRUE(Files::IsFolder(log));
    FileLogger::DeInit();
}

TEST_F(DevtoolsTest, ProfilerWeightsSurviveTheCacheFileAndFollowTheListOfTemplates) {
    using Manager = ProfilerSettingsManager;
    EXPECT_FALSE(Manager::SettingsCached());
    Manager::Load();
    // Load() fills in the defaults even though nothing has been cached before it.
    EXPECT_EQ(Manager::Spawner_NumEntities, 10);

    Manager::SaveJSONToCache(
        TestJson(R"({'spawners': [{'prefab': 'a', 'logicUnits': 2}, {'prefab': 'b', 'logicUnits': 3},
                                                       {'prefab': 'a', 'logicUnits': '1.5'}]})"));
    // The templates that exist now. "b" is not among them and is dropped, and "c" has no weight
    // yet and is added with 1. Of the two entries for "a" the later one, 1.5, counts. The weights
    // are read as numbers or strings and written as strings.
    const std::vector<std::string> names{"c", "a"};
    Manager::LoadFromCache(names);
    EXPECT_EQ(Manager::SettingsCached()->ToJSON(),
              TestJson("{'spawners': [{'prefab': 'a', 'logicUnits': '1.5'}, {'prefab': 'c', 'logicUnits': '1'}]}"));
    // A spawner that is not in the list weighs 0 and is no error.
    EXPECT_EQ(Manager::SettingsCached()->GetLogicUnits("b"), 0.f);

    Files::FailCalls(0, FileError::NoSpace);
    EXPECT_THROW(Manager::SaveToCache(), std::runtime_error);
    // A failed save must leave the settings marked as changed, or a later save could take them for
    // already written.
    EXPECT_TRUE(Manager::SettingsCached()->isDirty());
}

}  // namespace
}  // namespace game
