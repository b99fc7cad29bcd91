#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

class DragControlRotation;
class Localizer;
class ShowHideAnimator;

/// The screen that presents a dragon just unlocked with gems: its name, what it is, its tier and its base stats, with
/// its model on the hillside turnable by dragging.
class DragonUnlockScreen : public Component {
    CLASS(DragonUnlockScreen, Component)

public:
    void OnShowPreAnimation();
    void OnShowPostAnimation();
    void OnHidePreAnimation();
    /// To the photo screen.
    void OnShareButton();

private:
    void OnCreate() override;

    Ref<Localizer> m_dragonName;
    Ref<Localizer> m_dragonDesc;
    Ref<Transform> m_tierIconContainer;
    Ref<ShowHideAnimator> m_newPreysAnimator;
    Ref<Text> m_healthText;
    Ref<Text> m_energyText;
    Ref<Text> m_speedText;
    Ref<DragControlRotation> m_dragController;
    Ref<SceneObject> m_shareButton;
};

}  // namespace game
