#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"

namespace game {

class PopupController;

namespace PopupEditor {

/// Beside a button: each click opens the popup at its resource path, over whatever is open. It keeps the popup it
/// opened last until that one is destroyed.
class OpenClosePopupButton : public Component, public IBroadcastListener {
    CLASS(OpenClosePopupButton, Component)

public:
    void OnClick();
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    Ptr<PopupController> popup() const { return m_popup; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    std::string m_popupPath;
    Ref<PopupController> m_popup;
};

}  // namespace PopupEditor
}  // namespace game
