#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scenes.h"

namespace engine {
class Text;
struct Value;
}  // namespace engine

namespace game {

class ISpawner;
struct ParticleData;

/// A scene with one of every creature that a level's spawners bring out, beside the effects those creatures use, so
/// that what they cost can be seen together. Each build writes the type of every component it meets to "dump.txt" in
/// the working folder.
class ProfilerNPCSceneController : public Component {
    CLASS(ProfilerNPCSceneController, Component)

public:
    static constexpr std::string_view DUMP_FILE = "dump.txt";
    static constexpr std::string_view CATEGORY_PREFIX = "PARTICLE_MANAGER_SETTINGS_";

    /// An effect to put down, so many times.
    struct PS_DATA {
        std::string path;  // empty, or ending in "/"
        int quantity = 1;
    };

    /// Replaces the scene's creatures and effects with those of `spawners`.
    void Build(std::span<ISpawner* const> spawners);
    /// The build button: the spawners of the level's scene `npcScene`, once it has loaded.
    void OnBuildButton();

    void AnalizeSceneObject(SceneObject& object);
    /// Whether the value is none, or a scene object or component that has been destroyed.
    static bool IsNull(const Value& value);
    void AddParticleData(const ParticleData& particle);

    const OrderedMap<std::string, Ref<SceneObject>>& npcs() const { return m_npcs; }
    const OrderedMap<std::string, PS_DATA>& particles() const { return m_particles; }
    const std::string& category() const { return m_category; }

private:
    using Explored = std::set<const void*>;

    void OnCreate() override;
    void OnSceneLoaded(Scene& scene, Scenes::Mode mode);
    void FindAllInstancesRecursive(const Value& value, Explored& explored, int depth);
    void FindInObject(Object& object, Explored& explored, int depth);
    void WriteLine(std::string_view line);
    void ShowSummary();

    std::string m_npcScene;
    std::string m_particleDefinitions;
    Ref<Transform> m_npcRoot;
    Ref<Transform> m_particleSystemRoot;
    Ref<Text> m_summary;

    OrderedMap<std::string, Ref<SceneObject>> m_npcs;
    OrderedMap<std::string, PS_DATA> m_particles;
    std::string m_category;
    bool m_writing = false;
    bool m_refused = false;
};

}  // namespace game
