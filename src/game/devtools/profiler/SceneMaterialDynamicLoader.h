#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace game {

/// When its scene starts, gives every renderer of the loaded scenes whose material has a normal map the material of
/// the same name from the high-definition folder "Material/HD/", where there is one.
class SceneMaterialDynamicLoader : public Component {
    CLASS(SceneMaterialDynamicLoader, Component)

public:
    static constexpr std::string_view HD_FOLDER = "Material/HD/";

    void SwapMaterial();
    void processRenderer(Renderer& renderer);
    /// A line per replacement loaded: whether it has a normal map texture set.
    std::string CheckMaterials() const;

    const std::map<std::string, std::shared_ptr<Material>, std::less<>>& materialDictionary() const {
        return m_materialDictionary;
    }
    std::span<const std::string> blackList() const { return m_blackList; }

private:
    void OnCreate() override;

    std::map<std::string, std::shared_ptr<Material>, std::less<>> m_materialDictionary;
    /// The names that have no replacement.
    std::vector<std::string> m_blackList;
};

}  // namespace game
