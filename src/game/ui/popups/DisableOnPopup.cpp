/*
 * Compares the number of open popups with a reference count, and shows or hides the object by its
 * animator or its active flag. An opening can hide it; closings and destructions matter only while
 * such a hide is pending.
 */
#include "game/ui/popups/DisableOnPopup.h"

#include "engine/reflect/Describe.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

DESCRIBE(DisableOnPopup, m_refPopupCount, m_animator, m_onPopupOpened, m_onAllPopupsClosed)

void DisableOnPopup::OnCreate() {
    using enum BroadcastEventType;
    for (const BroadcastEventType event : {POPUP_OPENED, POPUP_CLOSED, POPUP_DESTROYED}) {
        Broadcaster::AddListener(event, this);
    }
}

void DisableOnPopup::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) {
    if (eventType != BroadcastEventType::POPUP_OPENED) {
        if (!m_pendingActivation || !ApplyVisibility()) return;
        m_pendingActivation = false;
        return m_onAllPopupsClosed.Invoke();
    }

    // If the manager counts 1 popup, an object outside it settles on 0 and hides, while one inside
    // it settles on 1 and stays until a second opens.
    if (m_refPopupCount < 0) {
        const PopupController* opened = Broadcaster::Payload<BroadcastEventType::POPUP_OPENED>(info).popupController;
        const bool ownPopup = GetComponentInParents<PopupController>() == opened;
        m_refPopupCount = PopupManager::openPopupsCount() - (ownPopup ? 0 : 1);
    }
    // An object that is already inactive is not marked as pending here, so closing popups will not
    // activate what something else switched off.
    if (!object().activeSelf()) return;
    m_pendingActivation = !ApplyVisibility();
    m_onPopupOpened.Invoke();
}

bool DisableOnPopup::ApplyVisibility() {
    const bool visible = m_refPopupCount >= PopupManager::openPopupsCount();
    m_animator ? m_animator->ForceSet(visible, true) : object().SetActive(visible);
    return visible;
}

}  // namespace game
