/*
 * Opens a popup on a button click and remembers it until a broadcast says it was destroyed. The
 * click handler is attached once in OnCreate, while the broadcast is heard only between OnEnable
 * and OnDisable.
 */
#include "game/devtools/debug/OpenClosePopupButton.h"

#include "engine/reflect/Describe.h"
#include "engine/ui/controls/Button.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game::PopupEditor {

DESCRIBE(OpenClosePopupButton, m_popupPath, m_popup, OnClick)

void OpenClosePopupButton::OnCreate() {
    if (const Ptr<Button> button = GetComponent<Button>())
        button->onClick().Add({this, &OpenClosePopupButton::OnClick});
}

void OpenClosePopupButton::OnStart() {
    // One placed beside the button beforehand is a leftover of laying it out.
    if (m_popup) std::exchange(m_popup, {})->object().Destroy();
}

void OpenClosePopupButton::OnEnable() {
    Broadcaster::AddListener(BroadcastEventType::POPUP_DESTROYED, this);
}

void OpenClosePopupButton::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::POPUP_DESTROYED, this);
}

void OpenClosePopupButton::OnClick() {
    if (m_popupPath.empty()) return;
    // Remembers only the newest popup; an earlier one is not closed here.
    m_popup = PopupManager::OpenPopupInstant(m_popupPath).get();
}

void OpenClosePopupButton::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) {
    if (eventType != BroadcastEventType::POPUP_DESTROYED) return;
    // The cast relies on POPUP_DESTROYED carrying a PopupManagementInfo, hence the type check
    // first. The comparison keeps the reference when some other popup is destroyed.
    if (static_cast<const PopupManagementInfo&>(info).popupController == m_popup) m_popup = nullptr;
}

}  // namespace game::PopupEditor
