#pragma once

#include "game/app/run/GameSceneControllerBase.h"
#include "game/core/events/Broadcaster.h"
#include "game/dragon/DamageType.h"

namespace engine {
class Text;
}

namespace game {

/// Runs the level editor's test scene: a level played with the editor's dragon, skin and pets, without the loading
/// scene, the menu or the results. It plays on a profile of its own in a scratch folder, so nothing of the player's is
/// read or written. A knock-out pauses and offers to revive or quit.
class LevelEditorSceneController : public GameSceneControllerBase {
    CLASS(LevelEditorSceneController, GameSceneControllerBase)

public:
    static constexpr std::string_view NAME = "SC_LevelEditor";

    bool IsLevelLoaded() const override { return m_started; }
    bool started() const { return m_started; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

    /// A developer's tool has no place in a player's game: there the scene empties itself.
    bool Refused();
    void MoveToScratchFolder();
    void CreateManagers();
    void SetUpProfile();
    void LoadTestDragon();
    Routine WaitForProfile();
    bool LevelReady() const;
    void StartTestRun();
    void OnPlayerKo(DamageType type, Transform* source);

    Ref<SceneObject> m_canvas;
    bool m_started = false;
    bool m_refused = false;
    bool m_introSpawnPending = false;
};

/// The summary of a test run in the level editor: score, time and coins, and a choice to revive or to quit.
class PopupLevelEditorSummary : public Component, public IBroadcastListener {
    CLASS(PopupLevelEditorSummary, Component)

public:
    static constexpr std::string_view PATH = "PF_PopupLevelEditorSummary";

    enum class Result { NONE, FINISH, REVIVE };

    Result result() const { return m_result; }
    void OnReviveButton();
    void OnFinishButton();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnOpenPreAnimation();
    void OnPlayerPreFreeRevive();
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    /// The run's figures as they stood at the opening, in the language of now.
    void ShowFigures();

    struct Figures {
        int64_t score = 0;
        double seconds = 0.;
        int64_t coins = 0;
    };
    std::optional<Figures> m_figures;
    Ref<Text> m_scoreLabel;
    Ref<Text> m_timeLabel;
    Ref<Text> m_coinsLabel;
    Result m_result = Result::NONE;
};

/// Which axes of position, rotation and scale the level editor's tools may not change, per object.
class TransformLock : public Component {
    CLASS(TransformLock, Component)

public:
    void SetPositionLock(bool x, bool y, bool z) { m_positionLock = {x, y, z}; }
    void SetRotationLock(bool x, bool y, bool z) { m_rotationLock = {x, y, z}; }
    void SetScaleLock(bool x, bool y, bool z) { m_scaleLock = {x, y, z}; }
    bool ignoreLock() const { return m_ignoreLock; }
    void setIgnoreLock(bool ignore) { m_ignoreLock = ignore; }

private:
    std::array<bool, 3> m_positionLock{};
    std::array<bool, 3> m_rotationLock{};
    std::array<bool, 3> m_scaleLock{};
    bool m_ignoreLock = false;
};

}  // namespace game
