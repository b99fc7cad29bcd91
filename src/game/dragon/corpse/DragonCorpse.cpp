/*
 * Shows a dragon's death in two ways: as body parts thrown apart that sink and fade, and as a
 * dissolve on its materials. For the corpse, creation records the rest pose of each part,
 * EquipDisguise dresses it and gathers the materials to fade, and Spawn resets the parts, throws
 * them and starts the timers that the frame and physics steps use. EquipDisguise should come
 * before Spawn, because Spawn sets the alpha only on materials gathered so far. The dissolve waits
 * disabled until Execute and then counts down by itself.
 */
#include "game/dragon/corpse/DragonCorpse.h"

#include "engine/physics/RigidBody.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/dragon/equip/Equipable.h"
#include "game/dragon/fx/DragonTint.h"
#include "game/world/views/Effects.h"

namespace game {

DESCRIBE(DragonCorpse, m_fadeDelay, m_fadeTime, m_forceExplosion, m_view, m_blood, m_bloodPoints)
DESCRIBE(DragonDissolveEffect, m_dissolveTime, m_dissolveNoiseTexture, m_material, m_dissolveUpperLimit,
         m_dissolveLowerLimit, m_dissolveMargin, m_dissolveDirection, Execute, Reset)

namespace {

constexpr std::string_view EMPTY_SKIN = "dragon_empty";
constexpr std::string_view WINGS_TAG = "DragonWings";
constexpr std::string_view DRAGON_SHADER = "Dragon standard";
constexpr int FIRST_ACCESSORY_POINT = 5;  // the five before it hold pets
constexpr int SRC_ALPHA = 5;              // blend factors, as the engine numbers them
constexpr int ONE_MINUS_SRC_ALPHA = 10;

bool IsDragonMaterial(const Material& material) {
    // Matches part of the display name, so variants of the shader that contain this text count
    // too.
    return material.shader() && material.shader()->displayName().find(DRAGON_SHADER) != std::string::npos;
}

}  // namespace

// Sets up blending by alpha, cutout and double-sided drawing, so that the alpha written by
// SetAlpha can show. It changes the material it is given, not a copy, so whoever shares that
// material sees the change.
void DragonCorpse::setDeathMode(Material& material) {
    material.SetFloat("_BlendMode", 1.f);
    material.SetOverrideTag("RenderType", "TransparentCutout");
    material.SetOverrideTag("Queue", "AlphaTest");
    material.SetFloat("_SrcBlend", SRC_ALPHA);
    material.SetFloat("_DstBlend", ONE_MINUS_SRC_ALPHA);
    material.SetFloat("_ZWrite", 1.f);
    material.EnableKeyword("CUTOFF");
    material.DisableKeyword("OPAQUEALPHA");
    material.SetFloat("_EnableCutoff", 1.f);
    material.SetFloat("_EnableDoublesided", 1.f);
}

DragonCorpse::~DragonCorpse() = default;

void DragonCorpse::OnCreate() {
    m_spawned = false;
    if (!m_view) m_view = transform().Find("view");
    if (m_view) {
        // The three lists are filled together and share their index, which Spawn relies on. The
        // pose is local, while the direction is in world space and points from the corpse's origin
        // to the part as placed at creation.
        for (RigidBody* gib : m_view->object().GetComponentsInChildren<RigidBody>(true)) {
            m_gibs.emplace_back(gib);
            const Transform& part = gib->transform();
            m_originalTransforms.push_back({part.localPosition(), part.localScale(), part.localRotation()});
            m_forceDirection.push_back((part.position() - transform().position()).normalized());
        }
    }
    m_blood.CreatePool();
    // Indexed by the value of the equip point, with null where the corpse has none. If two claim
    // the same point, the later one is used.
    m_attachPoints.assign(static_cast<size_t>(EquipablePoint::Count), nullptr);
    for (AttachPoint* point : GetComponentsInChildren<AttachPoint>(true)) {
        const auto index = static_cast<size_t>(point->point());
        if (index < m_attachPoints.size()) m_attachPoints[index] = point;
    }
    if (const Ptr<Transform> view = transform().Find("view"))
        for (Renderer* renderer : view->object().GetComponentsInChildren<Renderer>(true))
            m_renderers.emplace_back(renderer);
}

void DragonCorpse::EquipDisguise(std::string_view dragonSku, std::string_view disguiseSku) {
    if (disguiseSku == m_lastDisguiseSku) return;
    // Remembered before the lookup, so a sku without a definition is not looked up again on the
    // next call.
    m_lastDisguiseSku = disguiseSku;
    const Ptr<DefinitionsManager> rules = DefinitionsManager::SharedInstance();
    Definition def = rules->GetDefinition(DefinitionsCategory::DISGUISES, disguiseSku);
    if (!def) def = rules->GetDefinition(DefinitionsCategory::DISGUISES, fmt::format("{}_0", dragonSku));
    if (!def) return;

    // Has to come before SetSkin, which adds the wing and body materials; the accessories add
    // theirs below.
    m_fadeMaterials.clear();
    SetSkin(dragonSku, def->Get("skin") + "_ingame");
    RemoveAccessories();
    for (const std::string& part : def->GetAsList<std::string>("body_parts", ";")) {
        if (part.empty()) continue;
        const Ptr<SceneObject> source = GVAddressablesManager::Instance()->LoadTemplate(part);
        if (!source) continue;
        const Ptr<SceneObject> item = source->Instantiate();
        const Ptr<Equipable> equipable = item->GetComponent<Equipable>();
        // An item without the component gets an index just past the end, so the one check below
        // covers a missing component, an unknown point and a point this corpse lacks. In each case
        // the new instance is destroyed.
        const auto index = equipable ? static_cast<size_t>(equipable->attachPoint()) : m_attachPoints.size();
        if (index >= m_attachPoints.size() || !m_attachPoints[index]) {
            item->DestroyNow();
            continue;
        }
        m_attachPoints[index]->EquipAccessory(equipable);
        const Ptr<Transform> view = item->transform().Find("view");
        if (!view) continue;
        for (Renderer* renderer : view->object().GetComponentsInChildren<Renderer>(true))
            for (const std::shared_ptr<Material>& material : renderer->materials())
                if (material && IsDragonMaterial(*material)) {
                    setDeathMode(*material);
                    m_fadeMaterials.push_back(material);
                }
    }
}

void DragonCorpse::SetSkin(std::string_view dragonSku, std::string name) {
    if (name.empty() || name == "default") name = fmt::format("{}_0", dragonSku);
    std::shared_ptr<Material> wings = GVAddressablesManager::Instance()->LoadAsset<Material>(name + "_wings");
    std::shared_ptr<Material> body = GVAddressablesManager::Instance()->LoadAsset<Material>(name + "_body");
    // Without a body material the first renderer's present one stands in, so the corpse still has
    // something to fade.
    if (!body && !m_renderers.empty() && m_renderers.front()) body = m_renderers.front()->sharedMaterial();
    for (const std::shared_ptr<Material>& material : {wings, body}) {
        if (!material) continue;
        setDeathMode(*material);
        m_fadeMaterials.push_back(material);
    }
    for (const Ref<Renderer>& renderer : m_renderers) {
        if (!renderer) continue;
        const std::shared_ptr<Material>& skin = renderer->object().tag() == WINGS_TAG ? wings : body;
        // Renderers whose material did not load keep what they have.
        if (skin) renderer->setSharedMaterials({skin});
    }
}

// Puts the empty skin on, wings by tag and everything else as body; a material that fails to load
// leaves its renderers unchanged.
void DragonCorpse::CleanSkin() {
    const auto load = [](std::string_view suffix) {
        return GVAddressablesManager::Instance()->LoadAsset<Material>(fmt::format("{}{}", EMPTY_SKIN, suffix));
    };
    const std::shared_ptr<Material> wings = load("_wings");
    const std::shared_ptr<Material> body = load("_body");
    for (const Ref<Renderer>& renderer : m_renderers) {
        if (!renderer) continue;
        const std::shared_ptr<Material>& skin = renderer->object().tag() == WINGS_TAG ? wings : body;
        if (skin) renderer->setSharedMaterials({skin});
    }
}

void DragonCorpse::RemoveAccessories() {
    // Starting past the pet points leaves pets in place when the disguise changes.
    for (size_t i = FIRST_ACCESSORY_POINT; i < m_attachPoints.size(); ++i)
        if (m_attachPoints[i]) m_attachPoints[i]->Unequip(true);
}

void DragonCorpse::SetAlpha(float alpha) {
    for (const std::shared_ptr<Material>& material : m_fadeMaterials) {
        Color tint = material->GetColor("_Tint");
        tint.a = alpha;
        material->SetColor("_Tint", tint);
    }
}

// Can be called again on the same corpse: each part returns to its recorded pose and loses its old
// velocity before the new impulse, so throws do not add up. Parts that no longer exist are skipped
// without shifting the index.
void DragonCorpse::Spawn(bool hasBoost) {
    const float force = m_forceExplosion * (hasBoost ? EXPLOSION_BOOST_FACTOR : 1.f);
    for (size_t i = 0; i < m_gibs.size(); ++i) {
        RigidBody* gib = m_gibs[i];
        if (!gib) continue;
        Transform& part = gib->transform();
        part.setPosition(Vec3::zero);
        part.SetLocal(m_originalTransforms[i].localPosition, m_originalTransforms[i].localRotation,
                      m_originalTransforms[i].localScale);
        gib->setVelocity(Vec3::zero);
        gib->AddForce(m_forceDirection[i] * force, ForceMode::Impulse);
    }
    if (m_blood.IsValid())
        for (const Ref<Transform>& point : m_bloodPoints)
            if (point) Effects::Follow(m_blood.Spawn(point->position() + m_blood.offset), point, m_blood.offset);
    m_time = m_fadeTime;
    m_delay = m_fadeDelay;
    m_spawned = true;
    SetAlpha(1.f);
}

void DragonCorpse::OnDisable() {
    // Stops the fade and the sinking; enabling alone does not resume them, it takes another Spawn.
    m_spawned = false;
}

void DragonCorpse::OnFrame() {
    if (!m_spawned) return;
    if (m_delay > 0.f) {
        m_delay -= Time::Delta();
        return;
    }
    // The alpha is written before the time is reduced, so the fade begins at exactly 1 and reaches
    // 0 one frame after the time runs out. With a fade time of 2 and 0.5 left it is 0.25. A fade
    // time of zero hides the corpse right after the delay.
    SetAlpha(m_fadeTime > 0.f ? m_time / m_fadeTime : 0.f);
    m_time = std::max(0.f, m_time - Time::Delta());
}

void DragonCorpse::OnPhysicsStep() {
    if (!m_spawned) return;
    // Pulls from the moment of spawning, so the parts already sink during the fade delay.
    for (const Ref<RigidBody>& gib : m_gibs)
        if (gib) gib->AddForce(Vec3::down * SINKING_FORCE);
}

DragonDissolveEffect::~DragonDissolveEffect() = default;

void DragonDissolveEffect::OnCreate() {
    Reset();
}

// Rewinds the timer and switches the component off, but leaves the materials as they are.
void DragonDissolveEffect::Reset() {
    m_delay = 0.f;
    m_time = m_dissolveTime;
    setEnabled(false);
}

void DragonDissolveEffect::Execute() {
    // Configured materials take precedence; otherwise they are fetched from the tint once and kept
    // for later runs. The timer is not rewound here, so a second run needs Reset first.
    if (m_material.empty()) {
        if (!m_dragonTint) m_dragonTint = GetComponentInParents<DragonTint>();
        if (m_dragonTint) m_material = m_dragonTint->GetDragonMaterials();
    }
    for (const std::shared_ptr<Material>& material : m_material) {
        material->DisableKeyword("FXLAYER_REFLECTION");
        material->EnableKeyword("FXLAYER_DISSOLVE");
        material->SetTexture("_FireMap", m_dissolveNoiseTexture);
        material->SetFloat("_DissolveUpperLimit", m_dissolveUpperLimit);
        material->SetFloat("_DissolveLowerLimit", m_dissolveLowerLimit);
        material->SetFloat("_DissolveMargin", m_dissolveMargin);
        material->SetVector("_DissolveDirection", m_dissolveDirection);
    }
    setEnabled(true);
}

void DragonDissolveEffect::SetDissolve(float alpha) {
    // The shader value runs opposite to alpha: 1 is whole and writes 0, 0.25 writes 0.75.
    for (const std::shared_ptr<Material>& material : m_material) material->SetFloat("_DissolveAmount", 1.f - alpha);
}

void DragonDissolveEffect::OnFrame() {
    if (m_delay > 0.f) {
        m_delay -= Time::UnscaledDelta();
        return;
    }
    SetDissolve(m_dissolveTime > 0.f ? m_time / m_dissolveTime : 0.f);
    // Unscaled time keeps the dissolve at its own pace when game time is slowed or stopped.
    m_time = std::max(0.f, m_time - Time::UnscaledDelta());
}

}  // namespace game
