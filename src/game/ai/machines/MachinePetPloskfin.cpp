/*
 * Watches the InWater signal and, only when it changes, switches speed, size and eating tier
 * together. OnStart records the normal scale and tier, and both changes are worked out from those
 * records, so repeated dips do not add up.
 */
#include "game/ai/machines/MachinePetPloskfin.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/ai/pilots/Pilot.h"
#include "game/dragon/eating/MachineEatBehaviour.h"

namespace game {

DESCRIBE(MachinePetPloskfin)

void MachinePetPloskfin::OnStart() {
    m_startLocalScale = transform().localScale();
    m_eatBehaviour = GetComponent<MachineEatBehaviour>().get();
    if (m_eatBehaviour) m_startEatingTier = m_eatBehaviour->eaterTier();
}

void MachinePetPloskfin::CustomUpdate() {
    MachineAir::CustomUpdate();
    const bool wet = GetSignal(SignalType::InWater);
    if (wet == m_insideWater) return;
    m_insideWater = wet;
    if (m_pilot) m_pilot->setSpeedFactor(wet ? 2.f : 1.f);
    (wet ? m_shrink : m_grow).Stop();
    (wet ? m_grow : m_shrink) = StartRoutine(wet ? Grow() : Shrink());
    if (!m_eatBehaviour) return;
    // Each dip counts from the tier it started with, never one upon another.
    const int tier = static_cast<int>(m_startEatingTier) + (wet ? 1 : 0);
    // Capped, so a pet that starts at TIER_6 stays there in water.
    m_eatBehaviour->setEaterTier(static_cast<DragonTier>(std::min(tier, static_cast<int>(DragonTier::TIER_6))));
}

Routine MachinePetPloskfin::Grow() {
    const Vec3 from = m_startLocalScale;
    const Vec3 to = m_startLocalScale * 2.f;
    for (float left = m_scaleDuration; left > 0.f; left -= Time::Delta()) {
        // The factor runs from 1 down to 0, since 0.5 * 2 = 1; with 0.25 s left the scale is 1.5
        // times the start. The 2 belongs to m_scaleDuration and must change with it.
        transform().setLocalScale(Vec3::Lerp(to, from, left * 2.f));
        co_await NextFrame();
    }
    // The last pass of the loop still has some time left, so the exact end size is set here.
    transform().setLocalScale(to);
}

Routine MachinePetPloskfin::Shrink() {
    const Vec3 from = m_startLocalScale * 2.f;
    const Vec3 to = m_startLocalScale;
    for (float left = m_scaleDuration; left > 0.f; left -= Time::Delta()) {
        transform().setLocalScale(Vec3::Lerp(to, from, left * 2.f));
        co_await NextFrame();
    }
    transform().setLocalScale(to);
}

}  // namespace game
