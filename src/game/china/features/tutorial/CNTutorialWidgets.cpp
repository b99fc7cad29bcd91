/*
 * Runs two timed displays of the tutorial, a reminder of the touch controls and a strip of
 * pictures. The reminder keeps one clock, finds the window that the clock is in on each frame, and
 * turns its own object off after the last window or when the run ends. The strip turns elapsed
 * time into a picture index and hands that picture to its image.
 */
#include "game/china/features/tutorial/CNTutorialWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"

namespace game {

DESCRIBE(CNStep1, m_left, m_right, m_text, flytime)
DESCRIBE(CNSequence, m_images, self, loop, ignoretimescale, speed)

// The touch controls' reminder.

void CNStep1::SetShown(const Ref<SceneObject>& part, bool shown) {
    if (part && part->activeSelf() != shown) part->SetActive(shown);
}

void CNStep1::OnStart() {
    SetShown(m_left, false);
    SetShown(m_right, false);
    SetShown(m_text, false);
    // With the default flytime of 3.3 the clock passes zero after 3.3 seconds, and the windows in
    // OnFrame count from there.
    timer = -flytime;
}

void CNStep1::OnEnable() {
    Broadcaster::AddListener(BroadcastEventType::GAME_ENDED, this);
}

void CNStep1::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::GAME_ENDED, this);
}

void CNStep1::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::GAME_ENDED) object().SetActive(false);
}

void CNStep1::OnFrame() {
    timer += Time::Delta();
    const int touches = Input::touchCount();
    const bool primary = touches > 0 || Input::WasPressed(MouseButton::Left);
    if (timer > 0.f && timer <= FIRST_UNTIL) {
        if (isfirst) return;
        SetShown(m_left, true);
        SetShown(m_text, true);
        if (!primary) return;
        SetShown(m_left, false);
        SetShown(m_text, false);
        isfirst = true;
    } else if (timer > FIRST_UNTIL && timer <= SECOND_FROM) {
        SetShown(m_left, false);
        SetShown(m_text, false);
    } else if (timer > SECOND_FROM && timer <= SECOND_UNTIL) {
        if (issecond) return;
        SetShown(m_left, true);
        SetShown(m_right, true);
        if (touches == 1 || Input::WasPressed(MouseButton::Left)) {
            SetShown(m_left, false);
            issecond = true;
        } else if (touches > 1 || Input::WasPressed(MouseButton::Right)) {
            SetShown(m_right, false);
            issecond = true;
        }
    } else if (timer > SECOND_UNTIL) {
        SetShown(m_left, false);
        SetShown(m_right, false);
        issecond = false;
        object().SetActive(false);
    }
}

// A sequence of pictures.

void CNSequence::OnEnable() {
    // Time spent disabled must not count as one long frame when real time is used.
    lasttime = Time::Real();
}

void CNSequence::OnDisable() {
    timer = 0.f;
    index = 0;
    Show(0);
}

void CNSequence::Show(int frame) {
    if (!self || m_images.empty()) return;
    // The swing in OnFrame can ask for one past the end: with 4 pictures a sine of exactly 1 gives
    // 4, which becomes 3.
    index = std::clamp(frame, 0, static_cast<int>(m_images.size()) - 1);
    if (self->sprite() != m_images[index]) self->setSprite(m_images[index]);
}

void CNSequence::OnFrame() {
    const double now = Time::Real();
    timer += ignoretimescale ? static_cast<float>(now - lasttime) : Time::Delta();
    lasttime = now;
    if (m_images.empty()) return;
    const int count = static_cast<int>(m_images.size());
    if (loop) {
        // Here speed is in radians per second: at 2.4, one pass along the pictures and back takes
        // pi / 2.4, about 1.3 seconds.
        Show(static_cast<int>(std::abs(std::sin(timer * speed)) * static_cast<float>(count)));
        return;
    }
    // A long frame moves on by several pictures: at speed 2.4 a timer of 5.0 takes two steps and
    // keeps 0.2. Without the test for a positive speed, a speed of 0 would never leave the loop.
    while (timer > speed && speed > 0.f) {
        timer -= speed;
        Show((index + 1) % count);
    }
}

}  // namespace game
