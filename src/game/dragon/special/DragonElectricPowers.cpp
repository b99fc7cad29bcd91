/*
 * Runs a strike timer while boost or fury is on, and each time it expires looks for a creature to
 * burn and draws bolts to it. OnFrame drives the timer, the glow and the radii of the areas;
 * Strike finds targets, burns them with BurnEntity and shows each link with SpawnLightning.
 * OnStart must come first, as it scales the radii, makes the reusable bolts and reads the power
 * level. Entity searches share the buffer m_checkEntities, so a new search overwrites the last
 * result.
 */
#include "game/dragon/special/DragonElectricPowers.h"

#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/ai/body/IMachine.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/boost/DragonBoostBehaviour.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/dragon/special/SpecialDragon.h"
#include "game/dragon/supersize/DragonSuperSize.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spatial/CircleArea2D.h"

namespace game {

DESCRIBE(DragonElectricPowers, m_circleAreas, m_waterMultiplier, m_chainRadiusCheck, m_blastRadius, m_blastParticle,
         m_minTimerBetweenKills, m_tailUp, m_tailDown, m_lightningPrefab, m_lightningSound, m_boostRenderer)

namespace {

constexpr std::string_view OPACITY_SATURATION = "_OpacitySaturation";

}  // namespace

void DragonElectricPowers::OnCreate() {
    // Every slot shares the first material, which the glow writes.
    if (!m_boostRenderer) return;
    const auto& materials = m_boostRenderer->materials();
    if (materials.empty()) return;
    // Held in m_boostMaterial before the slots are replaced, so the material outlives the list it
    // came from.
    m_boostMaterial = materials.front();
    m_boostRenderer->setMaterials(Renderer::Materials(materials.size(), m_boostMaterial));
    m_boostDelta = 0.f;
}

void DragonElectricPowers::OnStart() {
    for (int i = 0; i < NUM_LIGHTNINGS; ++i) {
        if (!m_lightningPrefab) break;
        const Ptr<SceneObject> bolt = m_lightningPrefab->Instantiate();
        if (!bolt) continue;
        if (Scene* scene = object().scene()) bolt->MoveToScene(*scene);
        m_lightningInstances[i] = bolt.get();
        m_lightningPS[i] = bolt->GetComponentInChildren<ParticleEmitter>(true).get();
    }

    const Ptr<DragonPlayer> player = GetComponentInParents<DragonPlayer>();
    const SpecialDragonSetup setup = SpecialDragonSetup::Of(player.get());
    m_originalRadius.clear();
    for (const Ref<CircleArea2D>& area : m_circleAreas) {
        if (area) area->radius *= setup.scale;
        // A missing area still adds an entry, so that m_originalRadius keeps the same indices as
        // m_circleAreas for OnFrame.
        m_originalRadius.push_back(area ? area->radius : 0.f);
    }
    // Both reaches are scaled in place, so running this twice would apply setup.scale twice.
    m_chainRadiusCheck *= setup.scale;
    m_blastRadius *= setup.scale;

    if (player) {
        m_boost = player->dragonBoostBehaviour();
        m_breath = player->breathBehaviour();
        m_motion = player->dragonMotion();
    }
    m_extraRadius = 1.f;
    m_tier = setup.tier;
    m_timer = m_minTimerBetweenKills;
    m_powerLevel = setup.powerLevel;
    if (m_tailUp) m_tailUp->SetActive(m_powerLevel > 0);
    if (m_tailDown) m_tailDown->SetActive(m_powerLevel > 1);

    if (m_powerLevel > 1) {
        if (const Ptr<ParticleEmitter> blast = ParticleManager::InitLeveledParticle(m_blastParticle, nullptr)) {
            if (Scene* scene = object().scene()) blast->object().MoveToScene(*scene);
            blast->object().SetActive(true);
            m_blastParticleSystem = blast.get();
        }
    }
    Messenger::AddListener<MessengerEvents::SUPER_SIZE_TOGGLE>({this, &DragonElectricPowers::OnSuperSizeToggle});
}

void DragonElectricPowers::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::SUPER_SIZE_TOGGLE>({this, &DragonElectricPowers::OnSuperSizeToggle});
    for (const Ref<SceneObject>& bolt : m_lightningInstances)
        if (bolt) bolt->Destroy();
    if (m_blastParticleSystem) m_blastParticleSystem->object().Destroy();
}

void DragonElectricPowers::OnSuperSizeToggle(bool active, SuperSizeSource) {
    const Ptr<DragonPlayer> player = GetComponentInParents<DragonPlayer>();
    const Ptr<DragonSuperSize> superSize = player ? player->GetComponent<DragonSuperSize>() : nullptr;
    // Set outright rather than multiplied in, so repeated toggles do not build up. The areas, the
    // blast and the chain search all use it.
    if (superSize) m_superSizeMultiplier = active ? superSize->sizeUpMultiplier() : 1.f;
}

// A circle area is required because Strike aims its bolts at the centre of one. Mega fury lifts
// the tier limit but not the plain IsBurnable test.
bool DragonElectricPowers::CanStrike(const Entity& entity) const {
    const bool mega = m_breath && m_breath->IsFuryOn() && m_breath->type() == BreathType::Mega;
    return entity.circleArea() && entity.IsBurnable() && (entity.IsBurnable(m_tier) || mega);
}

// Returns the first match in the order of the search, which need not be the nearest. An entity
// without a machine passes the dead and dying test, so Strike checks for a machine itself before
// it burns its first target.
Entity* DragonElectricPowers::GetFirstBurnableEntity(Vec2 centre, float radius, std::span<Entity* const> struck) {
    m_numCheckEntities = EntityManager::instance()->GetOverlapingEntities(Vec3(centre, 0.f), radius, m_checkEntities);
    for (int i = 0; i < m_numCheckEntities; ++i) {
        Entity* entity = m_checkEntities[i];
        if (!entity || !CanStrike(*entity)) continue;
        const Ptr<IMachine> machine = entity->machine();
        if (machine && (machine->IsDead() || machine->IsDying())) continue;
        if (m_blackListedBossSku.contains(entity->sku())) continue;
        // A creature catches fire a moment after it is struck: until then it is not yet dying.
        if (std::ranges::find(struck, entity) != struck.end()) continue;
        return entity;
    }
    return nullptr;
}

void DragonElectricPowers::BurnEntity(Entity& entity, EntityType source) {
    if (const Ptr<IMachine> machine = entity.machine())
        machine->Burn(&transform(), source, KillType::ELECTRIFIED, false, FireColorType::RED);
}

void DragonElectricPowers::Strike() {
    for (const Ref<CircleArea2D>& area : m_circleAreas) {
        if (!area) continue;
        const Vec3 origin = area->center();
        Entity* first = GetFirstBurnableEntity(origin.xy(), area->radius);
        if (!first || !first->machine()) continue;
        BurnEntity(*first, m_type);
        ++m_strikes;
        Vec3 end = first->circleArea()->center();
        SpawnLightning(0, origin, end);

        if (m_powerLevel >= 2) {
            if (m_blastParticleSystem) {
                m_blastParticleSystem->transform().setPosition(end);
                m_blastParticleSystem->Play();
            }
            // Water and super size both widen the blast: a base of 2 with m_extraRadius 2 and a
            // multiplier of 1.5 gives 6. The chain search below widens with super size only.
            const float radius = m_blastRadius * m_extraRadius * m_superSizeMultiplier;
            m_numCheckEntities = EntityManager::instance()->GetOverlapingEntities(end, radius, m_checkEntities);
            // Copied, as the chain below reuses the buffer.
            const std::vector<Entity*> blasted(m_checkEntities.begin(), m_checkEntities.begin() + m_numCheckEntities);
            for (Entity* entity : blasted)
                if (entity && CanStrike(*entity)) BurnEntity(*entity, m_type);
        }
        // Levels 0, 1, 2 and 3 give 0, 1, 1 and 2 links. Link numbers double as bolt indices, with
        // 0 taken by the first bolt, so two links use up NUM_LIGHTNINGS and a longer chain would
        // need more bolts.
        const int links = m_powerLevel >= 3 ? 2 : (m_powerLevel >= 1 ? 1 : 0);
        std::vector<Entity*> struck{first};
        for (int link = 1; link <= links; ++link) {
            Entity* next = GetFirstBurnableEntity(end.xy(), m_chainRadiusCheck * m_superSizeMultiplier, struck);
            if (!next) break;
            struck.push_back(next);
            BurnEntity(*next, EntityType::PLAYER);
            const Vec3 to = next->circleArea()->center();
            SpawnLightning(link, end, to);
            end = to;
        }
        // One strike per call: later areas are tried only when the earlier ones gave no target.
        return;
    }
}

void DragonElectricPowers::OnFrame() {
    const float dt = Time::Delta();
    const bool on = (m_boost && m_boost->IsBoostActive()) || (m_breath && m_breath->IsFuryOn());
    if (on) {
        m_boostDelta = Math::Lerp(m_boostDelta, BOOST_GLOW, dt * GLOW_BLEND_RATE);
        // The timer runs only while the power is on and keeps its remainder when it goes off: with
        // an interval of 0.5, a first boost of 0.3 seconds strikes nothing, and the next strikes
        // after 0.2. The toggle is broadcast when the timer first expires, so such a short boost
        // sends none.
        m_timer -= dt;
        if (m_timer <= 0.f) {
            m_timer = m_minTimerBetweenKills;
            if (!m_active) {
                m_active = true;
                m_toggleParam.value = true;
                Broadcaster::Broadcast<BroadcastEventType::SPECIAL_POWER_TOGGLED>(m_toggleParam);
            }
            Strike();
        }
    } else {
        m_boostDelta = Math::Lerp(m_boostDelta, 0.f, dt * GLOW_BLEND_RATE);
        if (m_active) {
            m_active = false;
            m_toggleParam.value = false;
            Broadcaster::Broadcast<BroadcastEventType::SPECIAL_POWER_TOGGLED>(m_toggleParam);
        }
    }
    if (m_boostMaterial) m_boostMaterial->SetFloat(OPACITY_SATURATION, m_boostDelta);

    const bool underwater = m_motion && m_motion->state() == DragonMotion::State::InsideWater;
    // Grows by 1 a second under water and shrinks at the same rate outside, so with
    // m_waterMultiplier 2 the full size takes one second. m_waterMultiplier must be at least 1, as
    // std::clamp needs a lower bound that is not above the upper.
    m_extraRadius = std::clamp(m_extraRadius + (underwater ? dt : -dt), 1.f, m_waterMultiplier);
    // Rebuilt from the stored radius each frame, so the factors never pile up. Strike has already
    // run by now and used the radii of the frame before.
    for (size_t i = 0; i < m_circleAreas.size() && i < m_originalRadius.size(); ++i)
        if (m_circleAreas[i]) m_circleAreas[i]->radius = m_originalRadius[i] * m_extraRadius * m_superSizeMultiplier;
}

void DragonElectricPowers::SpawnLightning(int index, Vec3 start, Vec3 end) {
    const Ref<SceneObject>& bolt = m_lightningInstances[index];
    if (!bolt) return;
    const Vec3 d = start - end;
    bolt->transform().setPosition(start);
    // The extra 90 degrees fits a bolt that points up when unrotated. From (0, 0) to (0, 4), d is
    // (0, -4), the arctangent is -90 degrees and the turn is 0; the scale below is 4 * 0.5 = 2.
    bolt->transform().setRotation(Quat::Euler(0.f, 0.f, std::atan2(d.y, d.x) * Math::RadToDeg + 90.f));
    bolt->transform().setLocalScale(Vec3::one * (d.length() * 0.5f));
    bolt->SetActive(true);
    if (m_lightningPS[index]) m_lightningPS[index]->Play();
    if (!m_lightningSound.empty()) AudioController::Play(m_lightningSound, transform());
}

}  // namespace game
