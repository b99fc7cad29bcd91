#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/events/PointerEvent.h"

namespace engine {
class Animator;
class Button;
class Text;
}  // namespace engine

namespace game {

class ViewParticleSpawner;

/// The padlock in front of a dragon that is not owned: a bounce when tapped, the unlock when the dragon is won.
class LockViewController : public Component {
    CLASS(LockViewController, Component)

public:
    void LaunchBounceAnim();
    void LaunchUnlockAnim();
    void StopAllAnims();

private:
    Ref<Animator> m_animator;
    std::string m_bounceSFX = "gv_padlock";
    Ref<ViewParticleSpawner> m_bounceVFX;
    std::string m_unlockSFX;
    Ref<ViewParticleSpawner> m_unlockVFX;
};

/// The lock over the selected dragon: a tap says why it is locked and bounces the lock.
class MenuDragonLockIcon : public Component, public IPointerClickHandler {
    CLASS(MenuDragonLockIcon, Component)

public:
    Ptr<LockViewController> view();
    void OnPointerClick(PointerEvent& event) override;

private:
    void OnStart() override { view(); }

    Ref<LockViewController> m_view;
};

/// Makes a button usable or not by the selected dragon's state and kind, and the runs played.
class MenuDragonLockButtonConditionally : public Component {
    CLASS(MenuDragonLockButtonConditionally, Component)

public:
    void Apply(const std::string& sku);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnAcquired(const std::shared_ptr<class IDragonData>& dragon);

    bool m_lockIfShadowed = false;
    bool m_lockIfLocked = false;
    bool m_lockIfAvailable = false;
    bool m_lockIfOwned = false;
    bool m_lockIfClassic = false;
    bool m_lockIfSpecial = false;
    int m_unlockAtRun = 0;
    BoundEvent<> m_onHidePre;
    BoundEvent<> m_onShowPre;
    Ref<Button> m_button;
};

/// The selected dragon's health and size.
class MenuDragonOtherStats : public Component {
    CLASS(MenuDragonOtherStats, Component)

public:
    void Refresh(const std::string& sku);

private:
    void OnStart() override;
    void OnDestroy() override;

    Ref<Text> m_healthText;
    Ref<Text> m_scaleText;
};

}  // namespace game
