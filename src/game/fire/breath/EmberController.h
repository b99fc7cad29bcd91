#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class ParticleEmitter;
}  // namespace engine

namespace game {

/// Embers that fly while fury is on, starting afresh with every fury.
class EmberController : public Component, public IBroadcastListener {
    CLASS(EmberController, Component)

public:
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnStart() override;
    void OnDisable() override;

    Ref<ParticleEmitter> m_emberParticle;
};

}  // namespace game
