#pragma once

#include "engine/base/Curve.h"
#include "engine/base/Delegate.h"
#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"
#include "game/fx/particles/ParticleData.h"
#include "game/meta/roster/DragonTier.h"

namespace game {

class Entity;
class IMachine;

/// Owns the freezing areas and the freezing level of every entity that may freeze. Once a frame, at the end of the
/// entity manager's update, creatures inside an area freeze a little more and those outside thaw. It also grows and
/// shrinks the frost particles that creature views attach to frozen creatures.
class FreezingObjectsRegistry : public Component, public IBroadcastListener {
    CLASS(FreezingObjectsRegistry, Component)

public:
    enum class FreezingCheckType { NONE, EAT, BURN };

    /// A circle that freezes what is inside it.
    struct Registry {
        Ref<Transform> m_transform;  // its centre
        float m_distanceSqr = 0.f;
        FreezingCheckType m_checkType = FreezingCheckType::NONE;
        DragonTier m_dragonTier = DragonTier::TIER_0;
    };
    using ScaleDownDone = Callback<>;

    static constexpr std::string_view DEFAULT_FREEZE_PARTICLE = "FX_FrozenSmallNPC";

    /// None outside a run.
    static Ptr<FreezingObjectsRegistry> instance() { return s_instance; }

    /// A new area of check type NONE at the transform; the registry keeps it until `RemoveRegister`.
    std::shared_ptr<Registry> Register(Transform* transform, float distance);
    void AddRegister(const std::shared_ptr<Registry>& area);
    void RemoveRegister(const std::shared_ptr<Registry>& area);

    /// Only an entity with a circle area can freeze.
    void RegisterEntity(Entity* entity);
    void UnregisterEntity(Entity* entity);
    bool IsFreezing(const Entity* entity) const;
    bool IsFreezing(const IMachine* machine) const;
    /// 0 for one that is not freezing.
    float FreezingLevel(const Entity* entity) const;

    /// The freezing step, then the frost particles' scaling.
    void CustomUpdate();

    void ScaleUpParticle(SceneObject* instance, float scale);
    void ScaleDownParticle(SceneObject* instance, ScaleDownDone callback);
    /// Stops every scaling of the instance, calling nothing back.
    void ForceReturnInstance(SceneObject* instance);

    void ClearEntities();
    void ClearScalings();

    ParticleData& freezeParticle() { return m_freezeParticle; }
    static float freezingSpeed() { return s_freezingSpeed; }
    static float defrostSpeed() { return s_defrostSpeed; }

    bool m_killOnFrozen = false;
    /// The chance in percent, by edible-from tier, that a fully frozen creature shatters.
    std::vector<float> m_killTiers;

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    struct Freezing {
        Ref<Entity> entity;
        float level = 0.f;  // 0..1
        bool kill = false;
    };
    struct Scaling {
        Ref<SceneObject> instance;
        float timer = 0.f;
        float scale = 1.f;  // the target going up, the start going down
        ScaleDownDone callback;
    };

    void OnCreate() override;
    void OnDestroy() override;
    void FreezingStep(float deltaTime);
    void ScalingStep(float deltaTime);
    const Registry* AreaAround(const Entity& entity) const;
    bool PassesCheck(const Registry& area, const Entity& entity) const;
    bool RollKill(const Entity& entity) const;
    float ScaleAt(float timer) const;

    static inline Ptr<FreezingObjectsRegistry> s_instance;
    static inline float s_freezingSpeed = 1.f;  // level per second inside an area
    static inline float s_defrostSpeed = 0.5f;  // level per second outside

    Curve m_scaleUpCurve = Curve::Linear(0.f, 0.f, 1.f, 1.f);
    float m_scaleUpDuration = 0.25f;  // seconds
    ParticleData m_freezeParticle;

    std::vector<std::shared_ptr<Registry>> m_registry;
    std::vector<Ref<Entity>> m_entities;
    std::vector<Freezing> m_freezing;
    std::vector<Ref<Entity>> m_toFreeze;
    std::vector<Scaling> m_scaleUp;
    std::vector<Scaling> m_scaleDown;
};

/// A fixed freezing area of the level.
class FreezingRegister : public Component {
    CLASS(FreezingRegister, Component)

private:
    void OnStart() override;
    void OnDestroy() override;

    float m_radius = 5.f;
    std::shared_ptr<FreezingObjectsRegistry::Registry> m_area;
};

}  // namespace game
