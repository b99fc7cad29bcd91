#include "game/menus/popups/PopupSettings.h"
#include "game/menus/popups/PopupSettingsSaveTab.h"
#include "game/menus/popups/PopupSettingsSupportTab.h"
#include "game/profile/SaveFixture.h"

namespace game {
namespace {

class SettingsTabs : public SaveFixture {
protected:
    static bool Shows(const PopupSettings& settings, std::string_view tab) {
        const Ptr<SceneObject> page = settings.object().FindDescendant(tab);
        return page && page->activeInHierarchy();
    }
};

TEST_F(SettingsTabs, TheSaveTabOpensItselfAndTheSupportTabCannotBeReached) {
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupSettings::PATH);
    PopupSettings& settings = *popup->GetComponent<PopupSettings>();
    settings.SetActiveTab(PopupSettings::Tab::SAVE);
    popup->Open();
    RunFor(1);
    EXPECT_TRUE(Shows(settings, "save"));
    EXPECT_FALSE(Shows(settings, "tips"));
    // This edition's rows give way to the China cloud save's group.
    EXPECT_FALSE(settings.object().FindDescendant("Social")->activeSelf());
    EXPECT_FALSE(settings.object().FindDescendant("OtherRoot")->activeSelf());

    settings.SetActiveTab(PopupSettings::Tab::SUPPORT);
    RunFor(1);
    EXPECT_TRUE(Shows(settings, "options"));
    EXPECT_FALSE(Shows(settings, "support"));
    settings.SetActiveTab(PopupSettings::Tab::TIPS);
    RunFor(1);
    EXPECT_TRUE(Shows(settings, "tips"));
}

TEST_F(SettingsTabs, OpenedPlainlyItShowsTheOptions) {
    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupSettings::PATH);
    RunFor(1);
    const PopupSettings& settings = *popup->GetComponent<PopupSettings>();
    EXPECT_TRUE(Shows(settings, "options"));
    EXPECT_FALSE(Shows(settings, "save") || Shows(settings, "support") || Shows(settings, "tips"));
}

TEST_F(SettingsTabs, TheIdLineShowsADashForAMissingIdAndNothingWithoutBoth) {
    EXPECT_EQ(PopupSettingsSupportTab::IdLine("", ""), "");
    EXPECT_EQ(PopupSettingsSupportTab::IdLine("u1", ""), "u1 / -");
    EXPECT_EQ(PopupSettingsSupportTab::IdLine("", "p2"), "- / p2");
}

TEST_F(SettingsTabs, AnExpiredLoginShowsAsPreviouslyLoggedIn) {
    user().SocialState = ESocialState::LoggedIn;
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupSettings::PATH);
    PopupSettings& settings = *popup->GetComponent<PopupSettings>();
    settings.SetActiveTab(PopupSettings::Tab::SAVE);
    popup->Open();
    RunFor(1);
    const Ptr<PopupSettingsSaveTab> save =
        settings.object().FindDescendant("save")->GetComponent<PopupSettingsSaveTab>();
    EXPECT_EQ(save->modelState(), PopupSettingsSaveTab::EState::PreviouslyLoggedIn);
    EXPECT_FALSE(save->Model_SocialIsLoggedIn());
    EXPECT_TRUE(save->shown());
}

}  // namespace
}  // namespace game
