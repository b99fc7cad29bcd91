/*
 * Exercises the developer's tech tab: its console text, survey address, country choice and
 * restoring of backed-up progress. The first two tests check static text formatting and need no
 * game. The others start one and compare what the tab shows with the stored preferences and the
 * services behind it. The tab's labels and the state of its restore button are brought up to date
 * by OnRefresh, so a test calls it after changing what they depend on.
 */
#include "game/StartedGameFixture.h"
#include "game/analytics/identity/VXAManager.h"
#include "game/app/ApplicationManager.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/devtools/tech/CPTechTab.h"
#include "game/net/facade/ServerCommand.h"
#include "game/platform/native/PlatformUtils.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/PersistencePrefs.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/profile/storage/PersistenceData.h"
#include "game/profile/storage/PersistenceLocalDriver.h"
#include "launcher/StandIns.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

TEST(TechTab, StampsCountHoursMinutesSecondsAndMillisecondsWithinADay) {
    const auto at = [](int hours, int minutes, int seconds, int milliseconds) {
        return TimeSpan::FromHours(hours) + TimeSpan::FromMinutes(minutes) + TimeSpan::FromSeconds(seconds) +
               TimeSpan::FromMilliseconds(milliseconds);
    };
    EXPECT_EQ(CPTechTab::TimeStamp(at(1, 2, 3, 4)), "<color=#ffffff3f>01:02:03.04: </color>");
    // 25 hours wrap to 01 because the day is dropped. Milliseconds are padded to two digits, not
    // three: 4 gives "04" and 123 stays "123".
    EXPECT_EQ(CPTechTab::TimeStamp(at(25, 0, 0, 123)), "<color=#ffffff3f>01:00:00.123: </color>");
}

TEST(TechTab, RepliesAreLaidOutAMemberToALineAndQuotedTextsStayWhole) {
    // The brackets and commas inside "b" must not break the line, and its escaped quotes must not
    // end the text early. The single-quoted key shows that the input need not be strict JSON, and
    // an empty object stays on one line.
    EXPECT_EQ(CPTechTab::FormatJson(R"({"a": [1, 2], "b": "x, {y} \"z\"", 'c':{}})"),
              "{\n"
              "    \"a\" : [\n"
              "        1,\n"
              "        2\n"
              "    ],\n"
              "    \"b\" : \"x, {y} \\\"z\\\"\",\n"
              "    'c' : {}\n"
              "}");
}

class TechTabTest : public StartedGameFixture {
protected:
    TechTabTest() : StartedGameFixture(Start::Later) {
        launcher::StandIns::SelectEnvironment("dev");
        StartGame();
    }
};

TEST_F(TechTabTest, TheConsoleSurveyAndCountryFollowWhatTheServicesSay) {
    CPTechTab tab;
    EXPECT_THAT(tab.outputText(), EndsWith(" console output"));
    // With neither an error nor a reply to go by, the tab reports the response itself as invalid.
    tab.OnGlobalEventReply({}, {});
    EXPECT_THAT(tab.outputText(),
                EndsWith(": </color><color=red>ERROR!</color> Invalid response but no error was given"));
    tab.OnClearConsoleButton();
    EXPECT_EQ(std::ranges::count(tab.outputText(), '\n'), 0);

    // The identity service of this edition has no profile id.
    EXPECT_THAT(CPTechTab::SurveyAddress(), EndsWith("/to/survey?UID=Not_Available"));

    const std::string installed = PlatformUtils::Instance()->Country_GetCodeOnInstall();
    EXPECT_EQ(PlatformUtils::COUNTRY_CODES.at(tab.countrySelected()), installed);
    tab.Countries_OnSetOption(7);
    // After option 7 the stored code is still the one from the install; option 2 below does
    // replace it.
    EXPECT_EQ(PersistencePrefs::CountryCodeOnInstall(), installed);
    tab.Countries_OnSetOption(2);
    EXPECT_EQ(PersistencePrefs::CountryCodeOnInstall(), "KR");

    tab.OnRefresh();
    EXPECT_THAT(tab.labels(), testing::Contains("Sync state: Disabled"));
    // No backup is stored here, so there is nothing to restore.
    EXPECT_FALSE(tab.restoreProgressInteractable());
}

// Where the game tracks what is played, as a player's does.
using TrackedTechTabTest = StartedGameFixture;

TEST_F(TrackedTechTabTest, TheSurveyIsAskedForWithTheIdentityServicesProfileOnceThereIsOne) {
    ASSERT_TRUE(FeatureSettingsManager::IsTrackingEnabled());
    VXAManager& identity = *VXAManager::SharedInstance();
    identity.Initialise("app", "build", "1", "sku", {}, 0);
    identity.StartSession("{}");
    // The profile id is not there as soon as the session starts, so the test waits for it, up to a
    // limit of 300.
    ASSERT_TRUE(RunUntil([&] { return !identity.GetProfileID().empty(); }, 300));
    EXPECT_THAT(CPTechTab::SurveyAddress(), EndsWith("/to/survey?UID=" + identity.GetProfileID()));
}

TEST_F(TechTabTest, ABackupThatDoesNotLoadIsKeptAndOneThatDoesGoesOnceItHasReplacedTheProgress) {
    CPTechTab tab;
    ApplicationManager& app = *ApplicationManager::instance();
    PersistencePrefs::BackupProgress.Set("{not a save");
    tab.OnRestoreProgress();
    RunFrames(2);
    EXPECT_EQ(PersistencePrefs::BackupProgress(), "{not a save");
    EXPECT_FALSE(app.NeedsToRestartFlow());
    EXPECT_THAT(tab.outputText(), HasSubstr("ERROR!"));

    std::string save = PersistenceFacade::instance()->LocalData()->ToString();
    // The save is the current progress with one value changed, which keeps it loadable. The
    // assertion guards the replace below, which needs a position that was found.
    const size_t highScore = save.find(R"("highScore":"0")");
    ASSERT_NE(highScore, std::string::npos);
    // 15 is the length of "highScore":"0" with its quotes: 11 for the key, 1 for the colon and 3
    // for the value.
    save.replace(highScore, 15, R"("highScore":"4321")");
    PersistencePrefs::BackupProgress.Set(save);
    tab.OnRefresh();
    EXPECT_TRUE(tab.restoreProgressInteractable());
    tab.OnRestoreProgress();
    // The restored progress has to be written out before the backup is checked to be gone.
    PersistenceFacade::instance()->LocalDriver()->FinishWriting();
    EXPECT_EQ(PersistencePrefs::BackupProgress(), "");
    // The game starts again from its loading scene, with the progress that was backed up.
    EXPECT_TRUE(app.NeedsToRestartFlow());
    WaitForMenu();
    // Read after the restart, so the 4321 has come back through the game's own loading.
    EXPECT_EQ(UsersManager::currentUser()->highScore, 4321);
}

}  // namespace
}  // namespace game
