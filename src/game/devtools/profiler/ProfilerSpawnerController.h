#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Dropdown;
}  // namespace engine

namespace game {

/// The spawner test scene: a button puts the chosen template down so many times in a row, along x from the origin,
/// and another takes them away again.
class ProfilerSpawnerController : public Component {
    CLASS(ProfilerSpawnerController, Component)

public:
    static constexpr int MAX_NUM_ENTITIES = 200;
    static constexpr int NUM_ENTITIES_PERIOD = 10;

    void SetNumEntities(int option);
    void SetTemplateToSpawn(int option);
    void Spawn();
    void CleanUp();
    /// The entity template of that name, or none; a miss is remembered too.
    Ptr<SceneObject> GetTemplate(const std::string& name);
    /// The count that an option of the count list stands for: 1 to 9, then 10 to 200 by tens.
    static int CountOfOption(int option);

    std::span<const Ref<SceneObject>> spawned() const { return m_gameObjects; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    Ref<Dropdown> m_numEntities;
    Ref<Dropdown> m_templateToSpawn;
    Ref<Button> m_spawnButton;
    std::vector<std::string> m_templateNames;
    std::map<std::string, Ref<SceneObject>, std::less<>> m_templates;
    std::vector<Ref<SceneObject>> m_gameObjects;
    bool m_refused = false;
};

}  // namespace game
