/*
 * Carries one burn spot from its first fire until it is out. Burn only records the fire and
 * requests a state; UpdateLogic applies the request, grows or fades the flame and wears down the
 * neighbours' resistance until they are offered the fire too. Init has to come first, as it links
 * the node to its decoration, its particles and its neighbours. The flame sprite is borrowed from
 * the burn particle, and StopFireEffect gives it back when the node goes out, explodes, is
 * disabled or is no longer seen.
 */
#include "game/fire/burning/FireNode.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/fire/FirePropagationManager.h"
#include "game/fire/burning/FireProcController.h"
#include "game/fire/burning/InflammableDecoration.h"
#include "game/fx/particles/ParticleData.h"
#include "game/world/decorations/Decoration.h"
#include "game/world/spatial/ZoneManager.h"

namespace game {

namespace {

/// A stronger fire grows and dies faster: this much more per tier.
constexpr float TIER_SPEED_STEP = 0.4f;
/// Below this a neighbour's resistance gives way.
constexpr float RESISTANCE_GIVES_WAY = 0.1f;
// A node of scale 1.5 gets a culling sphere of radius 12.
constexpr float CULLING_RADIUS_PER_SCALE = 8.f;
constexpr float SPRITE_SCALE_JITTER = 0.1f;

}  // namespace

DESCRIBE(FireNodeData, localPosition, scale)

void FireNode::Init(InflammableDecoration* parent, Decoration* decoration, ParticleData* burnParticle,
                    ParticleData* feedbackParticle, bool feedbackParticleMatchDirection, float hitRadius,
                    std::span<FireNode* const> neighbours) {
    m_parent = parent;
    m_decoration = decoration;
    m_burnParticle = burnParticle;
    m_feedbackParticle = feedbackParticle;
    m_feedbackParticleMatchDirection = feedbackParticleMatchDirection;
    m_hitRadius = hitRadius;
    // Init runs again at later loads, so the list is filled only while it is empty; otherwise each
    // sibling would be listed twice. Reset below sizes the resistances by this list and must
    // follow it.
    if (m_neighbours.empty()) {
        for (FireNode* node : neighbours) {
            if (node && node != this) m_neighbours.push_back(node);
        }
    }
    Reset();
    // The rectangle, circle and sphere are all fixed from the position at this moment; moving the
    // decoration later does not move them until the next Init.
    const Vec3 p = position();
    m_rect = Rect(p.x - m_hitRadius, p.y - m_hitRadius, 2 * m_hitRadius, 2 * m_hitRadius);
    m_area = CircleAreaBounds(p, m_hitRadius);
    m_boundingSphere = {p, CULLING_RADIUS_PER_SCALE * m_data.scale};
    FirePropagationManager::Insert(this);
}

void FireNode::Reset() {
    StopFireEffect();
    m_state = m_nextState = State::Idle;
    m_neighboursFireResistance.resize(m_neighbours.size());
    for (size_t i = 0; i < m_neighbours.size(); ++i) {
        // Resistance is the squared distance, so near neighbours catch first. One 2 units away
        // starts at 4, and six halvings bring it to 0.0625, below the limit; the seventh spreading
        // update offers it the fire.
        m_neighboursFireResistance[i] = (m_neighbours[i]->m_data.localPosition - m_data.localPosition).lengthSquared();
    }
    m_timer = 0.f;
}

Vec3 FireNode::position() const {
    if (const Ptr<InflammableDecoration> parent = m_parent.get())
        return parent->transform().TransformPoint(m_data.localPosition);
    return m_data.localPosition;
}

void FireNode::Burn(Vec2 direction, bool dragonBreath, DragonTier tier, BreathType breathType, EntityType source,
                    FireColorType colorType) {
    // A fire that took it already waits for the node's next update: a second one must not register it again.
    if (m_state != State::Idle || m_nextState != State::Idle) return;
    m_breathTier = tier;
    m_sourceType = source;
    m_breathType = breathType;
    m_colorType = colorType;

    using Effect = ZoneManager::ZoneEffect;
    Effect code = Effect::None;
    const Ptr<ZoneManager> zones = InstanceManager::zoneManager();
    if (zones && m_decoration) {
        code = breathType == BreathType::Mega ? zones->GetSuperFireEffectCode(*m_decoration, tier)
                                              : zones->GetFireEffectCode(*m_decoration, tier);
    }
    // Just these two effects set the node alight: M starts it spreading, L makes it wait for the
    // explosion. Both register the node, since UpdateLogic has to run for the request to take
    // effect, and both tell the decoration, which keeps a state of its own.
    if (code == Effect::M || code == Effect::L) {
        FirePropagationManager::RegisterBurningNode(this);
        m_nextState = code == Effect::L ? State::GoingToExplode : State::Spreading;
        if (const Ptr<InflammableDecoration> parent = m_parent.get())
            parent->LetsBurn(code == Effect::L, source, colorType);
        return;
    }
    if (dragonBreath && m_timer <= 0.f) SpawnFeedback(direction);
}

void FireNode::SpawnFeedback(Vec2 direction) {
    if (!m_feedbackParticle) return;
    SceneObject* spark = m_feedbackParticle->Spawn(position());
    if (spark && m_feedbackParticleMatchDirection) {
        spark->transform().setEuler(Vec3(0.f, direction.x >= 0.f ? 90.f : -90.f, 0.f));
    }
    m_timer = FEEDBACK_BLOCK_SECONDS;
}

void FireNode::UpdateLogic() {
    if (m_nextState != m_state) {
        if (m_nextState == State::Extinguish) {
            // The fade counts down from 1 by the tier-scaled step, not by plain seconds. For a
            // tier of value 2 the step is 1.8 times the frame time, so the fire is out after about
            // 0.56 seconds.
            m_timer = 1.f;
            m_powerTimer = 0.f;
        } else if (m_nextState == State::Spreading) {
            m_powerTimer = 0.f;
            // Set ahead of the common assignment below because StartFireEffect picks the sprite's
            // first power by m_state.
            m_state = m_nextState;
            StartFireEffect();
        }
        m_state = m_nextState;
    }
    const float step = Time::Delta() * (1.f + TIER_SPEED_STEP * static_cast<float>(m_breathTier));
    if (m_powerTimer < 1.f) m_powerTimer = std::min(m_powerTimer + step, 1.f);

    switch (m_state) {
        case State::Extinguish:
            SetSpritePower(FULL_POWER - FULL_POWER * m_powerTimer);
            if (m_timer > 0.f) {
                m_timer -= step;
                if (m_timer <= 0.f) {
                    // The sprite goes back and the node leaves the burning list in the same step,
                    // and both states are set together so that no old request is left to be
                    // applied.
                    StopFireEffect();
                    FirePropagationManager::UnregisterBurningNode(this);
                    m_state = m_nextState = State::Extinguished;
                }
            }
            break;
        case State::Burning: SetSpritePower(FULL_POWER * m_powerTimer); break;
        case State::Spreading: {
            SetSpritePower(FULL_POWER * m_powerTimer);
            bool allTaken = true;
            for (size_t i = 0; i < m_neighbours.size(); ++i) {
                FireNode& neighbour = *m_neighbours[i];
                if (neighbour.IsSpreadingFire() || neighbour.IsBurning()) {
                    m_neighboursFireResistance[i] = 0.f;
                    continue;
                }
                // A neighbour lit in this very pass still counts as not taken, because its state
                // changes at its own update. The node therefore spreads for at least one more
                // update. A node without neighbours finds all taken at once and requests Burning
                // in its first spreading update.
                allTaken = false;
                if (m_neighboursFireResistance[i] > RESISTANCE_GIVES_WAY) {
                    m_neighboursFireResistance[i] *= 0.5f;
                } else {
                    // The neighbour makes its own zone test with this node's tier and breath type.
                    // If it refuses, the offer is repeated at each update; once it has accepted,
                    // further offers return at its first check.
                    neighbour.Burn({}, false, m_breathTier, m_breathType, m_sourceType, m_colorType);
                }
            }
            if (allTaken) m_nextState = State::Burning;
            break;
        }
        default: break;
    }
}

void FireNode::Extinguish() {
    // Only a request: the fade starts at the next UpdateLogic, which also sets its timers. An idle
    // node has no fire to fade and ignores it.
    if (m_state != State::Idle) m_nextState = State::Extinguish;
}

void FireNode::Explode() {
    StopFireEffect();
    FirePropagationManager::UnregisterBurningNode(this);
    m_state = State::Extinguished;
}

void FireNode::Disable() {
    StopFireEffect();
    FirePropagationManager::UnregisterBurningNode(this);
    m_state = m_nextState = State::Extinguished;
}

void FireNode::SetEffectVisibility(bool visible) {
    // Idle and Extinguished nodes fall through to the default, so coming into view never puts a
    // flame on a spot that is not alight.
    switch (m_state) {
        case State::Spreading:
        case State::Burning:
        case State::GoingToExplode:
        case State::Extinguish:
            if (visible) {
                StartFireEffect();
            } else {
                StopFireEffect();
            }
            break;
        default: break;
    }
}

void FireNode::StartFireEffect() {
    // Both the start of spreading and a change of visibility lead here, so a sprite already held
    // must not be joined by a second one, which would never be returned.
    if (m_fireSprite || !m_burnParticle) return;
    SceneObject* sprite = m_burnParticle->Spawn(position());
    if (!sprite) return;
    m_fireSprite = sprite->GetComponent<FireProcController>().get();
    // Between 0.9 and 1.1, so that neighbouring flames do not look alike: a node of scale 2 gets a
    // sprite of 1.8 to 2.2.
    const float jitter = Random::Range(1.f - SPRITE_SCALE_JITTER, 1.f + SPRITE_SCALE_JITTER);
    sprite->transform().setLocalScale(Vec3::one * m_data.scale * jitter);
    // StopFireEffect reaches the sprite through its controller, so a sprite without one could not
    // be given back later and is returned at once.
    if (!m_fireSprite) {
        m_burnParticle->ReturnInstance(sprite);
        return;
    }
    m_fireSprite->SetFireType(m_colorType);
    // A flame that comes into view midway joins at its present strength: spreading at 0.5 starts
    // with power 3, going out at 0.25 with 4.5. A Burning one starts at 0 and gets its power from
    // the next UpdateLogic.
    float power = 0.f;
    if (m_state == State::Spreading) power = FULL_POWER * m_powerTimer;
    if (m_state == State::Extinguish) power = FULL_POWER - FULL_POWER * m_powerTimer;
    m_fireSprite->SetPower(power);
}

void FireNode::StopFireEffect() {
    if (!m_fireSprite) return;
    SceneObject& sprite = m_fireSprite->object();
    sprite.SetActive(false);
    if (m_burnParticle) m_burnParticle->ReturnInstance(&sprite);
    m_fireSprite = nullptr;
}

void FireNode::SetSpritePower(float power) {
    if (m_fireSprite) m_fireSprite->SetPower(power);
}

}  // namespace game
