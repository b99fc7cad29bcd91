#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Component.h"

namespace game {

/// Fills a box around its object with a grid of copies of one template, which become the object's children.
/// It lays them out only when asked.
class TemplateLayout : public Component {
    CLASS(TemplateLayout, Component)

public:
    struct AxisSetup {
        RECORD(AxisSetup)

        float totalSize = 1.f;
        float padding = 0.f;  // between neighbours
        int numSections = 1;
        bool autoSections = true;  // as many as fit, in place of `numSections`
        bool scaleToFit = false;
    };
    enum class DebugDrawType { NONE, LINE, SOLID, SOLID_WITH_FRAME };

    std::vector<SceneObject*> GetSections() const { return object().children(); }
    /// Destroys every child at once.
    void Clear();
    void Refresh();
    /// Draws the box, the cells, the gaps and the space left over as debug shapes, for this frame.
    void DrawDebug() const;

private:
    enum class DebugKind { Total, Cell, Gap, Leftover };

    /// Around all that the template draws; none if that is nothing.
    std::optional<Bounds> TemplateBounds() const;
    void FitAxis(int axis, float templateSize);
    void MatchSectionCount(size_t needed);
    /// A section's column, row and layer.
    std::array<int, 3> CellOf(int section) const;
    void DrawSpaceAround(Vec3 center, int axis, bool hasNeighbour) const;
    void DrawDebugCube(Vec3 center, Vec3 size, DebugKind kind) const;

    Ref<SceneObject> m_sectionTemplate;
    std::array<AxisSetup, 3> m_setup;
    // Both by `DebugKind`.
    std::array<Color, 4> m_debugColors{
        {{1.f, 1.f, 0.5f}, {1.f, 0.5f, 0.f}, {0.5f, 1.f, 1.f, 0.25f}, {1.f, 0.f, 0.f, 0.25f}}};
    std::array<DebugDrawType, 4> m_debugDrawTypes{DebugDrawType::LINE, DebugDrawType::LINE,
                                                  DebugDrawType::SOLID_WITH_FRAME, DebugDrawType::SOLID_WITH_FRAME};

    std::vector<Ref<SceneObject>> m_sections;
    Vec3 m_sectionSize = Vec3::one;
    Vec3 m_sectionScale = Vec3::one;
    Vec3 m_transformOffset;  // from a copy's pivot to the middle of what it draws
    Vec3 m_autoPadding;      // what each cell has left over
};

}  // namespace game
