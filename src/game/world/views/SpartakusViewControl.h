#pragma once

#include "game/world/views/ViewControl.h"

namespace game {

/// A creature that leaps at the dragon and then staggers, dizzy, under a ring of stars: its special animation B. The
/// stars stay a little after it recovers.
class SpartakusViewControl : public ViewControl {
    CLASS(SpartakusViewControl, ViewControl)

public:
    static constexpr float STARS_AFTER_DIZZY_SECONDS = 2.5f;

    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override;

protected:
    void OnCreate() override;
    void RemoveAudios() override;
    void OnSpecialAnimationEnter(SpecialAnims anim) override;
    void OnSpecialAnimationExit(SpecialAnims anim) override;

private:
    void ShowStars(bool shown);

    Ref<SceneObject> m_stars;
    std::string m_onJumpAttackAudio;
    std::string m_onReceptionAudio;
    std::string m_onDizzyAudio;

    AttachedSound m_jumpAttackSound;
    AttachedSound m_receptionSound;
    AttachedSound m_dizzySound;
    float m_timer = 0.f;
};

}  // namespace game
