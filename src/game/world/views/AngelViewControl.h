#pragma once

#include "engine/animation/Animator.h"
#include "game/world/views/ViewControl.h"

namespace game {

/// An angel that comes down with a glowing aura and plays its harp in its "Special" state, and is heard with the
/// sound of a revival as it begins a special animation. Once the harp has played, the aura and the harp are put away.
class AngelViewControl : public ViewControl {
    CLASS(AngelViewControl, ViewControl)

public:
    static constexpr int SPECIAL_HASH = Animator::Hash("Special");
    static constexpr std::string_view AURA = "Aura_LOW";
    static constexpr std::string_view HARP = "Harp_LOW";

protected:
    void OnCreate() override;
    void OnSpecialAnimationEnter(SpecialAnims anim) override;

private:
    void OnStateExit(int state);

    std::string m_reviveAudio;

    Ref<SceneObject> m_aura;
    Ref<SceneObject> m_harp;
};

}  // namespace game
