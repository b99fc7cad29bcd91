#pragma once

#include "game/core/pools/Pool.h"

namespace game {

/// Gives its object back to the pool of its name whenever it is deactivated.
class PoolReturnOnDisable : public Component {
    CLASS(PoolReturnOnDisable, Component)

public:
    /// The particle manager takes its objects back by itself.
    enum class PoolType { PoolManager, UIPoolManager, ParticleManager };

private:
    void OnDisable() override;

    PoolType m_returnTo = PoolType::PoolManager;

    Shared<PoolHandler> m_poolHandler;
};

}  // namespace game
