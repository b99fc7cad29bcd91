/*
 * Places an object's active children in a row, a column or a grid, and reports how much room they
 * need. `Measure` answers for the group as a whole, while `Arrange` fits the children into the
 * rectangle that the group has by then. Both work from `ArrangedChildren` and the same totals, so
 * what is asked for matches what is placed. Widths have to be settled before heights, since a
 * grid's row count can follow from its width.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/reflect/Describe.h"
#include "engine/ui/layout/Fitters.h"

namespace engine {

DESCRIBE(LayoutGroup, m_padding, m_alignment)
DESCRIBE(LinearLayout, m_spacing, m_controlWidth, m_controlHeight, m_expandWidth, m_expandHeight, m_reverse)
DESCRIBE(HorizontalLayout)
DESCRIBE(VerticalLayout)
DESCRIBE(GridLayout, m_cellSize, m_spacing, m_columns, m_rows, m_alignLines)

std::vector<RectTransform*> LayoutGroup::ArrangedChildren() const {
    std::vector<RectTransform*> children;
    for (int i = 0; i < transform().childCount(); ++i) {
        RectTransform* child = RectTransform::Of(transform().child(i));
        if (!child || !child->object().activeSelf()) continue;
        const auto* element = FindEnabled<LayoutElement>(child->object());
        if (!element || !element->ignoreLayout()) children.push_back(child);
    }
    return children;
}

float LayoutGroup::InnerSize(Axis axis) const {
    return Along(rectTransform().size(), axis) - m_padding.Sum(axis);
}

// With a left padding of 10, an inner width of 300 and an alignment of 0.5, content 200 wide
// starts at 10 + 100 * 0.5 = 60. Content 400 wide starts at -40, so it sticks out equally on both
// sides of the padded area.
float LayoutGroup::AlignedStart(Axis axis, float size) const {
    const float edge = axis == Axis::Horizontal ? m_padding.left : m_padding.top;
    return edge + (InnerSize(axis) - size) * AlignmentAlong(axis);
}

float LayoutGroup::AlignmentAlong(Axis axis) const {
    const Vec2 fraction = FractionOf(m_alignment);
    // The fraction's y counts up from the bottom but children are placed from the top, hence the
    // flip.
    return axis == Axis::Horizontal ? fraction.x : 1.f - fraction.y;
}

LayoutSize LinearLayout::MeasureChild(RectTransform& child, Axis axis) const {
    LayoutSize size;
    if (Controls(axis)) {
        size = Layout::Measure(child, axis);
    } else {
        // A child that fits itself to its content has yet to do so, as layouts run from the top down; one that is
        // settled fits already.
        auto* fitter = FindEnabled<SizeFitter>(child.object());
        if (fitter && !Layout::IsSettled(child, axis)) fitter->Arrange(axis);
        const float own = Along(child.size(), axis);
        size = {own, own, 0.f};
    }
    // A share of at least 1 lets a child that asked for none take part in the surplus, while a
    // larger share of its own still counts.
    if (Expands(axis)) size.flexible = std::max(size.flexible, 1.f);
    return size;
}

LayoutSize LinearLayout::Total(std::span<const LayoutSize> sizes, Axis axis) const {
    const bool inLine = axis == m_direction;
    // The check for an empty list matters: `sizes.size() - 1` is unsigned and would wrap round to
    // a huge gap.
    const float gaps = inLine && !sizes.empty() ? m_spacing * static_cast<float>(sizes.size() - 1) : 0.f;
    // Along the line the children add up; across it the largest one decides.
    const auto add = [&](float& total, float value) { total = inLine ? total + value : std::max(total, value); };
    LayoutSize total{gaps, gaps, 0.f};
    for (const LayoutSize& size : sizes) {
        add(total.min, size.min);
        add(total.preferred, size.preferred);
        add(total.flexible, size.flexible);
    }
    return total;
}

LayoutSize LinearLayout::Measure(Axis axis) {
    std::vector<LayoutSize> sizes;
    for (RectTransform* child : ArrangedChildren()) sizes.push_back(MeasureChild(*child, axis));
    const LayoutSize total = Total(sizes, axis);
    return {total.min + padding().Sum(axis), total.preferred + padding().Sum(axis), total.flexible};
}

void LinearLayout::Arrange(Axis axis) {
    std::vector<RectTransform*> children = ArrangedChildren();
    // Only placing depends on the order, so `Measure` has no need to reverse.
    if (m_reverse) std::ranges::reverse(children);
    std::vector<LayoutSize> sizes;
    for (RectTransform* child : children) sizes.push_back(MeasureChild(*child, axis));
    const float inner = InnerSize(axis);

    if (axis != m_direction) {
        for (size_t i = 0; i < children.size(); ++i) {
            const LayoutSize& size = sizes[i];
            // Across the line each child is fitted alone. With 100 of inner room, a child that
            // prefers 150 gets 100, but one with a minimum of 120 keeps 120 and overflows.
            const float room = std::max(size.min, size.flexible > 0.f ? inner : std::min(inner, size.preferred));
            PlaceChild(*children[i], axis, AlignedStart(axis, room), room);
        }
        return;
    }

    // Take two children with minimum 50, preferred 100 and shares 1 and 3, without spacing. In 150
    // of room, half of the wanted 100 is granted and each gets 75. In 300, all of it is granted
    // and the surplus of 100 is split 25 to 75, giving 125 and 175.
    const LayoutSize total = Total(sizes, axis);
    const float wanted = total.preferred - total.min;
    const float granted = wanted > 0.f ? std::clamp((inner - total.min) / wanted, 0.f, 1.f) : 0.f;
    const float surplus = total.flexible > 0.f ? std::max(inner - total.preferred, 0.f) : 0.f;
    float start = AlignedStart(axis, total.min + wanted * granted + surplus);
    for (size_t i = 0; i < children.size(); ++i) {
        const LayoutSize& size = sizes[i];
        float room = size.min + (size.preferred - size.min) * granted;
        // There is a surplus only if the total share is above zero, so this never divides by zero.
        if (surplus > 0.f) room += surplus * size.flexible / total.flexible;
        PlaceChild(*children[i], axis, start, room);
        start += room + m_spacing;
    }
}

void LinearLayout::PlaceChild(RectTransform& child, Axis axis, float start, float room) const {
    // A child whose size is not controlled keeps it and is aligned within its room: 50 in a room
    // of 80 is moved in by 15 at an alignment of 0.5.
    const float size = Controls(axis) ? room : Along(child.size(), axis);
    child.PlaceFromStart(axis, start + (room - size) * AlignmentAlong(axis), size);
}

int GridLayout::CellsAlong(Axis axis, int count) const {
    int perLine = fillsColumns() ? m_rows : m_columns;
    // Reached only when neither count is given, as filling by columns requires a positive row
    // count.
    if (perLine <= 0) {
        constexpr float SLACK = 0.01f;
        const float step = std::max(m_cellSize.x + m_spacing.x, 1.f);
        // A row of n cells has n - 1 gaps, so one spacing is added before dividing: 320 of width
        // with cells of 100 and gaps of 10 gives 330 / 110 = 3. The slack keeps rounding from
        // losing a column that just fits.
        perLine = static_cast<int>(std::max(1.f, (InnerSize(Axis::Horizontal) + m_spacing.x + SLACK) / step));
    }
    const bool alongLines = fillsColumns() == (axis == Axis::Vertical);
    // Across the lines the division rounds up: 7 cells at 3 per line make 3 lines.
    return alongLines ? std::min(perLine, count) : (count + perLine - 1) / perLine;
}

float GridLayout::Span(Axis axis, int cells) const {
    // Without cells the sum would be minus one spacing, so it is held at 0.
    return std::max(0.f, cells * (Along(m_cellSize, axis) + Along(m_spacing, axis)) - Along(m_spacing, axis));
}

LayoutSize GridLayout::Measure(Axis axis) {
    const int count = static_cast<int>(ArrangedChildren().size());
    const float size = Span(axis, CellsAlong(axis, count)) + padding().Sum(axis);
    // A grid that wraps freely can shrink to a single column, so only that much is its minimum
    // width.
    const bool wraps = axis == Axis::Horizontal && m_columns <= 0 && m_rows <= 0;
    return {wraps ? Span(axis, 1) + padding().Sum(axis) : size, size};
}

void GridLayout::Arrange(Axis axis) {
    const std::vector<RectTransform*> children = ArrangedChildren();
    const int count = static_cast<int>(children.size());
    const Axis lineAxis = fillsColumns() ? Axis::Vertical : Axis::Horizontal;
    // This is 0 without children, but then the loop that divides by it does not run.
    const int perLine = CellsAlong(lineAxis, count);
    const float start = AlignedStart(axis, Span(axis, CellsAlong(axis, count)));
    const float size = Along(m_cellSize, axis);
    for (int i = 0; i < count; ++i) {
        const int cell = axis == lineAxis ? i % perLine : i / perLine;
        float lineStart = start;
        if (m_alignLines && axis == lineAxis) {
            // With 7 children at 3 per line, the last line begins at index 6 and holds min(3, 7 -
            // 6) = 1 cell, which is aligned by itself.
            const int inLine = std::min(perLine, count - i / perLine * perLine);
            lineStart = AlignedStart(axis, Span(axis, inLine));
        }
        children[i]->PlaceFromStart(axis, lineStart + cell * (size + Along(m_spacing, axis)), size);
    }
}

}  // namespace engine
