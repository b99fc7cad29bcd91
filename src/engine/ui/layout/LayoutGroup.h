#pragma once

#include "engine/ui/Margins.h"
#include "engine/ui/layout/Layout.h"

namespace engine {

/// Base of the layouts that place their object's active children.
class LayoutGroup : public LayoutController, public ILayoutElement {
    CLASS(LayoutGroup, LayoutController)

public:
    const Margins& padding() const { return m_padding; }
    void setPadding(const Margins& padding) { Change(m_padding, padding); }
    /// Where the children go when they leave room.
    Place alignment() const { return m_alignment; }
    void setAlignment(Place alignment) { Change(m_alignment, alignment); }

    bool arrangesChildren() const override { return true; }

protected:
    void OnChildrenChanged() override { SetDirty(); }

    std::vector<RectTransform*> ArrangedChildren() const;
    /// The rectangle's size within the padding.
    float InnerSize(Axis axis) const;
    /// How far from the left or top edge something of that size starts, going by the padding and alignment.
    float AlignedStart(Axis axis, float size) const;
    /// 0 at the left or top, 1 at the right or bottom.
    float AlignmentAlong(Axis axis) const;

private:
    Margins m_padding;
    Place m_alignment = Place::Center;
};

/// A row or a column. Children keep their own sizes, except on an axis that the layout controls: there they get their
/// minimum, then as much of their preferred size as fits, then their flexible share of the rest.
class LinearLayout : public LayoutGroup {
    CLASS(LinearLayout, LayoutGroup)

public:
    float spacing() const { return m_spacing; }
    void setSpacing(float spacing) { Change(m_spacing, spacing); }
    void setControlWidth(bool control) { Change(m_controlWidth, control); }
    void setControlHeight(bool control) { Change(m_controlHeight, control); }
    /// Expanding makes every child flexible on that axis.
    void setExpandWidth(bool expand) { Change(m_expandWidth, expand); }
    void setExpandHeight(bool expand) { Change(m_expandHeight, expand); }
    void setReverse(bool reverse) { Change(m_reverse, reverse); }

    LayoutSize Measure(Axis axis) override;
    void Arrange(Axis axis) override;

protected:
    explicit LinearLayout(Axis direction) : m_direction(direction) {}

private:
    bool Controls(Axis axis) const { return axis == Axis::Horizontal ? m_controlWidth : m_controlHeight; }
    bool Expands(Axis axis) const { return axis == Axis::Horizontal ? m_expandWidth : m_expandHeight; }
    LayoutSize MeasureChild(RectTransform& child, Axis axis) const;
    LayoutSize Total(std::span<const LayoutSize> sizes, Axis axis) const;
    /// Puts a child into the stretch that is its own.
    void PlaceChild(RectTransform& child, Axis axis, float start, float room) const;

    float m_spacing = 0.f;
    bool m_controlWidth = false;
    bool m_controlHeight = false;
    bool m_expandWidth = false;
    bool m_expandHeight = false;
    bool m_reverse = false;

    Axis m_direction;
};

class HorizontalLayout : public LinearLayout {
    CLASS(HorizontalLayout, LinearLayout)

public:
    HorizontalLayout() : LinearLayout(Axis::Horizontal) {}
};

class VerticalLayout : public LinearLayout {
    CLASS(VerticalLayout, LinearLayout)

public:
    VerticalLayout() : LinearLayout(Axis::Vertical) {}
};

/// Cells of one size, filled from the top left: row by row, or column by column if the number of rows is given. With
/// neither count given, a row holds as many as fit.
class GridLayout : public LayoutGroup {
    CLASS(GridLayout, LayoutGroup)

public:
    Vec2 cellSize() const { return m_cellSize; }
    void setCellSize(Vec2 size) { Change(m_cellSize, size); }
    Vec2 spacing() const { return m_spacing; }
    void setSpacing(Vec2 spacing) { Change(m_spacing, spacing); }
    int columns() const { return m_columns; }
    void setColumns(int columns) { Change(m_columns, columns); }
    int rows() const { return m_rows; }
    void setRows(int rows) { Change(m_rows, rows); }
    /// Each line of cells aligned on its own, so that a short last line keeps to the alignment's side rather than to
    /// the side that the lines start from.
    bool alignLines() const { return m_alignLines; }
    void setAlignLines(bool align) { Change(m_alignLines, align); }

    LayoutSize Measure(Axis axis) override;
    void Arrange(Axis axis) override;

private:
    bool fillsColumns() const { return m_rows > 0 && m_columns <= 0; }
    /// How many cells of `count` lie side by side along the axis.
    int CellsAlong(Axis axis, int count) const;
    float Span(Axis axis, int cells) const;

    Vec2 m_cellSize{100.f, 100.f};
    Vec2 m_spacing;
    int m_columns = 0;
    int m_rows = 0;
    bool m_alignLines = false;
};

}  // namespace engine
