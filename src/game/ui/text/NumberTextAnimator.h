#pragma once

#include "engine/reflect/BoundEvent.h"
#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

/// Counts a text from one number to another, in real time.
class NumberTextAnimator : public Component, public IBroadcastListener {
    CLASS(NumberTextAnimator, Component)

public:
    float duration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds; }
    /// Called in place of writing the text; it reads `currentValue`.
    const Callback<NumberTextAnimator*>& CustomTextSetter() const { return m_customTextSetter; }
    void setCustomTextSetter(Callback<NumberTextAnimator*> setter) { m_customTextSetter = std::move(setter); }
    /// Whenever the final value is written.
    BoundEvent<>& OnFinished() { return m_onFinished; }
    /// The one on its own object, unless another is given.
    Ptr<Text> text() const;
    int64_t initialValue() const { return m_initialValue; }
    int64_t finalValue() const { return m_finalValue; }
    int64_t currentValue() const { return m_currentValue; }

    /// From the value shown now.
    template <std::same_as<bool> Bool = bool>
    void SetValue(int64_t finalValue, Bool animate = true) {
        SetValue(animate ? m_currentValue : finalValue, finalValue);
    }
    void SetValue(int64_t initialValue, int64_t finalValue);

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    virtual std::string FormatValue(int64_t value) const;
    void ApplyValue(int64_t value);

private:
    float m_duration = 0.5f;
    BoundEvent<> m_onFinished;
    Ref<Text> m_targetTxt;

    Callback<NumberTextAnimator*> m_customTextSetter;
    int64_t m_initialValue = 0;
    int64_t m_finalValue = 0;
    int64_t m_currentValue = 0;
    double m_startTime = 0;
};

}  // namespace game
