#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Marks a scene for the scene optimisation tools, which may also go through its spawners.
class OptimizeScene : public Component {
    CLASS(OptimizeScene, Component)

public:
    bool optimizeSpawner() const { return m_optimizeSpawner; }
    /// The tools do the work; the scene itself does nothing.
    void DoOptimize() {}

private:
    bool m_optimizeSpawner = true;
};

}  // namespace game
