// Small components that sit beside an emitter.
#pragma once

#include "engine/base/Shared.h"
#include "engine/scene/Component.h"
#include "game/core/values/Range.h"

namespace engine {
class ParticleEmitter;
}

namespace game {

class ParticleHandler;

/// Replays its emitter after random pauses, and picks its start colour from a list.
class ParticleSystemAdvancedSetup : public Component {
    CLASS(ParticleSystemAdvancedSetup, Component)

    void OnCreate() override;
    void OnFrame() override;
    void PickColor();

    bool m_overrideDelay = false;
    Range m_delayRange;
    bool m_overrideColor = false;
    std::vector<Color> m_startColors;

    Ref<ParticleEmitter> m_ps;
    float m_timer = 0.f;
};

/// Keeps its emitter, and those below, at full speed while the game is slowed or paused.
class ParticleSystemIgnoreTimescale : public Component {
    CLASS(ParticleSystemIgnoreTimescale, Component)

    void OnCreate() override;
};

/// Gives a pooled effect back when its emitters have finished.
class ReturnParticleAfterFinish : public Component {
    CLASS(ReturnParticleAfterFinish, Component)

    void OnStart() override;
    void OnFrame() override;

    Ref<ParticleEmitter> m_particleSystems;
    Shared<ParticleHandler> m_handler;
};

}  // namespace game
