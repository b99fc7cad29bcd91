#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

/// Fades the screen to black while the dragon leaves an area, says so if the next one is slow to load, and fades back
/// in when it is entered.
class HUDFading : public Component, public IBroadcastListener {
    CLASS(HUDFading, Component)

public:
    enum class State { NONE, FADE_OUT, WAITING_FADE_IN, FADE_IN };

    void PlayerLeavingArea(float estimatedLeavingTime);
    void StartFadeOut();
    void StartFadeIn();
    void OnAreaStart() { StartFadeIn(); }
    State state() const { return m_state; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    void SetAlpha(float alpha);
    Routine SwitchOffLater();

    Ref<Image> m_blackImage;
    State m_state = State::NONE;
    float FADE_DURATION = 1.f;
    double m_startTime = 0;
    bool m_skipFrame = false;
    float m_waitingTime = 0.f;
    Ref<SceneObject> m_text;
};

}  // namespace game
