#pragma once

#include "game/core/components/Initializable.h"
#include "game/meta/roster/DragonTier.h"
#include "game/world/entities/Reward.h"

namespace engine {
class Material;
}

namespace game {

class CircleArea2D;

/// The entity of the older items that projectiles and pets carry. No manager registers it; whoever attaches its
/// object calls `Initialize`.
class Entity_Old : public Initializable {
    CLASS(Entity_Old, Initializable)

public:
    static constexpr std::string_view GOLD_MATERIAL = "Game/Assets/Materials/Gold";

    void Initialize() override;
    /// Swaps every material but the additive ones for gold, or puts the first ones back.
    void SetGolden(bool golden);
    /// Coins only when golden or burnt, premium currency only when it was rolled.
    Reward GetOnKillReward(bool burnt) const;

    float DistanceSqr(Vec3 point) const;
    bool IntersectsWith(const Rect& rect) const;
    bool IntersectsWith(Vec2 centre, float radius) const;
    Vec3 RandomInsideBounds() const;
    void Damage(float amount) { m_health -= amount; }

    const std::string& sku() const { return m_sku; }
    const Reward& reward() const { return m_reward; }
    float goldenChance() const { return m_goldenChance; }
    float pcChance() const { return m_pcChance; }
    bool isEdible() const { return m_isEdible; }
    /// -1 in the rules means no tier.
    int edibleFromTier() const { return m_edibleFromTier; }
    int holdFromTier() const { return m_holdFromTier; }
    bool canBeHolded() const { return m_canBeHolded; }
    float biteResistance() const { return m_biteResistance; }
    float health() const { return m_health; }
    void setHealth(float health) { m_health = health; }
    bool isGolden() const { return m_isGolden; }
    Ptr<CircleArea2D> circleArea() const { return m_bounds; }

private:
    void OnCreate() override;
    void OnFrame() override;

    std::string m_sku;
    Reward m_reward;
    float m_goldenChance = 1.f;
    float m_pcChance = 1.f;
    bool m_isEdible = true;
    int m_edibleFromTier = 0;
    int m_holdFromTier = 0;
    bool m_canBeHolded = false;
    float m_biteResistance = 1.f;
    float m_maxHealth = 1.f;
    float m_health = 1.f;
    bool m_isGolden = false;
    bool m_givePC = false;
    Ref<CircleArea2D> m_bounds;
    std::unordered_map<const Component*, std::vector<std::shared_ptr<Material>>> m_materials;
    float m_onAppearSoundProbability = 40.f;  // percent
    std::vector<std::string> m_onApprearSounds;
    bool m_isOnScreen = false;
    float m_checkOnScreenTimer = 0.f;
};

/// Stands beside an `Entity_Old` that the dragon can ram; the ram changes nothing.
class HittableBehaviour : public Component {
    CLASS(HittableBehaviour, Component)

public:
    void OnHit(float damage) {}

private:
    void OnStart() override;

    float m_healthRegen = 0.05f;
    Ref<Entity_Old> m_prey;
};

}  // namespace game
