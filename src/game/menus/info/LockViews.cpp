/*
 * Handles the padlock over the selected dragon, a button that depends on that dragon, and its
 * health and size texts. The pieces take the dragon from the menu through SelectedDragon(), and
 * MENU_DRAGON_SELECTED messages keep the button and the texts in step with the selection. A tap on
 * the lock icon may launch a text, bounces the LockViewController found beneath it, and then goes
 * on to a click handler higher up. Listeners must be removed with the same object and method they
 * were added with.
 */
#include "game/menus/info/LockViews.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/KPXModify.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/RosterEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/fx/particles/ViewParticleSpawner.h"
#include "game/menus/MenuSceneController.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/text/UIFeedbackText.h"

namespace game {

DESCRIBE(LockViewController, m_animator, m_bounceSFX, m_bounceVFX, m_unlockSFX, m_unlockVFX, LaunchBounceAnim,
         LaunchUnlockAnim, StopAllAnims)
DESCRIBE(MenuDragonLockIcon)
DESCRIBE(MenuDragonLockButtonConditionally, m_lockIfShadowed, m_lockIfLocked, m_lockIfAvailable, m_lockIfOwned,
         m_lockIfClassic, m_lockIfSpecial, m_unlockAtRun, m_onHidePre, m_onShowPre)
DESCRIBE(MenuDragonOtherStats, m_healthText, m_scaleText)

namespace {

// Null when there is no menu scene; each caller tests for it.
std::shared_ptr<IDragonData> SelectedDragon() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    return menu ? std::shared_ptr<IDragonData>(menu->selectedDragonData()) : nullptr;
}

}  // namespace

// LockViewController

void LockViewController::LaunchBounceAnim() {
    if (m_animator) m_animator->SetTrigger("bounce");
    if (!m_bounceSFX.empty()) AudioController::Play(m_bounceSFX);
    if (m_bounceVFX) m_bounceVFX->Spawn();
}

void LockViewController::LaunchUnlockAnim() {
    if (m_animator) m_animator->SetTrigger("unlock");
    if (!m_unlockSFX.empty()) AudioController::Play(m_unlockSFX);
    if (m_unlockVFX) m_unlockVFX->Spawn();
}

void LockViewController::StopAllAnims() {
    // The animator goes back through its idle trigger, while the particles have to be stopped one
    // by one.
    if (m_animator) m_animator->SetTrigger("idle");
    if (m_bounceVFX) m_bounceVFX->Stop();
    if (m_unlockVFX) m_unlockVFX->Stop();
}

// MenuDragonLockIcon

Ptr<LockViewController> MenuDragonLockIcon::view() {
    // Found on first use and then kept, so a tap does not depend on OnStart having run. When
    // nothing is found, the next call searches again.
    if (!m_view) m_view = GetComponentInChildren<LockViewController>(true).get();
    return m_view;
}

void MenuDragonLockIcon::OnPointerClick(PointerEvent& event) {
    const auto dragon = SelectedDragon();
    // A dragon that is got by recharge ends the tap here: no text, no bounce, and the click is not
    // passed up.
    if (!dragon || KPXModify::isDragonNeedRechargeGet(dragon->sku())) return;
    std::string message;
    if (dragon->lockState() == DragonLockState::LOCKED) {
        const std::string previous = dragon->def()->Get("previousDragonSku");
        const Definition definition = previous.empty() ? Definition{}
                                                       : DefinitionsManager::SharedInstance()->GetDefinition(
                                                             DefinitionsCategory::DRAGONS, previous);
        // Without a known previous dragon the message stays empty, and the tap only bounces the
        // lock and moves on. The same happens for lock states that neither branch names.
        if (definition) {
            const auto& texts = *LocalizationManager::SharedInstance();
            message = texts.Localize("TID_SELECT_DRAGON_KNOWN_MESSAGE", {texts.Localize(definition->Get("tidName"))});
        }
    } else if (dragon->lockState() == DragonLockState::SHADOW) {
        message = LocalizationManager::SharedInstance()->Localize("TID_SELECT_DRAGON_UNKNOWN_MESSAGE");
    }
    if (!message.empty()) {
        const Ptr<Canvas> canvas = GetComponentInParents<Canvas>();
        RectTransform* root = canvas ? canvas->GetComponent<RectTransform>().get() : nullptr;
        if (const Ptr<UIFeedbackText> feedback = UIFeedbackText::CreateAndLaunch(message, {0.5f, 0.5f}, root)) {
            Vec3 place = feedback->transform().localPosition();
            place.z -= 150.f;
            feedback->transform().setLocalPosition(place);
            feedback->setDuration(3.f);
        }
    }
    if (view()) view()->LaunchBounceAnim();
    if (const Ptr<SceneObject> parent = object().parent()) {
        // The walk starts at the parent, since starting at this object would find this same
        // handler again and never end. The nearest handler takes the click, and the return keeps
        // it from those further up.
        for (SceneObject* at = parent.get(); at; at = at->parent().get()) {
            for (Component* component : at->components()) {
                if (auto* handler = dynamic_cast<IPointerClickHandler*>(component))
                    return handler->OnPointerClick(event);
            }
        }
    }
}

// MenuDragonLockButtonConditionally

void MenuDragonLockButtonConditionally::OnCreate() {
    m_button = GetComponent<Button>().get();
    Messenger::AddListener<MessengerEvents::MENU_DRAGON_SELECTED>({this, &MenuDragonLockButtonConditionally::Apply});
    Messenger::AddListener<MessengerEvents::DRAGON_ACQUIRED>({this, &MenuDragonLockButtonConditionally::OnAcquired});
}

void MenuDragonLockButtonConditionally::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::MENU_DRAGON_SELECTED>({this, &MenuDragonLockButtonConditionally::Apply});
    Messenger::RemoveListener<MessengerEvents::DRAGON_ACQUIRED>({this, &MenuDragonLockButtonConditionally::OnAcquired});
}

void MenuDragonLockButtonConditionally::OnStart() {
    // A dragon may have been selected before this component began to listen, so its state is
    // applied once here.
    if (const auto dragon = SelectedDragon()) Apply(dragon->sku());
}

void MenuDragonLockButtonConditionally::OnAcquired(const std::shared_ptr<IDragonData>& dragon) {
    const auto selected = SelectedDragon();
    // The button stands for the selected dragon, so getting another one changes nothing.
    if (dragon && selected && dragon->sku() == selected->sku()) Apply(dragon->sku());
}

void MenuDragonLockButtonConditionally::Apply(const std::string& sku) {
    // Read before setInteractable, because the events report a change: usable to locked invokes
    // m_onHidePre, locked to usable invokes m_onShowPre, and no change invokes neither.
    const bool wasUsable = m_button && m_button->interactable();
    const auto dragon = DragonManager::GetDragonData(sku);
    if (!dragon || !m_button) return;
    bool locked = false;
    // The lock state picks one flag, and the later rules can only add a lock. An owned special
    // dragon with m_lockIfOwned off is still locked when m_lockIfSpecial is on.
    switch (dragon->lockState()) {
        case DragonLockState::TEASE:
        case DragonLockState::SHADOW:
        case DragonLockState::REVEAL: locked = m_lockIfShadowed; break;
        case DragonLockState::LOCKED_UNAVAILABLE:
        case DragonLockState::LOCKED: locked = m_lockIfLocked; break;
        case DragonLockState::AVAILABLE: locked = m_lockIfAvailable; break;
        case DragonLockState::OWNED: locked = m_lockIfOwned; break;
        default: break;
    }
    locked = locked || (m_lockIfClassic && dragon->type() == DragonType::CLASSIC) ||
             (m_lockIfSpecial && dragon->type() == DragonType::SPECIAL);
    const Ptr<UserProfile> user = UsersManager::currentUser();
    // With m_unlockAtRun at 3, the button is locked at 2 games played and left to the other rules
    // at 3. A value of 0 turns the rule off, and without a user it does not apply.
    if (m_unlockAtRun > 0 && user && user->gamesPlayed() < m_unlockAtRun) locked = true;
    m_button->setInteractable(!locked);
    if (wasUsable && locked) m_onHidePre.Invoke();
    if (!wasUsable && !locked) m_onShowPre.Invoke();
}

// MenuDragonOtherStats

void MenuDragonOtherStats::OnStart() {
    Messenger::AddListener<MessengerEvents::MENU_DRAGON_SELECTED>({this, &MenuDragonOtherStats::Refresh});
    // Fills the texts for a selection made before the listener was added.
    if (const auto dragon = SelectedDragon()) Refresh(dragon->sku());
}

void MenuDragonOtherStats::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::MENU_DRAGON_SELECTED>({this, &MenuDragonOtherStats::Refresh});
}

void MenuDragonOtherStats::Refresh(const std::string& sku) {
    const auto dragon = DragonManager::GetDragonData(sku);
    // An unknown sku leaves the former numbers in place.
    if (!dragon) return;
    if (m_healthText) m_healthText->setText(StringUtils::FormatNumber(static_cast<double>(dragon->maxHealth()), 0));
    if (m_scaleText) m_scaleText->setText(StringUtils::FormatNumber(static_cast<double>(dragon->scale()), 2));
}

}  // namespace game
