/*
 * Lets a pet bite what touches its jaws, and lets one kind of pet turn certain kills into a timed
 * buff for the dragon. A completed bite calls OnEntityKilled, where the parcae weapon looks up the
 * victim's sku, swaps the active modifiers and passes the sku to the view as a colour key. The
 * view only notes the new colour and applies it in its own update, then blends the material ramp
 * over the following frames. When the timer runs out, or a broadcast or destruction cuts the buff
 * short, the same removal path restores the idle colour.
 */
#include "game/world/pets/PetWeapons.h"

#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "game/ai/body/IMachine.h"
#include "game/meta/roster/modifiers/ModifierDragon.h"
#include "game/meta/roster/modifiers/ModifierEntity.h"
#include "game/world/entities/Entity.h"

namespace game {

DESCRIBE(PetMeleeWeapon, m_tier, m_entityTags, m_hitMask, m_killEverything)
DESCRIBE(PetParcaeWeapon::ModData, hpPercentage, xpPercentage, coinsPercentage)
DESCRIBE(PetParcaeWeapon, m_modifiers, m_modTime, m_view)
DESCRIBE(PetParcaeViewControl, m_colors, m_colorRampIndex, m_colorFresnel, m_idleKey, m_smoke)

namespace {

// Exact comparison of both ends, enough to tell whether a colour is being set again.
bool SameRange(const ColorRange& a, const ColorRange& b) {
    return a.a == b.a && a.b == b.b;
}

}  // namespace

// The jaws.

void PetMeleeWeapon::OnTriggerEnter(Collider& other) {
    if (!m_hitMask.Has(other.object().layer())) return;
    const Ptr<Entity> entity = other.GetComponent<Entity>();
    if (!entity) return;
    if (!m_killEverything) {
        // A pet without a machine, or whose machine has no enemy, bites nothing in this mode.
        const Ptr<IMachine> owner = m_entity ? m_entity->machine() : nullptr;
        const Ptr<Transform> enemy = owner ? owner->enemy() : nullptr;
        if (!enemy || enemy.get() != &entity->transform()) return;
    }
    // With no tags set, every entity passes.
    if (m_entityTags.bits != 0 && !entity->HasTag(m_entityTags)) return;
    const Ptr<IMachine> body = entity->machine();
    if (!body || !entity->IsEdible(m_tier) || !body->CanBeBitten()) return;
    // The whole swallow happens within this one contact, so the hook below runs only after it has
    // ended.
    body->Bite();
    body->BeginSwallowed(&transform(), true, EntityType::PET, KillType::EATEN);
    body->EndSwallowed(&transform());
    OnEntityKilled(*entity);
}

// The parcae's buffs.

void PetParcaeWeapon::OnAwake() {
    // Without one named, the view is the pet's own.
    for (Transform* at = &transform(); at && !m_view; at = at->parent().get())
        m_view = at->GetComponent<PetParcaeViewControl>().get();
    Broadcaster::AddListener(BroadcastEventType::GAME_AREA_EXIT, this);
    Broadcaster::AddListener(BroadcastEventType::GAME_ENDED, this);
}

void PetParcaeWeapon::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::GAME_AREA_EXIT, this);
    Broadcaster::RemoveListener(BroadcastEventType::GAME_ENDED, this);
    // Modifiers act outside this weapon, so a buff still on must be taken back before the weapon
    // goes.
    RemoveMods();
}

void PetParcaeWeapon::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) {
    RemoveMods();
}

// A kill whose sku has no entry leaves a running buff and its timer untouched. One with the same
// entry as the current buff only refills the timer; another entry replaces the buff.
void PetParcaeWeapon::OnEntityKilled(Entity& entity) {
    const auto found = m_modifiers.find(entity.sku());
    if (found == m_modifiers.end()) return;
    if (m_currentMod != &found->second) {
        RemoveMods();
        ApplyMod(found->first, found->second);
        if (m_view) m_view->SetColor(found->first);
    }
    // Set last, because RemoveMods zeroes the timer during a swap.
    m_modsTimer = m_modTime;
}

// Keeps a pointer to the data, so the data must outlive the buff, as an entry of m_modifiers does.
// A buff already on must be removed first: the three modifier pointers are overwritten here, and
// RemoveMods needs them to undo their effect.
void PetParcaeWeapon::ApplyMod(const std::string& sku, const ModData& data) {
    m_modHP = std::make_shared<ModDragonLifeGain>(data.hpPercentage);
    m_modXP = std::make_shared<ModEntityXP>(data.xpPercentage);
    m_modSC = std::make_shared<ModEntitySC>(data.coinsPercentage);
    for (const std::shared_ptr<Modifier>& modifier : {m_modHP, m_modXP, m_modSC}) modifier->Apply();
    m_currentMod = &data;
    m_currentSku = sku;
    Broadcaster::Broadcast<BroadcastEventType::APPLY_ENTITY_POWERUPS>(BroadcastEventInfo());
}

void PetParcaeWeapon::RemoveMods() {
    // Makes repeated calls harmless, for instance when an area exit is followed by destruction.
    if (!m_currentMod) return;
    for (const std::shared_ptr<Modifier>& modifier : {m_modHP, m_modXP, m_modSC}) {
        if (modifier) modifier->Remove();
    }
    m_modHP = m_modXP = m_modSC = nullptr;
    m_currentMod = nullptr;
    m_currentSku.clear();
    m_modsTimer = 0.f;
    if (m_view) m_view->SetIdleColor();
    // A game that quits takes its creatures and their rewards down with the pet: there is nothing left to tell.
    if (!Engine::quitting()) Broadcaster::Broadcast<BroadcastEventType::APPLY_ENTITY_POWERUPS>(BroadcastEventInfo());
}

void PetParcaeWeapon::OnFrame() {
    if (m_modsTimer <= 0.f) return;
    m_modsTimer -= Time::Delta();
    // Runs once per buff: the removal leaves the timer at zero, and the check at the top then
    // returns early.
    if (m_modsTimer <= 0.f) RemoveMods();
}

// The parcae's colours.

void PetParcaeViewControl::OnCreate() {
    ViewControl::OnCreate();
    m_currentColor = m_colors[m_idleKey];
    // Both ends of the blend hold the idle ramp and the amount is 1, so the view starts settled,
    // with no blend running.
    m_rampIndexA = m_rampIndexB = m_colorRampIndex[m_idleKey];
    m_rampT = 1.f;
    ApplyColor();
}

void PetParcaeViewControl::SetColor(const std::string& key) {
    const ColorRange& range = m_colors[key];
    // Setting the present colour again must not restart the blend.
    if (SameRange(range, m_currentColor)) return;
    m_currentColor = range;
    // The old target becomes the start of the new blend. Going from ramp 0 to 3 and then to 5
    // leaves A at 3 and B at 5.
    m_rampIndexA = m_rampIndexB;
    m_rampIndexB = m_colorRampIndex[key];
    m_rampT = 0.f;
    m_fresnelColor = m_colorFresnel[key];
    m_applyColor = true;
}

void PetParcaeViewControl::SetOnMaterials(bool onlyAmount) {
    for (Renderer* renderer : GetComponentsInChildren<Renderer>(true)) {
        for (const std::shared_ptr<Material>& material : renderer->materials()) {
            if (!material) continue;
            material->SetFloat("_ColorRampAmount", m_rampT);
            // While blending only the amount changes from frame to frame; the ramp ids and the rim
            // colour are written once per colour change.
            if (onlyAmount) continue;
            material->SetFloat("_ColorRampID0", static_cast<float>(m_rampIndexA));
            material->SetFloat("_ColorRampID1", static_cast<float>(m_rampIndexB));
            material->SetColor("_FresnelColor", m_fresnelColor);
        }
    }
}

void PetParcaeViewControl::ApplyColor() {
    if (m_smoke) {
        ParticleColor& start = m_smoke->startColor;
        // Keeps the kind of colour the smoke was set up with: two ends if it had a second colour,
        // otherwise a single one drawn from the range.
        if (start.other) {
            start = ParticleColor(m_currentColor.GetA(), m_currentColor.GetB());
        } else {
            start = ParticleColor(m_currentColor.GetRandom());
        }
    }
    SetOnMaterials(false);
    m_applyColor = false;
}

void PetParcaeViewControl::CustomUpdate() {
    ViewControl::CustomUpdate();
    // Comes before the blend step, so the new ramp ids reach the materials before their amount
    // starts to rise.
    if (m_applyColor) ApplyColor();
    if (m_rampT >= 1.f) return;
    // A change blends over two seconds.
    m_rampT += Time::Delta() / 2.f;
    SetOnMaterials(true);
}

}  // namespace game
