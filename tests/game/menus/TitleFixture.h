#pragma once

#include "engine/scene/Scenes.h"
#include "game/StartedGameFixture.h"
#include "game/app/InstanceManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {

/// The menu's title, as a player who has been taught everything comes to it.
class TitleFixture : public StartedGameFixture {
protected:
    TitleFixture() {
        WaitForMenu();
        User().tutorialStep = TutorialStep::ALL;
        Menu().GoToScreen(MenuScreen::PLAY);
        if (!RunUntil([] { return Menu().currentScreen() == MenuScreen::PLAY; }, 300))
            throw std::runtime_error("the menu did not come to the title");
        RunFor(1.);
    }

    static UserProfile& User() { return *UsersManager::currentUser(); }
    static MenuSceneController& Menu() { return *InstanceManager::menuSceneController(); }

    /// The title's `T`, shown or not; `what` names it when there is none.
    template <class T>
    static T& FindOnTitle(std::string_view what) {
        T* found = Scenes::FindComponent<T>(true).get();
        if (!found) throw std::runtime_error(fmt::format("the title has no {}", what));
        return *found;
    }

    /// A player of so many runs who has the first lessons behind them.
    static void Played(int games) {
        User().setGamesPlayed(games);
        User().SetTutorialStepCompleted(TutorialStep::SECOND_RUN);
    }
};

}  // namespace game
