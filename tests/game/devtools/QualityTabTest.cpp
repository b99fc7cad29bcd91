/*
 * Drives the quality settings tab as a user would and checks what it shows and what reaches the
 * game's settings. A fixture test sets the device's facts, loads the rules and opens the tab, in
 * that order, and then picks profiles, devices or values by their position in the tab's lists.
 * Edits stay pending until OnFrame applies them and broadcasts the change, which a listener
 * counts. The last test needs no engine and checks how a numeric range becomes a list of texts.
 */
#include "engine/audio/SoundDevice.h"
#include "engine/device/Device.h"
#include "game/ContentFixture.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/content/ContentManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/devtools/quality/CPQualitySettings.h"
#include "launcher/StandIns.h"

namespace game {
namespace {

using Features = FeatureSettingsManager;

// The listener is a plain function with no object to hold its count, so the count lives here and
// the fixture's constructor sets it back to 0 for the next test.
int s_qualityChanges = 0;
void CountQualityChange() {
    ++s_qualityChanges;
}

class QualityTabTest : public ContentFixture {
protected:
    QualityTabTest() {
        launcher::StandIns::SelectEnvironment("dev");
        s_qualityChanges = 0;
        Messenger::AddListener<MessengerEvents::CP_QUALITY_CHANGED>(&CountQualityChange);
    }
    ~QualityTabTest() override {
        // Takes the same function that the constructor added. It goes before the engine stops, so
        // a change announced during the shutdown is not counted.
        Messenger::RemoveListener<MessengerEvents::CP_QUALITY_CHANGED>(&CountQualityChange);
        StopEngine();
    }

    /// The device's facts are read once, so set them before this.
    static Features& LoadRules() {
        ContentManager::InitContent(false);
        return *Features::instance();
    }

    static std::string Selected(const CPQualitySettings::Row& row) { return row.options.at(row.selected); }

private:
    // As a member it is built before the constructor's body selects the environment, and destroyed
    // after the destructor's body has stopped the engine.
    launcher::StandIns m_standIns{{.calendar = false}};
};

TEST_F(QualityTabTest, AProfileChosenMovesTheRowsWhichApplyOnceAtTheNextFrame) {
    Device::SetFacts({.model = "Lab VirtualBox Machine", .processorMegahertz = 2400});
    Features& features = LoadRules();
    CPQualitySettings tab;
    tab.OnShow();

    for (const std::string_view hidden : CPQualitySettings::SETTINGS_KEYS_NOT_TO_SHOW)
        EXPECT_EQ(tab.FindRow(hidden), nullptr) << hidden;
    // This reference and the one to the resolution row are read again after the profile changes,
    // so the tab has to update its rows in place.
    const CPQualitySettings::Row& glow = *tab.FindRow("glow");
    EXPECT_EQ(glow.options, (std::vector<std::string>{"false", "true"}));
    const CPQualitySettings::Row& resolution = *tab.FindRow("resolutionFactor");
    EXPECT_TRUE(resolution.singleOption);
    // The machine's model picks its settings.
    EXPECT_EQ(Features::Device_CurrentProfile(), "low");
    EXPECT_EQ(tab.deviceNames().at(tab.deviceSelected()), "VirtualBox");
    EXPECT_EQ(tab.deviceNames().back(), "None");
    EXPECT_EQ(Selected(glow), "false");
    EXPECT_FALSE(tab.TemplateSettingsOption_IsDirty());

    // The profile already in use changes nothing.
    tab.Profile_SetOption(tab.profileSelected());
    EXPECT_EQ(features.Device_Model(), "Lab VirtualBox Machine");

    // The tab takes a position and not a name, so the name is first looked up in the list.
    const auto high = std::ranges::find(tab.profileNames(), "high") - tab.profileNames().begin();
    tab.Profile_SetOption(static_cast<int>(high));
    // Choosing another profile empties the device model, and the device list then falls to its
    // "None" entry.
    EXPECT_EQ(features.Device_Model(), "");
    EXPECT_EQ(tab.deviceNames().at(tab.deviceSelected()), "None");
    EXPECT_EQ(resolution.options, std::vector<std::string>{"1440"});
    EXPECT_EQ(Selected(glow), "true");
    EXPECT_TRUE(tab.TemplateSettingsOption_IsDirty());
    // The rows already show the new profile, but the announcement waits for the next OnFrame.
    EXPECT_EQ(s_qualityChanges, 0);

    // Two edits within a frame are applied, and announced, once.
    tab.TemplateOptions_SetValue("glow", 0);
    tab.TemplateOptions_SetValue("particles", 0);
    tab.OnFrame();
    EXPECT_EQ(s_qualityChanges, 1);
    // Both edits passed index 0, the first option of the row: "false" for glow and very_low for
    // particles.
    EXPECT_FALSE(Features::IsGlowEffectEnabled());
    EXPECT_EQ(Features::Particles(), ELevel5Values::very_low);
    // Editing single rows leaves the profile's name as it was.
    EXPECT_EQ(Features::Device_CurrentProfile(), "high");
    tab.OnFrame();
    EXPECT_EQ(s_qualityChanges, 1);
}

TEST_F(QualityTabTest, ADeviceChosenRebuildsTheSettingsForItAndNoneForNoMatch) {
    Device::SetFacts({.model = "Raspberry Pi on QEMU", .processorMegahertz = 2400});
    Features& features = LoadRules();
    CPQualitySettings tab;
    tab.OnShow();
    // The model names two entries: the later one in the list is shown.
    EXPECT_EQ(tab.deviceNames().at(tab.deviceSelected()), "Raspberry Pi");
    EXPECT_EQ(Features::Device_CurrentFeatureSettings().GetValueAsString("resolutionFactor"), "360");

    const auto server = std::ranges::find(tab.deviceNames(), "server") - tab.deviceNames().begin();
    tab.Device_SetOption(static_cast<int>(server));
    EXPECT_EQ(features.Device_Model(), "server");
    EXPECT_EQ(Features::Device_CurrentProfile(), "mid");
    EXPECT_EQ(tab.FindRow("resolutionFactor")->options, std::vector<std::string>{"720"});

    tab.Device_SetOption(static_cast<int>(tab.deviceNames().size()) - 1);
    // Picking "None" stores that word as the model, whereas choosing a profile leaves the model
    // empty.
    EXPECT_EQ(features.Device_Model(), "None");
    EXPECT_EQ(Features::Device_CurrentProfile(), features.Device_CalculatedProfile());
    EXPECT_EQ(tab.deviceNames().at(tab.deviceSelected()), "None");
}

TEST_F(QualityTabTest, TheDeviceFiguresAndTheVoiceCounts) {
    // 2 << 30 is 2147483648 bytes, shown below as 2048 MB. The 64-bit type is needed because the
    // value is one more than a 32-bit int can hold.
    Device::SetFacts({.processorCount = 4, .processorMegahertz = 1100, .memoryBytes = int64_t{2} << 30});
    LoadRules();
    CPQualitySettings tab;
    tab.OnShow();
    const std::map<std::string, std::string> figures(tab.figures().begin(), tab.figures().end());
    EXPECT_EQ(figures.at("Processor cores"), "4");
    EXPECT_EQ(figures.at("Memory (MB)"), "2048");
    EXPECT_EQ(figures.at("Processor (MHz)"), "1100");
    EXPECT_EQ(figures.at("Calculated profile"), "low");
    EXPECT_EQ(figures.at("Formula"), "new");
    EXPECT_THAT(figures.at("Ratings"), testing::MatchesRegex(R"(old:[0-9]\.[0-9]{3} new:[0-9]\.[0-9]{3})"));

    const SoundDevice::Configuration before = SoundDevice::GetConfiguration();
    EXPECT_EQ(tab.audioRealVoices(), std::to_string(before.numRealVoices));
    tab.audioVirtualVoices() = "1,024";
    tab.audioRealVoices() = "16.0";
    // "1,024" would do, but "16.0" is not a whole number's text, so the setup is refused and the
    // real voices keep their count.
    EXPECT_FALSE(tab.OnAudioVoicesSetup());
    EXPECT_EQ(SoundDevice::GetConfiguration().numRealVoices, before.numRealVoices);
    tab.audioRealVoices() = " 16 ";
    EXPECT_TRUE(tab.OnAudioVoicesSetup());
    EXPECT_EQ(SoundDevice::GetConfiguration().numVirtualVoices, 1024);
    EXPECT_EQ(SoundDevice::GetConfiguration().numRealVoices, 16);
    // Puts back the configuration read before the edits.
    SoundDevice::Reset(before);
}

TEST(QualityTabSettingsRange, ListsEvenStepsAndEndsOnTheMaximum) {
    // With a step of 0.4 the values are 0, 0.4 and 0.8; the next would be 1.2, so the maximum 1
    // closes the list. Equal ends give one value, not two, and a step of 0 gives the minimum alone
    // instead of looping for ever.
    const std::tuple<float, float, float, std::vector<std::string>> cases[] = {
        {0.f, 1.f, 0.25f, {"0", "0.25", "0.5", "0.75", "1"}},
        {0.f, 1.f, 0.4f, {"0", "0.4", "0.8", "1"}},
        {2.f, 2.f, 1.f, {"2"}},
        {0.f, 1.f, 0.f, {"0"}},
    };
    for (const auto& [min, max, interval, values] : cases) {
        const CPQualitySettings::SettingsRange range(min, max, interval);
        EXPECT_EQ(range.ValuesAsStrings(), values) << min << " " << max << " " << interval;
    }
}

}  // namespace
}  // namespace game
