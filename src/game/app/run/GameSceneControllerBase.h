#pragma once

#include "game/app/SceneController.h"
#include "game/core/events/Broadcaster.h"

namespace game {

class HUDManager;

/// Base of the controllers of scenes in which the world lives. It keeps the run's clock and ticks the world's managers.
class GameSceneControllerBase : public SceneController, public IBroadcastListener {
    CLASS(GameSceneControllerBase, SceneController)

public:
    /// Where the run places its dragon: the start that the editor, a tournament or the developer asks for, else the
    /// dragon's own point, else the default one. May be none.
    static Ptr<SceneObject> FindSpawnPoint(std::string_view dragonSku, bool isLevelEditor);
    /// The dragon starts at the object of this name, or at one with "_" and a dragon's sku or a point's id after it.
    static constexpr std::string_view DRAGON_SPAWN_POINT_NAME = "DragonSpawn";

    GameSceneControllerBase();
    ~GameSceneControllerBase() override;

    float elapsedSeconds() const { return m_elapsedSeconds; }
    void setElapsedSeconds(float seconds) { m_elapsedSeconds = seconds; }
    /// A counter: while it is above 0, the elapsed seconds stand still.
    int freezeElapsedSeconds() const { return m_freezeElapsedSeconds; }
    void setFreezeElapsedSeconds(int count) { m_freezeElapsedSeconds = count; }

    // What spawners add to the run's time and experience, so that a run can start late in the level's progression.
    float progressionOffsetSeconds() const { return m_progressionOffsetSeconds; }
    void setProgressionOffsetSeconds(float seconds) { m_progressionOffsetSeconds = seconds; }
    int progressionOffsetXP() const { return m_progressionOffsetXP; }
    void setProgressionOffsetXP(int xp) { m_progressionOffsetXP = xp; }

    bool paused() const { return m_paused; }
    virtual bool IsLevelLoaded() const { return true; }
    /// Made at first need, and emptied when this goes.
    HUDManager& hudManager();

    /// Shows the dragon and starts its entry, if the level has a place for it. The level editor's spawn looks first at
    /// the points that its settings choose, and lets the dragon in without its entry unless they ask for it.
    void SpawnPlayer(bool isLevelEditor = false);

protected:
    /// An override calls this one.
    void OnCreate() override;
    void OnDestroy() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    virtual void OnGameStarted() {}
    virtual void OnGameEnded() {}

    /// One frame of the world.
    void UpdateWorld();
    virtual void InitLevelMap();

    float m_elapsedSeconds = 0.f;
    int m_freezeElapsedSeconds = 0;
    bool m_paused = false;

private:
    void OnPhysicsStep() override;
    void OnAfterFrame() override;
    std::unique_ptr<HUDManager> m_hudManager;
    float m_progressionOffsetSeconds = 0.f;
    int m_progressionOffsetXP = 0;
};

}  // namespace game
