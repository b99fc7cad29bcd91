#pragma once

#include "game/assets/addressables/AddressablesOp.h"

namespace game {

/// Loads and unloads that are waited for together.
using SceneTasks = std::vector<Shared<AddressablesOp>>;

/// Whether each is done, or has got as far as it can while it may not show its scene.
inline bool AreReady(const SceneTasks& tasks) {
    return std::ranges::all_of(tasks, [](const Shared<AddressablesOp>& task) {
        return task->isDone() || (!task->allowSceneActivation() && task->progress() >= Operation::HELD_PROGRESS);
    });
}

inline void AllowSceneActivation(const SceneTasks& tasks, bool allow) {
    for (const Shared<AddressablesOp>& task : tasks) task->setAllowSceneActivation(allow);
}

}  // namespace game
