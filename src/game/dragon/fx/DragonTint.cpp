/*
 * Gives the dragon its own copies of its materials and recolours them after each frame from a few
 * timers and flags. The renderers under "view" are gathered one frame after start, and the
 * starting values are stored at the same index as the copy they came from. Damage and health
 * events just set flags and timers for the next pass, while death and revival also change the
 * materials and renderers directly. The frame pass computes from the stored values, not from what
 * it wrote last, so effects never pile up and the look returns when they end.
 */
#include "game/dragon/fx/DragonTint.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/core/constants/Materials.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/dragon/DragonHealthModifier.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/corpse/DragonCorpse.h"
#include "game/dragon/health/DragonHealthBehaviour.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/fire/DragonBreathBehaviour.h"

namespace game {

namespace {

namespace Property = GameConstants::Materials::Property;
constexpr std::string_view DRAGON_SHADER = "Dragon standard";
constexpr std::string_view PARTICLE_SHADER = "Gorvland/Particles/Transparent particles";
constexpr std::string_view BODY_TAG = "DragonBody";
constexpr std::string_view WINGS_TAG = "DragonWings";
constexpr float SCALE_Z_IN_WATER = 0.25f;
/// A dead dragon fades out over this many seconds of real time.
constexpr float DEATH_FADE_SECONDS = 2.f;

Color WithAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}

}  // namespace

DESCRIBE(DragonTint, m_curseColor, m_damageColor, m_reduceInnerColorInsideWater, m_enableDissolve)

float DragonTint::NextDeathAlpha(float alpha, bool alive, float deltaTime, float unscaledDeltaTime) {
    // The game's frame time divided by the time scale is the real one, but a pause makes that 0 / 0.
    const float next = alive ? alpha + deltaTime : alpha - unscaledDeltaTime / DEATH_FADE_SECONDS;
    // Alive, the fade climbs from 0 to 1 in one second of game time. Dead, a real frame of 0.5
    // seconds takes it from 1 to 0.75.
    return std::clamp(next, 0.f, 1.f);
}

// The sine is moved into 0..1 before it is scaled. With the phase in seconds, the glow starts at
// 2, peaks at 4 after about 0.79 seconds, touches 0 at about 2.36 and repeats every 3.14.
float DragonTint::FuryGlow(float phase) {
    return (std::sin(2.f * phase) * 0.5f + 0.5f) * FURY_GLOW;
}

void DragonTint::OnStart() {
    m_breath = GetComponent<DragonBreathBehaviour>().get();
    m_player = GetComponent<DragonPlayer>().get();
    m_health = GetComponent<DragonHealthBehaviour>().get();
    if (m_player) m_motion = m_player->dragonMotion().get();
    // Until the routine has run, the material lists are empty and the loops over them do nothing.
    StartRoutine(GatherAfterAFrame());
}

Routine DragonTint::GatherAfterAFrame() {
    co_await NextFrame();
    GatherMaterials();
}

// Rebuilds the lists from nothing. Two pairs must stay the same length and order, since other
// methods index them together: materials with stored values, and particle materials with their
// opacities. Without a "view" child all of them stay empty.
void DragonTint::GatherMaterials() {
    m_materials.clear();
    m_stored.clear();
    m_dragonRenderers.clear();
    m_particleMaterials.clear();
    m_originalParticleOpacity.clear();
    const Ptr<Transform> view = transform().Find("view");
    if (!view) return;
    // One material for each group, so that one write reaches every renderer that shows it.
    std::map<std::string, std::shared_ptr<Material>> groups;
    std::vector<std::pair<Renderer*, std::string>> members;
    for (Renderer* renderer : view->object().GetComponentsInChildren<Renderer>(false)) {
        const std::shared_ptr<Material> material = renderer->sharedMaterial();
        if (!material || !material->shader()) continue;
        const std::string& shader = material->shader()->displayName();
        const bool particle = shader.starts_with(PARTICLE_SHADER);
        // The particle shader is matched by the start of its name, the dragon shader anywhere in
        // it. Renderers with other shaders keep their material and are neither tinted nor hidden
        // at death.
        if (!particle && shader.find(DRAGON_SHADER) == std::string::npos) continue;
        const std::string& tag = renderer->object().tag();
        // Body and wings are grouped by tag, whatever their material is called, and the rest by
        // material name. The prefixes keep a particle material apart from another one of the same
        // name.
        const std::string group = particle                              ? "particle:" + material->name()
                                  : tag == BODY_TAG || tag == WINGS_TAG ? tag
                                                                        : "other:" + material->name();
        if (!groups.contains(group)) {
            // The first renderer met in a group supplies the material that the whole group will
            // show.
            groups[group] = material->Copy();
            if (particle) {
                m_particleMaterials.push_back(groups[group]);
                m_originalParticleOpacity.push_back(material->GetFloat(Property::OPACITY_SATURATION));
            } else {
                m_materials.push_back(groups[group]);
            }
        }
        members.emplace_back(renderer, group);
        m_dragonRenderers.emplace_back(renderer);
    }
    for (const auto& [renderer, group] : members) renderer->setMaterial(groups[group]);
    for (const std::shared_ptr<Material>& material : m_materials) {
        // The last entry is a second copy that the frame pass never writes to, so a revival can
        // restore every property from it and not just the colours listed here.
        m_stored.push_back({material->GetColor(Property::TINT), material->GetColor(Property::COLOR_ADD),
                            material->GetColor(Property::FRESNEL_COLOR), material->GetFloat(Property::INNER_LIGHT_ADD),
                            material->GetColor(Property::INNER_LIGHT_COLOR), material->Copy()});
    }
}

void DragonTint::OnEnable() {
    Messenger::AddListener<MessengerEvents::PLAYER_DAMAGE_RECEIVED>({this, &DragonTint::OnDamage});
    Messenger::AddListener<MessengerEvents::PLAYER_KO>({this, &DragonTint::OnKo});
    Messenger::AddListener<MessengerEvents::PLAYER_REVIVE>({this, &DragonTint::OnRevive});
    Messenger::AddListener<MessengerEvents::PLAYER_HEALTH_MODIFIER_CHANGED>(
        {this, &DragonTint::OnHealthModifierChanged});
}

void DragonTint::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::PLAYER_DAMAGE_RECEIVED>({this, &DragonTint::OnDamage});
    Messenger::RemoveListener<MessengerEvents::PLAYER_KO>({this, &DragonTint::OnKo});
    Messenger::RemoveListener<MessengerEvents::PLAYER_REVIVE>({this, &DragonTint::OnRevive});
    Messenger::RemoveListener<MessengerEvents::PLAYER_HEALTH_MODIFIER_CHANGED>(
        {this, &DragonTint::OnHealthModifierChanged});
}

void DragonTint::OnAfterFrame() {
    const float dt = Time::Delta();
    m_deathAlpha = NextDeathAlpha(m_deathAlpha, m_alive, dt, Time::UnscaledDelta());
    // The fade value above keeps falling even when the dissolve is enabled, but a dead dragon's
    // materials are then left alone, and the timers below stand still until it revives.
    if (!m_alive && m_enableDissolve) return;
    // The alpha of the tint is replaced by the fade, whereas a particle's own opacity is scaled by
    // it: 0.8 at a fade of 0.5 gives 0.4.
    for (size_t i = 0; i < m_materials.size(); ++i)
        m_materials[i]->SetColor(Property::TINT, WithAlpha(m_stored[i].multiply, m_deathAlpha));
    for (size_t i = 0; i < m_particleMaterials.size(); ++i)
        m_particleMaterials[i]->SetFloat(Property::OPACITY_SATURATION, m_originalParticleOpacity[i] * m_deathAlpha);

    // The flash weakens evenly as its timer runs out: with 0.4 of the 0.8 seconds left, half of
    // the damage colour is added.
    m_damageTimer = std::max(0.f, m_damageTimer - dt);
    const Color flash = m_damageColor * (m_damageTimer / DAMAGE_TOTAL_TIME);
    Color pulse(0.f, 0.f, 0.f, 1.f);
    const bool poisoned = m_health && m_health->HasDOT(DamageType::POISON);
    const bool suffering = m_starvingOn || m_criticalOn || (m_player && m_player->BeingLatchedOn());
    if (poisoned || suffering) {
        m_otherColorTimer += PULSE_SPEED * dt;
        // Poison decides the colour even if the dragon is also starving or held. The strength
        // swings between 0 and 1 about every 1.26 seconds, and starts near one half because the
        // timer is reset whenever the pulse ends.
        pulse = (poisoned ? m_curseColor : m_damageColor) * ((std::sin(m_otherColorTimer) + 1.f) * 0.5f);
    } else {
        m_otherColorTimer = 0.f;
    }
    for (size_t i = 0; i < m_materials.size(); ++i) {
        const Color& add = m_stored[i].add;
        // Flash and pulse are summed, so both can show at once. The stored alpha is kept, as
        // neither of them is meant to change it.
        m_materials[i]->SetColor(Property::COLOR_ADD, Color(add.r + flash.r + pulse.r, add.g + flash.g + pulse.g,
                                                            add.b + flash.b + pulse.b, add.a));
    }

    float glow = 0.f;
    if (m_breath && m_breath->IsFuryOn()) {
        m_furyTimer += dt;
        glow = FuryGlow(m_furyTimer);
    } else {
        m_furyTimer = 0.f;
    }
    for (size_t i = 0; i < m_materials.size(); ++i)
        m_materials[i]->SetFloat(Property::INNER_LIGHT_ADD, m_stored[i].innerLightAdd + glow);

    // This return ends the pass for dragons without the water effect, so work that concerns every
    // dragon has to come before it.
    if (!m_reduceInnerColorInsideWater) return;
    const bool underwater = m_motion && m_motion->insideWater();
    // The factor moves by 1 a second, so going from full light to the minimum of 0.25 takes 0.75
    // seconds, and so does the way back.
    const float factor = std::clamp(m_innerLightColorValue + (underwater ? -dt : dt), MIN_INNER_LIGHT, 1.f);
    // Once the factor rests at either end there is nothing new to write.
    if (factor == m_innerLightColorValue) return;
    m_innerLightColorValue = factor;
    for (size_t i = 0; i < m_materials.size(); ++i)
        m_materials[i]->SetColor(Property::INNER_LIGHT_COLOR, m_stored[i].innerLight * factor);
}

// Switching it off writes 1, not a value read from the material.
void DragonTint::SetScaleZ(bool enable) {
    for (const std::shared_ptr<Material>& material : m_materials)
        material->SetFloat(Property::VERTEX_SCALE_Z, enable ? SCALE_Z_IN_WATER : 1.f);
}

void DragonTint::OnDamage(float, DamageType type, Transform*) {
    // Poison and latching are left to the pulse. Another hit during a flash restarts it at full
    // strength and does not lengthen it.
    if (type != DamageType::POISON && type != DamageType::LATCH) m_damageTimer = DAMAGE_TOTAL_TIME;
}

void DragonTint::OnKo(DamageType type, Transform*) {
    m_alive = false;
    for (const std::shared_ptr<Material>& material : m_materials)
        if (material) DragonCorpse::setDeathMode(*material);
    if (m_player && m_player->CanSpawnCorpse(type)) {
        // Where a corpse can be spawned, the body vanishes at once instead of fading.
        m_deathAlpha = 0.f;
        for (Renderer* renderer : m_dragonRenderers) {
            if (renderer) renderer->setEnabled(false);
        }
    }
}

void DragonTint::OnRevive(ReviveReason) {
    m_alive = true;
    // Copying all the properties back also undoes the death mode set on these materials.
    for (size_t i = 0; i < m_materials.size(); ++i) m_materials[i]->CopyPropertiesFrom(*m_stored[i].original);
    for (size_t i = 0; i < m_particleMaterials.size(); ++i)
        m_particleMaterials[i]->SetFloat(Property::OPACITY_SATURATION, m_originalParticleOpacity[i]);
    // The fade jumps to full, so a revived dragon does not have to fade in over a second.
    m_deathAlpha = 1.f;
    for (Renderer* renderer : m_dragonRenderers) {
        if (renderer) renderer->setEnabled(true);
    }
}

void DragonTint::OnHealthModifierChanged(const DragonHealthModifier*, const DragonHealthModifier* now) {
    // Having no modifier now clears both flags, which ends their share of the pulse.
    m_starvingOn = now && now->IsStarving();
    m_criticalOn = now && now->IsCritical();
}

}  // namespace game
