/*
 * Darkens a black image over the screen when the player leaves an area and clears it once the next
 * area is entered. Events start each fade, and OnFrame then moves a small state machine along:
 * fade out, wait on black, fade in, rest. Both fades share one duration, taken from the estimated
 * leaving time. After a fade in the component disables itself, so each start has to enable it
 * again.
 */
#include "game/hud/widgets/HUDFading.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "game/core/events/Messenger.h"

namespace game {

DESCRIBE(HUDFading, m_text, OnAreaStart)

void HUDFading::OnCreate() {
    m_blackImage = GetComponent<Image>();
    if (m_blackImage) m_blackImage->setEnabled(false);
    if (m_text) m_text->SetActive(false);
    SetAlpha(0.f);
    setEnabled(false);
    // Listening lasts from creation to destruction and does not follow enabling: the component has
    // just been disabled, and these events are what wake it.
    Messenger::AddListener<MessengerEvents::PLAYER_LEAVING_AREA>({this, &HUDFading::PlayerLeavingArea});
    Broadcaster::AddListener(BroadcastEventType::GAME_AREA_ENTER, this);
}

void HUDFading::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::PLAYER_LEAVING_AREA>({this, &HUDFading::PlayerLeavingArea});
    Broadcaster::RemoveListener(BroadcastEventType::GAME_AREA_ENTER, this);
}

void HUDFading::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::GAME_AREA_ENTER) StartFadeIn();
}

void HUDFading::SetAlpha(float alpha) {
    if (m_blackImage) m_blackImage->setColor(Color(0.f, 0.f, 0.f, alpha));
}

void HUDFading::PlayerLeavingArea(float estimatedLeavingTime) {
    // The fade takes half of the estimate, so 3 s gives a fade of 1.5 s and the screen is black
    // before the rest has passed. The next fade in uses the same length.
    FADE_DURATION = estimatedLeavingTime * 0.5f;
    StartFadeOut();
}

void HUDFading::StartFadeOut() {
    setEnabled(true);
    if (m_blackImage) m_blackImage->setEnabled(true);
    m_startTime = Time::Now();
    m_state = State::FADE_OUT;
}

void HUDFading::StartFadeIn() {
    if (m_text) m_text->SetActive(false);
    if (m_blackImage) m_blackImage->setEnabled(true);
    m_skipFrame = true;
    setEnabled(true);
    m_startTime = Time::Now();
    m_state = State::FADE_IN;
}

void HUDFading::OnFrame() {
    if (std::exchange(m_skipFrame, false)) return;
    const auto elapsed = static_cast<float>(Time::Now() - m_startTime);
    // Keeps the division finite when the duration is zero. The end tests below use the unclamped
    // value, so such a fade ends on its first counted frame.
    const float duration = std::max(FADE_DURATION, 1e-3f);
    switch (m_state) {
        case State::FADE_OUT:
            SetAlpha(std::min(elapsed / duration, 1.f));
            if (elapsed >= FADE_DURATION) {
                m_waitingTime = 0.f;
                m_state = State::WAITING_FADE_IN;
            }
            break;
        case State::WAITING_FADE_IN:
            m_waitingTime += Time::Delta();
            if (m_waitingTime > 1.f && m_text) m_text->SetActive(true);
            break;
        case State::FADE_IN: {
            const float remaining = FADE_DURATION - elapsed;
            SetAlpha(std::max(remaining / duration, 0.f));
            if (remaining <= 0.f) {
                m_state = State::NONE;
                StartRoutine(SwitchOffLater());
            }
            break;
        }
        case State::NONE: break;
    }
}

Routine HUDFading::SwitchOffLater() {
    co_await Seconds(1.f);
    // A new fade may have begun during the second of waiting, and switching off now would cut it
    // short.
    if (m_state != State::NONE) co_return;
    if (m_blackImage) m_blackImage->setEnabled(false);
    setEnabled(false);
}

}  // namespace game
