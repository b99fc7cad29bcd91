#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"
#include "game/dragon/SuperSizeSource.h"

namespace game {

class DragonBoostBehaviour;
class DragonEatBehaviour;
class DragonMotion;
class DragonPlayer;

/// The timed super size: with all the title's letters, the cake or the video chest's buff, the dragon grows, flies
/// and chews faster, and for as its rules say is invulnerable, boosts for free and eats anything. Times are seconds.
class DragonSuperSize : public Component, public IBroadcastListener {
    CLASS(DragonSuperSize, Component)

public:
    using Source = SuperSizeSource;

    ~DragonSuperSize() override;

    void StartSuperSize();
    void EndSuperSize();
    /// Only while active, and never past the mode's duration.
    void AddTime(float seconds);
    bool IsActive() const { return m_timer > 0.f; }
    void OnCakeEaten();
    void StartCNVideoChestSuperSize(float buffTime);
    float time() const { return m_timer; }
    float modeDuration() const { return m_modeDuration; }
    float sizeUpMultiplier() const { return m_sizeUpMultiplier; }
    Source source() const { return m_source; }

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnEarlyLetters();
    void OnAllLetters();

    Ref<DragonPlayer> m_dragon;
    Ref<DragonBoostBehaviour> m_boost;
    Ref<DragonMotion> m_motion;
    Ref<DragonEatBehaviour> m_eat;
    float m_sizeUpMultiplier = 2.f;
    float m_speedUpMultiplier = 2.f;
    float m_biteUpMultiplier = 2.f;
    bool m_invincible = true;
    bool m_infiniteBoost = true;
    bool m_eatEverything = true;
    float m_modeDuration = 10.f;
    float m_timer = 0.f;
    Source m_source = Source::NONE;
};

}  // namespace game
