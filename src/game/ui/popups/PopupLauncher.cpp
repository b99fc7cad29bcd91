/*
 * Loads a popup by path through PopupManager, opens it and keeps a reference to it. A reload takes
 * two steps: OpenPopup closes the old popup with destruction, and the POPUP_DESTROYED broadcast
 * for it then launches the new one. The component listens to that broadcast only while it is
 * enabled.
 */
#include "game/ui/popups/PopupLauncher.h"

#include "engine/reflect/Describe.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

DESCRIBE(PopupLauncher, m_popupPath, m_trackingAction, OnPopupInit, OpenPopup, ClosePopup, ChangePath)

std::string PopupLauncher::TrackingActionToString(TrackingAction action) {
    switch (action) {
        case TrackingAction::INFO_POPUP_AUTO: return "automatic";
        case TrackingAction::INFO_POPUP_IBUTTON: return "info_button";
        case TrackingAction::INFO_POPUP_SETTINGS: return "settings";
        default: return {};
    }
}

void PopupLauncher::OnEnable() {
    Broadcaster::AddListener(BroadcastEventType::POPUP_DESTROYED, this);
}

void PopupLauncher::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::POPUP_DESTROYED, this);
}

void PopupLauncher::OpenPopup(bool reload) {
    if (m_popup && reload) {
        m_popup->Close(true);
        m_pendingOpening = true;
    } else if (!m_popup || !m_popup->isOpen()) {
        // Reached with no popup, or with one that was closed but kept, which LoadPopup may hand
        // out again; without `reload` an open one is left as it is.
        Launch();
    }
}

void PopupLauncher::ClosePopup(bool destroy) {
    if (!m_popup) return;
    m_popup->Close(destroy);
    // Letting go at once allows OpenPopup to launch a new copy while the old one still plays its
    // closing.
    if (destroy) m_popup = nullptr;
}

void PopupLauncher::Launch() {
    m_popup = PopupManager::LoadPopup(m_popupPath);
    OnPopupInit.Invoke(m_popup);
    // A popup that was kept has the listener already.
    const PopupEvent::Listener track{this, &PopupLauncher::TrackOpening};
    if (!m_popup->OnOpen.Has(track)) m_popup->OnOpen.Add(track);
    m_popup->Open();
}

// Runs at each OnOpen of the popup, so a Reopen is reported too.
void PopupLauncher::TrackOpening(PopupController*) {
    if (m_trackingAction == TrackingAction::NONE) return;
    GVTrackingManager::Instance()->Notify_InfoPopup(PopupManager::NameOf(m_popupPath),
                                                    TrackingActionToString(m_trackingAction));
}

void PopupLauncher::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) {
    if (eventType != BroadcastEventType::POPUP_DESTROYED) return;
    OnPopupDestroyed(Broadcaster::Payload<BroadcastEventType::POPUP_DESTROYED>(info).popupController);
}

void PopupLauncher::OnPopupDestroyed(PopupController* popup) {
    if (popup != m_popup.get()) return;
    m_popup = nullptr;
    if (std::exchange(m_pendingOpening, false)) Launch();
}

}  // namespace game
