/*
 * Places UI elements on circles and in a grid. CircularLayout and UIRotator pass their own angles
 * through CorrectAngle, which brings them to one convention, and then through PointAt, which gives
 * the position. Their setters, enabling and animated values all lead back to Refresh. The grid
 * stands apart and is laid out again in every frame.
 */
#include "game/ui/layout/CircularLayouts.h"

#include "engine/reflect/Describe.h"
#include "engine/ui/layout/LayoutElement.h"

namespace game {

DESCRIBE(CircularPlacer, m_radius, m_origin, m_clockwise, Refresh)
DESCRIBE(CircularLayout, m_minAngle, m_maxAngle, m_skipMinAngle, m_skipMaxAngle, m_rotateItemsTangentially,
         m_itemRotationOffset)
DESCRIBE(UIRotator, m_targets, m_angleRange, m_rotateTargets, m_currentValue, setCurrentValue)
DESCRIBE(GridLayoutCustom, m_padding, m_itemSize)

float CircularPlacer::CorrectAngle(float angle) const {
    // Indexed by Origin, so the order must stay TOP, RIGHT, BOTTOM, LEFT. Clockwise from TOP, 90
    // gives 360 - 90 + 90 = 360, which points right.
    constexpr std::array ORIGINS{90.f, 0.f, -90.f, 180.f};
    return (m_clockwise ? 360.f - angle : angle) + ORIGINS[static_cast<size_t>(m_origin)];
}

Vec2 CircularPlacer::PointAt(float correctedAngle) const {
    const float radians = correctedAngle * Math::DegToRad;
    return Vec2(std::cos(radians), std::sin(radians)) * m_radius;
}

void CircularLayout::OnChildrenChanged() {
    // What changes while this is disabled is picked up by the Refresh in OnEnable.
    if (activeAndEnabled()) Refresh();
}

void CircularLayout::Refresh() {
    std::vector<RectTransform*> items;
    for (const SceneObject* child : object().children()) {
        const Ptr<LayoutElement> element = child->GetComponent<LayoutElement>();
        RectTransform* rect = RectTransform::Of(*child);
        if (rect && child->activeSelf() && !(element && element->ignoreLayout())) items.push_back(rect);
    }

    // Four items from 0 to 360 make 3 steps of 120, so the first and the last coincide; with one
    // end skipped they make 4 steps of 90. The lower bound of 1 avoids dividing by zero for a lone
    // item.
    const int steps = static_cast<int>(items.size()) - 1 + m_skipMinAngle + m_skipMaxAngle;
    const float step = std::abs(m_maxAngle - m_minAngle) / static_cast<float>(std::max(steps, 1));
    float angle = m_minAngle + (m_skipMinAngle ? step : 0.f);
    for (RectTransform* item : items) {
        const float corrected = CorrectAngle(angle);
        item->setLocalEuler({0.f, 0.f, m_itemRotationOffset + (m_rotateItemsTangentially ? corrected : 0.f)});
        item->setAnchoredPosition(PointAt(corrected));
        angle += step;
    }
}

void UIRotator::Refresh() {
    const float corrected = CorrectAngle(angle());
    for (RectTransform* target : m_targets) {
        if (!target || !target->object().activeSelf()) continue;
        target->setAnchoredPosition(PointAt(corrected));
        if (m_rotateTargets) target->setLocalEuler({0.f, 0.f, corrected});
    }
}

void UIRotator::OnFrame() {
    if (!transform().hasChanged()) return;
    Refresh();
    transform().ClearChanged();
}

void GridLayoutCustom::SetupLayout() {
    const Rect& area = rectTransform().rect();
    const Vec2 room = area.size() - Vec2(m_padding.Sum(Axis::Horizontal), m_padding.Sum(Axis::Vertical));
    const Vec2 cells(std::floor(room.x / m_itemSize.x), std::floor(room.y / m_itemSize.y));
    Vec2 stride = m_itemSize;
    for (const int axis : {0, 1}) {
        // Room of 350 with items of 100 gives 3 cells and a stride of 100 + 50 / 2 = 125. A single
        // cell has no gap to share the rest among, so it keeps the plain stride.
        if (cells[axis] >= 2.f) stride[axis] += (room[axis] - m_itemSize[axis] * cells[axis]) / (cells[axis] - 1.f);
    }

    // The y axis points up, so the first row hangs from the top edge and later rows have negative
    // cell.y.
    const Vec2 firstCell(area.xMin() + m_padding.left, area.yMax() - m_padding.top - m_itemSize.y);
    Vec2 cell;
    for (const SceneObject* child : object().children()) {
        // Inactive children take up a cell too, and each child must have a RectTransform.
        RectTransform& item = *RectTransform::Of(*child);
        const Vec3 place(firstCell + cell * stride + item.pivot() * m_itemSize);
        // This runs in every frame, so a child already in place is not written again.
        if (item.localPosition() != place) item.setLocalPosition(place);
        cell = cell.x + 1.f == cells.x ? Vec2(0.f, cell.y - 1.f) : cell + Vec2::right;
    }
}

}  // namespace game
