#pragma once

#include "engine/scene/SceneObject.h"

namespace game {

/// The developer's switches that show or hide the HUD of a run, of any kind, and its speed display. A HUD keeps one
/// and follows the switches while the debug features are on.
class HUDDebugSwitches : public Trackable {
public:
    /// With the debug features on, shows or hides `hud` and `speed` (which may be none) as the switches stand, now and
    /// at every change of one, until `StopListening`. Without them it does nothing.
    void Listen(SceneObject& hud, Ref<SceneObject> speed);
    void StopListening();

    /// A developer's control of the run's HUDs: fills the dragon's fury meter.
    static void FillDragonFury();

private:
    void Apply();
    void OnSwitch(const std::string& key, bool value);

    Ref<SceneObject> m_hud;
    Ref<SceneObject> m_speed;
    bool m_listening = false;
};

}  // namespace game
