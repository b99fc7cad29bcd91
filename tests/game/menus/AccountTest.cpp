/*
 * Checks what deleting the player's data leaves on disk, what opening the settings popup sets up
 * and shows, and how the credits text is built. The fixture's constructor waits for the menu, so
 * its tests can open popups and use the shared managers from their first line. Those tests let
 * game time pass with RunFor between an action and the check that depends on it. The credits test
 * needs no running game, because it calls a static function on plain text.
 */
#include "engine/base/Files.h"
#include "engine/base/Preferences.h"
#include "engine/scene/Engine.h"
#include "engine/text/Text.h"
#include "game/StartedGameFixture.h"
#include "game/analytics/support/TixdeskManager.h"
#include "game/app/Globals.h"
#include "game/app/InstanceManager.h"
#include "game/menus/popups/PopupCredits.h"
#include "game/menus/popups/PopupSettings.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

class AccountTest : public StartedGameFixture {
protected:
    AccountTest() { WaitForMenu(); }
};

TEST_F(AccountTest, DeletingTheAccountLeavesNoSaveAndNoPreferenceBehind) {
    Preferences::SetInt("SETTINGS_LANGUAGE_SEEN", 1);
    // Without a written preference and a requested save, the search at the end could pass merely
    // because there had been nothing to delete.
    PersistenceFacade::instance()->Save_Request(true);
    RunFor(1);
    const Ptr<SceneObject> holder = SceneObject::Create("options");
    // The tab goes on a bare object, so the deletion has to work without an open settings popup
    // around it.
    holder->AddComponent<PopupSettingsOptionsTab>()->deleteData();
    EXPECT_TRUE(Engine::quitRequested());
    // What quitting and pausing would write back goes nowhere.
    PersistenceFacade::instance()->Save_Request(true);
    Preferences::SetInt("written on quit", 1);
    Preferences::Flush();
    RunFor(0.5);
    // The walk goes into subfolders too, so a save at any depth below the user folder is caught.
    // The folder itself has to outlive the deletion, since the iterator throws on a missing path.
    for (const auto& file : std::filesystem::recursive_directory_iterator(Files::UserFolder())) {
        EXPECT_NE(file.path().extension(), ".sav") << file.path();
        EXPECT_NE(file.path().filename(), "preferences.json");
    }
}

TEST_F(AccountTest, TheSettingsSetUpTheSupportToolOnceForTheServersCountry) {
    const Ptr<TixdeskManager> support = TixdeskManager::SharedInstance();
    // If the tool were already set up here, the check after the popup opens would prove nothing
    // about the settings.
    ASSERT_FALSE(support->CheckIfInitialised());
    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupSettings::PATH);
    ASSERT_TRUE(support->CheckIfInitialised());
    EXPECT_EQ(support->environment(), "PROD");
    EXPECT_EQ(support->country(), PopupSettings::CS_GetCountry());
    EXPECT_FALSE(support->country().empty());
    // The country has to be bare text: a value still wrapped in double quotes would match the
    // getter above and yet fail here.
    EXPECT_EQ(support->country().find('"'), std::string::npos);
    // A second setting up changes nothing, and the back key closes the settings while no view is open.
    support->Initialise(TixdeskManager::ETixdeskEnvironment::E_Tixdesk_DEV, "xx");
    EXPECT_EQ(support->environment(), "PROD");
    EXPECT_NE(support->country(), "xx");
    RunFor(1);
    popup->GetComponent<PopupSettings>()->OnBackButton();
    RunFor(1);
    EXPECT_FALSE(popup->isOpen());
}

TEST_F(AccountTest, TheSettingsTellTheVersionThatRunsAndKeepTheCloudSavesTabPutAway) {
    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupSettings::PATH);
    RunFor(1);
    const Ptr<SceneObject> info = popup->object().FindDescendant("versionInfo(Clone)");
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->activeInHierarchy());
    EXPECT_EQ(info->GetComponent<Text>()->text(), Globals::GetApplicationVersion());
    EXPECT_FALSE(Globals::GetApplicationVersion().empty());
    // This reads the tab's own flag, so being hidden by an inactive parent would not be enough.
    EXPECT_FALSE(popup->object().FindDescendant("saveTab")->activeSelf());
}

TEST(CreditsTextTest, TextIdsAreTranslatedAndStylesBecomeTags) {
    const std::vector<PopupCredits::TextStyle> styles{
        {.name = "title", .size = 72, .color = Color::red, .titleFont = true}};
    // The comment line drops out, and the title gets its size, its colour and its font in that
    // nesting, red being written as ff0000ff. The line starting with TID comes out as it went in.
    // The empty piece after the last newline counts as a line as well, hence the two newlines at
    // the end.
    const std::string text =
        PopupCredits::BuildText("// a comment\n<title>Gorvland</title>\nTID without end\n", styles);
    EXPECT_EQ(text,
              "<size=72><color=#ff0000ff><font=FNT_Bold/FNT_Bold>Gorvland</font></color></size>\nTID without end\n\n");
}

}  // namespace
}  // namespace game
