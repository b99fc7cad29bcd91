#pragma once

#include "engine/scene/Component.h"
#include "game/menus/MenuScreen.h"
#include "game/meta/roster/IDragonData.h"

namespace game {

class MenuCameraAnimatorByCurves;
class MenuDragonLoader;
class MenuDragonPreview;
class MenuTransitionManager;
class ShowHideAnimator;

/// One dragon's place in the dragon selection: its loader and model. A dragon not yet revealed stays dark.
class MenuDragonSlot : public Component {
    CLASS(MenuDragonSlot, Component)

public:
    Ptr<MenuDragonLoader> dragonLoader();
    Ptr<MenuDragonPreview> dragonPreview();
    Ptr<ShowHideAnimator> animator();
    DragonLockState currentState() const { return m_currentState; }
    void OnShowPostAnimation();

private:
    void OnCreate() override;
    void OnEnable() override;

    Ref<MenuDragonLoader> m_dragonLoader;
    Ref<MenuDragonPreview> m_dragonPreview;
    Ref<ShowHideAnimator> m_animator;
    std::shared_ptr<IDragonData> m_dragonData;
    DragonLockState m_currentState = DragonLockState::ANY;
};

/// The dragons of the selection screen, one slot each by menu order, and the camera that travels between them.
class MenuDragonScroller : public Component {
    CLASS(MenuDragonScroller, Component)

public:
    Ptr<MenuCameraAnimatorByCurves> cameraAnimator() const { return m_cameraAnimator; }
    /// None for a sku outside the roster.
    Ptr<MenuDragonSlot> GetDragonSlot(std::string_view sku) const;
    Ptr<MenuDragonPreview> GetDragonPreview(std::string_view sku) const;
    const std::string& focusingDragon() const { return m_focusingDragon; }

    void FocusDragon(std::string_view sku, bool animate);
    void LoadDragonsAround(int menuIndex);
    void LoadTutorialDragonsScroll(int dragonToView);
    void LaunchDragonPurchasedFX();
    void LaunchDisguisePurchasedFX();
    void LaunchFirePurchasedFX();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnFrame() override;

    void OnDragonSelected(const std::string& sku);
    void OnTransitionStart(MenuScreen from, MenuScreen to);
    void OnTransitionEnd(MenuScreen from, MenuScreen to);
    void OnDragonLoaded(MenuDragonLoader* loader);
    void UpdateFocusSetup();
    void LaunchFX(const Ptr<SceneObject>& effect, SceneObject* parent, bool withSound);

    Ref<SceneObject> m_dragonSlotsContainer;
    Ref<MenuCameraAnimatorByCurves> m_cameraAnimator;
    Ref<SceneObject> m_dragonPurchasedFX;
    Ref<SceneObject> m_disguisePurchasedFX;
    Ref<SceneObject> m_firePurchasedFX;
    Ref<Transform> m_purchaseFXAnchor;
    float m_lerpSpeed = 10.f;
    bool m_focusOnStart = true;

    std::vector<Ref<MenuDragonSlot>> m_dragonSlots;
    Ref<MenuTransitionManager> m_menuTransitionManager;
    Ref<Transform> m_cameraTransform;
    Ref<Transform> m_cameraAnchor;
    Vec3 m_cameraPlaced;  // where the camera's track has it, shakes aside
    bool m_snapCamera = false;
    bool m_started = false;
    std::string m_focusingDragon;
};

}  // namespace game
