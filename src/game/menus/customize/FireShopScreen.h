/*
 * Declares the pills of the fire shop and the screen that holds them. A pill keeps its definition,
 * a season definition, a FireState and a separate equipped flag, and it reports a click through an
 * event that carries the pill itself. The screen keeps a list of pills with separate references to
 * the selected and the equipped one. Callbacks that run before the show and hide animations drive
 * its set-up and tear-down, and purchases in either currency meet in one handler that takes the
 * Currency.
 */
#pragma once

#include "engine/base/Color.h"
#include "engine/reflect/BoundEvent.h"
#include "game/content/DefinitionNode.h"
#include "game/core/events/Broadcaster.h"
#include "game/meta/roster/FireCollection.h"
#include "game/profile/Currency.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class CurrencyButton;
class IDragonData;
class Localizer;
class NavigationShowHideAnimator;
class ResourcesFlow;
class ScrollRectSnapPoint;
class ShowHideAnimator;
class SnappingScrollRect;
class UIColorFX;
class UINotification;
class UISpriteAddressablesLoader;
class UITooltip;
class UITooltipTrigger;

/// One type of fire breath in the fire shop.
class FirePill : public Component {
    CLASS(FirePill, Component)

public:
    static constexpr std::string_view NOTIFICATION_NEW_PREFAB_PATH = "UI/Common/PF_UINotificationText";
    static constexpr std::string_view NOTIFICATION_BUY_PREFAB_PATH = "UI/Common/PF_UINotification_Buy";

    // Each FirePill holds its own instance in m_shadowEffect, so changing the values of one pill
    // leaves the others alone. All three defaults are below zero.
    struct SkinShadowEffect {
        RECORD(SkinShadowEffect)
        float brightness = -0.8f;
        float saturation = -0.7f;
        float contrast = -0.6f;
    };
    using FirePillEvent = BoundEvent<FirePill*>;

    Ptr<Image> icon() const { return m_icon; }
    const Definition& def() const { return m_def; }
    const Definition& seasonDef() const { return m_seasonDef; }
    FireState state() const { return m_state; }
    // Both this and locked() are read from m_state, so they can't be true together, and any
    // further FireState makes both false.
    bool owned() const { return m_state == FireState::OWNED; }
    bool locked() const { return m_state == FireState::LOCKED; }
    // Kept in a flag of its own, not derived from state(), so don't infer ownership from it.
    bool equipped() const { return m_equipped; }
    Ptr<ScrollRectSnapPoint> snapPoint();

    void Load(const Definition& def, FireState state);
    void SetState(FireState state);
    void RefreshText();
    void Equip(bool equip, bool animate);
    // Sends the pill along, so one listener can serve many pills and still tell which was clicked.
    // The state isn't checked here: a locked pill raises the event too, and the listener has to
    // tell the cases apart.
    void OnClick() { OnPillClicked.Invoke(this); }

    FirePillEvent OnPillClicked;

private:
    Ref<Image> m_icon;
    Ref<SceneObject> m_lockText;
    Ref<ShowHideAnimator> m_equippedFrame;
    Ref<SceneObject> m_equippedFX;
    Ref<Image> m_seasonalIcon;
    Ref<SceneObject> m_seasonalIconRoot;
    Ref<SceneObject> m_seasonalParticlesOrigin;
    Ref<UIColorFX> m_tierBackground;
    Ref<Localizer> m_tierText;
    Ref<SceneObject> m_tierIconRoot;
    Ref<UISpriteAddressablesLoader> m_dragonIcon;
    Ref<SceneObject> m_dragonIconRoot;
    Ref<RectTransform> m_notificationAnchor;
    SkinShadowEffect m_shadowEffect;
    Ref<UIColorFX> m_colorFX;

    Definition m_def;
    Definition m_seasonDef;
    // A new pill starts locked and not equipped, so owned() is false until another state is set.
    FireState m_state = FireState::LOCKED;
    bool m_equipped = false;
    Ref<ScrollRectSnapPoint> m_snapPoint;
    Ref<UINotification> m_newNotification;
    Ref<UINotification> m_buyNotification;
    Ref<SceneObject> m_seasonParticlesInstance;
};

/// The FIRE_SHOP screen: the breaths that the dragon chosen in the menu may use, each tried at once, bought for good
/// or for a few runs.
class FireShopScreenController : public Component, public IBroadcastListener {
    CLASS(FireShopScreenController, Component)

public:
    static constexpr int MAX_PILLS = 10;
    static constexpr std::string_view PILL_PREFAB_NAME = "PF_FirePill";
    static constexpr std::string_view POWER_TOOLTIP_TRACKING_ID = "Fire_Info";

    const std::vector<Ref<FirePill>>& pills() const { return m_pills; }
    Ptr<FirePill> selectedPill() const { return m_selectedPill; }
    bool trialLocked() const { return m_trialLocked; }

    void OnPillSelected(FirePill* pill, bool forceUpdate, bool triggeredByPlayer);
    void OnSelectionChanged(ScrollRectSnapPoint* snapPoint);
    void Refresh();
    // The two purchase handlers differ only in the Currency they pass on, so a change to the
    // purchase flow belongs in OnPurchaseFireButton.
    void OnPurchaseFireSCButton() { OnPurchaseFireButton(Currency::SOFT); }
    void OnPurchaseFireHCButton() { OnPurchaseFireButton(Currency::HARD); }
    void OnTryFireSCButton();
    void OnTryFireHCButton();
    void OnTryFireAdButton();
    void OnVideoRewardCallback(bool done);
    void OnTooltipOpen(UITooltip* tooltip, UITooltipTrigger* trigger);
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

    // Static, so it works from the definition without a screen instance and can't read
    // m_trialLocked, which is per screen.
    static bool IsTrialLocked(const Definition& fire);
    static std::string GetTrialBadgeText(const Definition& fire);
    static std::string GetTrialLockMessage(const Definition& fire);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void Initialize();
    void FinalizeScreen();
    // Set-up is tied to the moment before the show animation, and FinalizeScreen to the moment
    // before the hide animation, so tear-down doesn't wait for hiding to end. The animator
    // argument is unused in both.
    void OnShowPreAnimation(ShowHideAnimator*) { Initialize(); }
    void OnHidePreAnimation(ShowHideAnimator*) { FinalizeScreen(); }
    void OnShowPostAnimation(ShowHideAnimator*);
    bool EquipSelectedPill();
    void SetLockMessage(const Definition& fire);
    void OnTryFireButton(Currency currency);
    void OnPurchaseFireButton(Currency currency);
    void ShowTrialLockMessage();
    void OnTrialPaid(ResourcesFlow& flow);
    void OnFirePaid(ResourcesFlow& flow);
    void Reselect();
    Ptr<NavigationShowHideAnimator> animator();

    Ref<SnappingScrollRect> m_scrollList;
    Ref<CurrencyButton> m_SCButton;
    Ref<CurrencyButton> m_HCButton;
    Ref<CurrencyButton> m_trialSCButton;
    Ref<CurrencyButton> m_trialHCButton;
    Ref<CurrencyButton> m_trialAdButton;
    // SC, HC and Ad each have a CurrencyButton, a plain locked Button and a countdown text, so a
    // change to one set usually concerns all three.
    Ref<Button> m_trialSCLockedButton;
    Ref<Button> m_trialHCLockedButton;
    Ref<Button> m_trialAdLockedButton;
    Ref<Text> m_trialCountdownSC;
    Ref<Text> m_trialCountdownHC;
    Ref<Text> m_trialCountdownAd;
    Ref<Localizer> m_buyWithHC;
    Ref<Localizer> m_tryWithAd;
    Ref<ShowHideAnimator> m_lockMessage;
    Ref<ShowHideAnimator> m_powerSlot;
    Ref<ShowHideAnimator> m_emptyPowerSlot;
    Ref<Image> m_powerIcon;
    Ref<UITooltipTrigger> m_tooltipTrigger;

    std::vector<Ref<FirePill>> m_pills;
    Ref<FirePill> m_equippedPill;
    Ref<FirePill> m_selectedPill;
    // A shared_ptr may be declared on a type that is only forward declared, so this header doesn't
    // need the definition of IDragonData.
    std::shared_ptr<IDragonData> m_dragonData;
    Shared<FireCollection> m_fireCollection;
    Ref<NavigationShowHideAnimator> m_animator;
    bool m_trialLocked = false;
};

}  // namespace game
