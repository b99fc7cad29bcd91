/*
 * Counts a shown number from one value to another along a smooth curve of real time. SetValue
 * stores both ends and the start time, OnFrame works out the number due now, and both pass it to
 * ApplyValue, which records it, writes the text and reports the end. Enabling the component or
 * changing the language writes the current number again, so the finish event can repeat after a
 * count is over.
 */
#include "game/ui/text/NumberTextAnimator.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "game/core/text/StringUtils.h"

namespace game {

DESCRIBE(NumberTextAnimator, m_duration, m_onFinished, m_targetTxt)

Ptr<Text> NumberTextAnimator::text() const {
    return m_targetTxt ? m_targetTxt.get() : GetComponent<Text>().get();
}

void NumberTextAnimator::OnEnable() {
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    ApplyValue(m_currentValue);
}

void NumberTextAnimator::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void NumberTextAnimator::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::LANGUAGE_CHANGED) ApplyValue(m_currentValue);
}

void NumberTextAnimator::SetValue(int64_t initialValue, int64_t finalValue) {
    m_initialValue = initialValue;
    m_finalValue = finalValue;
    m_startTime = Time::Real();
    // Comes last because ApplyValue compares with the new final value; equal ends finish here at
    // once.
    ApplyValue(initialValue);
}

void NumberTextAnimator::OnFrame() {
    if (m_currentValue == m_finalValue) return;
    // A duration of 0 gives infinity or NaN, neither below 1, so the final value is written. From
    // 0 to 100, t = 0.25 eases to 0.15625 and shows 16.
    const double t = (Time::Real() - m_startTime) / m_duration;
    // A long double holds every 64-bit integer.
    const int64_t value = t < 1 ? std::llround(std::lerp(static_cast<long double>(m_initialValue),
                                                         static_cast<long double>(m_finalValue), t * t * (3 - 2 * t)))
                                : m_finalValue;
    if (value != m_currentValue) ApplyValue(value);
}

std::string NumberTextAnimator::FormatValue(int64_t value) const {
    return StringUtils::FormatNumber(value);
}

void NumberTextAnimator::ApplyValue(int64_t value) {
    m_currentValue = value;
    if (m_customTextSetter) {
        m_customTextSetter(this);
    } else if (const Ptr<Text> target = text()) {
        target->setText(FormatValue(value));
    }
    if (value == m_finalValue) m_onFinished.Invoke();
}

}  // namespace game
