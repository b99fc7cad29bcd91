#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Switches off every pointer and key of the interface. Locks are not counted.
class InputLocker {
public:
    static bool locked();
    static void setLocked(bool locked);
    static void Lock() { setLocked(true); }
    static void Unlock() { setLocked(false); }
    static void Toggle() { setLocked(!locked()); }
};

/// Covers the canvas on its object with an invisible blocker, as UI_LOCK_INPUT says. A state that comes with a duration
/// holds for that long; the last request made meanwhile follows.
class UIInputLocker : public Component {
    CLASS(UIInputLocker, Component)

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnLockInput(bool lock, float durationSeconds);
    void OnHoldEnded();
    void Apply(bool lock);

    Ref<SceneObject> m_locker;
    bool m_nextState = false;
    bool m_holding = false;
};

}  // namespace game
