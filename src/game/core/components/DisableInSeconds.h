#pragma once

#include "game/core/pools/Pool.h"

namespace game {

class ParticleControl;
class ParticleHandler;

/// Returns a pooled object, or deactivates it, some time after it was enabled or when it leaves the screen.
class DisableInSeconds : public Component {
    CLASS(DisableInSeconds, Component)

public:
    enum class PoolType { PoolManager, ParticleManager, UIPoolManager, DisabledState };

    float activeTime() const { return m_activeTime; }
    /// Restarts the timer too.
    void setActiveTime(float seconds) { m_activeTimer = m_activeTime = seconds; }

    /// Starts the timer of one that is not always active.
    void Activate() { m_active = true; }
    void Disable();

    void OnBecameInvisible() override;

private:
    void OnStart() override;
    void OnEnable() override { m_activeTimer = m_activeTime; }
    void OnDisable() override { Disable(); }
    void OnFrame() override;

    float m_activeTime = 1.f;
    PoolType m_returnTo = PoolType::PoolManager;
    bool m_disableOnInvisible = true;
    bool m_alwaysActive = true;

    bool m_active = false;
    float m_activeTimer = 0.f;
    Shared<PoolHandler> m_poolHandler;
    Shared<ParticleHandler> m_particleHandler;
    Ref<ParticleControl> m_particleControl;
};

}  // namespace game
