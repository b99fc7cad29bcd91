/*
 * Runs one popup through opening, being ready, closing and destruction. Open and Close only start
 * an animation; its clips call OnOpenAnimFinished and OnCloseAnimationFinished, which complete the
 * step. Bound events go to the listeners of this popup, PopupManager among them, and broadcasts to
 * the whole game.
 */
#include "game/ui/popups/PopupController.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Engine.h"
#include "game/core/debug/Assert.h"

namespace game {

DESCRIBE(PopupController, m_openSound, m_closeSound, OnOpen, OnOpenPreAnimation, OnOpenPostAnimation,
         OnClosePreAnimation, OnClose, OnClosePostAnimation, OnDestroyed, Open, Close, Dismiss, Reopen,
         OnOpenAnimFinished, OnCloseAnimationFinished)

void PopupController::OnCreate() {
    m_anim = GetComponent<Animator>();
    // It closes only through its clip, so on game time a popup over a paused run would never go.
    if (DebugUtils::Assert(m_anim, "Required Component!!", this)) m_anim->setUnscaledTime(true);
    m_popupManagementInfo.popupController = this;
    Broadcaster::Broadcast<BroadcastEventType::POPUP_CREATED>(m_popupManagementInfo);
}

void PopupController::OnDestroy() {
    if (Engine::quitting()) return;
    Broadcaster::Broadcast<BroadcastEventType::POPUP_DESTROYED>(m_popupManagementInfo);
    OnDestroyed.Invoke(this);
}

void PopupController::Open() {
    m_isOpen = true;
    m_openTimestamp = Time::Real();
    OnOpen.Invoke(this);
    OnOpenPreAnimation.Invoke();
    // Reading the flag clears it, so after a Reopen one opening goes unannounced and the next is
    // broadcast again.
    if (!std::exchange(m_reopening, false)) {
        Broadcaster::Broadcast<BroadcastEventType::POPUP_OPENED>(m_popupManagementInfo);
    }
    m_anim->ResetTrigger("close");
    m_anim->SetTrigger("open");
    AudioController::Play(m_openSound);
}

void PopupController::Close(bool destroy) {
    m_isReady = false;
    m_destroyAfterClose = destroy;
    OnClosePreAnimation.Invoke();
    m_anim->ResetTrigger("open");
    m_anim->SetTrigger("close");
    // m_isOpen stays true until the clip ends, so only a popup that is not open closes without a
    // sound.
    if (m_isOpen) AudioController::Play(m_closeSound);
}

void PopupController::Reopen() {
    m_reopening = true;
    m_isOpen ? Close(false) : Open();
}

void PopupController::OnOpenAnimFinished() {
    OnOpenPostAnimation.Invoke();
    m_isReady = true;
}

void PopupController::OnCloseAnimationFinished() {
    m_isOpen = false;
    OnClose.Invoke(this);
    OnClosePostAnimation.Invoke();
    // OnClose has been raised by now, so the manager has filed the popup as closed; Open moves it
    // back among the opened ones. Returning here skips both the broadcast and the destruction.
    if (m_reopening) return Open();

    Broadcaster::Broadcast<BroadcastEventType::POPUP_CLOSED>(m_popupManagementInfo);
    if (m_destroyAfterClose) object().Destroy();
}

}  // namespace game
