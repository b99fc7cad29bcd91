/*
 * Plays the sound and particles of a collected pick-up, and animates rings after it. Collect
 * starts both; a ring then goes from Glow through FadeOut to End as CustomUpdate is called. The
 * ring changes its materials while it animates, so it works on the slots' own materials, and Spawn
 * has to undo those changes before the ring is shown again.
 */
#include "game/world/collectibles/CollectibleViewControl.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/core/constants/Materials.h"
#include "game/core/objects/ObjectUtil.h"
#include "game/world/entities/IEntity.h"
#include "game/world/views/Effects.h"

namespace game {

namespace {

namespace Property = GameConstants::Materials::Property;

// Length of each of the two phases, so glow and fade together take about half a second.
constexpr float RING_PHASE_SECONDS = 0.25f;
constexpr float RING_GLOW = 2.f;
constexpr int SOLID_QUEUE = 2000;
constexpr int TRANSPARENT_QUEUE = 3000;

}  // namespace

DESCRIBE(CollectibleViewControl, m_onCollectParticle, m_onCollectAudio, m_skins, m_instantiateMaterials)
DESCRIBE(RingViewControl, m_onFadeOutParticle)

void CollectibleViewControl::OnCreate() {
    m_entity = GetComponent<IEntity>();
    m_onCollectParticle.CreatePool();
    const Ptr<SceneObject> view = object().FindDescendant("view");
    m_view = view ? &view->transform() : &transform();
    // Without a child named "view", the renderers are looked for from the object itself.
    m_slots.Take(Util::GetModelRenderers(view ? view.get() : &object()), m_instantiateMaterials);
}

void CollectibleViewControl::Collect() {
    // The sound depends on the entity being on screen, the particles on the Effects setting alone,
    // so one may come without the other.
    if (m_entity->isOnScreen()) m_collectSound.Play(m_onCollectAudio, *m_view);
    if (Effects::ShowEaten()) Effects::SpawnAt(m_onCollectParticle, m_view->position());
}

void RingViewControl::OnCreate() {
    // Must precede the base OnCreate, which passes this flag on when it takes the renderers.
    m_instantiateMaterials = true;
    m_onFadeOutParticle.CreatePool();
    CollectibleViewControl::OnCreate();
}

void RingViewControl::Spawn(ISpawner* spawner) {
    CollectibleViewControl::Spawn(spawner);
    for (const auto& material : m_slots.ownMaterials()) material->SetFloat(Property::EMISSIVE_POWER, 0.f);
    SetFading(false);
    m_timer = 0.f;
    m_state = State::Idle;
}

void RingViewControl::SetFading(bool fading) const {
    for (const auto& material : m_slots.ownMaterials()) {
        material->SetKeyword(GameConstants::Materials::Keyword::TINT, fading);
        // Alpha returns to 1 in both directions, so a fade starts opaque and a respawned ring is
        // not left half transparent; the tint's other channels are kept.
        material->SetColor(Property::TINT, material->GetColor(Property::TINT).WithAlpha(1.f));
        material->setRenderQueue(fading ? TRANSPARENT_QUEUE : SOLID_QUEUE);
    }
}

void RingViewControl::Collect() {
    CollectibleViewControl::Collect();
    m_state = State::Glow;
}

void RingViewControl::CustomUpdate() {
    if (m_state == State::Idle || m_state == State::End) return;
    m_timer += Time::Delta();
    // Halfway, at 0.125 seconds, progress is 0.5: the glow stands at 1, or in the fade the alpha
    // at 0.5.
    const float progress = m_timer / RING_PHASE_SECONDS;
    if (progress < 1.f) {
        for (const auto& material : m_slots.ownMaterials()) {
            if (m_state == State::Glow) {
                material->SetFloat(Property::EMISSIVE_POWER, RING_GLOW * progress);
            } else {
                material->SetColor(Property::TINT, material->GetColor(Property::TINT).WithAlpha(1.f - progress));
            }
        }
    } else if (m_state == State::Glow) {
        SetFading(true);
        m_onFadeOutParticle.Spawn(transform().position());
        // The fade counts from zero; time by which the glow overran its phase is dropped.
        m_timer = 0.f;
        m_state = State::FadeOut;
    } else {
        m_state = State::End;
    }
}

}  // namespace game
