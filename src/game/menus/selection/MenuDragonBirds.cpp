/*
 * Answers animation events on the menu's dragons and runs the bird that shares their selection
 * animation. The events class passes fire, blood and extra particles on to the preview on its
 * parent, and handles propulsors, dust, camera shake and the boost toggle itself. The bird control
 * hides one bird under the dragon's view, shows it on PlayBird, bends its speed until it keeps
 * time with the dragon, and hides it when its animation ends. The bird view burns, freezes or
 * blanks a bird through routines, and enabling it again restores its look.
 */
#include "game/menus/selection/MenuDragonBirds.h"

#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/menus/selection/MenuDragonPreview.h"

namespace game {

DESCRIBE(DragonAnimationEventsMenu, m_particleData, m_particleAnchor, WingsSound, WingsIdleSound, WingsFlyingSound,
         StrongFlap, EatStartEvent, EatStartBigEvent, EatEvent, CameraShake, StartFire, EndFire, StartBlood, EndBlood,
         PlayExtraParticle, StopExtraParticle, TurnOnPropulsors, TurnOffPropulsors, ActivateParticle,
         DeactivateParticle, DesactivateParticle, EnableParticle, SpawnParticle, GroundHit, ToggleEvent)
DESCRIBE(MenuDragonBirdControl, m_birdTemplate, m_materials, m_AnimationName, PlayBird)
DESCRIBE(MenuDragonBirdView, m_prepareForBurning, m_prepareForFreeze, m_anchor, Burn, Freeze, Disappear)

namespace {

constexpr float SHAKE_SECONDS = 0.5f;
constexpr float SHAKE_INTENSITY = 0.25f;
constexpr std::array<std::string_view, 4> PROPULSORS{"Leg_r", "Leg_l", "Arm_r", "Arm_l"};
constexpr float BIRD_SPEED = 0.9f;
constexpr float SYNC_TOLERANCE = 0.01f;  // of a round
constexpr float SYNC_CATCH_UP = 3.f;
constexpr std::string_view ASH_MATERIAL = "Game/Materials/BurnToAshes";
constexpr std::string_view ASH_LEVEL = "_AshLevel";
constexpr std::string_view ICE_EFFECT = "FX_FrozenSmallNPC";
constexpr std::string_view ICE_VARIANT = "Master";
constexpr float ICE_GROW_SECONDS = 0.5f;

Ptr<SceneObject> FindNamed(const SceneObject& root, std::string_view name) {
    // The root itself may carry the name, so it is tested before its descendants. The cast is
    // needed because callers get a pointer through which they can change the object.
    if (root.name() == name) return const_cast<SceneObject*>(&root);
    return root.FindDescendant(name);
}

}  // namespace

// DragonAnimationEventsMenu

Ptr<MenuDragonPreview> DragonAnimationEventsMenu::Preview() const {
    // Looked up at each event and only on the direct parent. Without a preview there, the fire,
    // blood and extra particle events do nothing.
    SceneObject* parent = object().parent();
    return parent ? parent->GetComponent<MenuDragonPreview>() : nullptr;
}

void DragonAnimationEventsMenu::CameraShake() {
    Messenger::Broadcast<MessengerEvents::CAMERA_SHAKE>(SHAKE_SECONDS, SHAKE_INTENSITY);
}

void DragonAnimationEventsMenu::StartFire() {
    if (const Ptr<MenuDragonPreview> preview = Preview()) preview->StartFlame();
}

void DragonAnimationEventsMenu::EndFire() {
    if (const Ptr<MenuDragonPreview> preview = Preview()) preview->EndFlame();
}

void DragonAnimationEventsMenu::StartBlood() {
    if (const Ptr<MenuDragonPreview> preview = Preview()) preview->StartBlood();
}

void DragonAnimationEventsMenu::EndBlood() {
    if (const Ptr<MenuDragonPreview> preview = Preview()) preview->EndBlood();
}

void DragonAnimationEventsMenu::PlayExtraParticle(int index) {
    if (const Ptr<MenuDragonPreview> preview = Preview()) preview->PlayExtraParticle(index);
}

void DragonAnimationEventsMenu::StopExtraParticle(int index) {
    if (const Ptr<MenuDragonPreview> preview = Preview()) preview->StopExtraParticle(index);
}

void DragonAnimationEventsMenu::TurnOnPropulsors() {
    for (std::string_view name : PROPULSORS) ToggleParticle(name, true);
}

void DragonAnimationEventsMenu::TurnOffPropulsors() {
    for (std::string_view name : PROPULSORS) ToggleParticle(name, false);
}

void DragonAnimationEventsMenu::ToggleParticle(std::string_view childName, bool active) {
    const Ptr<SceneObject> child = FindNamed(object(), childName);
    // A name that is not found is passed over, so a dragon with only some of the four propulsors
    // can use the same events.
    if (!child) return;
    const Ptr<ParticleEmitter> emitter = child->GetComponentInChildren<ParticleEmitter>(true);
    if (!emitter) return;
    if (active) {
        emitter->Play();
    } else {
        emitter->Stop();
    }
}

void DragonAnimationEventsMenu::EnableParticle() {
    if (!m_particleAnchor) return;
    SceneObject& anchor = m_particleAnchor->object();
    // Switching off and on again makes an anchor that is already active start its effects afresh.
    anchor.SetActive(false);
    anchor.SetActive(true);
}

void DragonAnimationEventsMenu::PrepareParticle() {
    // Made at first use and then kept, so later events play the same instance again instead of
    // adding new ones.
    if (m_particleInstance) return;
    const Ptr<SceneObject> instance = m_particleData.CreateInstance();
    if (!instance) return;
    if (Scene* scene = object().scene()) instance->MoveToScene(*scene);
    // Without an anchor the effect hangs on this object. The zero offset and the identity rotation
    // then put it exactly on its parent.
    Transform* parent = m_particleAnchor ? m_particleAnchor.get() : &transform();
    instance->transform().SetParent(parent, Keep::Local);
    instance->transform().setLocalPosition(Vec3());
    instance->transform().setLocalRotation(Quat::identity);
    m_particleInstance = instance->GetComponentInChildren<ParticleEmitter>(true).get();
}

void DragonAnimationEventsMenu::SpawnParticle() {
    PrepareParticle();
    if (!m_particleInstance) return;
    m_particleInstance->object().SetActive(true);
    m_particleInstance->Play();
}

void DragonAnimationEventsMenu::GroundHit() {
    PrepareParticle();
    if (!m_particleInstance) return;
    // It faces straight up: the dust rises from the ground, however the dragon leans.
    m_particleInstance->transform().setRotation(Quat::LookRotation(Vec3::up));
    m_particleInstance->object().SetActive(true);
    m_particleInstance->Play();
}

void DragonAnimationEventsMenu::ToggleEvent(int value) {
    // One parameter object is created on demand and reused for later broadcasts. A value of 1 or
    // more switches on; 0 and negative values switch off.
    if (!m_toggleParam) m_toggleParam = std::make_shared<ToggleParam>();
    m_toggleParam->value = value >= 1;
    Broadcaster::Broadcast<BroadcastEventType::BOOST_TOGGLED>(*m_toggleParam);
}

// MenuDragonBirdControl

void MenuDragonBirdControl::OnStart() {
    m_AnimHash = Animator::Hash(m_AnimationName);
    const Ptr<SceneObject> view = object().Find("view");
    m_dragonAnimator = view ? view->GetComponent<Animator>().get() : nullptr;
    // Without a template or a child named "view" no bird is made, and PlayBird then does nothing.
    if (!m_birdTemplate || !view) return;
    const Ptr<SceneObject> bird = m_birdTemplate->Instantiate(view.get(), Keep::Local);
    if (!bird) return;
    bird->transform().setLocalPosition(Vec3());
    bird->transform().setLocalRotation(Quat::identity);
    bird->transform().setLocalScale(Vec3::one);
    m_birdInstance = bird.get();
    m_birdAnimator = bird->GetComponentInChildren<Animator>(true).get();
    m_birdRenderer = bird->GetComponentInChildren<Renderer>(true).get();
    // Made ahead and kept hidden, so that PlayBird has only to switch it on.
    bird->SetActive(false);
    m_playingBird = false;
}

void MenuDragonBirdControl::PlayBird() {
    if (!m_birdInstance) return;
    // Calling this while the bird is already flying starts it over: the animation goes back to its
    // beginning and the matching with the dragon begins again.
    m_playingBird = true;
    m_waitToSync = true;
    m_birdInstance->SetActive(true);
    if (m_birdAnimator) {
        m_birdAnimator->setSpeed(BIRD_SPEED);
        m_birdAnimator->Play(SELECTION_SCREEN, 0, 0.f);
    }
    if (!m_materials.empty() && m_birdRenderer) {
        // With three materials the pick has to be 0, 1 or 2, which is why the size is the upper
        // end and an empty list is kept out above.
        const int pick = Random::Range(0, static_cast<int>(m_materials.size()));
        m_birdRenderer->setSharedMaterial(m_materials[pick]);
    }
}

void MenuDragonBirdControl::OnFrame() {
    if (!m_playingBird || !m_birdAnimator) return;
    if (m_waitToSync) {
        if (!m_dragonAnimator) return;
        const StateInfo dragon = m_dragonAnimator->CurrentState(0);
        // The matching waits until the dragon's first layer is in the awaited animation; until
        // then the bird flies on at the speed PlayBird gave it.
        if (dragon.shortHash != m_AnimHash) return;
        const float d = dragon.normalizedTime;
        const float b = m_birdAnimator->CurrentState(0).normalizedTime;
        if (std::abs(d - b) > SYNC_TOLERANCE) {
            // The further behind the bird is, the faster it plays. With the dragon at 0.30 and the
            // bird at 0.20 the speed is 0.10 * 3 + 1 = 1.3; with the two exchanged it is 0.7, and
            // the dragon catches up.
            m_birdAnimator->setSpeed((d - b) * SYNC_CATCH_UP + 1.f);
            return;
        }
        m_birdAnimator->setSpeed(1.f);
        // The small difference left is removed by jumping to the dragon's own time, and at normal
        // speed no further correction follows.
        m_birdAnimator->Play(SELECTION_SCREEN, 0, d);
        m_waitToSync = false;
        return;
    }
    // Leaving the selection state means the flight is over, so the bird is hidden until the next
    // PlayBird.
    if (!m_birdAnimator->CurrentState(0).Is(AnimatorName(SELECTION_SCREEN))) {
        m_birdInstance->SetActive(false);
        m_playingBird = false;
    }
}

void MenuDragonBirdControl::OnDisable() {
    if (m_birdInstance) m_birdInstance->SetActive(false);
}

// MenuDragonBirdView

void MenuDragonBirdView::OnCreate() {
    m_renderer = GetComponentInChildren<Renderer>(true).get();
    // Remembered before Burn can put the ash material on, so that OnEnable has something to
    // restore.
    if (m_renderer) m_originalMaterial = m_renderer->sharedMaterial();
    if (m_prepareForBurning) {
        const std::shared_ptr<Material> ash = Resources::Load<Material>(ASH_MATERIAL);
        // Each bird burns its own copy; writing the ash level into the loaded material would show
        // on every bird using it.
        m_ashMaterial = ash ? ash->Copy() : nullptr;
    }
    if (m_prepareForFreeze)
        m_loadingRequest = GVAddressablesManager::Instance()->LoadAssetAsync(ICE_EFFECT, ICE_VARIANT);
}

void MenuDragonBirdView::OnEnable() {
    if (!m_renderer) return;
    // Undoes what Burn and Disappear leave behind, so a bird that is switched off and on again
    // looks whole.
    m_renderer->setEnabled(true);
    if (m_ashMaterial) m_ashMaterial->SetFloat(ASH_LEVEL, 0.f);
    if (m_originalMaterial) m_renderer->setSharedMaterial(m_originalMaterial);
}

void MenuDragonBirdView::OnDisable() {
    // The ice is only hidden, not destroyed, and a later Freeze uses it again.
    if (m_freezingParticle) m_freezingParticle->SetActive(false);
}

void MenuDragonBirdView::Burn() {
    if (!m_renderer) return;
    m_renderer->setEnabled(true);
    // Without an ash material the bird keeps its look and simply vanishes when the burning time is
    // over.
    if (m_ashMaterial) {
        m_ashMaterial->SetFloat(ASH_LEVEL, 0.f);
        m_renderer->setSharedMaterial(m_ashMaterial);
    }
    StartRoutine(Burning());
}

Routine MenuDragonBirdView::Burning() {
    float elapsed = 0.f;
    while (true) {
        co_await NextFrame();
        // The renderer may be gone after a wait, so it is tested again on each frame.
        if (!m_renderer) co_return;
        // Tested before time is added, so the full level is set and the renderer switched off one
        // frame after the time has run out. Halfway through DISINTEGRATE_TIME the level is 0.5.
        if (elapsed >= DISINTEGRATE_TIME) {
            if (m_ashMaterial) m_ashMaterial->SetFloat(ASH_LEVEL, 1.f);
            m_renderer->setEnabled(false);
            co_return;
        }
        elapsed += Time::Delta();
        if (m_ashMaterial) m_ashMaterial->SetFloat(ASH_LEVEL, elapsed / DISINTEGRATE_TIME);
    }
}

void MenuDragonBirdView::Freeze() {
    // The request exists only for birds prepared for freezing; for others this does nothing.
    if (!m_loadingRequest) return;
    StartRoutine(Freezing());
}

Routine MenuDragonBirdView::Freezing() {
    // The first freeze waits for the effect to load and makes the ice; later ones skip straight to
    // showing it. If loading brings no template, the bird stays as it is.
    if (!m_freezingParticle) {
        while (m_loadingRequest && !m_loadingRequest->isDone()) co_await NextFrame();
        const Ptr<SceneObject> source = m_loadingRequest ? m_loadingRequest->GetTemplate() : nullptr;
        if (!source) co_return;
        Transform* parent = m_anchor ? m_anchor.get() : &transform();
        m_freezingParticle = source->Instantiate(&parent->object(), Keep::Local).get();
        if (!m_freezingParticle) co_return;
    }
    m_freezingParticle->SetActive(true);
    m_freezingParticle->transform().setLocalPosition(Vec3());
    m_freezingParticle->transform().setLocalRotation(Quat::identity);
    float elapsed = 0.f;
    while (elapsed < ICE_GROW_SECONDS) {
        // The ice may be destroyed during a wait, so it is tested before each use.
        if (!m_freezingParticle) co_return;
        // Grows evenly from nothing: after 0.25 of the 0.5 seconds the scale is 0.5.
        m_freezingParticle->transform().setLocalScale(Vec3::one * (elapsed / ICE_GROW_SECONDS));
        elapsed += Time::Delta();
        co_await NextFrame();
    }
}

void MenuDragonBirdView::Disappear() {
    // Only the drawing stops. The object stays active, and the next OnEnable or Burn makes the
    // bird visible again.
    if (m_renderer) m_renderer->setEnabled(false);
}

}  // namespace game
