#pragma once

#include "engine/ui/UiComponent.h"

namespace engine {

/// How much room something wants along one axis. A negative value leaves the matter to the object's other components.
struct LayoutSize {
    float min = -1.f;
    float preferred = -1.f;
    /// Its share of the room that is left once all have their preferred size.
    float flexible = -1.f;
};

/// A component that has a say in the size that layouts give its object.
class ILayoutElement {
public:
    /// Widths are settled before heights are asked for, so a height may depend on the rectangle's width.
    virtual LayoutSize Measure(Axis axis) = 0;
    /// Each value comes from the highest priority that gives one; among equals, the largest holds.
    virtual int layoutPriority() const { return 0; }

protected:
    ~ILayoutElement() = default;
};

/// States its object's sizes outright, or takes it out of its parent's layout.
class LayoutElement : public UiComponent, public ILayoutElement {
    CLASS(LayoutElement, UiComponent)

public:
    bool ignoreLayout() const { return m_ignoreLayout; }
    void setIgnoreLayout(bool ignore);
    float minWidth() const { return m_minWidth; }
    void setMinWidth(float width) { Change(m_minWidth, width); }
    float minHeight() const { return m_minHeight; }
    void setMinHeight(float height) { Change(m_minHeight, height); }
    float preferredWidth() const { return m_preferredWidth; }
    void setPreferredWidth(float width) { Change(m_preferredWidth, width); }
    float preferredHeight() const { return m_preferredHeight; }
    void setPreferredHeight(float height) { Change(m_preferredHeight, height); }
    float flexibleWidth() const { return m_flexibleWidth; }
    void setFlexibleWidth(float share) { Change(m_flexibleWidth, share); }
    float flexibleHeight() const { return m_flexibleHeight; }
    void setFlexibleHeight(float share) { Change(m_flexibleHeight, share); }

    LayoutSize Measure(Axis axis) override;
    int layoutPriority() const override { return 1; }

private:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnValuesAnimated() override { SetDirty(); }
    void Change(float& field, float value);
    void SetDirty();

    bool m_ignoreLayout = false;
    float m_minWidth = -1.f;
    float m_minHeight = -1.f;
    float m_preferredWidth = -1.f;
    float m_preferredHeight = -1.f;
    float m_flexibleWidth = -1.f;
    float m_flexibleHeight = -1.f;
};

}  // namespace engine
