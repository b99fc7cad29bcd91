#pragma once

#include "engine/base/Geometry.h"
#include "engine/reflect/Asset.h"
#include "engine/scene/SceneObject.h"
#include "game/content/DefinitionNode.h"

namespace game {

/// What a level has besides its scenes. It lives in data/settings/Game/Levels, named by its definition's "dataFile".
class LevelData : public Asset {
    CLASS(LevelData, Asset)

public:
    static constexpr std::string_view DEFAULT_MAP_PREFAB = "Game/Levels/PF_MapDefault";

    void Init(Definition levelDef) { m_def = std::move(levelDef); }

    const Definition& def() const { return m_def; }
    const std::string& debugName() const { return m_debugName; }
    /// Where the dragon can go, in world units.
    const Rect& bounds() const { return m_bounds; }
    /// The level's own map or the default one; none without either.
    Ptr<SceneObject> mapPrefab();

private:
    std::string m_debugName = "New Level";
    Rect m_bounds{-500.f, 200.f, 1000.f, 400.f};
    Ref<SceneObject> m_mapPrefab;

    Definition m_def;
};

}  // namespace game
