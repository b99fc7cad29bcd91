#pragma once

#include "game/content/DefinitionNode.h"
#include "game/meta/roster/DragonTier.h"
#include "game/world/entities/EntityEnums.h"
#include "game/world/entities/ISpawnable.h"
#include "game/world/entities/Reward.h"

namespace game {

class AIPilot;
class CircleArea2D;
class EntityEquip;
class IMachine;
class IViewControl;

/// How an entity died. Its body fills this in just before it reports the kill.
struct OnDieStatus {
    bool isInFreeFall = false;
    bool isPressed_ActionA = false;
    bool isPressed_ActionB = false;
    bool isPressed_ActionC = false;
    EntityType source = EntityType::OTHER;
    DyingReason reason = DyingReason::OTHER;
};

/// Anything in a level that can be eaten, burnt, smashed, collected or killed. Whoever ends its life fills in
/// `onDieStatus`, asks for `GetOnKillReward` and sends ENTITY_KILLED.
///
/// An entity starts a cache line, so that what its ticks read of it falls in the same two lines of every one.
class alignas(64) IEntity : public ISpawnable {
    CLASS(IEntity, ISpawnable)

public:
    using Tag = EntityTag;
    using Type = EntityType;
    using DyingReason = game::DyingReason;

    void Spawn(ISpawner* spawner) override;
    /// Ticks the object's other parts.
    void CustomUpdate() override;
    virtual void CustomFixedUpdate();
    void CustomLateUpdate();
    /// `destroyed` is true for a kill, and false when it is only culled or cleared away.
    virtual void Disable(bool destroyed);
    virtual bool CanDieOutsideFrustrum() const { return true; }

    virtual const std::string& sku() const;
    virtual float score() const { return 0.f; }
    /// COUNT when no tier can eat it.
    virtual DragonTier edibleFromTier() const { return DragonTier::COUNT; }
    virtual void setEdibleFromTier(DragonTier tier) {}
    virtual Ptr<CircleArea2D> circleArea() const { return nullptr; }
    virtual void SetGolden(EntityGoldMode mode) { m_isGolden = false; }
    virtual Reward GetOnKillReward(DyingReason reason) { return {}; }

    /// Whether it has any of them.
    bool HasTag(EntityTags tags) const { return m_tags.Has(tags); }
    /// May be none.
    const Definition& def() const { return m_def; }
    float health() const { return m_health; }
    void setHealth(float health) { m_health = health; }
    void Damage(float amount) { m_health -= amount; }
    bool isGolden() const { return m_isGolden; }
    bool isOnScreen() const { return m_isOnScreen; }

    // The other parts of its object. Any may be none.
    Ptr<AIPilot> pilot() const { return m_pilot; }
    Ptr<IMachine> machine() const { return m_machine; }
    Ptr<IViewControl> viewControl() const { return m_viewControl; }
    Ptr<EntityEquip> equip() const { return m_equip; }
    const std::vector<Ref<ISpawnable>>& otherSpawnables() const { return m_otherSpawnables; }
    /// Finds those parts. It runs by itself when the object is loaded or copied, so templates need not list them.
    void GetReferences();

    /// Both are 0 while it is off screen.
    int GetVertexCount() const;
    int GetRendererCount() const;

    void OnAfterLoad() override { GetReferences(); }

protected:
    // What the three ticks read of every creature lies first, beside the component's own fields, so that a crowd's
    // frame touches as few lines of each entity as it can.
    float m_health = 0.f;
    bool m_isGolden = false;
    bool m_isOnScreen = false;
    // A creature's own tick reads these beside the parts that it ticks.
    float m_screenCheckTimer = 0.f;
    bool m_spawned = false;
    bool m_spawnedOnce = false;
    bool m_isPC = false;

private:
    static void TickParts(std::span<const Ref<ISpawnable>> parts);

    static constexpr uint8_t PARTS_FAR = 0xFF;
    /// How many of the other parts the tick finds here, beside the rest of what it reads.
    static constexpr size_t NEAR_PARTS = 3;

    /// All of `m_otherSpawnables` when they fit; `m_nearPartCount` is PARTS_FAR when they do not.
    std::array<Ref<ISpawnable>, NEAR_PARTS> m_nearParts;
    uint8_t m_nearPartCount = 0;

protected:
    Ref<IMachine> m_machine;
    Ref<AIPilot> m_pilot;
    std::vector<Ref<ISpawnable>> m_otherSpawnables;
    Ref<IViewControl> m_viewControl;
    EntityTags m_tags;
    float m_maxHealth = 0.f;
    Definition m_def;
    Ref<EntityEquip> m_equip;

public:
    OnDieStatus onDieStatus;
};

}  // namespace game
