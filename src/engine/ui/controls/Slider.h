#pragma once

#include "engine/reflect/BoundEvent.h"
#include "engine/ui/controls/Selectable.h"

namespace engine {

/// The way in which a value rises.
enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// Base of the controls whose handle slides along its parent, the track.
class SlidingControl : public Selectable, public IDragHandler, public IMoveHandler {
    CLASS(SlidingControl, Selectable)

public:
    BoundEvent<float>& onValueChanged() { return m_onValueChanged; }
    /// May be none.
    Ptr<RectTransform> handle() const { return m_handle; }
    SlideDirection direction() const { return m_direction; }

    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    bool OnMove(Vec2 direction) override;

protected:
    void OnEnable() override;
    void OnValuesAnimated() override;

    virtual void UpdateLook() = 0;
    /// Where the handle is on its way, 0..1.
    virtual float progress() const = 0;
    virtual void SetProgress(float progress) = 0;
    /// The part of the track that the handle takes up.
    virtual float handleSpan() const { return 0.f; }
    /// How far a key moves the progress.
    virtual float keyStep() const { return 0.1f; }
    virtual RectTransform& track() const;

    /// Anchors `rect` to that stretch of its parent, measured the way the value rises.
    void Span(RectTransform& rect, float from, float to) const;

    BoundEvent<float> m_onValueChanged;

private:
    Axis axis() const { return m_direction < SlideDirection::BottomToTop ? Axis::Horizontal : Axis::Vertical; }
    bool reversed() const;
    std::optional<float> ProgressAt(const PointerEvent& event) const;

    Ref<RectTransform> m_handle;
    SlideDirection m_direction = SlideDirection::LeftToRight;

    float m_grabOffset = 0.f;
};

/// Picks a number from a range; or, when not interactable, shows one as a bar.
class Slider : public SlidingControl {
    CLASS(Slider, SlidingControl)

public:
    float value() const { return m_value; }
    void setValue(float value) { Set(value, true); }
    void SetWithoutNotify(float value) { Set(value, false); }
    float normalizedValue() const { return progress(); }
    void setNormalizedValue(float fraction) { SetProgress(fraction); }
    float minValue() const { return m_minValue; }
    void setMinValue(float value);
    float maxValue() const { return m_maxValue; }
    void setMaxValue(float value);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void setWholeNumbers(bool whole);
    /// Stretched over its parent up to the value; if it is a filled image, filled instead. May be none.
    Ptr<RectTransform> fill() const { return m_fill; }

private:
    void Set(float value, bool notify);
    void UpdateLook() override;
    float progress() const override;
    void SetProgress(float progress) override;
    float keyStep() const override;
    RectTransform& track() const override;

    Ref<RectTransform> m_fill;
    float m_minValue = 0.f;
    float m_maxValue = 1.f;
    bool m_wholeNumbers = false;
    float m_value = 0.f;
};

class Scrollbar : public SlidingControl {
    CLASS(Scrollbar, SlidingControl)

public:
    Scrollbar() { setNavigable(false); }

    /// 0..1.
    float value() const { return m_value; }
    void setValue(float value);
    /// The handle's part of the track, 0..1.
    float size() const { return m_size; }
    void setSize(float size);

private:
    void UpdateLook() override;
    float progress() const override { return m_value; }
    void SetProgress(float progress) override { setValue(progress); }
    float handleSpan() const override { return m_size; }

    float m_value = 0.f;
    float m_size = 0.2f;
};

}  // namespace engine
