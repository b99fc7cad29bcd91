#pragma once

#include "game/app/SceneController.h"

namespace game {

/// The simulator's scene: a button that starts a run and one that takes the player back to a new profile.
class SimulatorSceneController : public SceneController {
    CLASS(SimulatorSceneController, SceneController)

public:
    static constexpr std::string_view NAME = "SC_Simulator";

    void OnPlayButton();
    /// Writes a new player's profile over the current save slot and starts again from the loading scene.
    void OnResetButton();

private:
    void OnCreate() override;

    bool m_refused = false;
};

}  // namespace game
