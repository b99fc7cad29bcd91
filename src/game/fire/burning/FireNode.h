#pragma once

#include "engine/reflect/Object.h"
#include "game/fire/burning/IFireNode.h"
#include "game/world/spatial/AreaBounds.h"

namespace game {

class Decoration;
class FireProcController;
class InflammableDecoration;
struct ParticleData;

/// Where a fire node sits on its decoration, as stored with the level.
struct FireNodeData {
    RECORD(FireNodeData)

    Vec3 localPosition;  // from the decoration's origin
    float scale = 1.f;   // of its fire effect and its culling sphere
};

/// A small burn spot of an inflammable decoration. A fitting fire sets it spreading to its neighbours on the same
/// decoration; a much stronger one makes it wait for its decoration to explode. A requested state takes effect at the
/// node's next update, and until then the node refuses further fire, so that it is registered as burning once only.
class FireNode : public Trackable, public IFireNode {
public:
    enum class State { Idle, Spreading, Burning, GoingToExplode, Extinguish, Extinguished };

    /// Seconds during which an idle node shows no second spark.
    static constexpr float FEEDBACK_BLOCK_SECONDS = 0.5f;
    /// The fire sprite's "_Power" at full strength.
    static constexpr float FULL_POWER = 6.f;

    explicit FireNode(const FireNodeData& data) : m_data(data) {}

    /// At each level load and area entry. `neighbours` are the other nodes of the decoration.
    void Init(InflammableDecoration* parent, Decoration* decoration, ParticleData* burnParticle,
              ParticleData* feedbackParticle, bool feedbackParticleMatchDirection, float hitRadius,
              std::span<FireNode* const> neighbours);
    /// Back to Idle, with its neighbours' resistances full again.
    void Reset();
    void Extinguish();
    /// At once; the requested state stays.
    void Explode();
    /// At once, for good until the next `Reset`.
    void Disable();

    // IFireNode
    Rect boundingRect() const override { return m_rect; }
    CullingSphere boundingSphere() const override { return m_boundingSphere; }
    const CircleAreaBounds& area() const override { return m_area; }
    void UpdateLogic() override;
    void SetEffectVisibility(bool visible) override;
    void Burn(Vec2 direction, bool dragonBreath, DragonTier tier, BreathType breathType, EntityType source,
              FireColorType colorType) override;

    Vec3 position() const;
    Vec3 localPosition() const { return m_data.localPosition; }
    float scale() const { return m_data.scale; }
    State state() const { return m_state; }
    bool IsSpreadingFire() const { return m_state == State::Spreading; }
    bool IsBurning() const { return m_state == State::Burning; }
    bool IsGoingToExplode() const { return m_state == State::GoingToExplode; }
    bool IsExtinguishing() const { return m_state == State::Extinguish; }
    bool IsExtinguished() const { return m_state == State::Extinguished; }
    DragonTier breathTier() const { return m_breathTier; }
    EntityType sourceType() const { return m_sourceType; }
    FireColorType colorType() const { return m_colorType; }
    /// 0..1: how far its fire has grown, or died down while it goes out.
    float power() const { return m_powerTimer; }
    bool hasFireSprite() const { return m_fireSprite; }

private:
    void StartFireEffect();
    void StopFireEffect();
    void SetSpritePower(float power);
    void SpawnFeedback(Vec2 direction);

    FireNodeData m_data;
    Ref<Decoration> m_decoration;
    Ref<InflammableDecoration> m_parent;
    ParticleData* m_feedbackParticle = nullptr;  // owned by the parent
    ParticleData* m_burnParticle = nullptr;
    Ref<FireProcController> m_fireSprite;
    bool m_feedbackParticleMatchDirection = false;
    float m_hitRadius = 1.5f;

    Rect m_rect;
    CullingSphere m_boundingSphere;
    CircleAreaBounds m_area{Vec3(), 0.f};

    DragonTier m_breathTier = DragonTier::TIER_0;
    EntityType m_sourceType = EntityType::OTHER;
    BreathType m_breathType = BreathType::None;
    FireColorType m_colorType = FireColorType::RED;

    std::vector<FireNode*> m_neighbours;  // siblings, owned by the same decoration
    std::vector<float> m_neighboursFireResistance;
    float m_timer = 0.f;
    float m_powerTimer = 0.f;
    State m_state = State::Idle;
    State m_nextState = State::Idle;
};

}  // namespace game
