#pragma once

#include "game/world/views/ViewControl.h"

namespace game {

/// A creature that dashes at the dragon on jets: its special animation B shows them and plays the dash sound.
class KamikazeViewControl : public ViewControl {
    CLASS(KamikazeViewControl, ViewControl)

public:
    void Spawn(ISpawner* spawner) override;
    void PreDisable() override;

    bool jetsShown() const { return m_jetParticles != nullptr; }

protected:
    void RemoveAudios() override;
    void OnSpecialAnimationEnter(SpecialAnims anim) override;
    void OnSpecialAnimationExit(SpecialAnims anim) override;

private:
    ParticleData m_jetParticleData;
    Ref<Transform> m_jetParticleTransform;
    std::string m_dashAudio;

    AttachedSound m_dashAudioGO;
    Ref<SceneObject> m_jetParticles;
};

}  // namespace game
