#pragma once

#include "engine/reflect/BoundEvent.h"
#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"

namespace game {

class ShowHideAnimator;

/// Hides its object while popups cover it.
class DisableOnPopup : public Component, public IBroadcastListener {
    CLASS(DisableOnPopup, Component)

public:
    /// It is visible while at most so many popups are open. -1 until the next popup to open settles it.
    int refPopupCount() const { return m_refPopupCount; }
    void setRefPopupCount(int count) { m_refPopupCount = count; }

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnCreate() override;
    /// Says whether it is visible now.
    bool ApplyVisibility();

    int m_refPopupCount = -1;
    Ref<ShowHideAnimator> m_animator;  // none switches the object itself
    BoundEvent<> m_onPopupOpened;
    BoundEvent<> m_onAllPopupsClosed;

    bool m_pendingActivation = false;
};

}  // namespace game
