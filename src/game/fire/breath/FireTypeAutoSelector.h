#pragma once

#include "engine/scene/Component.h"
#include "game/fire/FuryRushToggled.h"
#include "game/fire/burning/FireColorConfig.h"

namespace engine {
class Material;
class ParticleEmitter;
class Renderer;
}  // namespace engine

namespace game {

/// Recolours a fire effect to one fire colour when it is shown, and shows the parts meant for standard or for super
/// fury. Whoever spawns the effect sets `m_fireType` first.
class FireTypeAutoSelector : public Component {
    CLASS(FireTypeAutoSelector, Component)

public:
    FireColorType m_fireType = FireColorType::RED;

private:
    void OnEnable() override;
    void OnDisable() override;
    Routine ApplyNextFrame(bool mega);
    void Apply(bool mega);

    FireColorConfig::Variant m_fireColorVariant = FireColorConfig::Variant::DEFAULT;
    std::vector<Ref<SceneObject>> m_fireOnly;
    std::vector<Ref<SceneObject>> m_megaOnly;
    std::vector<Ref<ParticleEmitter>> m_psChangeStartColors;
    std::vector<Ref<ParticleEmitter>> m_psChangeGradientColors;
    std::vector<Ref<Renderer>> m_rChangeMaterials;

    std::shared_ptr<FireColorConfig> m_fireColorConfig;
    std::shared_ptr<Material> m_fireMaterialInstance;
    std::shared_ptr<Material> m_megaMaterialInstance;
};

}  // namespace game
