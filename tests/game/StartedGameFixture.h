#pragma once

#include "game/ContentFixture.h"
#include "launcher/StandIns.h"

namespace game {

class GameSceneController;

/// A test of the game as a player's launch leaves it: every manager made and ticked, a new player's profile loaded, and
/// the stand-ins running. A test that needs no managers is quicker with `GameFixture`.
class StartedGameFixture : public ContentFixture {
protected:
    enum class Start { AtOnce, Later };

    /// With `Later`, the test prepares the device and then calls `StartGame`.
    explicit StartedGameFixture(Start start = Start::AtOnce);
    /// With the engine's options, to draw for instance.
    StartedGameFixture(Start start, EngineOptions options);
    ~StartedGameFixture() override;

    // Each throws when the game does not get there.

    /// From the loading scene to the menu.
    void StartGame();
    void WaitForMenu();
    /// From the menu to the end of the countdown, for a player who needs no teaching and has seen the run's hints.
    GameSceneController& StartRun();
    /// The profile's lessons learnt, and the run's hints seen on this device.
    static void SkipTheLessons();
    /// Runs the body on a phone of a store edition whose screen is plain and then notched, and leaves it plain.
    static void OnPlainAndNotchedScreens(const std::function<void(bool notch)>& body);

    /// The tracking writes its files on a thread of its own, in wall time: as the driver does, the test's clock stands
    /// still until what a frame handed to it is on disk, so that neither what the game does with the files next nor a
    /// test's failing file calls hang on the load of the machine.
    void AfterFrame() override;

private:
    void Await(std::string_view what, const std::function<bool()>& condition);

    launcher::StandIns m_standIns{{.calendar = false}};
};

}  // namespace game
