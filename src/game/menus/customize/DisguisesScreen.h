/*
 * Declares the parts of the skins screen and the state that ties them together.
 * DisguisesScreenController keeps the list of DisguisePill entries and follows two of them, the
 * selected one and the equipped one. A pill reports a click through an event that carries the pill
 * itself, and holds its own definition, state and badges, which the controller can read back
 * through the getters. The title, the preview rotation and the change effect are separate
 * components, each with its own references and state.
 */
#pragma once

#include "engine/base/Color.h"
#include "engine/reflect/BoundEvent.h"
#include "engine/ui/events/PointerEvent.h"
#include "game/content/DefinitionNode.h"
#include "game/menus/info/DragonXPBar.h"
#include "game/meta/roster/Wardrobe.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

// Forward declarations are enough here, because these types appear below only behind pointers,
// references and the smart reference types. Using one by value, or calling into it from an inline
// method, would need its header.
class AddressablesOp;
class AnimatedButton;
class CurrencyButton;
class IDragonData;
class Localizer;
class NavigationShowHideAnimator;
class OfferPack;
class PowerIcon;
class ResourcesFlow;
class ScrollRectSnapPoint;
class ShopMonoRewardPill;
class SnappingScrollRect;
class UIColorFX;
class UINotification;

/// The skin's name over the dragon's level bar, with a second bar that ends at the level that puts the skin on sale.
class DisguisesScreenTitle : public DragonXPBar {
    CLASS(DisguisesScreenTitle, DragonXPBar)

public:
    Ptr<ShowHideAnimator> showHideAnimator() const { return m_showHideAnimator; }
    void InitFromDef(const Definition& skinDef);

private:
    void OnCreate() override;

    Ref<Localizer> m_disguiseNameText;
    Ref<ShowHideAnimator> m_showHideAnimator;
};

/// One skin of the skins list.
class DisguisePill : public Component {
    CLASS(DisguisePill, Component)

public:
    static constexpr std::string_view NOTIFICATION_NEW_PREFAB_PATH = "UI/Common/PF_UINotificationText";
    static constexpr std::string_view NOTIFICATION_BUY_PREFAB_PATH = "UI/Common/PF_UINotification_Buy";
    // Unlike the constants above, this can change at run time, and being static it is shared: a
    // change reaches every pill at once.
    static inline bool m_useAsycLoading = true;

    struct SkinShadowEffect {
        RECORD(SkinShadowEffect)
        float brightness = -0.8f;
        float saturation = -0.7f;
        float contrast = -0.6f;
    };
    using DisguisePillEvent = BoundEvent<DisguisePill*>;

    Ptr<Image> icon() const { return m_icon; }
    const Definition& def() const { return m_def; }
    // Returns a reference to the pill's own pointer. Copy the shared_ptr to keep the data beyond
    // the pill's life or past a change of dragon.
    const std::shared_ptr<IDragonData>& dragonData() const { return m_dragonData; }
    const Definition& seasonDef() const { return m_seasonDef; }
    SkinState state() const { return m_state; }
    // This test and locked() read the same field, so they can never both be true. Any state other
    // than these two makes both false, so "not owned" must not be read as "locked".
    bool owned() const { return m_state == SkinState::OWNED; }
    bool locked() const { return m_state == SkinState::LOCKED; }
    bool equipped() const { return m_equipped; }
    Ptr<ScrollRectSnapPoint> snapPoint();

    void Load(const Definition& def, SkinState state);
    void SetState(SkinState state);
    void RefreshText();
    void Equip(bool equip, bool animate);
    void OnClick();

    DisguisePillEvent OnPillClicked;

private:
    void OnFrame() override;
    // The badge reference is passed in and can be written to, so one method can serve both
    // m_newNotification and m_buyNotification, each with its own prefab path.
    Ptr<UINotification> Badge(Ref<UINotification>& badge, std::string_view path, bool wanted);

    Ref<Image> m_icon;
    Ref<Localizer> m_infoText;
    Ref<SceneObject> m_lockIcon;
    Ref<ShowHideAnimator> m_equippedFrame;
    Ref<SceneObject> m_equippedFX;
    Ref<Image> m_seasonalIcon;
    Ref<SceneObject> m_seasonalIconRoot;
    Ref<SceneObject> m_seasonalParticlesOrigin;
    Ref<RectTransform> m_notificationAnchor;
    Color m_getNowTextColor = Color::gray;
    Color m_lockedTextColor = Color::red;
    SkinShadowEffect m_shadowEffect;
    Ref<UIColorFX> m_colorFX;

    Definition m_def;
    std::shared_ptr<IDragonData> m_dragonData;
    Definition m_seasonDef;
    // Until a state is set the pill counts as locked, so a pill that has not been loaded is never
    // taken for an owned one.
    SkinState m_state = SkinState::LOCKED;
    bool m_equipped = false;
    Ref<ScrollRectSnapPoint> m_snapPoint;
    Shared<AddressablesOp> m_previewRequest;
    bool m_portraitAwaited = false;
    Ref<UINotification> m_newNotification;
    Ref<UINotification> m_buyNotification;
    Ref<SceneObject> m_seasonParticlesInstance;
};

/// The SKINS screen: the skins of the dragon chosen in the menu, each tried on it at once, bought and worn.
class DisguisesScreenController : public Component {
    CLASS(DisguisesScreenController, Component)

public:
    static constexpr int MAX_PILLS = 9;
    static constexpr std::string_view PILL_PREFAB_NAME = "PF_DisguisesPill";

    const std::string& initialSkin() const { return m_initialSkin; }
    // Taken by value and moved in, so a caller that passes a temporary pays for no copy.
    void setInitialSkin(std::string sku) { m_initialSkin = std::move(sku); }
    const std::vector<Ref<DisguisePill>>& pills() const { return m_pills; }
    Ptr<DisguisePill> selectedPill() const { return m_selectedPill; }
    Ptr<DisguisePill> equippedPill() const { return m_equippedPill; }
    Ptr<NavigationShowHideAnimator> animator();

    // Takes the same argument as DisguisePillEvent, so it can be bound to a pill's event without a
    // wrapper.
    void OnPillClicked(DisguisePill* pill);
    void OnSelectionChanged(ScrollRectSnapPoint* snapPoint);
    void Refresh();
    void OnPurchaseDisguiseButton();
    void OnOfferButton();
    void OnEquipButton();
    /// While the dragon revival has the player choose a dragon, the way back to the roster's choice.
    void ShowRevivalBack(bool shown);
    void OnRevivalBack();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void Initialize();
    void OnShowPreAnimation(ShowHideAnimator*);
    void OnHidePreAnimation(ShowHideAnimator*);
    bool EquipSelectedPill();
    void OnPurchaseSuccess(ResourcesFlow& flow);
    void PeriodicRefresh();

    Ref<DisguisesScreenTitle> m_title;
    Ref<PowerIcon> m_powerIcon;
    Ref<ShowHideAnimator> m_powerSlotAnim;
    Ref<SnappingScrollRect> m_scrollList;
    Ref<CurrencyButton> m_SCButton;
    Ref<CurrencyButton> m_PCButton;
    Ref<AnimatedButton> m_offerButton;
    Ref<AnimatedButton> m_equipButton;
    Ref<ShowHideAnimator> m_photoButtonAnim;
    Ref<Localizer> m_lockText;
    Ref<ShopMonoRewardPill> m_offerPill;
    Ref<SceneObject> m_cnBtnBack;

    std::string m_initialSkin;
    std::vector<Ref<DisguisePill>> m_pills;
    // Kept apart from m_selectedPill, because a skin can be tried on without being the one that is
    // worn. Either may be null.
    Ref<DisguisePill> m_equippedPill;
    Ref<DisguisePill> m_selectedPill;
    std::shared_ptr<IDragonData> m_dragonData;
    Shared<Wardrobe> m_wardrobe;
    Shared<OfferPack> m_linkedOffer;
    Ref<NavigationShowHideAnimator> m_animator;
    bool m_waitingForDragonPreviewToLoad = false;
};

/// Turns the dragon of the skins screen by itself, and as it is dragged.
class DisguisePreviewRotation : public Component, public IDragHandler {
    CLASS(DisguisePreviewRotation, Component)

public:
    // Drag events come between the OnFrame calls, so dragging and turning by itself meet in the
    // fields below, which keep their values from one call to the next.
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void Apply(float offset);
    Ptr<Transform> Target();

    float m_autoRotationSpeed = 15.f;
    float m_manualRotationSpeed = 0.5f;
    Ref<Transform> m_dragonWorldTransform;
    float m_pointerX = 0.f;
    float m_angle = 0.f;
    float m_defaultAngle = 0.f;
    /// The menu dragon's own rotation, which it takes again when the screen goes, as every other screen shows it.
    Quat m_restRotation;
    bool m_dragging = false;
};

/// An effect on the menu dragon whenever the skins screen dresses it anew.
class DisguiseChangeFX : public Component {
    CLASS(DisguiseChangeFX, Component)

public:
    void StopFX();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnDisguiseChanged(const std::string& dragonSku);

    Ref<SceneObject> m_prefab;
    Ref<SceneObject> m_fxInstance;
};

}  // namespace game
