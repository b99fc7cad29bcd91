/*
 * Blocks input in two separate ways: by suspending the event system as a whole, or by laying a
 * cover over one canvas when a message asks for it. The cover is made on first use and then
 * switched on and off.
 */
#include "game/ui/input/InputLocker.h"

#include "engine/reflect/Describe.h"
#include "engine/ui/events/EventSystem.h"
#include "game/core/events/Messenger.h"
#include "game/core/time/RoutineRunner.h"
#include "game/ui/fx/EmptyGraphic.h"

namespace game {

DESCRIBE(UIInputLocker)

bool InputLocker::locked() {
    return EventSystem::suspended();
}

void InputLocker::setLocked(bool locked) {
    EventSystem::setSuspended(locked);
}

void UIInputLocker::OnEnable() {
    Messenger::AddListener<MessengerEvents::UI_LOCK_INPUT>({this, &UIInputLocker::OnLockInput});
}

void UIInputLocker::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::UI_LOCK_INPUT>({this, &UIInputLocker::OnLockInput});
    if (m_locker) m_locker->SetActive(false);
}

void UIInputLocker::OnLockInput(bool lock, float durationSeconds) {
    // Stored even during a hold. After a lock for 2 s, an unlock sent at 0.5 s takes effect at 2
    // s, and its own duration is ignored. With no further request, the held state simply stays.
    m_nextState = lock;
    if (m_holding) return;
    Apply(lock);
    if (durationSeconds <= 0.f) return;
    m_holding = true;
    RoutineRunner::DelayedCall({this, &UIInputLocker::OnHoldEnded}, durationSeconds, true);
}

void UIInputLocker::OnHoldEnded() {
    m_holding = false;
    Apply(m_nextState);
}

void UIInputLocker::Apply(bool lock) {
    if (!m_locker) {
        RectTransform& cover = RectTransform::Create("UILocker", &object());
        cover.Stretch();
        m_locker = &cover.object();
        m_locker->AddComponent<EmptyGraphic>();
    }
    // Moved to the end on each call, since siblings may have been added after it was made.
    m_locker->setSiblingIndex(std::numeric_limits<int>::max());
    m_locker->SetActive(lock);
}

}  // namespace game
