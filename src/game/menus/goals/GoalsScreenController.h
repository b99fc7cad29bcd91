#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/china/platform/Hooks.h"
#include "game/menus/MenuScreen.h"

namespace engine {
class LayoutGroup;
class Slider;
class Text;
}  // namespace engine

namespace game {

class SelectableButtonGroup;

/// The goals screen's frame: the tabs over the missions, leagues, global events and daily chests, the play button, and
/// the countdowns of the quest and of the league season. A tab that the player has not unlocked is greyed and says why.
class GoalsScreenController : public Component {
    CLASS(GoalsScreenController, Component)

public:
    enum class Buttons { MISSIONS, LEAGUES, GLOBAL_EVENTS, CHESTS };
    static constexpr float COUNTDOWN_UPDATE_INTERVAL = 1.f;  // seconds
    static constexpr float GUIDE_DELAY = 0.5f;               // real seconds before the guide points at play

    /// Enough runs played and a dragon big enough.
    static bool HasLeague();
    static bool HasEvents();
    static bool isAllowShowLeaguesViaTier();

    void OnPlayButton();
    void OnGlobalEventsButton();
    void OnChestsButton();
    void OnLeaguesButton();
    void UpdatePeriodic();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnMenuScreenTransitionStart(MenuScreen from, MenuScreen to);
    void ExcludeButton(Buttons button);
    Routine PointGuideAtPlay();
    void ShowFeedback(const std::string& text);
    /// For a feature that opens after so many runs; false when it is open.
    bool ExplainRunGate(int runsNeeded);
    /// The worldwide handler; the hook may answer first, and true ends it.
    void OnLeaguesButtonWW(const BoolVoid& hook);
    /// The China edition names no tier: a dragon that is too small is all it says.
    bool RefuseSmallDragon();

    Ref<SceneObject> m_leagueActiveGroup;
    Ref<SceneObject> m_leagueInactiveGroup;
    Ref<Text> m_leagueCountdownText;
    Ref<Slider> m_leagueCountdownSlider;
    Ref<SceneObject> m_eventActiveGroup;
    Ref<SceneObject> m_eventInactiveGroup;
    Ref<Text> m_eventCountdownText;
    Ref<Slider> m_eventCountdownSlider;
    Ref<LayoutGroup> m_buttonsLayout;
    Ref<SelectableButtonGroup> m_buttons;
};

}  // namespace game
