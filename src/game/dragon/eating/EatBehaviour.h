/*
 * Carries the state and the overridable steps of eating, from an attack target through a bite to a
 * prey slot, a hold or a latch on the player. A subclass shapes it in two ways: it overrides the
 * virtual steps and hooks, and it writes the protected settings directly in its OnCreate.
 * MachineEatBehaviour does both, and its overrides call the base step as well as their own work.
 * PreyCount links the two sides, since IsEating and the creature's end of eating are both read
 * from it.
 */
#pragma once

#include "engine/base/Event.h"
#include "game/fx/particles/ParticleData.h"
#include "game/meta/roster/DragonTier.h"
#include "game/world/entities/EntityEnums.h"
#include "game/world/entities/ISpawnable.h"

namespace engine {
class Collider;
}

namespace game {

class DragonPlayer;
class Entity;
class HoldPreyPoint;
class IEntity;
class IMachine;
class IMotion;

// The exception list stores Eat and the ignore list stores CannotEat; neither of them ever stores
// None.
enum class SpecialEatAction { Eat, CannotEat, None };

/// The one eating component: the dragon's `DragonEatBehaviour` and every creature's `MachineEatBehaviour` derive from
/// it. It finds something in front of the mouth, bites, kills and swallows prey (up to 40 at once), holds prey that is
/// too big to swallow but can be grabbed or ridden, bites or latches on the player when the eater is a creature, and
/// bleeds at the mouth. Distances are world units at the eater's scale, times seconds.
class EatBehaviour : public ISpawnable {
    CLASS(EatBehaviour, ISpawnable)

public:
    using SpecialEatAction = game::SpecialEatAction;

    struct PreyData {
        float absorbTimer = 0.f;
        float eatingAnimationTimer = 0.f;
        float eatingAnimationDuration = 0.f;
        Ref<Transform> startParent;
        Vec3 startScale;
        // This reference decides whether the slot is in use, so the other fields mean nothing
        // while it is empty.
        Ref<IMachine> prey;  // none for a free slot
        Quat dyingRotation;
    };

    static constexpr int MAX_PREYS = 40;
    static constexpr float ROTATE_TO_MOUTH_SPEED = 800.f;  // degrees a second
    static constexpr float MIN_ANGULAR_SPEED = 0.f;
    static constexpr float MAX_ANGULAR_SPEED = 12.f;
    static constexpr float MIN_ARC_ANGLE = 75.f;
    static constexpr float MAX_ARC_ANGLE = 90.f;
    static constexpr float ANGLE_SPEED_MULTIPLIER = 1.2f;
    static constexpr float ABSORB_DURATION = 0.2f;
    static constexpr float JAWS_DELAY = 0.2f;  // seconds from choosing a target to closing on it
    static constexpr int CHECK_ENTITIES = 30;

    /// A callback list without arguments.
    using OnEvent = Event<>;

    ~EatBehaviour() override;

    void Spawn(ISpawner* spawner) override;
    // The spawnable's own update is left empty here; the class hooks into the component callbacks
    // OnFrame and OnAfterFrame instead.
    void CustomUpdate() override {}
    // False unless a subclass says otherwise; a creature answers with its own
    // m_canMultipleLatchOnPlayer.
    virtual bool canMultipleLatchOnPlayer() const { return false; }
    virtual bool isAquatic() const { return false; }

    /// Finds the mouth's points among the descendants by name.
    virtual void MouthCache();
    // This and AddToIgnoreList write to the same map, so the last call for a sku wins. Ignoring
    // "BadJunk" and then adding it as an exception leaves Eat; the other way round leaves
    // CannotEat.
    void AddToEatExceptionList(const std::string& entitySku) { m_specialEatActions[entitySku] = SpecialEatAction::Eat; }
    void AddToIgnoreList(const std::string& entitySku) { m_specialEatActions[entitySku] = SpecialEatAction::CannotEat; }
    SpecialEatAction GetSpecialEatAction(std::string_view entitySku) const;
    /// Loads the row of "HOLD_PREY_TIER" for that tier, if there is one.
    void SetupHoldParametersForTier(std::string_view tierSku);

    virtual void StartAttackTarget(Transform* target);
    virtual void StopAttackTarget();
    Ptr<Transform> GetAttackTarget() const { return m_attackTarget; }
    /// One bite at the mouth.
    virtual void BiteKill(bool canHold);
    /// Into a free slot; nothing when none is free.
    void Eat(IMachine* prey, bool overrideEatTime = false, float time = 0.f);
    /// The jaws close; the animation calls this too.
    void OnJawsClose();

    virtual void PauseEating();
    void ResumeEating(float timeNoAttack = 0.f);
    bool isPaused() const { return m_pauseEating; }
    bool IsLatching() const;
    bool IsGrabbing() const;
    // A disabled component answers false even while PreyCount is above zero, so a caller that
    // needs the bare count has to read PreyCount.
    bool IsEating() const { return enabled() && PreyCount > 0; }
    Ptr<IMachine> holdingPrey() const { return m_holdingPrey; }
    Ptr<DragonPlayer> holdingPlayer() const { return m_holdingPlayer; }

    // Holding; see HoldPreyPoint
    virtual void StartHold(IMachine* prey, bool grab);
    // Only stores the flag; nothing about the hold changes during the call itself.
    virtual void AdvanceHold(bool advance) { m_advanceHold = advance; }
    virtual void StartLatchOnPlayer(DragonPlayer* player);
    virtual void SerchClosestTransform(std::span<const Ref<HoldPreyPoint>> points);
    virtual void UpdateHoldingPrey();
    virtual void UpdateLatchOnPlayer();
    virtual bool IsBoosting() const { return false; }
    virtual void EndHold();
    void InstantGrabMotion();

    bool eatingEntitiesEnabled() const { return m_eatingEntitiesEnabled; }
    // Enabling works only where m_canEatEntities is true; otherwise the flag stays false whatever
    // is passed. The result is computed here and stored, so a later change of m_canEatEntities
    // does not reach it until this is called again.
    void setEatingEntitiesEnabled(bool enabled) { m_eatingEntitiesEnabled = m_canEatEntities && enabled; }
    float eatDistanceSqr() const;
    virtual float GetEatDistance() const;
    virtual float GetEatSpeedFactor() const { return m_eatSpeedFactor; }
    Ptr<Transform> mouth() const { return m_mouth; }
    Ptr<Transform> suction() const { return m_suction; }
    Ptr<Transform> holdTransform() const { return m_holdTransform; }
    bool canLatchOnPlayer() const { return m_canLatchOnPlayer; }
    void setCanLatchOnPlayer(bool can) { m_canLatchOnPlayer = can; }
    bool canBitePlayer() const { return m_canBitePlayer; }
    void setCanBitePlayer(bool can) { m_canBitePlayer = can; }
    float holdDamage() const { return m_holdDamage; }
    void setHoldDamage(float damage) { m_holdDamage = damage; }
    float holdDuration() const { return m_holdDuration; }
    void setHoldDuration(float duration) { m_holdDuration = duration; }
    float holdHealthGainRate() const { return m_holdHealthGainRate; }
    float holdStunTime() const { return m_holdStunTime; }
    DragonTier tier() const { return m_tier; }
    bool eatEverything() const { return m_eatEverything; }
    void setEatEverything(bool everything) { m_eatEverything = everything; }
    EntityType eaterType() const { return m_type; }
    void Burp();

    // Public and plain, so nothing guards it against outside writes. A creature tells its attacker
    // to stop eating once this is zero or less, and IsEating turns false at the same point.
    int PreyCount = 0;
    OnEvent onJawsClosed;
    OnEvent onBitePlayer;
    OnEvent onEndEating;
    OnEvent onEndLatching;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnAfterFrame() override;

    // Hook that receives the slot of a prey. It does nothing by default; a creature uses it to
    // tell its attacker that eating starts.
    virtual void EatExtended(PreyData& slot) {}
    virtual void UpdateEating();
    // Zero by default, so a subclass whose bite should hurt the player has to override it, as the
    // creature does with m_damageOnBitePlayer.
    virtual float GetBitePlayerDamage() const { return 0.f; }

    void TargetSomethingToEat();
    bool TargetPlayer(Vec3 origin, float angle, float radius, Vec3 direction);
    void UpdateGrabMotion();
    void StartBlood();
    void StartFreezing();
    void UpdateBlood();
    void UpdateFreezing();
    float BiteRadius() const;
    void ReleaseSlot(PreyData& slot, bool startSwallow);

    float m_minEatAnimTime = 1.f;
    float m_eatDistance = 1.f;
    float m_eatDetectionRadiusMultiplier = 2.75f;
    float m_eatDetectionSpeedRadiusMultiplier = 0.15f;
    ParticleData m_holdingBloodParticle{"PS_Blood_Explosion_Medium", "Blood"};
    ParticleData m_holdingFreezeParticle{"PS_IceExplosionSmall"};
    std::vector<PreyData> m_prey;
    std::vector<IMachine*> m_preysToEat;
    // For a creature this is a copy of m_eaterTier, made in its OnCreate and again by
    // setEaterTier, so that setter is the one to use there.
    DragonTier m_tier = DragonTier::TIER_0;
    float m_eatSpeedFactor = 1.f;
    float m_holdPreyTimer = 0.f;
    Ref<IMachine> m_holdingPrey;
    Ref<DragonPlayer> m_holdingPlayer;
    Ref<Transform> m_holdTransform;
    Ref<HoldPreyPoint> m_holdPoint;
    bool m_grabbingPrey = false;
    Vec3 m_grabbingOriginalScale;
    Ref<Transform> m_grabbingPreyPreviousTransformParent;
    // Starts true, so a hold counts as advancing until AdvanceHold(false) is called.
    bool m_advanceHold = true;
    Ref<Transform> m_attackTarget;
    float m_attackTimer = 0.f;
    Ref<Transform> m_suction;
    Ref<Transform> m_swallow;
    Ref<Transform> m_bite;
    Ref<Transform> m_mouth;
    Ref<IMotion> m_motion;
    bool m_useBlood = true;
    std::vector<Ref<SceneObject>> m_bloodEmitter;
    std::vector<Ref<SceneObject>> m_freezeEmitter;
    std::string m_burpSound;
    float m_noAttackTime = 0.f;
    float m_holdingBlood = 0.f;
    EntityType m_type = EntityType::OTHER;
    bool m_rewardsPlayer = false;
    // Off in the base. A creature that is not a pet turns it on in its OnCreate, and a pet turns
    // it off.
    bool m_canLatchOnPlayer = false;
    bool m_canBitePlayer = false;
    bool m_canEatEntities = true;
    bool m_eatingEntitiesEnabled = true;
    // Goes with m_limitEatingValue. The base starts without the limit; a creature switches it on
    // with a value of 1, which is what keeps it to one prey at a time.
    bool m_limitEating = false;
    int m_limitEatingValue = 1;
    bool m_canHold = true;
    float m_holdStunTime = 0.5f;
    float m_holdDamage = 10.f;
    float m_holdBoostDamageMultiplier = 3.f;
    float m_holdHealthGainRate = 10.f;
    // One second here, but a creature raises it to 10 in its OnCreate, before it loads the hold
    // parameters of its tier.
    float m_holdDuration = 1.f;
    // A fixed buffer of raw pointers that start null. No more than CHECK_ENTITIES, 30, fit at
    // once, and the array owns none of them.
    std::array<Entity*, CHECK_ENTITIES> m_checkEntities{};
    std::array<Collider*, 2> m_checkPlayer{};
    int m_numCheckEntities = 0;
    bool m_pauseEating = false;
    // A creature puts the sku of its own entity here; without an entity its OnCreate leaves the
    // string untouched.
    std::string m_origin;
    Ref<IEntity> m_entity;
    // The transparent comparator std::less<> allows a lookup by string_view, which
    // GetSpecialEatAction takes, without building a std::string for each query.
    std::map<std::string, SpecialEatAction, std::less<>> m_specialEatActions;
    bool m_eatEverything = false;
};

}  // namespace game
