/*
 * Subscribes to the button's clicks on creation, passes each one to the tracking manager and
 * unsubscribes on destruction.
 */
#include "game/analytics/tracking/UITracker.h"

#include "engine/reflect/Describe.h"
#include "engine/ui/controls/Button.h"
#include "game/analytics/GVTrackingManager.h"

namespace game {

DESCRIBE(UITracker, m_buttonName)

void UITracker::OnCreate() {
    if (m_buttonName.empty()) return;
    m_button = object().GetComponent<Button>();
    if (m_button) m_button->onClick().Add({this, &UITracker::OnClick});
}

void UITracker::OnDestroy() {
    // Without a name or a Button nothing was subscribed, and m_button is still empty.
    if (m_button) m_button->onClick().Remove({this, &UITracker::OnClick});
}

void UITracker::OnClick() {
    GVTrackingManager::Instance()->Notify_UIButton(m_buttonName);
}

}  // namespace game
