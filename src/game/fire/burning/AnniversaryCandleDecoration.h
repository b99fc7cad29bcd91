#pragma once

#include "engine/base/Geometry.h"
#include "game/core/events/Broadcaster.h"
#include "game/fire/burning/IFireNode.h"
#include "game/world/entities/IEntity.h"
#include "game/world/spatial/AreaBounds.h"

namespace game {

class ViewParticleSpawner;

/// A candle that any fire lights: it pays its reward each time it is lit, burns for a while and goes out, ready to be
/// lit again. It is a single fire node of its own and never spreads fire.
class AnniversaryCandleDecoration : public IEntity, public IFireNode, public IBroadcastListener {
    CLASS(AnniversaryCandleDecoration, IEntity)

public:
    enum class State { IDLE, LIGHT_UP };

    const std::string& sku() const override { return m_sku; }
    State state() const { return m_state; }
    const Reward& reward() const { return m_reward; }
    /// How long a lit candle stays lit.
    float lightUpTime() const { return m_lightUpTime; }

    CullingSphere boundingSphere() const override { return m_boundingSphere; }
    const CircleAreaBounds& area() const override { return m_area; }
    void UpdateLogic() override {}
    void SetEffectVisibility(bool visible) override;
    void Burn(Vec2 direction, bool dragonBreath, DragonTier tier, BreathType breathType, EntityType source,
              FireColorType colorType) override;
    Rect boundingRect() const override { return m_worldRect; }

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    static constexpr float CULLING_RADIUS_PER_SCALE = 8.f;

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnLevelLoaded();
    void StartFlame();
    void StopFlame();

    std::string m_sku;
    Rect m_rect;                 // relative to the candle
    float m_lightUpTime = 60.f;  // seconds
    Ref<ViewParticleSpawner> m_effect;

    Rect m_worldRect;
    CullingSphere m_boundingSphere;
    CircleAreaBounds m_area{Vec3(), 0.f};
    Reward m_reward;
    float m_timer = 0.f;
    State m_state = State::IDLE;
};

}  // namespace game
