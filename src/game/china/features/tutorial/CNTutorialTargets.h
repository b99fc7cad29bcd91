#pragma once

#include "engine/base/Ref.h"

namespace engine {
class SceneObject;
}

/// What the tutorial's tips point at, on the screens as they stand; none where a screen or its part is missing, in
/// which case the step is not asked for.
namespace game::CNTutorialTargets {

Ptr<engine::SceneObject> DragonSelectionPlayButton();
Ptr<engine::SceneObject> DragonSelectionEggButton();
Ptr<engine::SceneObject> GoalsPlayButton();
/// The missions panel of the goals screen.
Ptr<engine::SceneObject> GoalsContent();
/// The run's list of missions on the HUD.
Ptr<engine::SceneObject> TaskList();
Ptr<engine::SceneObject> LoginEventButton();
Ptr<engine::SceneObject> LoginEventsPanel();
Ptr<engine::SceneObject> TutorialPetPill();
void TapTutorialPetPill();
Ptr<engine::SceneObject> CustomiseButton();
void OpenLoginEvents();

}  // namespace game::CNTutorialTargets
