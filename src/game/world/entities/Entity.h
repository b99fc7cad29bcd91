#pragma once

#include "game/core/events/Broadcaster.h"
#include "game/hud/root/FeedbackData.h"
#include "game/world/entities/IEntity.h"

namespace game {

/// The entity of a creature: its place in the food chain and what killing it gives, from its row of ENTITIES.
class Entity : public IEntity, public IBroadcastListener {
    CLASS(Entity, IEntity)

public:
    static constexpr std::string_view FLYING_PIG_SKU = "FlyingPig";

    // Power-ups for all entities, in percent. Rewards change at the next APPLY_ENTITY_POWERUPS, the golden chance only
    // in entities created afterwards.
    static void AddSCMultiplier(float percent);
    static void AddScoreMultiplier(float percent);
    static void AddXpMultiplier(float percent);
    static void SetGoldenModifier(bool alwaysGolden);
    static void RemovePowerUps();
    static float scPowerUp();
    static float scorePowerUp();
    static float xpPowerUp();
    static bool goldenModifier();

    /// Some kinds disable themselves inside this call.
    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override;
    void Disable(bool destroyed) override;
    bool CanDieOutsideFrustrum() const override { return m_spawned && m_dieOutsideFrustum; }
    void SetGolden(EntityGoldMode mode) override;
    /// Counts the kill, where a kind has a daily limit.
    Reward GetOnKillReward(DyingReason reason) override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

    bool IsEdible() const { return m_spawnedOnce && m_edible.allowed; }
    bool IsEdible(DragonTier tier) const { return m_spawnedOnce && m_edible.Admits(tier); }
    bool IsBurnable() const { return m_burnable.allowed; }
    bool IsBurnable(DragonTier tier) const { return m_burnable.Admits(tier); }
    bool CanBeGrabbed(DragonTier tier) const { return m_spawnedOnce && m_grab.Admits(tier); }
    bool CanBeLatchedOn(DragonTier tier) const { return m_spawnedOnce && m_latch.Admits(tier); }
    bool CanBeHolded(DragonTier tier) const { return CanBeGrabbed(tier) || CanBeLatchedOn(tier); }
    bool CanBeSmashed(DragonTier tier) const { return IsEdible(tier) || CanBeHolded(tier); }
    DragonTier MinSmashTier() const;
    /// Whether a bigger dragon could eat it, while this one can do nothing with it.
    bool hasToShowTierNeeded(DragonTier tier) const;

    const std::string& sku() const override { return m_sku; }
    float score() const override { return m_reward.score; }
    DragonTier edibleFromTier() const override { return m_edible.fromTier; }
    void setEdibleFromTier(DragonTier tier) override { m_edible.fromTier = tier; }
    Ptr<CircleArea2D> circleArea() const override { return m_bounds; }
    const Reward& reward() const { return m_reward; }
    const FeedbackData& feedbackData() const { return m_feedbackData; }
    float goldenChance() const { return m_goldenChance; }
    float pcChance() const { return m_pcChance; }
    DragonTier burnableFromTier() const { return m_burnable.fromTier; }
    bool canBeGrabbed() const { return m_grab.allowed; }
    DragonTier grabFromTier() const { return m_grab.fromTier; }
    bool canBeLatchedOn() const { return m_latch.allowed; }
    DragonTier latchFromTier() const { return m_latch.fromTier; }
    /// Whether it carries premium currency in this life.
    bool isPC() const { return m_isPC; }
    bool hideNeedTierMessage() const { return m_hideNeedTierMessage; }
    bool usePreyCircleAreaCenter() const { return m_usePreyCircleAreaCenter; }
    bool dieOutsideFrustum() const { return m_dieOutsideFrustum; }
    void setDieOutsideFrustum(bool die) { m_dieOutsideFrustum = die; }

    /// By its circle area, or else its position.
    bool IntersectsWith(Vec2 center, float radius) const;
    void ForceGolden();
    /// From 0 (free) to 1 (frozen still).
    void SetFreezingLevel(float freezingMultiplier);

    /// Game time at which an eater last chose it.
    float lastTargetedTime = 0.f;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// `m_reward` has been built or rebuilt, and may be adjusted.
    virtual void OnRewardCreated() {}
    /// Its reward and health from another's rules from now on, with the power-ups of the run.
    void BuildRewardFromDef(const Definition& def);

    Reward m_reward;
    /// Whose rules give its reward: its own, or those of another it stands for.
    Definition m_rewardDef;
    FeedbackData m_feedbackData;
    Ref<ISpawner> m_spawner;

private:
    /// The equipped baby dragons' roll for extra premium currency from a flying pig.
    static void AddBabyDragonGems(Reward& reward);

    /// Something that dragons of some tier and above can do to it.
    struct Threshold {
        bool allowed = false;
        DragonTier fromTier = DragonTier::TIER_0;

        bool Admits(DragonTier tier) const { return allowed && tier >= fromTier; }
    };

    void ReadDefinition();
    void ReadReward(const DefinitionNode& def);
    void ApplyPowerUps();
    /// Only for a player who is big enough to eat it.
    bool RollForPlayer(float chance) const;

    std::string m_sku;
    bool m_hideNeedTierMessage = false;
    bool m_dieOutsideFrustum = true;
    bool m_usePreyCircleAreaCenter = false;

    Ref<CircleArea2D> m_bounds;
    float m_goldenChance = 0.f;
    float m_pcChance = 0.f;
    Threshold m_burnable;
    Threshold m_edible;
    Threshold m_grab;
    Threshold m_latch;
};

/// A creature of the backdrop, which gives nothing and is only ticked and culled.
class EntityBg : public IEntity {
    CLASS(EntityBg, IEntity)

public:
    void Spawn(ISpawner* spawner) override;
    void Disable(bool destroyed) override;

private:
    void OnDestroy() override;

    Ref<ISpawner> m_spawner;
};

}  // namespace game
