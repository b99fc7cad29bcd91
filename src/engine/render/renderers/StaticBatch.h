#pragma once

#include "engine/scene/Component.h"

namespace engine {

class Material;
class Mesh;
class MeshRenderer;

/// Merges the opaque meshes below it into one for each material and neighbourhood, and disables their renderers.
/// Nothing below it may move, hide or change its material after its start.
///
/// A level's area opens many of these at once, so the merging is spread over the frames that follow the start, a
/// share of it each frame; until all of one's batches are ready, the renderers below it draw as they are. Then the
/// batches take over from them in a single frame, so that nothing is ever drawn twice or not at all.
class StaticBatch : public Component {
    CLASS(StaticBatch, Component)

public:
    /// Takes the batches under way a frame further. The loop calls it.
    static void AdvanceAll();

private:
    struct Batch;
    struct Part;
    struct Work;

    void OnStart() override;
    /// Merges parts, and sends each batch to the device once it is whole, until `budget` runs out, lowering it by what
    /// it used; takes over from the renderers once all are sent. True once it has.
    bool Advance(size_t& budget);
    void TakeOver();

    /// The side of a neighbourhood. Larger ones take fewer draws, and are culled less closely.
    float m_cellSize = 16.f;

    /// Until its batches take over.
    std::shared_ptr<Work> m_work;
};

}  // namespace engine
