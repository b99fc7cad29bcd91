/*
 * Turns a broadcast toggle into a half-second change to a uniform scale, run by a single routine
 * that the next signal cuts short.
 */
#include "game/fx/particles/ScaleByToggleEvent.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(ScaleByToggleEvent, m_eventType, m_range)

void ScaleByToggleEvent::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo& info) {
    m_routine.Stop();
    if (const auto* toggle = dynamic_cast<const ToggleParam*>(&info)) {
        m_routine = StartRoutine(ScaleTo(toggle->value ? m_range.max : m_range.min));
    }
}

Routine ScaleByToggleEvent::ScaleTo(float target) {
    constexpr float SECONDS = 0.5f;
    // Starts from the present height, so a change cut short turns back without a jump.
    const float start = transform().localScale().y;
    for (float timer = 0.f; timer < SECONDS; timer += Time::Delta()) {
        transform().setLocalScale(Vec3::one * Math::Lerp(start, target, timer / SECONDS));
        co_await NextFrame();
    }
    // The loop ends before its ratio reaches 1, so the exact target is set here.
    transform().setLocalScale(Vec3::one * target);
}

}  // namespace game
