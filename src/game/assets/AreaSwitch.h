#pragma once

#include "game/assets/addressables/AddressablesOp.h"
#include "game/assets/common/PellListUtils.h"

namespace game {

/// The plan for going from one area of a level to the next. The level loader takes its steps in this order.
class Ingame_SwitchAreaHandle {
public:
    using Ops = std::vector<Shared<AddressablesOp>>;

    bool NeedsToUnloadPrevAreaScenes() const { return !prevAreaRealSceneNames.empty(); }
    /// Only the first call starts them.
    const Ops& UnloadPrevAreaScenes();
    bool NeedsToUnloadPrevAreaDependencies() const { return !dependencyIdsToUnload.empty(); }
    void UnloadPrevAreaDependencies() const;
    bool NeedsToLoadNextAreaDependencies() const { return !dependencyIdsToLoad.empty(); }
    Shared<AddressablesOp> LoadNextAreaDependencies() const;
    bool NeedsToLoadNextAreaScenes() const { return !nextAreaRealSceneNames.empty(); }
    /// Only the first call starts them.
    const Ops& LoadNextAreaScenesAsync();
    void LoadNextAreaScenes() const;
    /// For when the level is left.
    void UnloadNextAreaDependencies() const;

    IdList prevAreaRealSceneNames;
    IdList nextAreaRealSceneNames;
    IdList dependencyIdsToUnload;
    IdList dependencyIdsToLoad;

private:
    Ops m_prevAreaScenesToUnload;
    Ops m_nextAreaScenesToLoad;
};

}  // namespace game
