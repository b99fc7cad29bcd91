#pragma once

#include "game/ai/behaviours/pets/PetState.h"
#include "game/world/entities/EntityEnums.h"

namespace game {

class Cage;
class EatBehaviour;
class Entity;
class Machine;
class MachineEatBehaviour;
class UIGameEntitySpawn;

/// The searches look about the dragon, not about the pet, and wait out the cooldown that they are handed first.
class PetSearch : public PetState {
    CLASS(PetSearch, PetState)

public:
    /// The standard body of one, alive, or none.
    static Ptr<Machine> LivingBody(const Entity& entity);
    /// The centre of its circle, or its position.
    static Vec3 CentreOf(const Entity& entity);

protected:
    /// The handed cooldown, or `fallback` without one; never below 0.
    static float CooldownOf(const EventParams& params, float fallback) {
        return std::max(0.f, params.seconds > 0.f ? params.seconds : fallback);
    }
    /// Counts the cooldown down; true once it has run out.
    bool Waited();
    /// Those around the dragon, in the order of the manager.
    std::span<Entity*> Around(float radius);
    /// Points the sensor at the target and raises the alarm that attacks wait for.
    void Target(Entity& entity);

    float m_cooldown = 0.f;
    std::array<Entity*, 50> m_found{};
};

class PetSearchEntityTargetData : public StateComponentData {
    CLASS(PetSearchEntityTargetData, StateComponentData)

public:
    std::string m_petSeachEntitySku = "common";
};

/// Finds creatures for the pet to eat: those it prefers first, then anything its eater may eat.
class PetSearchEntityTarget : public PetTuned<PetSearchEntityTargetData> {
    CLASS(PetSearchEntityTarget, PetState)

public:
    static constexpr BrainEvent onEnemyInRange = "onEnemyInRange", onEnemyInRangeNoEat = "onEnemyInRangeNoEat";
    Events events() const override { return {onEnemyInRange, onEnemyInRangeNoEat}; }

private:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override { m_cooldown = std::max(0.f, params.seconds); }
    void OnUpdate() override;

    float m_cooldown = 0.f;
    float m_radius = 1.f;
    float m_preferedFactor = 1.f;
    bool m_ignoreNotListed = false;
    DragonTier m_eaterTier = DragonTier::TIER_0;
    Ref<EatBehaviour> m_eater;
    std::vector<std::string> m_prefered;
    std::vector<std::string> m_noEat;
    std::array<Entity*, 40> m_found{};
};

class PetSearchBurnTargetData : public StateComponentData {
    CLASS(PetSearchBurnTargetData, StateComponentData)

public:
    float dragonSizeRangeMultipier = 10.f;
};

/// Finds a creature that the dragon's fire, or the mega fire, could burn.
class PetSearchBurnTarget : public Tuned<PetSearchBurnTargetData, PetSearch> {
    CLASS(PetSearchBurnTarget, PetSearch)

public:
    static constexpr BrainEvent onEnemyInBurnRange = "onEnemyInBurnRange";
    Events events() const override { return {onEnemyInBurnRange}; }

private:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override { m_cooldown = CooldownOf(params, 0.f); }
    void OnUpdate() override;

    float m_radius = 1.f;
    LayerMask m_mask;
};

class PetSearchCageTargetData : public StateComponentData {
    CLASS(PetSearchCageTargetData, StateComponentData)

public:
    float m_dragonSizeRangeMultiplier = 10.f;
};

/// Finds an unbroken cage in sight; the last one found stands.
class PetSearchCageTarget : public Tuned<PetSearchCageTargetData, PetSearch> {
    CLASS(PetSearchCageTarget, PetSearch)

public:
    static constexpr BrainEvent onCageInRange = "onCageInRange";
    Events events() const override { return {onCageInRange}; }

private:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override { m_cooldown = CooldownOf(params, 0.f); }
    void OnUpdate() override;

    float m_radius = 1.f;
    LayerMask m_mask;
    std::array<Cage*, 5> m_cages{};
};

enum class CollectibleType { EGG, CHEST, LETTERS };

class PetSearchCollectibleTargetData : public StateComponentData {
    CLASS(PetSearchCollectibleTargetData, StateComponentData)

public:
    float m_dragonSizeRangeMultiplier = 10.f;
    CollectibleType m_type = CollectibleType::EGG;
};

/// Finds the level's egg, a chest or a letter near the dragon.
class PetSearchCollectibleTarget : public Tuned<PetSearchCollectibleTargetData, PetSearch> {
    CLASS(PetSearchCollectibleTarget, PetSearch)

public:
    static constexpr BrainEvent onCollectibleInRange = "onCollectibleInRange";
    static constexpr float MIN_WAIT = 2.f;  // seconds
    Events events() const override { return {onCollectibleInRange}; }

private:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override { m_cooldown = std::max(MIN_WAIT, params.seconds); }
    void OnUpdate() override;

    float m_radiusSqr = 1.f;
};

class PetSearchStunTargetData : public StateComponentData {
    CLASS(PetSearchStunTargetData, StateComponentData)

public:
    float dragonSizeRangeMultiplier = 10.f;
    Range m_shutdownRange{10.f, 20.f};
    std::string m_ignoreSkus;
    EntityTags ignoreTag;
};

/// Finds a creature ahead of the dragon to stun; it need not be edible.
class PetSearchStunTarget : public Tuned<PetSearchStunTargetData, PetSearch> {
    CLASS(PetSearchStunTarget, PetSearch)

public:
    static constexpr BrainEvent onEnemyTargeted = "onEnemyTargeted";
    Events events() const override { return {onEnemyTargeted}; }

private:
    void OnInitialise() override;
    void OnEnter(const EventParams&) override { m_cooldown = Draw(data().m_shutdownRange); }
    void OnUpdate() override;

    float m_radius = 1.f;
    LayerMask m_mask;
    std::vector<std::string> m_ignore;
};

enum class CheckType { Edible, Burnable };
enum class TargetPriority { Any, SmallestTier, BiggerTier };

class PetSearchTaggedTargetData : public StateComponentData {
    CLASS(PetSearchTaggedTargetData, StateComponentData)

public:
    EntityTags tag;
    EntityTags ignoreTag;
    DragonTier maxValidTier = DragonTier::TIER_4;
    TargetPriority priority = TargetPriority::Any;
    CheckType checkType = CheckType::Edible;
    bool checkTypeWithPlayerTier = false;
    SignalType ignoreSignal = SignalType::None;
    float dragonSizeRangeMultiplier = 10.f;
    Range m_shutdownRange{10.f, 20.f};
};

/// Finds a creature that carries one of the tags.
class PetSearchTaggedTarget : public Tuned<PetSearchTaggedTargetData, PetSearch> {
    CLASS(PetSearchTaggedTarget, PetSearch)

public:
    static constexpr BrainEvent onEnemyTargeted = "onEnemyTargeted";
    Events events() const override { return {onEnemyTargeted}; }

private:
    void OnInitialise() override;
    void OnEnter(const EventParams&) override { m_cooldown = Draw(data().m_shutdownRange); }
    void OnUpdate() override;
    bool Passes(const Entity& entity) const;

    float m_radius = 1.f;
    DragonTier m_playerTier = DragonTier::TIER_0;
    Ref<EatBehaviour> m_eater;
};

class PetSearchShootTargetData : public StateComponentData {
    CLASS(PetSearchShootTargetData, StateComponentData)

public:
    DragonTier maxValidTier = DragonTier::TIER_4;
    DragonTier minValidTier = DragonTier::TIER_0;
    CheckType checkType = CheckType::Edible;
    SignalType ignoreSignal = SignalType::None;
    float dragonSizeRangeMultiplier = 10.f;
    Range m_shutdownRange{10.f, 20.f};
};

/// Finds a creature ahead of the dragon to shoot at.
class PetSearchShootTarget : public Tuned<PetSearchShootTargetData, PetSearch> {
    CLASS(PetSearchShootTarget, PetSearch)

public:
    static constexpr BrainEvent onEnemyTargeted = "onEnemyTargeted";
    Events events() const override { return {onEnemyTargeted}; }

private:
    void OnInitialise() override;
    void OnEnter(const EventParams&) override { m_cooldown = Draw(data().m_shutdownRange); }
    void OnUpdate() override;
    bool Passes(const Entity& entity) const;

    float m_radius = 1.f;
    Ref<EatBehaviour> m_eater;
};

class PetSearchShootAreaTargetData : public StateComponentData {
    CLASS(PetSearchShootAreaTargetData, StateComponentData)

public:
    Range m_shutdownRange{10.f, 20.f};
    float m_frontDistance = 4.f;
    float m_frontAreaSize = 4.f;
};

/// Picks a point ahead of the dragon to shoot at, and moves the pet's "target" there.
class PetSearchShootAreaTarget : public Tuned<PetSearchShootAreaTargetData, PetSearch> {
    CLASS(PetSearchShootAreaTarget, PetSearch)

public:
    static constexpr BrainEvent onEnemyTargeted = "onEnemyTargeted";
    Events events() const override { return {onEnemyTargeted}; }

private:
    void OnInitialise() override;
    void OnEnter(const EventParams&) override { m_cooldown = Draw(data().m_shutdownRange); }
    void OnUpdate() override;

    Ref<Transform> m_target;
};

class PetChaseTargetData : public StateComponentData {
    CLASS(PetChaseTargetData, StateComponentData)

public:
    std::string petChaseSku = "common";
    bool checkCanBeBitten = true;
};

/// Flies at a creature, keeps others' pets off it, and hands a cooldown on when it ends.
class PetChaseTarget : public PetTuned<PetChaseTargetData> {
    CLASS(PetChaseTarget, PetState)

public:
    static constexpr BrainEvent onCollisionDetected = "onCollisionDetected", onChaseTimeout = "onChaseTimeout",
                                onEnemyOutOfSight = "onEnemyOutOfSight";
    Events events() const override { return {onCollisionDetected, onChaseTimeout, onEnemyOutOfSight}; }

private:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override;
    void End(BrainEvent event);
    void Release();

    float m_speed = 1.f;
    float m_timeout = 1.f;
    Range m_cooldown{0.f, 1.f};
    float m_timer = 0.f;
    int m_groundLayer = -1;
    Ref<MachineEatBehaviour> m_eater;
    Ref<Transform> m_target;
    Ref<Entity> m_targetEntity;
    Ref<IMachine> m_targetMachine;
};

class PetPointingCollectibleTargetData : public StateComponentData {
    CLASS(PetPointingCollectibleTargetData, StateComponentData)

public:
    float m_speedMultiplier = 2.f;
    float m_playerDistance = 5.f;
    float m_closeRangeMultiplier = 10.f;
    float m_farRangeMultiplier = 30.f;
};

/// Leads the dragon to a collectible, with a pointer on screen when the pet has one.
class PetPointingCollectible : public PetTuned<PetPointingCollectibleTargetData> {
    CLASS(PetPointingCollectible, PetState)

public:
    static constexpr BrainEvent onTooFarPointing = "onTooFarPointing", onCollected = "onCollected";
    Events events() const override { return {onTooFarPointing, onCollected}; }

private:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override;
    bool Collected() const;
    void ShowPointer(bool show);

    enum class Kind { None, Egg, Chest, Letter };
    float m_guide = 1.f;
    float m_closeSqr = 1.f;
    float m_farSqr = 1.f;
    float m_speed = 1.f;
    Kind m_kind = Kind::None;
    std::string m_childName;
    Ref<SceneObject> m_collectible;
    Ref<UIGameEntitySpawn> m_pointer;
};

}  // namespace game
