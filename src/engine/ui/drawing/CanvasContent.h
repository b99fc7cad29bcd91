#pragma once

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/drawing/Batcher.h"

namespace engine {

class Canvas;
class Graphic;
class RectMask;
class RectTransform;
struct PointerHit;

/// The branch that one canvas draws, flattened into drawing order. It watches the transforms of its nodes, which raise
/// its flag when they, their rectangles, graphics or groups change; then it finds what changed by comparing each node
/// with what it last saw. A still screen costs a look at the flag.
class CanvasContent {
public:
    /// Has a frame drawn around that rectangle, to show what keys and pads act on. None takes it away.
    static void SetFocusFrame(RectTransform* rect);
    /// Rises whenever a canvas finds that its objects or groups have changed.
    static uint64_t structureChanges();

    explicit CanvasContent(Canvas& canvas);
    ~CanvasContent();

    void Update();
    void Clear();
    void Submit(DrawList& list);
    /// Adds the graphics under the screen point, front-most first.
    void Raycast(Vec2 screenPoint, std::vector<PointerHit>& hits);
    std::span<const Batcher::Batch> batches();
    /// Adds the rectangles of the screen, in pixels from its bottom left, where the canvas paints every pixel opaque,
    /// as it will be drawn next.
    void AddCovers(std::vector<Rect>& onScreen);

private:
    /// What a node's look is worked out from.
    struct Seen {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        Rect rect;
        float drawnScale = 1.f;
        uint32_t revision = 0;
        CanvasGroup::Effect group;
    };

    /// An object that draws, or has something below it that does. The pointers hold until the branch changes.
    struct Node {
        const Transform* transform = nullptr;
        const RectTransform* rect = nullptr;
        Graphic* graphic = nullptr;
        const CanvasGroup* group = nullptr;
        const RectMask* mask = nullptr;
        int parent = -1;
        Seen seen;

        size_t end = 0;  // the first node that is not below this one
        bool takesHits = true;
        bool moved = false;   // `seen` has a new place since the last `Place`
        bool placed = false;  // the last `Place` worked it out again
        int models = -1;      // into `m_models`
        Mat4 toCanvas;
        Mat4 drawnToCanvas;
        std::optional<Rect> clip;  // from the masks above it
    };

    /// The renderers that stand at one place in the order.
    struct Models {
        std::vector<Ref<Renderer>> renderers;
        std::optional<Rect> clip;
    };

    bool IsShown() const;
    void Flatten();
    void AddBranch(const SceneObject& object, int parent);
    /// The index of a place in the order for those renderers; none for none, or in a canvas of the world.
    int AddModels(std::span<Renderer* const> renderers);
    bool Poll();
    /// Works out again where the nodes lie: those that moved and all below them, or all of them.
    void Place(bool everything);

    void BatchBranch(size_t index, uint8_t maskDepth);
    void BatchGraphic(const Node& node, Batcher::Kind kind, Color tint);
    /// Notes where the node's graphic, drawn whole, paints every pixel opaque.
    void AddCover(const Node& node);
    void BatchFocusFrame();
    void SubmitModels(DrawList& list, const Models& models, Draw place) const;

    Canvas& m_canvas;
    uint32_t m_watcher;
    CanvasGroup::Effect m_outer;  // of the groups above the canvas, as last seen
    std::optional<uint32_t> m_branchVersion;
    std::vector<Node> m_nodes;
    std::vector<Models> m_models;
    Ref<RectTransform> m_focus;

    Batcher m_batcher;
    std::vector<Rect> m_covers;  // on the canvas, of the batches
    bool m_batchesStale = true;
    std::shared_ptr<Material> m_defaultMaterial;
    std::shared_ptr<Material> m_maskMaterial;
};

}  // namespace engine
