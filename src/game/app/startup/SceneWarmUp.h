#pragma once

#include <functional>
#include <unordered_set>

#include "engine/reflect/Asset.h"

namespace game {

/// Loads, ahead of a scene, the files that its objects refer to (textures, models, fonts, sounds), a little each
/// frame, so that the scene itself finds them loaded and opens sooner. What it loads stays loaded while it lives, and
/// it loads nothing that the scene does not name.
class SceneWarmUp {
public:
    /// Says which of the templates that a scene names, by their path or by their addressable name as a spawner does,
    /// it makes objects of as soon as it shows.
    using TemplateFilter = std::function<bool(std::string_view name)>;

    /// Templates are left for the scene to load when it asks for them, but for those that `templatesToo` picks: these
    /// are loaded as well, not made into objects. A template once loaded stays loaded, so it picks only those that
    /// the scene is sure to use.
    explicit SceneWarmUp(TemplateFilter templatesToo = {}) : m_templatesToo(std::move(templatesToo)) {}

    /// Reads the scene's document and lists what it names that is not listed yet. Nothing more to do when there is no
    /// such scene.
    void Add(std::string_view scene);
    /// Lists a file that the scene's code loads as it starts, though its document does not name it; a template given
    /// so is loaded too, as one that the scene is sure to use.
    void AddFile(const std::string& name);
    /// Work that the scene's code does as it starts and that keeps nothing loaded, such as reading the length of a
    /// track, done after the files instead.
    void AddTask(std::function<void()> task);
    /// Loads what is listed next, and then does the tasks, until `budgetSeconds` of real time have gone by, at least
    /// one file or task.
    void Step(double budgetSeconds);
    bool done() const { return m_next >= m_paths.size() && m_nextTask >= m_tasks.size(); }
    size_t loaded() const { return m_held.size(); }

private:
    std::shared_ptr<engine::Asset> Load(const std::string& name) const;

    TemplateFilter m_templatesToo;
    std::vector<std::string> m_paths;
    std::unordered_set<std::string> m_listed;
    std::unordered_set<std::string> m_sure;  // given by AddFile
    size_t m_next = 0;
    std::vector<std::shared_ptr<engine::Asset>> m_held;
    std::vector<std::function<void()>> m_tasks;
    size_t m_nextTask = 0;
};

}  // namespace game
