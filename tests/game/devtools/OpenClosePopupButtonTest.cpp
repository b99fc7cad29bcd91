/*
 * Starts the game in the dev environment, clicks a popup button built from a packaged template and
 * follows which popup the button keeps. The fixture delays the start so that the environment is
 * chosen first. The test then destroys a different popup and afterwards the button's own, looking
 * at the kept pointer after each.
 */
#include "game/StartedGameFixture.h"
#include "game/devtools/debug/OpenClosePopupButton.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "launcher/StandIns.h"

namespace game {
namespace {

class OpenClosePopupButtonTest : public StartedGameFixture {
protected:
    OpenClosePopupButtonTest() : StartedGameFixture(Start::Later) {
        launcher::StandIns::SelectEnvironment("dev");
        StartGame();
    }
};

TEST_F(OpenClosePopupButtonTest, EachClickOpensThePopupAndItForgetsOnlyItsOwnOnceDestroyed) {
    PackageTemplate("Tests/PF_PopupButton",
                    "{'components': {'OpenClosePopupButton':"
                    " {'popupPath': 'UI/Popups/Menu/PF_PopupSettings'}}}");
    const Ptr<SceneObject> holder = Resources::LoadTemplate("Tests/PF_PopupButton")->Instantiate();
    const Ptr<PopupEditor::OpenClosePopupButton> button = holder->GetComponent<PopupEditor::OpenClosePopupButton>();
    ASSERT_TRUE(button);
    RunFrames(1);
    button->OnClick();
    const Ptr<PopupController> first = button->popup();
    ASSERT_TRUE(first);
    EXPECT_TRUE(PopupManager::GetOpenPopup("UI/Popups/Menu/PF_PopupSettings"));

    // Another popup going leaves the kept one.
    const Ptr<PopupController> other = PopupManager::OpenPopupInstant("UI/Popups/Menu/PF_PopupClassicDragonInfo");
    ASSERT_TRUE(other);
    other->object().Destroy();
    RunFrames(2);
    // Compared with the very popup from the click, so a button that cleared or swapped its pointer
    // at another popup's end fails here.
    EXPECT_EQ(button->popup(), first);
    first->object().Destroy();
    RunFrames(2);
    EXPECT_FALSE(button->popup());
}

}  // namespace
}  // namespace game
