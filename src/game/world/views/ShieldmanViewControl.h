#pragma once

#include "game/world/views/ViewControl.h"

namespace game {

/// A creature that raises its shield while any of its special animations plays.
class ShieldmanViewControl : public ViewControl {
    CLASS(ShieldmanViewControl, ViewControl)

public:
    void Spawn(ISpawner* spawner) override;

protected:
    void OnSpecialAnimationEnter(SpecialAnims anim) override;
    void OnSpecialAnimationExit(SpecialAnims anim) override;

private:
    Ref<SceneObject> m_shield;
};

}  // namespace game
