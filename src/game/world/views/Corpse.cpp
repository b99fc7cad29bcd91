/*
 * Records the rest pose and outward direction of each rigid body under the view once, so that each
 * Spawn can put the pieces back, throw them outwards and restart the fade. OnFrame then pulls the
 * pieces down, waits out the delay, lowers the opacity and at last deactivates the object.
 * OnDisable clears the spawned flag, which keeps OnFrame idle until the next Spawn.
 */
#include "game/world/views/Corpse.h"

#include "engine/base/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "game/core/constants/Materials.h"
#include "game/world/views/Effects.h"

namespace game {

namespace {

constexpr float BOOST_FACTOR = 1.25f;
constexpr float EXTRA_WEIGHT = 250.f;  // so that the pieces drop briskly
constexpr int TRANSPARENT_QUEUE = 3000;

}  // namespace

DESCRIBE(Corpse, m_isDecoration, m_fadeDelay, m_fadeTime, m_forceExplosion, m_view, m_blood, m_bloodPoints)

void Corpse::OnCreate() {
    for (RigidBody* body : m_view->GetComponentsInChildren<RigidBody>()) {
        const Transform& gib = body->transform();
        // In the corpse's own frame, so that the pieces fly apart the same way whichever way it is turned.
        m_gibs.push_back({body, gib.localPosition(), gib.localRotation(), gib.localScale(),
                          transform().InverseTransformDirection(gib.position() - transform().position()).normalized()});
    }
    // Taken as copies because SetOpacity writes to them, and a shared material would fade on other
    // models too.
    m_slots.Take(m_view->GetComponentsInChildren<Renderer>(), true);
    if (m_isDecoration) {
        for (const auto& material : m_slots.ownMaterials()) {
            material->EnableKeyword(GameConstants::Materials::Keyword::TINT);
            material->setRenderQueue(TRANSPARENT_QUEUE);
        }
    }
    m_blood.CreatePool();
}

void Corpse::Spawn(bool isGold, bool hasBoost) {
    const float impulse = m_forceExplosion * (hasBoost ? BOOST_FACTOR : 1.f);
    for (const Gib& gib : m_gibs) {
        // A reused piece still has the pose and speed of its last flight, so all of these are
        // reset before the new push.
        gib.body->transform().SetLocal(gib.localPosition, gib.localRotation, gib.localScale);
        gib.body->setVelocity(Vec3::zero);
        gib.body->setAngularVelocity(Vec3::zero);
        // The push acts at the corpse's middle, so a piece whose centre of mass lies off that line
        // also starts to spin.
        gib.body->AddForceAt(transform().TransformDirection(gib.direction) * impulse, transform().position(),
                             ForceMode::Impulse);
    }
    for (Transform* point : m_bloodPoints) Effects::Follow(Effects::SpawnAt(m_blood, point->position()), point);

    // Made on the first golden spawn and kept for later ones.
    if (isGold && !m_goldenMaterial)
        m_goldenMaterial = Resources::Load<Material>("Game/Materials/NPC_GoldenTransparent")->Copy();
    m_slots.Fill([&](const std::shared_ptr<Material>& own) { return isGold ? m_goldenMaterial : own; });
    // Comes after the golden material is made, since it must undo the fade of an earlier life on
    // that one as well.
    SetOpacity(1.f);
    m_time = m_fadeTime;
    m_delay = m_fadeDelay;
    m_spawned = true;
}

void Corpse::SetOpacity(float opacity) const {
    const auto fade = [opacity](Material& material) {
        using GameConstants::Materials::Property::TINT;
        material.SetColor(TINT, material.GetColor(TINT).WithAlpha(opacity));
    };
    for (const auto& material : m_slots.ownMaterials()) fade(*material);
    if (m_goldenMaterial) fade(*m_goldenMaterial);
}

void Corpse::OnFrame() {
    if (!m_spawned) return;
    for (const Gib& gib : m_gibs) gib.body->AddForce(Vec3::down * EXTRA_WEIGHT);
    m_delay -= Time::Delta();
    if (m_delay > 0.f) return;
    // Read before m_time is lowered, so the fade starts from full opacity. With a fade time of 2
    // and 0.5 left, the opacity is 0.25.
    SetOpacity(Math::InverseLerp(0.f, m_fadeTime, m_time));
    m_time -= Time::Delta();
    if (m_time <= 0.f) object().SetActive(false);
}

}  // namespace game
