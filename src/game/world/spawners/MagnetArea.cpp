/*
 * Each frame, OnFrame asks the entity manager what overlaps the circle found in OnCreate and
 * pushes the edible ones towards this object's own position.
 */
#include "game/world/spawners/MagnetArea.h"

#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spatial/CircleArea2D.h"

namespace game {

DESCRIBE(MagnetArea, m_magnetForce, m_magnetTier)

void MagnetArea::OnCreate() {
    m_circle = GetComponent<CircleArea2D>();
}

void MagnetArea::OnFrame() {
    const CircleArea2D* circle = m_circle;
    if (!circle || !EntityManager::isInstanceCreated()) return;
    const Vec3 pole = transform().position();
    const Vec3 centre(circle->center().xy(), 0.f);
    m_numCheckEntities = EntityManager::instance()->GetOverlapingEntities(centre, circle->radius, m_checkEntities);
    for (Entity* entity : std::span(m_checkEntities).first(m_numCheckEntities)) {
        const Ptr<IMachine> body = entity ? entity->machine() : nullptr;
        if (!body || !entity->IsEdible(m_magnetTier)) continue;
        const Vec3 towards = pole - body->position();
        // With a force of 10, a body 2 units away gets a pull of 4, as 2 squared is below 10, and
        // one 5 units away gets the full 10.
        body->AddExternalForce(towards.normalized() * std::min(m_magnetForce, towards.lengthSquared()));
    }
}

}  // namespace game
