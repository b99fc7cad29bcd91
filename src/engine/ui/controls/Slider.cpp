/*
 * Lets a handle slide along a track by pointer or key, as a slider with a range or a scrollbar
 * with a sized handle. Input is turned into progress from 0 to 1 in the shared base, and
 * SetProgress hands it to the derived class, which limits it, stores it, redraws through
 * UpdateLook and fires the event on a change. UpdateLook places the parts by their anchors alone,
 * through Span.
 */
#include "engine/ui/controls/Slider.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/ui/graphics/Image.h"

namespace engine {

DESCRIBE(SlidingControl, m_handle, m_direction, m_onValueChanged)
DESCRIBE(Slider, m_fill, m_minValue, m_maxValue, m_wholeNumbers, m_value, setValue)
DESCRIBE(Scrollbar, m_value, m_size, setValue)

bool SlidingControl::reversed() const {
    return m_direction == SlideDirection::RightToLeft || m_direction == SlideDirection::TopToBottom;
}

RectTransform& SlidingControl::track() const {
    RectTransform* parent = m_handle ? RectTransform::Of(m_handle->parent()) : nullptr;
    return parent ? *parent : rectTransform();
}

void SlidingControl::Span(RectTransform& rect, float from, float to) const {
    Vec2 min = rect.anchorMin();
    Vec2 max = rect.anchorMax();
    // Reversed directions mirror the stretch and swap its ends, so min stays below max: 0.2 to 0.5
    // becomes 0.5 to 0.8. The anchors across the track are kept.
    Along(min, axis()) = reversed() ? 1.f - to : from;
    Along(max, axis()) = reversed() ? 1.f - from : to;
    rect.SetAnchors(min, max);
}

std::optional<float> SlidingControl::ProgressAt(const PointerEvent& event) const {
    const Rect rect = track().rect();
    const float length = Along(rect.size(), axis());
    const std::optional<Vec2> local = track().ScreenToLocal(event.position, event.pressHit.camera);
    // A handle as long as its track has nowhere to go, and would divide by zero below.
    if (!local || length <= 0.f || handleSpan() >= 1.f) return std::nullopt;
    const float along = Along(*local - rect.min(), axis()) / length;
    // The handle's middle travels only the track less one handle length. With a span of 0.2,
    // pointing at 0.1 gives 0 and at 0.5 gives 0.5; at 0.05 the result is below 0, and the setters
    // clamp it.
    return ((reversed() ? 1.f - along : along) - handleSpan() / 2.f) / (1.f - handleSpan());
}

void SlidingControl::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    const std::optional<float> pointed = ProgressAt(event);
    if (!IsInteractable() || !pointed) return;
    event.useDragThreshold = false;
    const bool onHandle = m_handle && m_handle->ContainsScreenPoint(event.position, event.pressHit.camera);
    // Keeps the handle from jumping to the pointer when grabbed off its middle: at progress 0.5
    // with the pointer at 0.45, each drag adds 0.05. A press elsewhere on the track moves the
    // handle there at once.
    m_grabOffset = onHandle ? progress() - *pointed : 0.f;
    if (!onHandle) SetProgress(*pointed);
}

void SlidingControl::OnDrag(PointerEvent& event) {
    const std::optional<float> pointed = ProgressAt(event);
    if (IsInteractable() && pointed) SetProgress(*pointed + m_grabOffset);
}

bool SlidingControl::OnMove(Vec2 direction) {
    const float step = Along(direction, axis()) * (reversed() ? -keyStep() : keyStep());
    // Moves across the track give a step of 0 and are left unused. A move along it counts as used
    // even at the end of the range.
    if (step == 0.f || !IsInteractable()) return false;
    SetProgress(progress() + step);
    return true;
}

void SlidingControl::OnEnable() {
    Selectable::OnEnable();
    UpdateLook();
}

void SlidingControl::OnValuesAnimated() {
    Selectable::OnValuesAnimated();
    UpdateLook();
}

void Slider::setMinValue(float value) {
    m_minValue = value;
    // Setting the same value again fits it to the new range: 0.2 becomes 0.5 if the minimum rises
    // to 0.5, and listeners are told.
    setValue(m_value);
}

void Slider::setMaxValue(float value) {
    m_maxValue = value;
    setValue(m_value);
}

void Slider::setWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    setValue(m_value);
}

void Slider::Set(float value, bool notify) {
    // NaN needs its own case, since it never equals itself and would count as a change each time.
    value = std::isnan(value) ? m_minValue : Math::Clamp(value, m_minValue, m_maxValue);
    if (m_wholeNumbers) value = Math::Round(value);
    const bool changed = std::exchange(m_value, value) != value;
    // Runs even if the value is the same, because a new range moves the handle too.
    UpdateLook();
    if (changed && notify) m_onValueChanged.Invoke(value);
}

void Slider::UpdateLook() {
    // Both ends are equal, so the handle is anchored to a point and keeps its own size along the
    // track.
    if (handle()) Span(*handle(), progress(), progress());
    if (!m_fill) return;
    if (Image* image = m_fill->GetComponent<Image>(); image && image->type() == ImageType::Filled) {
        image->setFillAmount(progress());
    } else {
        Span(*m_fill, 0.f, progress());
    }
}

float Slider::progress() const {
    return Math::InverseLerp(m_minValue, m_maxValue, m_value);
}
void Slider::SetProgress(float progress) {
    setValue(Math::Lerp(m_minValue, m_maxValue, progress));
}

float Slider::keyStep() const {
    // One key press moves a whole-number slider by one: in a range of 0 to 5 the step is 0.2.
    return m_wholeNumbers && m_maxValue > m_minValue ? 1.f / (m_maxValue - m_minValue) : SlidingControl::keyStep();
}

RectTransform& Slider::track() const {
    // Without a handle, the pointer is measured along the fill's parent.
    RectTransform* parent = !handle() && m_fill ? RectTransform::Of(m_fill->parent()) : nullptr;
    return parent ? *parent : SlidingControl::track();
}

void Scrollbar::setValue(float value) {
    value = Math::Clamp01(value);
    // Setting the same value neither redraws nor notifies.
    if (std::exchange(m_value, value) == value) return;
    UpdateLook();
    m_onValueChanged.Invoke(value);
}

void Scrollbar::setSize(float size) {
    m_size = Math::Clamp01(size);
    UpdateLook();
}

void Scrollbar::UpdateLook() {
    // The reverse of ProgressAt: value 0.5 and size 0.2 start at 0.4 and end at 0.6, and value 1
    // ends exactly at the track's end.
    const float start = m_value * (1.f - m_size);
    if (handle()) Span(*handle(), start, start + m_size);
}

}  // namespace engine
