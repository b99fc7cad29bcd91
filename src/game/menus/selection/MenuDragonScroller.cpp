/*
 * Keeps the roster's slots in a list indexed by menu order and moves the camera between them. A
 * MENU_DRAGON_SELECTED message leads to FocusDragon, which moves the camera path, hands pets and
 * idle variations to the focused dragon and, with asynchronous loading, decides which models stay
 * loaded. The camera is written only while m_snapCamera is set, between the end of a transition to
 * the selection screen and the start of the next transition. Each slot darkens its own model
 * according to the dragon's lock state.
 */
#include "game/menus/selection/MenuDragonScroller.h"

#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/InstanceManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/components/SelfDestroy.h"
#include "game/core/events/MenuEvents.h"
#include "game/dragon/equip/DragonEquip.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/navigation/CameraSnapPoint.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/PathFollower.h"
#include "game/menus/selection/MenuDragonLoader.h"
#include "game/meta/roster/DragonManager.h"
#include "game/ui/motion/ShowHideAnimator.h"

namespace game {

DESCRIBE(MenuDragonSlot, OnShowPostAnimation)
DESCRIBE(MenuDragonScroller, m_dragonSlotsContainer, m_cameraAnimator, m_dragonPurchasedFX, m_disguisePurchasedFX,
         m_firePurchasedFX, m_purchaseFXAnchor, m_lerpSpeed, m_focusOnStart)

namespace {

constexpr int LOADED_AROUND = 3;  // slots on either side of the focus that keep their model
constexpr float FX_SECONDS = 9.f;

// Relies on the order of DragonLockState: each state up to and including REVEAL counts, so
// inserting a new state before REVEAL makes it dark too.
bool IsUndiscovered(DragonLockState state) {
    return state <= DragonLockState::REVEAL;
}

}  // namespace

// MenuDragonSlot

Ptr<MenuDragonLoader> MenuDragonSlot::dragonLoader() {
    // Looked up on first use, because the scroller's OnCreate may ask for the loader before this
    // slot's own OnCreate has run.
    if (!m_dragonLoader) m_dragonLoader = GetComponentInChildren<MenuDragonLoader>(true).get();
    return m_dragonLoader;
}

Ptr<MenuDragonPreview> MenuDragonSlot::dragonPreview() {
    // As long as no preview is found, the next call looks again, so a model loaded later is still
    // picked up.
    if (!m_dragonPreview) m_dragonPreview = GetComponentInChildren<MenuDragonPreview>(true).get();
    return m_dragonPreview;
}

Ptr<ShowHideAnimator> MenuDragonSlot::animator() {
    if (!m_animator) m_animator = GetComponent<ShowHideAnimator>().get();
    return m_animator;
}

// Remembers the lock state that OnEnable compares with later. Without a loader or roster data
// there is no m_dragonData, and OnEnable then does nothing.
void MenuDragonSlot::OnCreate() {
    const Ptr<MenuDragonLoader> loader = dragonLoader();
    if (!loader) return;
    m_dragonData = DragonManager::GetDragonData(loader->dragonSku());
    if (!m_dragonData) return;
    m_currentState = m_dragonData->lockState();
    if (IsUndiscovered(m_currentState)) loader->setUseShadowMaterial(true);
}

// Catches up with a lock state that changed since the slot was last enabled. An unchanged state
// returns early, so the material and the animator are not touched again.
void MenuDragonSlot::OnEnable() {
    if (!m_dragonData) return;
    const DragonLockState state = m_dragonData->lockState();
    if (state == m_currentState) return;
    if (state == DragonLockState::HIDDEN || state == DragonLockState::TEASE) {
        if (dragonLoader()) dragonLoader()->setUseShadowMaterial(true);
        // Hidden and teased dragons are also hidden through the slot's animator, whereas SHADOW
        // and REVEAL only get the dark material.
        if (animator()) animator()->ForceHide(false, true);
    } else if (state == DragonLockState::SHADOW || state == DragonLockState::REVEAL) {
        if (dragonLoader()) dragonLoader()->setUseShadowMaterial(true);
    }
    m_currentState = state;
}

void MenuDragonSlot::OnShowPostAnimation() {
    if (const Ptr<MenuDragonLoader> loader = dragonLoader()) loader->RescaleParticles();
}

// MenuDragonScroller

void MenuDragonScroller::OnCreate() {
    // Slots are collected with their order first, since the size of the final list depends on the
    // highest one.
    std::vector<std::pair<int, MenuDragonSlot*>> ordered;
    if (m_dragonSlotsContainer) {
        for (MenuDragonSlot* slot : m_dragonSlotsContainer->GetComponentsInChildren<MenuDragonSlot>(true)) {
            const Ptr<MenuDragonLoader> loader = slot->dragonLoader();
            const auto dragon = loader ? DragonManager::GetDragonData(loader->dragonSku()) : nullptr;
            // Slots without a loader or a roster entry are left out here, which is why the second
            // loop can use dragonLoader() without a check.
            if (!dragon) continue;
            // The roster decides the place, not the scene: a path follower authored with another
            // snap point is moved to the dragon's order.
            const int index = dragon->GetOrder();
            if (const Ptr<PathFollower> follower = slot->GetComponent<PathFollower>();
                follower && follower->snapPoint() != index)
                follower->setSnapPoint(index);
            ordered.emplace_back(index, slot);
        }
    }
    // Being stable, the sort keeps container order for equal orders; of two such slots the later
    // one ends up in the list.
    std::ranges::stable_sort(ordered, {}, &std::pair<int, MenuDragonSlot*>::first);
    // Orders may have gaps: 0, 1 and 4 make five entries with 2 and 3 empty. Loops over
    // m_dragonSlots therefore have to check for null.
    m_dragonSlots.assign(ordered.empty() ? 0 : ordered.back().first + 1, {});
    for (const auto& [index, slot] : ordered) {
        // Without asynchronous loading the models are requested here, once. Otherwise FocusDragon
        // picks them through LoadDragonsAround.
        if (!FeatureSettingsManager::MenuDragonsAsyncLoading()) slot->dragonLoader()->Reload(true);
        m_dragonSlots[index] = slot;
        slot->dragonLoader()->onDragonLoaded.Add({this, &MenuDragonScroller::OnDragonLoaded});
    }
    Messenger::AddListener<MessengerEvents::MENU_DRAGON_SELECTED>({this, &MenuDragonScroller::OnDragonSelected});
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_START>(
        {this, &MenuDragonScroller::OnTransitionStart});
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_END>({this, &MenuDragonScroller::OnTransitionEnd});
}

void MenuDragonScroller::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::MENU_DRAGON_SELECTED>({this, &MenuDragonScroller::OnDragonSelected});
    Messenger::RemoveListener<MessengerEvents::MENU_SCREEN_TRANSITION_START>(
        {this, &MenuDragonScroller::OnTransitionStart});
    Messenger::RemoveListener<MessengerEvents::MENU_SCREEN_TRANSITION_END>(
        {this, &MenuDragonScroller::OnTransitionEnd});
}

void MenuDragonScroller::OnStart() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    if (menu) m_menuTransitionManager = menu->transitionManager().get();
    if (m_menuTransitionManager && m_menuTransitionManager->camera())
        m_cameraTransform = &m_menuTransitionManager->camera()->transform();
    if (m_cameraAnimator && m_cameraAnimator->cameraPath())
        m_cameraAnchor = m_cameraAnimator->cameraPath()->target().get();
    // OnDragonSelected ignores messages until this is set. The focus below reads the current
    // selection from the menu, so a choice made before is not lost while m_focusOnStart holds.
    m_started = true;
    if (m_focusOnStart && menu) FocusDragon(menu->selectedDragon(), false);
}

Ptr<MenuDragonSlot> MenuDragonScroller::GetDragonSlot(std::string_view sku) const {
    const auto dragon = DragonManager::GetDragonData(sku);
    if (!dragon) return nullptr;
    const int index = dragon->GetOrder();
    // The result is also null for an order beyond the list or a gap in it.
    return index >= 0 && index < static_cast<int>(m_dragonSlots.size()) ? m_dragonSlots[index].get() : nullptr;
}

Ptr<MenuDragonPreview> MenuDragonScroller::GetDragonPreview(std::string_view sku) const {
    const Ptr<MenuDragonSlot> slot = GetDragonSlot(sku);
    return slot ? slot->dragonPreview() : nullptr;
}

void MenuDragonScroller::FocusDragon(std::string_view sku, bool animate) {
    m_focusingDragon = sku;
    const Definition definition =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGONS, sku);
    if (!definition) return;
    // Special dragons have their own order, so they are placed after the classic ones: order 2
    // with 10 classic dragons gives 12. The result serves as snap point and, in LoadDragonsAround,
    // as slot index, so it has to agree with GetOrder(), by which the slots are filed.
    int point = definition->GetAsInt("order", 0);
    if (definition->Get("type") == "special") point += DragonManager::GetDragonsCount(DragonType::CLASSIC);
    if (m_cameraAnimator) {
        if (animate) {
            m_cameraAnimator->SnapTo(point);
        } else {
            m_cameraAnimator->setSnapPoint(point);
            // The path is set first, then the anchor is read. m_cameraPlaced has to move along, or
            // OnFrame would pull the camera back and glide over from the old place. Outside the
            // selection screen only the path changes and the camera stays where it is.
            if (m_snapCamera && m_cameraTransform && m_cameraAnchor) {
                m_cameraTransform->setPosition(m_cameraAnchor->position());
                m_cameraPlaced = m_cameraAnchor->position();
            }
        }
    }
    // Reaches the models present now; those still to be loaded get the same treatment from
    // OnDragonLoaded.
    UpdateFocusSetup();
    if (FeatureSettingsManager::MenuDragonsAsyncLoading()) LoadDragonsAround(point);
}

void MenuDragonScroller::UpdateFocusSetup() {
    for (const Ref<MenuDragonSlot>& slot : m_dragonSlots) {
        if (!slot) continue;
        const Ptr<MenuDragonPreview> preview = slot->dragonPreview();
        if (!preview) continue;
        const bool focused = slot->dragonLoader() && slot->dragonLoader()->dragonSku() == m_focusingDragon;
        // Only the focused dragon shows its pets; they come and go at once, as the camera arrives.
        if (const Ptr<DragonEquip> equip = preview->equip(); equip && equip->showPets() != focused)
            equip->TogglePets(focused, false);
        // Taking the permission away does not cut a variation short: the preview checks it only
        // before starting one.
        preview->setAllowAltAnimations(focused);
    }
}

void MenuDragonScroller::LoadDragonsAround(int menuIndex) {
    if (!FeatureSettingsManager::MenuDragonsAsyncLoading()) return;
    for (int i = 0; i < static_cast<int>(m_dragonSlots.size()); ++i) {
        const Ptr<MenuDragonSlot> slot = m_dragonSlots[i].get();
        if (!slot || !slot->dragonLoader()) continue;
        // With the focus on 5, slots 2 to 8 are loaded and the others unloaded. Near the ends of
        // the roster the window is simply shorter.
        if (std::abs(i - menuIndex) > LOADED_AROUND) {
            slot->dragonLoader()->UnloadDragon();
        } else {
            slot->dragonLoader()->Reload(false);
        }
    }
}

// Loads the slots from 0 up to and including dragonToView and unloads the rest: 2 keeps three
// places. Without asynchronous loading it leaves everything as it is.
void MenuDragonScroller::LoadTutorialDragonsScroll(int dragonToView) {
    if (!FeatureSettingsManager::MenuDragonsAsyncLoading()) return;
    // Has to be cleared before OnStart runs, as the first focus would otherwise load the models
    // around the selected dragon instead.
    m_focusOnStart = false;
    for (int i = 0; i < static_cast<int>(m_dragonSlots.size()); ++i) {
        const Ptr<MenuDragonSlot> slot = m_dragonSlots[i].get();
        if (!slot || !slot->dragonLoader()) continue;
        if (i > dragonToView) {
            slot->dragonLoader()->UnloadDragon();
        } else {
            slot->dragonLoader()->Reload(true);
        }
    }
}

void MenuDragonScroller::OnFrame() {
    if (!m_snapCamera || !m_cameraTransform || !m_cameraAnchor) return;
    const Vec3 anchor = m_cameraAnchor->position();
    const Vec3 camera = m_cameraPlaced;
    const bool tweening = m_cameraAnimator && m_cameraAnimator->isTweening();
    // During a path tween the camera sits on the anchor, since easing on top would make it lag
    // behind. It also snaps once the gap is under 0.01 units, the root of 0.0001, so the approach
    // comes to an end.
    if (tweening || (anchor - camera).lengthSquared() < 0.0001f) {
        m_cameraPlaced = anchor;
    } else {
        // Closes a fixed share of the remaining gap per frame: a speed of 10 and a step of 0.02
        // seconds give 0.2, so a gap of 5 shrinks to 4, then to 3.2.
        m_cameraPlaced = Vec3::Lerp(camera, anchor, m_lerpSpeed * Time::physicsStep());
    }
    // Along its own track, not from where a shake has it, so that the shake neither drags nor stays.
    m_cameraTransform->setPosition(m_cameraPlaced);
    // A window that changes its shape on the roster gets the view of the screen's camera set-up for its new shape.
    const Ptr<Camera> view = m_menuTransitionManager ? m_menuTransitionManager->camera() : nullptr;
    const ScreenData* screen = m_menuTransitionManager ? m_menuTransitionManager->currentScreenData() : nullptr;
    if (view && screen && screen->cameraSetup && screen->cameraSetup->changeFov) {
        const float fov = screen->cameraSetup->GetFOV(*view);
        if (view->fieldOfView() != fov) view->setFieldOfView(fov);
    }
}

void MenuDragonScroller::OnDragonSelected(const std::string& sku) {
    // The listener exists from OnCreate, but the transition manager is only known after OnStart.
    if (!m_started || !m_menuTransitionManager) return;
    if (m_menuTransitionManager->currentScreen() == MenuScreen::NONE) return;
    if (!DragonManager::GetDragonData(sku)) return;
    const ScreenData* selection = m_menuTransitionManager->GetScreenData(MenuScreen::DRAGON_SELECTION);
    if (!selection) return;
    const ScreenData* current = m_menuTransitionManager->currentScreenData();
    // The camera travels only if the current screen shares its 3D scene with the selection screen;
    // from elsewhere it cuts to the dragon.
    const bool animate = current && current->scene3d && current->scene3d.get() == selection->scene3d.get();
    FocusDragon(sku, animate);
}

void MenuDragonScroller::OnTransitionStart(MenuScreen, MenuScreen to) {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    const std::string selected = menu ? menu->selectedDragon() : std::string();
    for (const Ref<MenuDragonSlot>& slot : m_dragonSlots) {
        if (!slot) continue;
        const Ptr<MenuDragonPreview> preview = slot->dragonPreview();
        if (!preview) continue;
        const auto dragon = DragonManager::GetDragonData(preview->sku());
        // On the way to the selection screen, dragons that are not HIDDEN appear. On the way to
        // another screen only the selected one stays. The selected dragon is shown in both cases,
        // whatever its state.
        const bool shown =
            (to == MenuScreen::DRAGON_SELECTION && dragon && dragon->lockState() != DragonLockState::HIDDEN) ||
            preview->sku() == selected;
        preview->object().SetActive(shown);
    }
    // Lets go of the camera for the length of the transition, so that OnFrame does not write its
    // position meanwhile.
    m_snapCamera = false;
}

void MenuDragonScroller::OnTransitionEnd(MenuScreen, MenuScreen to) {
    m_snapCamera = to == MenuScreen::DRAGON_SELECTION;
    // Starts the track from where the transition left the camera; an older position would make it
    // jump on the next frame.
    if (m_cameraTransform) m_cameraPlaced = m_cameraTransform->position();
}

void MenuDragonScroller::OnDragonLoaded(MenuDragonLoader*) {
    // A fresh preview allows idle variations by default, so an unfocused dragon has to be set up
    // again once its model is there.
    UpdateFocusSetup();
}

void MenuDragonScroller::LaunchFX(const Ptr<SceneObject>& effect, SceneObject* parent, bool withSound) {
    if (!effect || !parent) return;
    const Ptr<SceneObject> instance = effect->Instantiate(parent, Keep::Local);
    // The copy removes itself after FX_SECONDS, so callers keep no handle to it.
    SelfDestroy::AddToObject(*instance, FX_SECONDS, SelfDestroy::Mode::SECONDS);
    if (withSound) AudioController::Play("gv_unlock_dragon");
}

void MenuDragonScroller::LaunchDragonPurchasedFX() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    const Ptr<MenuDragonSlot> slot = menu ? GetDragonSlot(menu->selectedDragon()) : nullptr;
    // The effect hangs on the slot, not on the model inside it. This one starts without the unlock
    // sound that the disguise and fire effects play.
    if (slot) LaunchFX(m_dragonPurchasedFX.get(), &slot->object(), false);
}

void MenuDragonScroller::LaunchDisguisePurchasedFX() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    const Ptr<MenuDragonSlot> slot = menu ? GetDragonSlot(menu->selectedDragon()) : nullptr;
    if (slot) LaunchFX(m_disguisePurchasedFX.get(), &slot->object(), true);
}

void MenuDragonScroller::LaunchFirePurchasedFX() {
    // Uses a fixed anchor instead of a slot, so it needs no selected dragon.
    if (m_purchaseFXAnchor) LaunchFX(m_firePurchasedFX.get(), &m_purchaseFXAnchor->object(), true);
}

}  // namespace game
