#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Loads a list of a level's scenes into its own scene, the area's first and then those the areas share, once the
/// content is ready. The profiler's scene of that name is made of it, and so is the stage of the level editor.
class ProfilerLoadScenesController : public Component {
    CLASS(ProfilerLoadScenesController, Component)

public:
    static constexpr std::string_view NAME = "SC_ProfilerLoadScenes";

    bool scenesAreLoaded() const { return m_scenesAreLoaded; }

private:
    void OnCreate() override;
    void OnFrame() override;

    std::vector<std::string> m_scenesAreaToLoad;
    std::vector<std::string> m_scenesCommonToLoad;
    bool m_scenesAreLoaded = false;
};

}  // namespace game
