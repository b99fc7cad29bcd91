// A creature of the shipped content, as its spawner brings it out.
#pragma once

#include "engine/resources/Resources.h"
#include "game/core/pools/PoolManager.h"

namespace game {

/// Its view, once it stands high over the level, the pools that it asked for are built and it has spawned.
template <class View>
View& ShippedCreature(std::string_view path) {
    SceneObject& creature = *Resources::LoadTemplate(path)->Instantiate(Vec3{20.f, 50.f, 0.f}, Quat::identity);
    PoolManager::Build();
    View& view = *creature.GetComponent<View>();
    view.object().SetActive(true);
    view.Spawn(nullptr);
    return view;
}

}  // namespace game
