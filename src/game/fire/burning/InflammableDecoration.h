#pragma once

#include "engine/base/Event.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/time/DeltaTimer.h"
#include "game/fire/burning/FireNode.h"
#include "game/fx/particles/ParticleData.h"
#include "game/world/entities/ISpawnable.h"

namespace engine {
class BoxCollider;
class Material;
class Renderer;
}  // namespace engine

namespace game {

class Decoration;
class DestructibleDecoration;
class DeviceOperatorSpawner;
class DevicePassengersSpawner;

/// Owns the fire nodes of a hut, a cart or a tree and turns their fire into its fate: it burns down once a fitting
/// fire has spread over every node, or explodes at once under a much stronger one. Either way it pays its reward as a
/// kill by fire, shows its burnt view, and waits for its auto-spawner to bring it back.
class InflammableDecoration : public ISpawnable, public IBroadcastListener {
    CLASS(InflammableDecoration, ISpawnable)

public:
    enum class State { Respawn, Idle, Burning, Extinguish, Explode };

    static constexpr std::string_view EXPLOSION_PROC = "PF_FireExplosionProc";
    static constexpr float EXPLODE_SECONDS = 0.25f;
    static constexpr float EXPLOSION_DELAY_STEP = 0.015f;  // seconds between the effects of successive nodes
    static constexpr float BURN_LEVEL_MAX = 3.f;

    /// From its nodes. While it is Idle the fire takes it; while it is only burning, a fire that would explode a node
    /// makes the whole of it explode, since that node would never burn.
    void LetsBurn(bool explode, EntityType source, FireColorType fireColorType);
    bool IsBurning() const { return m_state == State::Burning; }
    const std::string& sku() const;
    State state() const { return m_state; }

    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

    std::span<const std::unique_ptr<FireNode>> nodes() const { return m_nodes; }
    const std::vector<FireNodeData>& fireNodes() const { return m_fireNodes; }
    void setFireNodes(std::vector<FireNodeData> nodes) { m_fireNodes = std::move(nodes); }
    /// Places the nodes over the renderers of "view", or at the children of "FireNodes" when it has that child.
    void SetupFireNodes();

    /// What level devices hear when it burns down or explodes.
    using OnBurnDelegate = Event<>;
    OnBurnDelegate& onBurn() { return m_onBurn; }

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLevelLoaded();
    void ChangeState(State state);
    void EnterExtinguish();
    void EnterExplode();
    void MakeTrigger();
    void BurnOperators();
    void ReportKill();
    void BurnDown();
    void ShowBurnedView();
    void ReturnAshMaterial();

    // Authored
    bool m_cameraShake = false;
    float m_cameraShakeDuration = 1.5f;
    float m_cameraShakeIntensity = 2.f;
    float m_burningTime = 1.f;  // seconds of the dissolve
    ParticleData m_feedbackParticle;
    bool m_feedbackParticleMatchDirection = false;
    ParticleData m_burnParticle;
    ParticleData m_disintegrateParticle;
    bool m_useAnimator = false;
    std::vector<Ref<Component>> m_viewScripts;
    float m_boxelSize = 2.f;
    float m_hitRadius = 1.5f;
    std::vector<FireNodeData> m_fireNodes;

    // Run time
    std::vector<std::unique_ptr<FireNode>> m_nodes;
    Vec3 m_startPosition;
    Ref<SceneObject> m_view;
    Ref<SceneObject> m_viewBurned;
    std::vector<Ref<Renderer>> m_renderers;
    std::vector<Ref<Renderer>> m_viewBurnedRenderers;
    std::vector<std::vector<std::shared_ptr<Material>>> m_originalMaterials;  // by index of `m_renderers`
    std::shared_ptr<Material> m_ashMaterial;
    Ref<Decoration> m_entity;
    Ref<BoxCollider> m_collider;
    Ref<DestructibleDecoration> m_destructibleBehaviour;
    std::vector<Ref<DeviceOperatorSpawner>> m_operatorSpawner;
    std::vector<Ref<DevicePassengersSpawner>> m_passengersSpawner;
    ParticleData m_explosionProcHandler{std::string(EXPLOSION_PROC)};
    DeltaTimer m_timer;
    State m_state = State::Idle;
    State m_nextState = State::Idle;
    FireColorType m_extingishColor = FireColorType::RED;
    FireColorType m_fireColor = FireColorType::RED;
    EntityType m_burnSource = EntityType::OTHER;
    bool m_initialized = false;
    OnBurnDelegate m_onBurn;
};

}  // namespace game
