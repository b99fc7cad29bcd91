/*
 * Lists the level asset's described fields and supplies its map, falling back to the default.
 */
#include "game/app/run/LevelData.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"

namespace game {

DESCRIBE(LevelData, m_debugName, m_bounds, m_mapPrefab)

Ptr<SceneObject> LevelData::mapPrefab() {
    // Once found, the default is kept; until then each call tries again.
    if (!m_mapPrefab) m_mapPrefab = Resources::LoadTemplate(DEFAULT_MAP_PREFAB);
    return m_mapPrefab;
}

}  // namespace game
