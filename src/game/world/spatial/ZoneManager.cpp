/*
 * Sorts depths into bands and compares a dragon's tier with a decoration's to grade fire, super
 * fire and destruction. The manager in use is published through InstanceManager while it is
 * enabled.
 */
#include "game/world/spatial/ZoneManager.h"

#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/world/decorations/Decoration.h"

namespace game {
namespace {

using enum ZoneManager::ZoneEffect;

int TiersAbove(const Decoration& decoration, DragonTier tier) {
    return static_cast<int>(tier) - static_cast<int>(decoration.tier());
}

}  // namespace

DESCRIBE(ZoneManager, m_zone1Size, m_zone2Size)

void ZoneManager::OnEnable() {
    InstanceManager::setZoneManager(this);
}

void ZoneManager::OnDisable() {
    // Another manager may have taken the place since, and must keep it.
    if (InstanceManager::zoneManager() == this) InstanceManager::setZoneManager(nullptr);
}

ZoneManager::Zone ZoneManager::GetZone(float z) const {
    const float half = m_zone1Size / 2;
    // With sizes 10 and 20, a z of -4 is in Zone1, 5 in Zone2, and both -5 and 25 in none.
    if (std::abs(z) < half) return Zone::Zone1;
    return z >= half && z < half + m_zone2Size ? Zone::Zone2 : Zone::None;
}

ZoneManager::ZoneEffect ZoneManager::GetFireEffectCode(const Decoration& decoration, DragonTier tier) const {
    const int above = TiersAbove(decoration, tier);
    return above < 0 ? S : above <= 1 ? M : L;
}

ZoneManager::ZoneEffect ZoneManager::GetSuperFireEffectCode(const Decoration& decoration, DragonTier tier) const {
    const int above = TiersAbove(decoration, tier);
    // Super fire is one grade kinder: a dragon one tier below gets M here but S from plain fire.
    return above >= 0 ? L : above == -1 ? M : S;
}

ZoneManager::ZoneEffect ZoneManager::GetDestructionEffectCode(const Decoration& decoration, DragonTier tier) const {
    return TiersAbove(decoration, tier) < 0 ? S : M;
}

}  // namespace game
