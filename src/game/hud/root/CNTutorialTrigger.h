#pragma once

#include "engine/scene/Component.h"

namespace game {

/// The root of a hint of a run. Its closing control hands the HUD's parts back and lets the run go on.
class CNTutorialTrigger : public Component {
    CLASS(CNTutorialTrigger, Component)

public:
    /// `needsetback`: the HUD's parts shown in the hint go back to their places.
    void CloseHint(bool needsetback);
};

}  // namespace game
