#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/menus/MenuScreen.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class CNDragonDiscoverState;
class IDragonData;
class MenuDragonClassicInfo;
class MenuDragonLockIcon;
class MenuDragonSpecialInfo;
class MenuShowConditionally;
class ShowHideAnimator;

/// The dragon selection screen around its 3D dragons: its play button, the staged presentations of a dragon that is
/// unlocked, bought, teased or revealed, and the way to the pending rewards.
class MenuDragonScreenController : public Component {
    CLASS(MenuDragonScreenController, Component)

public:
    bool isAnimating() const { return m_isAnimating; }
    void setPendingToSelectDragon(std::string sku) { m_pendingToSelectDragon = std::move(sku); }

    void LaunchUnlockAnim(std::string unlockedDragonSku, float initialDelay, float scrollDuration,
                          bool gotoDragonUnlockScreen);
    void LaunchAcquireAnim(std::string acquiredDragonSku);
    void LaunchTeaseAnim(std::string teaseDragonSku);
    void LaunchRevealAnim(std::string revealDragonSku);

    void OnPlayButton();
    void OnOpenPreAnimation();
    void OnClosePreAnimation();

    /// The dragon revival's choice of a dragon to send: the roster shows only the dragons and the buttons to choose
    /// one or to go back.
    void EnterDragonRevivalSelectMode(bool isEnter);
    bool isDragonSelectMode() const { return m_isDragonSelectMode; }
    void OnBtnDragonSelectClick();
    void OnBtnBackClick();
    void OnBtnSkinClick();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnAfterFrame() override;
    void OnRevivalTrigger();
    /// On a screen with a notch at its side.
    void FitNotch();
    void OnPetCollectEvent(const std::string& petSku);

    void OnTransitionStarted(MenuScreen from, MenuScreen to);
    void OnTransitionEnd(MenuScreen from, MenuScreen to);
    /// The guided first runs pick up here between runs.
    void GuideOnArrival();
    /// The guided runs lend the helicopter dragon from the login reward on.
    void SelectLentHelicopter();
    void SetAnimationFlag(bool animating, bool triggerActions, float actionsDelay);
    bool CheckPendingReveals();
    void EnableConditionalShowComponents(const std::string& dragonSku);
    void SetHudVisible(bool visible);
    void SetHidden(const std::vector<Ref<ShowHideAnimator>>& animators, bool hidden);
    void RefreshInfos();
    void HideInfos();
    void EndTeaseOrReveal();

    Ref<MenuDragonLockIcon> m_lockIcon;
    Ref<MenuDragonClassicInfo> m_classicDragonInfo;
    Ref<MenuDragonSpecialInfo> m_specialDragonInfo;
    float m_initialDelay = 1.f;  // seconds, each
    float m_scrollDuration = 1.f;
    float m_unlockAnimDuration = 1.f;
    float m_unlockAnimFinalPauseDuration = 1.f;
    std::vector<Ref<ShowHideAnimator>> m_toHideOnUnlockAnim;
    std::vector<Ref<ShowHideAnimator>> m_toHideOnTeaseAnim;

    bool m_isAnimating = false;
    bool m_controlsLeftHidden = false;  // by an unlock that went on to the unlock screen, until the roster opens again
    std::string m_pendingToSelectDragon;
    MenuScreen m_goToScreen = MenuScreen::NONE;
    std::shared_ptr<IDragonData> m_dragonToTease;
    std::shared_ptr<IDragonData> m_dragonToReveal;
    std::vector<Ref<MenuShowConditionally>> m_disabledShowConditionals;
    Tween m_sequence;

    // The dragon revival's choice
    Ref<Button> m_cnBtnDragonRevival;
    Ref<SceneObject> m_cnBtnBack;
    Ref<Button> m_btnPlay;
    Ref<SceneObject> m_btnPlayObj;
    Ref<SceneObject> m_btnBoss;
    Ref<SceneObject> m_btnTournamentButtonsObj;
    Ref<SceneObject> m_buyEggObj;
    Ref<SceneObject> m_eggsInfoObj;
    Ref<SceneObject> m_unOwnedObj;
    Ref<SceneObject> m_btnHome;  // leads to the title; the choice has its own way back
    Ref<CNDragonDiscoverState> m_discoverState;
    bool m_isDragonSelectMode = false;
};

}  // namespace game
