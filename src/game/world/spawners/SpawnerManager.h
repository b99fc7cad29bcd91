#pragma once

#include "game/core/events/Broadcaster.h"
#include "game/core/singletons/Singleton.h"
#include "game/world/spatial/FastBounds2D.h"
#include "game/world/spatial/QuadTree.h"
#include "game/world/spawners/ISpawner.h"

namespace game {

class GameCamera;

/// How a manager of spawners keeps them and starts them as the camera moves. Spawners go into three trees by depth:
/// near the play plane, far, and background. Rather than test them all, every 0.2 s it looks at the strips of the
/// camera's activation band that the camera has moved into. Between areas of one run it keeps what each spawner had
/// left to do.
template <class Self>
class SpawnerManagerBase : public Singleton<Self>, public IBroadcastListener {
public:
    static constexpr float UPDATE_INTERVAL = 0.2f;  // seconds between strip checks
    static constexpr float BACKGROUND_LAYER_Z = 60.f;
    /// Where the trees lie without level data.
    static constexpr Rect DEFAULT_LEVEL_RECT{-440.f, -100.f, 1120.f, 305.f};

    /// The rectangles of the game camera that it goes by, as of its last tick.
    struct CameraAreas {
        /// Where the camera itself stands, depth and all: the queue goes nearest first by it.
        Vec3 position;
        FastBounds2D minNear, maxNear, minFar, maxFar, minBG, maxBG;
        FastBounds2D deactivationNear, deactivationFar, deactivationBG;
    };

    /// Spawners call these as they start and end. A spawner is looked after only while registered.
    void Register(ISpawner* spawner, bool addToTree);
    void Unregister(ISpawner* spawner, bool removeFromTree);

    /// Once a frame, from the run's scene controller.
    void Update();
    void EnableSpawners();
    /// Clears every spawner.
    void DisableSpawners();
    void DisableManager(float estimatedTime);
    bool enabled() const { return m_enabled; }

    // For the profiling tools.
    void ForceResetSpawners();
    void ForceRespawn();

    const std::vector<Ref<ISpawner>>& spawners() const { return m_spawners; }
    /// The spawners whose waves it is working on, a few milliseconds a frame. The level's intro adds its own.
    std::vector<Ref<ISpawner>>& spawning() { return m_spawning; }
    /// The records of spawners of areas that the dragon has left.
    bool HasRecord(size_t spawnerId) const { return m_spanwersData.contains(spawnerId); }

    /// For a camera that is not the game's, as in the level editor and tests. None goes back to the game camera.
    void OverrideCamera(std::optional<CameraAreas> areas) { m_cameraOverride = std::move(areas); }

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

protected:
    struct Rules {
        float farLayerZ;     // below it a spawner is near
        float stripMargin;   // added to the thickness of every strip
        bool sweepStrips;    // whether a strip reaches back over a gap that a fast camera left since the last look
        bool frameBudget;    // whether wave work stops after a few milliseconds of a frame, else the queue is finished
        bool firstPassOnly;  // whether the first pass after an area entry is all of its frame
    };

    explicit SpawnerManagerBase(Rules rules) : m_rules(rules) {}

private:
    void OnCreateInstance() override;

    enum class Layer { Near, Far, Background };
    using Tree = QuadTree<ISpawner>;

    void OnLevelLoaded();
    void OnAreaEnter();
    void OnAreaExit();
    void OnGameEnded();
    void OnDebugSwitch(const std::string& id, bool value);

    /// None while there is no camera.
    std::optional<CameraAreas> ReadCamera() const;
    Layer LayerOf(const ISpawner& spawner) const;
    Tree* TreeOf(Layer layer) const;
    /// Whether the camera has left it behind, by its layer.
    bool IsLeftBehind(const ISpawner& spawner, const CameraAreas& camera) const;

    void ProcessFirstFrame(const CameraAreas& camera);
    void SelectStrips(const CameraAreas& camera);
    void SelectStrip(int side, float moved);
    void WorkOnWaves(const CameraAreas& camera);
    void WatchCameraBounds(const CameraAreas& camera);
    void RespawnPeriodically(const CameraAreas& camera);
    void ClearTrees();

    Rules m_rules;
    std::vector<Ref<ISpawner>> m_spawners;
    std::unique_ptr<Tree> m_spawnersTreeNear;
    std::unique_ptr<Tree> m_spawnersTreeFar;
    std::unique_ptr<Tree> m_spawnersTreeBG;
    bool m_enabled = false;
    bool m_processCamera = false;
    float m_updateTimer = 0.f;
    Ref<GameCamera> m_camera;
    std::optional<CameraAreas> m_cameraOverride;
    CameraAreas m_lastAreas;
    /// The last bottom, right, top and left strips.
    std::array<Rect, 4> m_subRect;
    std::vector<ISpawner*> m_selectedSpawners;
    std::vector<Ref<ISpawner>> m_spawning;
    std::vector<Ref<ISpawner>> m_spawningPeriodicallyWhileActive;
    std::vector<Ref<ISpawner>> m_activeMustCheckCameraBounds;
    float m_lastX = 0.f;
    float m_lastY = 0.f;
    std::unordered_map<size_t, std::unique_ptr<AbstractSpawnerData>> m_spanwersData;
};

/// Starts the waves of the creature spawners that the camera comes near, spreads their work over frames, and takes
/// them back when the camera has left them behind.
class SpawnerManager : public SpawnerManagerBase<SpawnerManager> {
public:
    static constexpr float FAR_LAYER_Z = 8.f;
    /// Of wave work in one frame, in whole milliseconds.
    static constexpr int64_t SPAWNING_MAX_TIME = 4;

    SpawnerManager()
        : SpawnerManagerBase<SpawnerManager>({.farLayerZ = FAR_LAYER_Z,
                                              .stripMargin = 0.f,
                                              .sweepStrips = true,
                                              .frameBudget = true,
                                              .firstPassOnly = true}) {}

    /// How many spawned things are out, and what they cost by the profiler's reckoning.
    static void AddToTotalLogicUnits(int amount, std::string_view templateName);
    static void RemoveFromTotalLogicUnits(int amount, std::string_view templateName);
    static void ResetTotalLogicUnitsSpawned();
    static float totalLogicUnitsSpawned() { return sm_totalLogicUnits; }
    static int totalEntities() { return sm_totalEntities; }

private:
    static inline float sm_totalLogicUnits = 0.f;
    static inline int sm_totalEntities = 0;
};

/// The same for the auto-spawners of decorations, which switch their own objects on and off: its strips reach a little
/// further, and it finishes its queue in the frame that fills it.
class DecorationSpawnerManager : public SpawnerManagerBase<DecorationSpawnerManager> {
public:
    static constexpr float FAR_LAYER_Z = 10.f;
    static constexpr float DETECTION_AREA_OFFSET = 10.f;

    DecorationSpawnerManager()
        : SpawnerManagerBase<DecorationSpawnerManager>({.farLayerZ = FAR_LAYER_Z,
                                                        .stripMargin = DETECTION_AREA_OFFSET,
                                                        .sweepStrips = false,
                                                        .frameBudget = false,
                                                        .firstPassOnly = false}) {}
};

extern template class SpawnerManagerBase<SpawnerManager>;
extern template class SpawnerManagerBase<DecorationSpawnerManager>;

}  // namespace game
