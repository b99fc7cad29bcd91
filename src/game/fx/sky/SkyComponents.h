#pragma once

#include "engine/base/Curve.h"
#include "engine/scene/Component.h"
#include "game/core/values/Range.h"

namespace engine {
class Material;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

namespace game {

class DragonMotion;
class ParticleHandler;
class Pool;

/// Cloud sprites that drift sideways through a box, wrap round at its ends and fade within its outer tenths. The
/// population is made while the level is built; only its drift runs in play.
class CloudController : public Component {
    CLASS(CloudController, Component)

public:
    enum class DebugType { NONE, SOLID, FRAME, CONTROL_POINTS_ONLY };

    /// The box from the two control points.
    void UpdateArea();
    void DoUpdate(float dt);
    const Range& xRange() const { return m_xRange; }

private:
    void OnAfterFrame() override;

    Ref<Transform> m_controlPoint1;
    Ref<Transform> m_controlPoint2;
    Ref<Transform> m_cloudContainer;
    // Each cloud with its speed (world units a second, negative to the left) and its sprite, which may be none.
    std::vector<Ref<SceneObject>> m_clouds;
    std::vector<float> m_speeds;
    std::vector<Ref<SpriteRenderer>> m_renderers;
    DebugType m_debugType = DebugType::FRAME;
    Range m_xRange;
    Range m_yRange;
    Range m_zRange;
};

/// A cloud the dragon flies through: a puff of smoke where it comes out.
class Cloud : public Component {
    CLASS(Cloud, Component)

public:
    static constexpr std::string_view SMOKE = "CloudSmoke";

    void OnTriggerExit(Collider& other) override;

private:
    void OnStart() override;

    Shared<ParticleHandler> m_handler;
};

/// A wall of cloud sections side by side, centred on its object. Built while the level is made.
class CloudWall : public Component {
    CLASS(CloudWall, Component)

public:
    std::vector<SceneObject*> GetSections() const;
    void Clear();
    /// As many sections as asked for, tiling the wall's width from left to right.
    void Generate();

private:
    Vec3 m_size = Vec3::one;
    int m_numSections = 1;
    Ref<SceneObject> m_wallSectionTemplate;
};

/// Slides the sky's detail and moon textures a little as the dragon travels from the level's centre.
class SkyLayerController : public Component {
    CLASS(SkyLayerController, Component)

private:
    void OnStart() override { StartRoutine(StartWhenLoaded()); }
    void OnAfterFrame() override;
    Routine StartWhenLoaded();

    float m_MoveProportion = 1000.f;   // world units for one whole texture
    float m_MoveProportion2 = 1000.f;  // of the moon
    std::shared_ptr<Material> m_material;
    Ref<Transform> m_playerTransform;
    bool m_enableMoonOffset = true;
    Vec2 m_center;
};

/// Places random things from its list ahead of the dragon while it is inside its area, never two close together.
class SkySpawnerController : public Component {
    CLASS(SkySpawnerController, Component)

public:
    struct SpawnedGroup {
        Vec3 position;
        Ref<SceneObject> group;
    };

    bool CanCreateGroupAt(Vec3 position) const;
    void CreateGroup(Vec3 position);
    const std::vector<SpawnedGroup>& spawned() const { return m_spawnedList; }
    float spawnDistance() const { return m_spawnDistance; }
    float spawnTime() const { return m_spawnTime; }
    const Rect& area() const { return m_area; }
    const std::vector<Ref<SceneObject>>& spawnables() const { return m_spawnables; }

private:
    void OnStart() override;
    void OnFrame() override;
    void FindPlayer();

    std::vector<Ref<SceneObject>> m_spawnables;
    float m_spawnDistance = 20.f;  // world units
    float m_spawnTime = 2.f;       // seconds
    Rect m_area;
    float m_timer = 0.f;
    Ref<DragonMotion> m_player;
    std::vector<SpawnedGroup> m_spawnedList;
};

/// A streak of wind that drifts along, bobbing, fades in and out, and goes back to its pool.
class WindTrail : public Component {
    CLASS(WindTrail, Component)

public:
    void SetOriginPool(Pool* pool) { m_trailPool = pool; }
    void CustomStart();
    void UpdateAlpha(float f);
    float duration() const { return m_duration; }

private:
    void OnCreate() override { m_needsRestart = true; }
    void OnFrame() override;

    Ref<TrailRenderer> m_trailRenderer;
    Vec3 m_position;
    float m_initialY = 0.f;
    float m_moveSpeed = 0.f;  // world units a second
    float m_duration = 0.f;   // seconds
    float m_time = 0.f;
    float m_numBumps = 0.f;
    float m_bumpsSize = 0.f;
    Color m_color = Color::white;
    bool m_needsRestart = true;
    Ref<Pool> m_trailPool;
};

/// Now and then sends a streak of wind from about its place.
class WindTrailManagement : public Component {
    CLASS(WindTrailManagement, Component)

public:
    static constexpr std::string_view TEMPLATE = "Game/Assets/FX/WindTrail";

    void SpawnTrail();
    Ptr<Pool> pool() const { return m_trailPool.get(); }

private:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    std::unique_ptr<Pool> m_trailPool;
    Ref<SceneObject> m_trailTemplate;
    bool m_canSpawnTrails = false;
    float timeToSpawn = 0.f;  // seconds
    Vec2 m_spawnSize{10.f, 10.f};
};

}  // namespace game
