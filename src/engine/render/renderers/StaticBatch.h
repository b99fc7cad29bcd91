#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// At start, merges the opaque meshes below it into one for each material and neighbourhood, and disables their
/// renderers. Nothing below it may move, hide or change its material afterwards.
class StaticBatch : public Component {
    CLASS(StaticBatch, Component)

private:
    void OnStart() override;

    /// The side of a neighbourhood. Larger ones take fewer draws, and are culled less closely.
    float m_cellSize = 16.f;
};

}  // namespace engine
