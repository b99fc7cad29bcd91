/*
 * Breathes lightning: two sets of jagged lines run from the mouth to a common end point, and
 * entities along the way burn. BeginFury shows the mouth and end effects, Breath redraws the rays
 * on every fury frame, and EndFury hides everything. Within Breath the order matters: first the
 * direction, then the eased length, then the ground cut, which settles the end point and
 * m_actualLength for the drawing and the entity search after it. The line objects are kept from
 * one fury to the next and rebuilt when the ray count changes.
 */
#include "game/fire/breath/FireLightning.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/renderers/Ribbons.h"
#include "engine/scene/Scenes.h"
#include "game/ai/body/IMachine.h"
#include "game/core/constants/Layers.h"
#include "game/dragon/DragonPlayer.h"
#include "game/meta/roster/IDragonData.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"

namespace game {

namespace {

constexpr std::string_view WATER_TAG = "Water";
constexpr std::string_view MOUTH = "Fire_Dummy";
constexpr std::string_view RAY_NAME = "RaySegment";
constexpr std::string_view RAY_PARENT = "InstanceManager";
// EnableEndBall addresses emitters 0 to 2 of the end effect by index and does nothing when there
// are fewer.
constexpr int END_SYSTEMS = 3;
constexpr float REACH_EASE = 2.f;  // of the gap per second

}  // namespace

DESCRIBE(FireLightning, m_segmentLength, m_maxAmplitude, m_widthCurve, m_widthMultiplier, m_rayMaterial, m_numRays,
         m_maxAmplitude2, m_widthCurve2, m_widthMultiplier2, m_rayMaterial2, m_numRays2, m_logicDetectionSize, m_length,
         m_particleStartTemplate, m_particleEndTemplate, m_particleStart, m_particleEnd)

// Start

void FireLightning::ExtendedStart() {
    m_particleStart = MakeEffect(m_particleStartTemplate, m_particleStart);
    m_particleEnd = MakeEffect(m_particleEndTemplate, m_particleEnd);
    // Cleared because the loop below appends. The order in which the emitters are found matters,
    // since EnableEndBall gives emitter 0 a different part from 1 and 2.
    m_PSend.clear();
    if (m_particleEnd) {
        for (ParticleEmitter* emitter : m_particleEnd->GetComponentsInChildren<ParticleEmitter>(true))
            m_PSend.emplace_back(emitter);
    }
    m_mouthTransform = transform().Find(MOUTH).get();
    m_insideWater = false;
    m_actualLength = m_currentLength = m_length;
}

// A template takes precedence over an effect that is already there. With neither the result is
// null, so later uses test for it.
Ref<SceneObject> FireLightning::MakeEffect(SceneObject* effectTemplate, Ref<SceneObject> existing) {
    Ref<SceneObject> effect =
        effectTemplate ? Ref<SceneObject>(effectTemplate->Instantiate(&object()).get()) : std::move(existing);
    if (!effect) return nullptr;
    effect->transform().setLocalPosition(Vec3());
    // It shows from the first fury on.
    effect->SetActive(false);
    return effect;
}

void FireLightning::RecalculateSize() {
    const Ptr<DragonPlayer> player = dragon();
    if (!player) return;
    const Definition def = player->data() ? player->data()->def() : Definition();
    // A missing definition or a missing value counts as 1. A base of 4 with 50 percent and a scale
    // of 2 gives (4 + 2) * 2 = 12.
    float length = def ? def->GetAsFloat("furyBaseLength", 1.f) : 1.f;
    length += length * lengthPowerUpPercentage() / 100.f;
    m_length = length * transform().localScale().x;
}

Vec3 FireLightning::MouthPosition() const {
    return m_mouthTransform ? m_mouthTransform->position() : transform().position();
}

Vec2 FireLightning::MouthDirection() const {
    const Vec3 ahead = m_mouthTransform ? -m_mouthTransform->right() : -transform().right();
    // Edge on, the mouth's way leaves the plane of play too short to give one: straight ahead instead.
    const Vec2 way = ahead.xy().normalized();
    return way == Vec2() ? Vec2(1.f, 0.f) : way;
}

void FireLightning::OnTriggerEnter(Collider& other) {
    if (other.object().tag() == WATER_TAG) m_insideWater = true;
}

void FireLightning::OnTriggerExit(Collider& other) {
    if (other.object().tag() == WATER_TAG) m_insideWater = false;
}

void FireLightning::OnDestroy() {
    // BuildRays hangs the rays under the InstanceManager object, not under this one, so they have
    // to be destroyed explicitly.
    DestroyAll(m_rays);
    DestroyAll(m_rays2);
    DragonBreathBehaviour::OnDestroy();
}

// Fury

void FireLightning::BeginFury(Type type) {
    DragonBreathBehaviour::BeginFury(type);
    // Mega doubles the width of the rays and the breadth of the entity search, not the length.
    relativeSizeMultiplier = type == Type::Mega ? 2.f : 1.f;
    const Vec3 mouth = MouthPosition();
    if (m_particleStart) {
        m_particleStart->transform().setPosition(mouth);
        m_particleStart->SetActive(true);
    }
    // Needed before the end effect is placed. That effect starts at the full m_length, and Breath
    // then moves it to the real end point.
    m_direction = MouthDirection();
    if (m_particleEnd) {
        m_particleEnd->transform().setPosition(mouth + Vec3(m_direction, 0.f) * m_length);
        m_particleEnd->SetActive(true);
    }
    // Lines left from an earlier fury stay off until Breath has given them new points.
    HideAll(m_rays);
    HideAll(m_rays2);
}

void FireLightning::EndFury(bool increaseMegaFire) {
    DragonBreathBehaviour::EndFury(increaseMegaFire);
    if (m_particleStart) m_particleStart->SetActive(false);
    if (m_particleEnd) m_particleEnd->SetActive(false);
    HideAll(m_rays);
    HideAll(m_rays2);
}

void FireLightning::EnableEndBall(bool value) {
    if (m_PSend.size() < END_SYSTEMS) return;
    if (value) {
        // Emitter 1 tells whether the ball is already lit, because emitter 0 plays in both states.
        // Without this check a lit ball would be started again on every frame.
        if (m_PSend[1] && m_PSend[1]->playing()) return;
        for (int i = 0; i < END_SYSTEMS; ++i) {
            if (m_PSend[i]) m_PSend[i]->Play(Children::Without);
        }
    } else {
        // Unlit, emitter 0 goes on alone.
        if (m_PSend[0]) m_PSend[0]->Play(Children::Without);
        for (int i = 1; i < END_SYSTEMS; ++i) {
            if (m_PSend[i]) m_PSend[i]->Stop(Children::Without);
        }
    }
}

// The rays

void FireLightning::RebuildRaysIfNeeded() {
    // Keeps the line objects from frame to frame until m_numRays differs from the count last
    // built; both sets are then replaced together.
    if (m_numRays == m_numRaysOld) return;
    DestroyAll(m_rays);
    DestroyAll(m_rays2);
    m_rays = BuildRays(m_numRays, m_widthCurve, m_rayMaterial);
    m_rays2 = BuildRays(m_numRays2, m_widthCurve2, m_rayMaterial2);
    m_numRaysOld = m_numRays;
}

std::vector<FireLightning::Lightning> FireLightning::BuildRays(int count, const Curve& widthCurve,
                                                               const std::shared_ptr<Material>& material) {
    std::vector<Lightning> rays;
    const Ptr<SceneObject> parent = Scenes::FindObject(RAY_PARENT);
    for (int i = 0; i < count; ++i) {
        const Ptr<SceneObject> ray = SceneObject::Create(std::string(RAY_NAME), parent.get());
        const Ptr<LineRenderer> line = ray->AddComponent<LineRenderer>();
        line->setWidthCurve(widthCurve);
        line->SetColors(Color::gray, Color::gray);
        // A copy for each ray keeps a change to one line's material from showing on the others.
        if (material) line->setMaterial(material->Copy());
        line->setEnabled(false);
        // The amplitude of 1 is a start value that Breath overwrites before drawing; the segment
        // length stays as it was at the build.
        rays.push_back({line.get(), 1.f, m_segmentLength});
    }
    return rays;
}

void FireLightning::Lightning::Draw(Vec3 start, Vec3 end) const {
    if (!m_line) return;
    const Vec3 span = end - start;
    const float distance = span.length();
    // Start and end may coincide, and a fixed direction then avoids a division by zero.
    const Vec3 along = distance > 0.f ? span / distance : Vec3::right;
    // At right angles to both the ray and the depth axis, so the jags stay in the plane of play.
    const Vec3 side = Vec3::Cross(along, Vec3::forward);
    // Rounds down: a distance of 10 with segments of 3 gives 3 segments and four points, near 0,
    // 3, 6 and 10, the last link taking up the rest. Below one segment length only the start point
    // is left.
    const int segments = m_segmentLength > 0.f ? static_cast<int>(distance / m_segmentLength) : 0;
    std::vector<Vec3>& points = m_line->positions();
    points.assign(segments + 1, start);
    // Each point is displaced from the one before, so offsets add up: with an amplitude of 0.5 the
    // second inner point can lie 1 off the straight line. The last point is left out and pinned to
    // the end below.
    for (int i = 1; i < segments; ++i)
        points[i] = points[i - 1] + along * m_segmentLength + side * Random::Range(-m_amplitude, m_amplitude);
    if (segments > 0) points[segments] = end;
    m_line->setEnabled(true);
}

void FireLightning::SetAmplitude(std::vector<Lightning>& rays, float amplitude) {
    for (Lightning& ray : rays) ray.m_amplitude = amplitude;
}

void FireLightning::SetWidthCurve(std::vector<Lightning>& rays, const Curve& curve) {
    for (Lightning& ray : rays) {
        if (ray.m_line) ray.m_line->setWidthCurve(curve);
    }
}

void FireLightning::SetWidthMultiplier(std::vector<Lightning>& rays, float width) {
    for (Lightning& ray : rays) {
        if (ray.m_line) ray.m_line->setWidthMultiplier(width);
    }
}

void FireLightning::HideAll(std::vector<Lightning>& rays) {
    for (Lightning& ray : rays) {
        if (ray.m_line) ray.m_line->setEnabled(false);
    }
}

void FireLightning::DestroyAll(std::vector<Lightning>& rays) {
    for (Lightning& ray : rays) {
        if (ray.m_line) ray.m_line->object().Destroy();
    }
    rays.clear();
}

// Every fury frame

float FireLightning::TargetLength(Vec3 mouth, bool& lit) const {
    // Leaves lit untouched, as does a clear cast, so the caller has to start it at false.
    if (m_insideWater) return 2.f * m_length;
    const std::optional<RayHit> water =
        Physics::Linecast(mouth, mouth + Vec3(m_direction, 0.f) * m_length, GameConstants::Layers::WATER);
    if (!water) return m_length;
    lit = true;
    // The stretch beyond the surface counts double: with m_length 10 and water at 4, the remaining
    // 6 become 12, which makes 16. Water at 0 gives 20, the same as inside it, so the target does
    // not jump on entry.
    return 2.f * m_length - water->distance;
}

void FireLightning::Breath() {
    m_direction = MouthDirection();
    const Vec3 start = MouthPosition();
    if (m_particleStart) m_particleStart->transform().setPosition(start);

    RebuildRaysIfNeeded();
    SetAmplitude(m_rays, m_maxAmplitude);
    SetAmplitude(m_rays2, m_maxAmplitude2);

    // Over water the rays reach farther; the end ball lights where they meet it or the ground.
    bool lit = false;
    const float target = TargetLength(start, lit);
    // Closes a share of the gap each frame: at 0.02 seconds it is 4 percent, so 10 on the way to
    // 20 becomes 10.4. The cap at 1 keeps a frame longer than half a second from overshooting.
    m_currentLength = Math::Lerp(m_currentLength, target, std::min(REACH_EASE * Time::Delta(), 1.f));
    Vec3 end = start + Vec3(m_direction, 0.f) * m_currentLength;
    // The ground cut below changes only m_actualLength and the end point. m_currentLength keeps
    // easing, so the rays regain their length at once when the ground is out of the way.
    m_actualLength = m_currentLength;
    if (const std::optional<RayHit> ground = Physics::Linecast(start, end, GameConstants::Layers::GROUND)) {
        end = ground->point;
        m_actualLength = ground->distance;
        lit = true;
    }
    if (m_particleEnd) {
        EnableEndBall(lit);
        m_particleEnd->transform().setPosition(end);
    }
    for (const Lightning& ray : m_rays) ray.Draw(start, end);
    for (const Lightning& ray : m_rays2) ray.Draw(start, end);
    SetWidthMultiplier(m_rays, m_widthMultiplier * relativeSizeMultiplier);
    SetWidthMultiplier(m_rays2, m_widthMultiplier2 * relativeSizeMultiplier);
    SetWidthCurve(m_rays, m_widthCurve);
    SetWidthCurve(m_rays2, m_widthCurve2);

    ElectrifyEntities(start.xy());

    // The size of the last frame places the centre.
    m_bounds2D.setCenter(start.xy());
    // The side does not fall below m_maxAmplitude, even when the ground cuts the rays off right at
    // the mouth.
    m_bounds2D.width = m_bounds2D.height = std::max(m_actualLength, m_maxAmplitude);
    DragonBreathBehaviour::Breath();
}

void FireLightning::ElectrifyEntities(Vec2 mouth) {
    if (!EntityManager::isInstanceCreated()) return;
    // The search is given the length already cut at the ground, so Breath must have set
    // m_actualLength by now.
    const int count = EntityManager::instance()->GetEntitiesInNonAlloc(
        mouth, m_direction, m_logicDetectionSize * 2.f * relativeSizeMultiplier, m_actualLength, m_checkEntities);
    const bool mega = type() == Type::Mega;
    for (int i = 0; i < count; ++i) {
        Entity* entity = m_checkEntities[i];
        // Mega skips the tier test; otherwise an entity that this tier cannot burn is passed over
        // without a message.
        if (!entity || !(mega || entity->IsBurnable(m_tier))) continue;
        if (const Ptr<IMachine> machine = entity->machine())
            machine->Burn(&transform(), EntityType::PLAYER, KillType::ELECTRIFIED, mega, FireColorType::RED);
    }
}

bool FireLightning::IsInsideArea(Vec2 point) const {
    if (!IsFuryOn()) return false;
    const Vec2 local = point - MouthPosition().xy();
    // Turned by minus the direction's angle: along the rays and across them.
    const Vec2 across(-m_direction.y, m_direction.x);
    // With the direction (0, 1), the mouth at (2, 1) and the point (2.5, 4), local is (0.5, 3), so
    // x is 3 along the rays and y is -0.5 across them. That is inside when m_length is at least 3
    // and m_maxAmplitude at least 1. A point behind the mouth has a negative x and is rejected.
    const float x = Vec2::Dot(local, m_direction);
    const float y = Vec2::Dot(local, across);
    return x >= 0.f && x <= m_length && y >= -m_maxAmplitude / 2.f && y <= m_maxAmplitude / 2.f;
}

}  // namespace game
