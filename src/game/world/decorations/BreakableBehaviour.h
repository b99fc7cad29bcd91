#pragma once

#include "engine/base/Event.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/events/MessengerEvents.h"
#include "game/fx/particles/ParticleData.h"
#include "game/meta/roster/DragonTier.h"

namespace game {

class ParticleHandler;

/// Shakes its target about its rest place, ever faster and narrower, for a moment.
class Wobbler : public Component {
    CLASS(Wobbler, Component)

public:
    /// Nothing starts while it wobbles, or within its timeout of the last wobble; the target is taken either way.
    void StartWobbling(Transform* target, Vec3 initialPosition);
    bool isWobbling() const { return m_isWobbling; }

private:
    void OnFrame() override;
    /// One axis: its swing ends move in towards the rest place as the wobble goes on.
    void Turn(int axis, float now);

    float m_wobbleDuration = 0.5f;  // seconds
    Vec2 m_wobbleOffset{0.3f, 0.5f};
    Vec2 m_wobbleSpeed{20.f, 30.f};   // half-swings a second, at first
    float m_nextWobbleTimeout = 1.f;  // seconds
    bool m_disableWhenDone = true;
    Ref<Transform> m_target;

    Vec3 m_initialPosition;
    bool m_isWobbling = false;
    float m_wobbleStartTime = 0.f;
    Vec2 m_timeFactor;
    std::array<bool, 2> m_invert{};
    Vec2 m_initialMaxWobble;
    Vec2 m_initialMinWobble;
    Vec2 m_maxWobble;
    Vec2 m_minWobble;
    Vec2 m_timeFactorForDampen;
    float m_timeoutStartTime = 0.f;
    Vec2 m_wobbleAcceleratedSpeed;
};

/// An obstacle that the dragon smashes by ramming it, once it is big enough, or fast enough; until then it tells the
/// player why not, and wobbles.
class BreakableBehaviour : public Component, public IBroadcastListener {
    CLASS(BreakableBehaviour, Component)

public:
    static constexpr float DESTROY_DELAY = 0.15f;  // seconds

    /// `pushVector` sends the dragon on through.
    void Break(Vec3 pushVector);
    void Shake();
    bool isBlocker() const { return m_isBlocker; }
    bool unbreakableBlocker() const { return m_unbreakableBlocker; }
    DragonTier tierWithTurboBreak() const { return m_tierWithTurboBreak; }
    DragonTier tierNoTurboBreak() const { return m_tierNoTurboBreak; }
    int hitCount() const { return m_hitCount; }
    int remainingHits() const { return m_remainingHits; }
    bool usesCustomMessage() const { return m_useCustomMessage; }
    MessengerEvents customMessage() const { return m_customMessage; }
    Ptr<Transform> view() const { return m_view; }
    Ptr<Collider> collider() const { return m_collider; }
    /// Raised when it breaks.
    Event<>& onBreak() { return m_onBreak; }

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Collision& collision) override;
    void CreatePool();
    void BreakWW(Vec3 pushVector);
    /// The custom message, or the default one.
    void Refuse(MessengerEvents fallback) const;
    Routine DestroyCountdown(float waitTime);

    bool m_isBlocker = false;
    bool m_unbreakableBlocker = false;
    DragonTier m_tierWithTurboBreak = DragonTier::TIER_0;
    DragonTier m_tierNoTurboBreak = DragonTier::TIER_0;
    int m_hitCount = 1;
    bool m_disableOnBreak = true;
    bool m_destroyOnBreak = true;
    ParticleData m_onBreakParticle;
    std::string m_corpseAsset;  // a template in "Corpses/"
    std::string m_onBreakAudio;
    Ref<Transform> m_view;
    Ref<SceneObject> m_activateOnDestroy;
    bool m_useCustomMessage = false;
    MessengerEvents m_customMessage = MessengerEvents::BREAK_OBJECT_SHALL_NOT_PASS;

    Event<> m_onBreak;
    int m_remainingHits = 1;
    Shared<ParticleHandler> m_corpseHandler;
    Ref<Wobbler> m_wobbler;
    bool m_lookedUp = false;
    Ref<Collider> m_collider;
    Vec3 m_initialViewPos;
};

}  // namespace game
