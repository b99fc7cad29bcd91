/*
 * Creates the flour pool up front and, when a special animation starts while the creature moves,
 * spawns flour at the configured transform, or at its own without one.
 */
#include "game/world/views/BakerWomanViewControl.h"

#include "engine/reflect/Describe.h"
#include "game/world/views/Effects.h"

namespace game {

DESCRIBE(BakerWomanViewControl, m_flourParticles, m_flourSpawnTransform)

void BakerWomanViewControl::OnCreate() {
    ViewControl::OnCreate();
    m_flourParticles.CreatePool();
}

void BakerWomanViewControl::OnSpecialAnimationEnter(SpecialAnims) {
    if (!m_moving) return;
    Effects::SpawnAt(m_flourParticles, (m_flourSpawnTransform ? *m_flourSpawnTransform : transform()).position());
}

}  // namespace game
