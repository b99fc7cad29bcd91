#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "game/meta/roster/DragonTier.h"

namespace game {

class AreaBounds;
class GameCamera;
class Spawner;

/// A crate or a barrel that the dragon smashes with boosted rams, as many as its tier needs.
class ContainerBehaviour : public Component {
    CLASS(ContainerBehaviour, Component)

public:
    struct ContainerHit {
        RECORD(ContainerHit)

        int m_numHits = 0;
        bool m_breaksWithoutTurbo = false;  // any touch breaks it at once
    };

    using SerializableInstance = OrderedMap<DragonTier, ContainerHit>;

    /// Of a counted hit, before the next may count.
    static constexpr float HIT_COOLDOWN = 0.5f;  // seconds
    /// Of its top speed, that a counted ram must reach.
    static constexpr float BOOST_SPEED = 0.85f;

    void ResetHits();
    /// Whole again.
    void Reset();
    void Break();

    const ContainerHit& currentHits() const { return m_currentHits; }
    /// The hits of each tier, and the tier that the level was loaded with.
    const SerializableInstance& hits() const { return m_hits; }
    DragonTier tier() const { return m_tier; }

private:
    void OnStart() override;
    void OnFrame() override;
    void OnCollisionEnter(const Collision& collision) override;
    Routine WaitForLevel();

    float m_waitTimer = 0.f;
    SerializableInstance m_hits;
    std::string m_onBreakParticle;  // under "Particles/Master/"

    ContainerHit m_currentHits;
    DragonTier m_tier = DragonTier::TIER_0;
};

/// Holds a container and several spawners: one of them, picked at random, is live at a time. Once the container is
/// broken and its place is out of the camera's range, it is whole again and another spawner is picked.
class ContainerSpawner : public Component {
    CLASS(ContainerSpawner, Component)

public:
    void SelectRandomSpawner();
    virtual std::shared_ptr<AreaBounds> GetArea();
    void Reinit();

    Ptr<Spawner> liveSpawner() const;

private:
    void OnStart() override;
    void OnAfterFrame() override;

    float m_spawnTime = 0.f;  // seconds; see OnAfterFrame
    std::vector<Ref<Spawner>> m_spawners;
    Ref<ContainerBehaviour> m_container;
    std::shared_ptr<AreaBounds> m_area;
    Ref<GameCamera> m_newCamera;
    float m_timer = 0.f;  // seconds before a re-arm
};

}  // namespace game
