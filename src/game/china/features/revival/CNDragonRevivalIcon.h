#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

/// The menu's entry to the dragon revival and the dragon hall: a button for each, with a line on what waits there and a
/// badge when something can be claimed.
class CNDragonRevivalIcon : public Component, public IBroadcastListener {
    CLASS(CNDragonRevivalIcon, Component)

public:
    static constexpr std::string_view PATH = "CN/DragonRevival/CNDragonRevivalIcon";

    /// Whether the menu shows it: the revival is switched on and the guide has passed its first sign-in talk.
    static bool Shown();

    void UpdateDiscoveryState();
    void UpdateDragonHallState();
    void OnBtnDragonRevivalClick();
    void OnBtnDragonHallClick();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    /// The lines follow a change of language at once.
    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) override {
        UpdateDiscoveryState();
        UpdateDragonHallState();
    }

    Ref<Text> txtRevivalDesc;
    Ref<SceneObject> revivalNotifyObj;
    Ref<Button> btnDragonRevival;
    Ref<Button> btnDragonHall;
    Ref<SceneObject> hallNotifyObj;
    Ref<Text> txtHallDesc;

    double m_lastTickTime = 0;  // real seconds
    float intervalTime = 2;
};

}  // namespace game
