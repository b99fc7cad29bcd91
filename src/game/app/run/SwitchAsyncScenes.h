#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Shared.h"

namespace game {

class AddressablesOp;

/// Swaps some scenes for others without leaving the current top-level scene. A scene that does not exist is skipped
/// with an error.
class SwitchAsyncScenes {
public:
    enum class EState { NONE, UNLOADING_SCENES, LOADING_EXTRA_DEPENDENCIES, LOADING_SCENES, ACTIVATING_SCENES, DONE };

    /// Any part may be left out. An empty name ends a list of scenes.
    struct Swap {
        std::vector<std::string> scenesToUnload;
        std::vector<std::string> scenesToLoad;
        /// The new scenes show only when all of them are ready.
        bool delayActivationScenes = false;
        // A package that is in both lists stays as it is.
        std::vector<std::string> extraDependenciesToUnload;
        std::vector<std::string> extraDependenciesToLoad;
        Callback<> onDone;
        Callback<> onUnload;
        Callback<> onDependenciesDone;
    };

    /// Abandons a swap that is under way.
    void Perform(Swap swap);
    /// Once a frame.
    void Update();
    void Reset();
    EState State() const { return m_state; }

private:
    void SetState(EState newState);
    void StartTasks(const std::vector<std::string>& scenes, Shared<AddressablesOp> (*start)(const std::string&));

    EState m_state = EState::NONE;
    Swap m_swap;
    std::vector<Shared<AddressablesOp>> m_tasks;
};

}  // namespace game
