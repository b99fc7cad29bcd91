#pragma once

#include "game/ui/popups/PopupController.h"

namespace game {

/// Lets a button open one popup with no code, and reports the opening of an information popup.
class PopupLauncher : public Component, public IBroadcastListener {
    CLASS(PopupLauncher, Component)

public:
    enum class TrackingAction { NONE, INFO_POPUP_AUTO, INFO_POPUP_IBUTTON, INFO_POPUP_SETTINGS };
    using PopupEvent = PopupController::PopupEvent;

    static std::string TrackingActionToString(TrackingAction action);

    /// The one it opened, or none.
    Ptr<PopupController> popup() const { return m_popup; }
    void ChangePath(std::string_view newPath) { m_popupPath = newPath; }
    /// With `reload`, a popup that is there already closes and a fresh one follows.
    virtual void OpenPopup(bool reload = false);
    virtual void ClosePopup(bool destroy = true);

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

    /// Between loading and opening.
    PopupEvent OnPopupInit;

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnPopupDestroyed(PopupController* popup);

    std::string m_popupPath;
    TrackingAction m_trackingAction = TrackingAction::NONE;
    Ref<PopupController> m_popup;

private:
    void Launch();
    void TrackOpening(PopupController* popup);

    bool m_pendingOpening = false;
};

}  // namespace game
