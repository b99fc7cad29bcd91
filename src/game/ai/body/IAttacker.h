#pragma once

#include "engine/scene/Component.h"

namespace game {

/// What an eater tells the body that carries it.
class IAttacker {
public:
    virtual void StartAttackTarget(Transform* target) = 0;
    virtual void StopAttackTarget() = 0;
    virtual void StartEating() = 0;
    virtual void StopEating() = 0;

protected:
    ~IAttacker() = default;
};

}  // namespace game
