#pragma once

#include "game/china/features/tutorial/CNTutorialStep.h"
#include "game/hud/popups/PopupPauseBase.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class GenericBackButtonHandler;
class Localizer;

/// The guided tutorial's popup: one page per step, named after it. A tip page copies one real button or panel into its
/// "container" above a dimmed screen, so that only that can be tapped; a tap on the copy runs the original.
class CNPopupTutorial : public PopupPauseBase {
    CLASS(CNPopupTutorial, PopupPauseBase)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/Popups/PF_PopupCNTutorial";

    /// Only the manager calls it, for the step it has accepted.
    void InitStep(CNTutorialStep step, SceneObject* target, float width, float height);
    /// Opens the login rewards, once for this popup.
    void OpenOnce();
    void DestroySelf();
    Ptr<SceneObject> tutorialGo() const { return m_tutorialGo; }
    /// The page on show, if any.
    Ptr<SceneObject> shownPage() const;
    /// Where a copy stands over its original, seen on the screen.
    static Vec3 OverOriginal(const SceneObject& copy, const SceneObject& original);
    /// Puts a copy over its original, in its shape: the same rectangle on the screen, pivot on pivot.
    static void LayOver(SceneObject& copy, const SceneObject& original);
    /// Whether the original's middle is on the screen.
    static bool OnScreen(const SceneObject& original);
    /// Whatever a tap on the copy of `source` does, the tap on `source` does, and only that.
    static void ForwardTaps(SceneObject& copy, SceneObject& source);
    /// The page's line taps the copy of its target.
    static void TapLineForTarget(SceneObject& page, SceneObject& copy);

private:
    void OnCreate() override;
    void OnDestroy() override;
    /// Return, Space or the pad's first button press what a tip points at, as a tap on it would.
    void OnFrame() override;
    /// The copy stays over its original when the screen is laid out anew, as on a change of the window's shape.
    void OnAfterFrame() override;
    /// The button that the keys press on a tip page: its own next button, or else the copy, or the one control of the
    /// copy that takes taps. None on a page that takes the keys itself, as a dialogue does.
    Ptr<Button> PointedButton(SceneObject& page) const;
    void HidePages();
    /// While a page is on show the back key is the guide's, and does nothing: the screen under a tip stays as the tip
    /// shows it. Popups opened over the page have the key before it.
    void GuardBackKey(bool reRegister);
    /// While the guide speaks of the day's gift, its button stands where the hub has it.
    void ShowGift();
    /// The page's glow beats behind the copy.
    void GlowBehind(const SceneObject& copy);
    void Adjust(CNTutorialStep step, SceneObject& copy, SceneObject& target);
    void FitPage(CNTutorialStep step, SceneObject& page);

    Ref<SceneObject> _panelContainer;
    std::vector<Ref<SceneObject>> _tutorialList;
    std::vector<Ref<SceneObject>> _containerList;
    bool _openOnce = false;
    Ref<SceneObject> m_tutorialGo;
    Ref<SceneObject> m_target;
    int m_shownIndex = -1;
    double m_shownAt = 0;  // real seconds, when the page on show came
    Ref<GenericBackButtonHandler> m_backGuard;
};

/// A page where the guide speaks, line after line; the last line of a chain leads to the next step.
class CNDialogue : public Component {
    CLASS(CNDialogue, Component)

public:
    static constexpr std::string_view HELICOPTER_PORTRAIT = "CN/UI/Icon/jixieshou";
    static constexpr std::string_view CLASSIC_PORTRAIT = "CN/UI/Icon/dialog_classic";

    virtual void OnCloseIt();
    /// Moves on along the chain of `CNTutorialManager::dialogue`; false at its end, after leading to what follows.
    bool HaveNextText();

protected:
    void OnEnable() override;
    /// Return, Space or the pad's first button moves on as a tap does, once the line takes taps.
    void OnFrame() override;
    /// The portrait slides in, then the bubble and the line fade in and the button takes taps.
    void PlayIntro();
    void FadeToNextLine();
    void SetPortrait(std::string_view path, Vec2 size, Vec2 at);
    bool HasFixedText() const;

    Ref<Localizer> context;
    Ref<Image> texture_dragon;
    Ref<Image> texture_dialogue;
    Ref<Image> bt_bg;
    Ref<Button> btn;
};

/// The guide's lines inside a hint of a run: the first is the template's, and the death talks lead on.
class CNDialogue_T : public CNDialogue {
    CLASS(CNDialogue_T, CNDialogue)

public:
    void OnCloseIt() override;
    void ShowHelicopterDeathTalk2();
    void ShowClassicDeathTalk2();
    void HelicopterDeathTalk2End();

private:
    void OnEnable() override { PlayIntro(); }
    void ShowDeathTalk2(CNTutorialTriggerSteps step);
    static std::string_view WhichText() { return {}; }
};

/// Hides the tutorial at the first touch anywhere, or at Return, Space or the pad's first button once it has shown a
/// moment.
class CNClickHide : public Component {
    CLASS(CNClickHide, Component)

public:
    /// So long after a page shows before a key counts: a boost pressed as it comes up, or the key that closed the page
    /// before, does not go on through it unread.
    static constexpr double KEYS_AFTER = 0.75;  // real seconds

private:
    void OnEnable() override;
    void OnFrame() override;

    double m_shownAt = 0;
};

/// The next button of a page, which knows by its own name what comes next.
class CNClickNext : public Component {
    CLASS(CNClickNext, Component)

public:
    void ClickNext();
};

}  // namespace game
