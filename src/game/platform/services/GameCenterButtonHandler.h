#pragma once

#include "engine/scene/Component.h"

namespace game {

/// The button that opens the game service's own app, or says that nobody is signed in to it.
class GameCenterButtonHandler : public Component {
    CLASS(GameCenterButtonHandler, Component)

public:
    void OnButton();
};

}  // namespace game
