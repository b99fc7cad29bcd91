/*
 * Runs a candle with two states: IDLE until a fire burns it, then LIGHT_UP while a timer runs.
 * OnCreate reads the reward from the entity's definition and subscribes to the level and area
 * broadcasts, which place its bounds and insert it as a fire node. Burn starts the flame,
 * announces the reward and sets the timer; OnFrame counts the timer down, stops the flame and goes
 * back to IDLE.
 */
#include "game/fire/burning/AnniversaryCandleDecoration.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ScoreEvents.h"
#include "game/fire/FirePropagationManager.h"
#include "game/fx/particles/ViewParticleSpawner.h"

namespace game {

DESCRIBE(AnniversaryCandleDecoration, m_sku, m_rect, m_lightUpTime, m_effect, m_state)

void AnniversaryCandleDecoration::OnCreate() {
    if (const Definition def =
            DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::ENTITIES, m_sku)) {
        // A field missing from the definition falls back to the default beside it: 1 for health,
        // energy and xp, 0 for the other amounts. Without a definition the reward keeps its
        // initial value.
        m_reward = {.score = static_cast<float>(def->GetAsInt("rewardScore", 0)),
                    .coins = static_cast<float>(def->GetAsInt("rewardCoins", 0)),
                    .pc = def->GetAsInt("rewardPC", 0),
                    .health = def->GetAsFloat("rewardHealth", 1.f),
                    .energy = def->GetAsFloat("rewardEnergy", 1.f),
                    .fury = def->GetAsFloat("rewardFury", 0.f),
                    .xp = def->GetAsFloat("rewardXp", 1.f),
                    .origin = def->Get("sku"),
                    .category = def->Get("category")};
    }
    m_timer = 0.f;
    m_state = State::IDLE;
    Broadcaster::AddListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::AddListener(BroadcastEventType::GAME_AREA_ENTER, this);
}

void AnniversaryCandleDecoration::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::RemoveListener(BroadcastEventType::GAME_AREA_ENTER, this);
}

void AnniversaryCandleDecoration::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::GAME_LEVEL_LOADED || eventType == BroadcastEventType::GAME_AREA_ENTER)
        OnLevelLoaded();
}

void AnniversaryCandleDecoration::OnLevelLoaded() {
    const Vec3 position = transform().position();
    // From the authored rectangle each time, so that a second set-up leaves it where the first put it.
    m_worldRect = Rect(m_rect.position() + position.xy(), m_rect.size());
    // The radius is the rectangle's whole diagonal: a 3 by 4 rectangle gives a circle of radius 5
    // around the candle.
    m_area = CircleAreaBounds(position, m_rect.size().length());
    m_boundingSphere = {position, CULLING_RADIUS_PER_SCALE * transform().localScale().x};
    FirePropagationManager::Insert(this);
}

void AnniversaryCandleDecoration::Burn(Vec2, bool, DragonTier, BreathType, EntityType, FireColorType) {
    // While it is lit, further fire neither pays again nor extends the timer.
    if (m_state != State::IDLE) return;
    StartFlame();
    // Sent as a kill by burning, though the candle itself stays in place.
    Messenger::Broadcast<MessengerEvents::ENTITY_KILLED>(&transform(), this, m_reward, KillType::BURNT);
    m_timer = m_lightUpTime;
    m_state = State::LIGHT_UP;
}

void AnniversaryCandleDecoration::OnFrame() {
    if (m_state != State::LIGHT_UP) return;
    if (m_timer > 0.f) m_timer -= Time::Delta();
    // Tested after the countdown, so the flame stops in the very frame the timer runs out; a
    // light-up time of 0 ends at the next OnFrame.
    if (m_timer > 0.f) return;
    StopFlame();
    m_state = State::IDLE;
}

void AnniversaryCandleDecoration::SetEffectVisibility(bool visible) {
    // Just the effect of a lit candle is switched. The timer is left alone, so a hidden candle
    // goes on burning down.
    if (m_state != State::LIGHT_UP) return;
    if (visible) {
        StartFlame();
    } else {
        StopFlame();
    }
}

void AnniversaryCandleDecoration::StartFlame() {
    if (m_effect) m_effect->Spawn();
}

void AnniversaryCandleDecoration::StopFlame() {
    if (m_effect) m_effect->Stop();
}

}  // namespace game
