/*
 * Burns what stands inside a circle found among this object's children, on two countdowns that
 * OnFrame runs. Creatures come from the entity manager, are filtered by Passes and burn through
 * their machines, while decorations are left to fire propagation, which gets Overlaps as its shape
 * test. Both paths need the circle that OnStart looks up and do nothing without it.
 */
#include "game/fire/breath/FireArea.h"

#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/app/InstanceManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/fire/FirePropagationManager.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spatial/CircleArea2D.h"

namespace game {

DESCRIBE(FireArea, m_usePlayerTier, m_tier, m_megaFireIgnoresTier, m_entityTags, m_ignoreEntityTags, m_burnDecorations,
         m_type, m_onBurnAudio)

namespace {

// A missing player or breath counts as no mega fury, so the tier rule then applies in full.
bool PlayerInMegaFury() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    const Ptr<DragonBreathBehaviour> breath = player ? player->breathBehaviour() : nullptr;
    return breath && breath->IsFuryOn() && breath->type() == BreathType::Mega;
}

}  // namespace

void FireArea::OnStart() {
    m_circle = GetComponentInChildren<CircleArea2D>(true).get();
    m_rect = {};
    m_burnAudioAvailable = !m_onBurnAudio.empty();
    // The tier is read once here: a later change of the player's tier does not reach this area.
    // With no player yet, the configured tier stays.
    if (m_usePlayerTier) {
        if (const Ptr<DragonPlayer> player = InstanceManager::player()) m_tier = player->tier();
    }
}

bool FireArea::Overlaps(const CircleAreaBounds& nodeBounds) const {
    return m_circle && m_circle->Overlaps(nodeBounds.center().xy(), nodeBounds.radius());
}

bool FireArea::Passes(const Entity& entity) const {
    if (!entity.IsBurnable()) return false;
    // A tag set with no bits turns its filter off instead of rejecting everything.
    if (m_entityTags.bits != 0 && !entity.HasTag(m_entityTags)) return false;
    if (m_ignoreEntityTags.bits != 0 && entity.HasTag(m_ignoreEntityTags)) return false;
    // Mega fury waives the tier only; the plain IsBurnable test above has already been passed.
    return (m_megaFireIgnoresTier && PlayerInMegaFury()) || entity.IsBurnable(m_tier);
}

void FireArea::BurnEntities() {
    if (!m_circle || !EntityManager::isInstanceCreated()) return;
    const Vec3 centre(m_circle->center().xy(), 0.f);
    const int count = EntityManager::instance()->GetOverlapingEntities(centre, m_circle->radius, m_checkEntities);
    bool burnt = false;
    // Slots from count on may still hold pointers of an earlier check and must not be read.
    for (int i = 0; i < count; ++i) {
        Entity* entity = m_checkEntities[i];
        if (!entity || !Passes(*entity)) continue;
        if (const Ptr<IMachine> machine = entity->machine()) {
            machine->Burn(&transform(), m_type, KillType::BURNT, false, FireColorType::RED);
            burnt = true;
        }
    }
    // One sound per check, however many creatures caught fire.
    if (burnt && m_burnAudioAvailable) AudioController::Play(m_onBurnAudio, centre);
}

void FireArea::OnFrame() {
    // The timers start again from the full period, so that a long frame does not bring checks to catch up.
    m_entityCheckTimer -= Time::Delta();
    if (m_entityCheckTimer <= 0.f) {
        m_entityCheckTimer = ENTITY_CHECK_TIME;
        BurnEntities();
    }
    if (!m_burnDecorations || !m_circle) return;
    m_fireNodeCheckTimer -= Time::Delta();
    if (m_fireNodeCheckTimer > 0.f) return;
    m_fireNodeCheckTimer = FIRE_NODE_CHECK_TIME;
    m_rect.setCenter(m_circle->center().xy());
    m_rect.width = m_rect.height = m_circle->radius;
    // The mega fury waiver lives in Passes alone; decorations are judged with m_tier as it stands.
    FirePropagationManager::FireUpNodes(
        m_rect, [this](const CircleAreaBounds& bounds) { return Overlaps(bounds); }, m_tier, BreathType::None, Vec3(),
        m_type, FireColorType::RED);
}

}  // namespace game
