#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Shared.h"
#include "game/china/features/tutorial/CNTutorialStep.h"

namespace engine {
class Camera;
class Canvas;
class SceneObject;
}  // namespace engine

namespace game {

class CNPopupTutorial;
class PopupController;

/// The special dragon's guided popup, step by step; kept for the life of the application only.
enum class JXSStep { STEP1, STEP2, TALK3, STEP4, STEP5, STEP6, TALK7, TALK8, STEP10, END };

/// The one owner of the guided first runs: which step stands, which may come next, the page that shows it on a canvas
/// of its own, and the checkpoint in the stored preferences from which a restarted game goes on. Steps are asked for
/// by the screens they point at; one that is not the next is refused without a word, which makes repeated triggers
/// one-shot.
class CNTutorialManager {
public:
    static constexpr std::string_view STEP_KEY = "CNTutorialStep";
    static constexpr std::string_view FIRST_FREE_EGG_KEY = "FirstFreeEgg";
    static constexpr std::string_view STEP2_OK_KEY = "CNTUTORIALSTEP2OK";
    static constexpr std::string_view STEP3_OK_KEY = "CNTUTORIALSTEP3OK";
    static constexpr std::string_view STEP4_OK_KEY = "CNTUTORIALSTEP4OK";
    static constexpr std::string_view JXS_KEY = "CNTUTORIAL_JXS";
    static constexpr std::string_view CLASSIC_SKIN_KEY = "CN_DRAGON_CLASSIC_SKIN_6";
    static constexpr std::string_view CAMERA_PATH = "CN/UI/Feature/CNTutorialPopupsCamera";
    static constexpr std::string_view CANVAS_PATH = "CN/UI/Feature/CNTutorialPopupsCanvas";
    static constexpr std::string_view HELICOPTER = "dragon_helicopter";
    static constexpr std::string_view CLASSIC = "dragon_classic";
    static constexpr std::string_view CLASSIC_TRIAL_SKIN = "dragon_classic_6";
    static constexpr std::string_view BABY = "dragon_baby";

    static CNTutorialManager& SharedInstance();

    /// The text id of the line that the next dialogue page says; whoever shows a dialogue step writes it first.
    static inline std::string dialogue;

    CNTutorialStep currentStep() const { return _currentStep; }
    void InitTutorialStep(CNTutorialStep step) {
        _currentStep = step;
        m_known = true;
    }
    /// Goes on from the checkpoint in the store, or from the free egg's opening when the player's save holds the free
    /// egg that the store has not yet heard of.
    void ResumeStoredStep();
    /// Whether the tutorial stands at or past `step`.
    bool IsStepFinish(CNTutorialStep step) const { return _currentStep >= step; }

    /// Shows `step` if it is the next one, copying `target` (if any) into its page at `width` by `height`.
    void ShowTutorial(CNTutorialStep step, engine::SceneObject* target = nullptr, float width = 0.f,
                      float height = 0.f);
    /// Every page goes; the popup stays for the next step.
    void HideTutorial();
    /// Ends it for good.
    void CloseTutorial();
    /// Nothing until the step has been read from the store or moved on: a game that quits on its way to the menu
    /// keeps the checkpoint it had.
    void SaveTutorialStep() const;
    /// The checkpoint that `step` stores.
    static int CheckpointOf(CNTutorialStep step);

    /// Whether the popup of that template goes on the tutorial's canvas rather than over the popups.
    static bool NeedCameraEnable(std::string_view templateName);
    engine::Canvas* tutorialCanvas() const;

    /// The second run, played with the helicopter dragon on loan.
    bool isStepHelicopterProbation() const;
    /// The third run, played with the classic dragon on loan.
    bool isStepClassicProbation() const;
    /// The lent classic dragon is the one flying.
    static bool isTutorialClassicPreUse();

    /// Where a dialogue's portrait slides to.
    static float localPositionX(std::string_view pictureName);

    JXSStep jxsStep = JXSStep::STEP1;

    /// The popup while it lives.
    CNPopupTutorial* popupTutorial() const;

private:
    void MakeCanvas();

    CNTutorialStep _currentStep = CNTutorialStep::CNTUTORIAL_START;
    bool m_known = false;
    Ref<PopupController> popup;
    Ref<CNPopupTutorial> cs;
    Ref<engine::Canvas> m_tutorialCanvas;
};

}  // namespace game
