/*
 * Declares the results bar, its flags and power view, and the three steps that show experience,
 * unlocked skins and an unlocked dragon. The steps share a pattern: DoInit works out whether there
 * is something to show, MustBeDisplayed only reports it, and DoLaunch fills the screen. The bar
 * has to be initialised before it is launched, and tells the experience step through an event that
 * it is done.
 */
#pragma once

#include "engine/tween/Tween.h"
#include "game/core/events/Broadcaster.h"
#include "game/menus/info/DragonXPBar.h"
#include "game/results/ResultsScreenController.h"
#include "game/ui/icons/UIDragonPriceSetup.h"

namespace engine {
class Animator;
class Button;
class Image;
class AudioObject;
class ParticleEmitter;
class Text;
}  // namespace engine

namespace game {

class DragControlRotation;
class IDragonData;
class Localizer;
class MenuDragonLoader;
class MultiCurrencyButton;
class PowerIcon;
class ResourcesFlow;
class PowerTooltip_Generic;

/// The flag of a skin that the run's levels unlocked.
class ResultsScreenDisguiseFlag : public Component {
    CLASS(ResultsScreenDisguiseFlag, Component)

public:
    const Definition& def() const { return m_def; }
    void InitFromDef(Definition def);
    void LaunchAnim();
    void ToggleFold(bool folded);
    void ToggleHighlight(bool highlighted);

private:
    void OnCreate() override;

    Ref<Localizer> m_nameText;
    Ref<Image> m_previewImage;
    Definition m_def;
    Ref<Animator> m_animator;
};

/// The power that a skin brings, on its icon, and on a tooltip beside it when there is one.
class ResultsScreenSkinPower : public Component {
    CLASS(ResultsScreenSkinPower, Component)

public:
    void InitFromDefinition(const Definition& powerDef, const Definition& sourceDef, bool locked);

private:
    Ref<PowerIcon> m_powerIcon;
    Ref<PowerTooltip_Generic> m_powerTooltip;
};

/// The experience bar after a run: it fills from where the dragon stood to where it stands, levelling up, planting a
/// flag for each skin unlocked, and breaking the next dragon's padlock at its end.
class ResultsScreenXPBar : public DragonXPBar {
    CLASS(ResultsScreenXPBar, DragonXPBar)

public:
    const std::shared_ptr<IDragonData>& nextDragonData() const { return m_nextDragonData; }
    // Meaningful once Init has set both values. It answers for the whole run, so it can be true
    // before the fill has reached the end.
    bool newDragonUnlocked() const { return m_targetDelta >= 1.f && m_nextDragonLocked; }
    float initialDelta() const { return m_initialDelta; }
    float targetDelta() const { return m_targetDelta; }
    int currentLevel() const { return m_currentLevel; }
    const std::vector<Ref<ResultsScreenDisguiseFlag>>& flags() const { return m_flags; }

    void Init();
    void LaunchAnimation();
    void ToggleFlags();

    // Fires after the fill, or after the padlock scene when there is one. It also fires when there
    // was nothing to fill.
    BoundEvent<> OnAnimationFinished;

private:
    // A bar that is switched off during the fill must not leave its looping sound behind.
    void OnDisable() override { StopReceiveSound(); }
    void OnDestroy() override;
    void StopReceiveSound();
    void OnXPAnimUpdate();
    void OnXPAnimEnd();
    void LaunchDragonUnlockAnimation();
    void LaunchDisguiseUnlockAnimation(int disguiseIdx);

    Ref<Localizer> m_infoText;
    // Trails the auxiliary bar, jumping to it at each level change and gliding the last stretch at
    // the end.
    Ref<Slider> m_secondaryXPBar;
    Ref<ParticleEmitter> m_receiveFX;
    std::string m_receiveFXSound;
    // Set only while the fill's sound may be playing; StopReceiveSound empties it.
    Ref<AudioObject> m_receiveFXSoundAO;
    Ref<ParticleEmitter> m_levelUpFX;
    std::string m_levelUpFXSound;
    Ref<SceneObject> m_nextDragonRoot;
    Ref<Image> m_nextDragonIcon;
    Ref<SceneObject> m_dragonUnlockFX;
    Ref<SceneObject> m_lockIcon;
    Ref<SceneObject> m_disguisesContainer;
    Ref<Button> m_disguisesFoldToggle;
    Ref<SceneObject> m_disguiseUnlockTemplate;

    // Only skins whose mark the run's fill crosses, in the order of the bar's skins. The entries
    // may be hidden until their level is reached.
    std::vector<Ref<ResultsScreenDisguiseFlag>> m_flags;
    // Empty when no fill is running, which is what LaunchAnimation tests.
    Tween m_xpBarTween;
    int m_initialLevel = 0;
    // The level the fill has reached so far, not the dragon's present one. OnXPAnimUpdate compares
    // against it to notice a level-up.
    int m_currentLevel = 0;
    int m_targetLevel = 0;
    // Both deltas are fractions of the whole bar from 0 to 1, not progress inside a level.
    float m_initialDelta = 0.f;
    float m_targetDelta = 1.f;
    float m_deltaPerLevel = 1.f;
    bool m_flagsFolded = true;
    // The state when the run began, kept because the dragon's own data may already say unlocked.
    bool m_nextDragonLocked = true;
    std::shared_ptr<IDragonData> m_nextDragonData;
};

/// The experience that the run brought.
class ResultsScreenStepXp : public ResultsScreenSequenceStep {
    CLASS(ResultsScreenStepXp, ResultsScreenSequenceStep)

public:
    void OnXpBarAnimFinished();
    Ptr<ResultsScreenXPBar> xpBar() const { return m_xpBar; }

protected:
    void DoInit() override;

private:
    Ref<ResultsScreenXPBar> m_xpBar;
};

/// One screen for each skin that the run's levels unlocked, with the offer to buy it.
class ResultsScreenStepSkinUnlocked : public ResultsScreenSequenceStep {
    CLASS(ResultsScreenStepSkinUnlocked, ResultsScreenSequenceStep)

public:
    // Stays true after the last skin was shown, since the list is not emptied until the next
    // DoInit.
    bool MustBeDisplayed() override { return !m_skinsToProcess.empty(); }
    void OnSequenceFinished() override;
    void OnPurchaseSkinButton();
    void OnShareButton();
    void OnPurchaseSuccess(ResourcesFlow& flow);
    void PreviewScaledFinished();

protected:
    void DoInit() override;
    void DoLaunch() override;

private:
    Ref<MenuDragonLoader> m_preview;
    Ref<DragControlRotation> m_dragControl;
    Ref<Text> m_skinNameText;
    Ref<PowerIcon> m_powerIcon;
    Ref<ShowHideAnimator> m_buttonsGroup;
    Ref<MultiCurrencyButton> m_purchaseButton;
    Ref<ShowHideAnimator> m_shareButtonGroup;
    Ref<ResultsScreenSkinPower> m_skinPowerWithTooltip;
    Ref<ResultsScreenSkinPower> m_skinPowerWithoutTooltip;
    std::vector<Definition> m_skinsToProcess;
    // Index of the skin on screen. Equal to the list's size once all are done, so handlers check
    // it before indexing.
    int m_processedSkins = 0;
};

/// The next dragon, when the run's experience made it available, with the offer to buy it.
class ResultsScreenStepDragonUnlocked : public ResultsScreenSequenceStep, public IBroadcastListener {
    CLASS(ResultsScreenStepDragonUnlocked, ResultsScreenSequenceStep)

public:
    // Holds the result of DoInit and is false before that.
    bool MustBeDisplayed() override { return m_dragonUnlocked; }
    void OnUnlockWithSC();
    void OnUnlockWithPC();
    void OnShareButton();
    void OnDragonInfoButton();
    void OnUnlockSuccess(ResourcesFlow* flow);
    void OnSequenceFinished() override;

protected:
    void DoInit() override;
    void DoLaunch() override;

private:
    void OnDestroy() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    void RefreshName();

    Ref<MenuDragonLoader> m_preview;
    Ref<DragControlRotation> m_dragControl;
    Ref<Text> m_dragonNameText;
    Ref<Transform> m_dragonTierIconContainer;
    Ref<SceneObject> m_newPreysInfo;
    Ref<Text> m_healthText;
    Ref<Text> m_energyText;
    Ref<Text> m_speedText;
    Ref<ShowHideAnimator> m_shareButtonAnim;
    Ref<ShowHideAnimator> m_purchaseButtonsAnim;
    UIDragonPriceSetup m_scPriceSetup;
    UIDragonPriceSetup m_hcPriceSetup;
    // The dragon after the current one, or null when there is none. It can be set while
    // m_dragonUnlocked is false.
    std::shared_ptr<IDragonData> m_dragonData;
    bool m_dragonUnlocked = false;
    // Pairs adding and removing the language listener, so each happens once.
    bool m_listening = false;
};

}  // namespace game
