#include "game/app/startup/SceneWarmUp.h"

#include "engine/base/Time.h"
#include "engine/render/model/Model.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scenes.h"
#include "game/assets/GVAddressablesManager.h"

namespace game {
namespace {

using namespace engine;

/// Every text of the tree that could be an asset's path: not an object's path within the scene ("/UI/..."), and
/// with no space in it, as a path never has.
void CollectPaths(const Json& node, std::unordered_set<std::string>& seen, std::vector<std::string>& paths) {
    if (node.isText()) {
        const std::string& text = node.text();
        if (text.empty() || text.front() == '/' || text.find(' ') != std::string::npos) return;
        if (seen.insert(text).second) paths.push_back(text);
    } else if (node.isArray()) {
        for (const Json& item : node.items()) CollectPaths(item, seen, paths);
    } else if (node.isObject()) {
        for (const auto& [key, value] : node.members()) CollectPaths(value, seen, paths);
    }
}

}  // namespace

void SceneWarmUp::Add(std::string_view scene) {
    // Read so that the scene's load finds its document read.
    if (const Json* node = Scenes::ReadAhead(scene)) CollectPaths(*node, m_listed, m_paths);
}

void SceneWarmUp::AddFile(const std::string& name) {
    if (name.empty()) return;
    m_sure.insert(name);
    if (m_listed.insert(name).second) m_paths.push_back(name);
}

void SceneWarmUp::AddTask(std::function<void()> task) {
    m_tasks.push_back(std::move(task));
}

void SceneWarmUp::Step(double budgetSeconds) {
    const double until = Time::Real() + budgetSeconds;
    do {
        if (done()) return;
        if (m_next >= m_paths.size()) {
            m_tasks[m_nextTask++]();
            continue;
        }
        std::shared_ptr<Asset> asset = Load(m_paths[m_next++]);
        if (!asset) continue;
        // A model names the materials of its meshes, which the scene's objects load as they are made of it.
        if (const auto* model = dynamic_cast<const Model*>(asset.get()))
            for (const ModelNode& node : model->nodes())
                for (const std::string& material : node.materials)
                    if (!material.empty() && m_listed.insert(material).second) m_paths.push_back(material);
        m_held.push_back(std::move(asset));
    } while (Time::Real() < until);
}

std::shared_ptr<Asset> SceneWarmUp::Load(const std::string& name) const {
    // A text that names nothing is passed.
    const bool templateToo = m_sure.contains(name) || (m_templatesToo && m_templatesToo(name));
    if (Resources::Exists(name)) {
        if (!templateToo && Resources::Exists(name, Template::StaticClass())) return nullptr;
        return Resources::Load(name, Asset::StaticClass());
    }
    if (!templateToo) return nullptr;
    // A template of a bundle that the scene loads as it opens is read from the bundle's file.
    GVAddressablesManager& addressables = *GVAddressablesManager::Instance();
    return addressables.ExistsResource(name) ? addressables.ReadAsset<Asset>(name) : nullptr;
}

}  // namespace game
