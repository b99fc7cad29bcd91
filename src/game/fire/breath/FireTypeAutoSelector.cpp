#include "game/fire/breath/FireTypeAutoSelector.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(FireTypeAutoSelector, m_fireType, m_fireOnly, m_megaOnly)

void FireTypeAutoSelector::OnEnable() {
    // TODO(fire): the colour configuration of m_fireType from FireColorSetupManager, and the super-only parts
}

}  // namespace game
