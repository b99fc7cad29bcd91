#include "game/bosses/bonus/BonusPuzzleBox.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(BonusPuzzleBox, m_face)

}  // namespace game
