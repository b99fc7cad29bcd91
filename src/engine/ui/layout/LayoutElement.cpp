/*
 * Keeps the sizes stated for one object and hands them out axis by axis when the layout measures
 * it; a change queues the layout that the object takes part in.
 */
#include "engine/ui/layout/LayoutElement.h"

#include "engine/reflect/Describe.h"
#include "engine/ui/layout/Layout.h"

namespace engine {

DESCRIBE(LayoutElement, m_ignoreLayout, m_minWidth, m_minHeight, m_preferredWidth, m_preferredHeight, m_flexibleWidth,
         m_flexibleHeight)

void LayoutElement::setIgnoreLayout(bool ignore) {
    m_ignoreLayout = ignore;
    SetDirty();
}

LayoutSize LayoutElement::Measure(Axis axis) {
    if (axis == Axis::Horizontal) return {m_minWidth, m_preferredWidth, m_flexibleWidth};
    return {m_minHeight, m_preferredHeight, m_flexibleHeight};
}

void LayoutElement::Change(float& field, float value) {
    // Setting the value already held queues no layout.
    if (std::exchange(field, value) != value) SetDirty();
}

void LayoutElement::SetDirty() {
    Layout::MarkDirty(rectTransform());
}

}  // namespace engine
