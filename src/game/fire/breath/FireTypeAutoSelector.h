#pragma once

#include "engine/scene/Component.h"
#include "game/fire/FuryRushToggled.h"

namespace game {

/// Recolours a fire effect to one fire colour when it is shown, and shows the parts meant for standard or for super
/// fury. Whoever spawns the effect sets `m_fireType` first.
class FireTypeAutoSelector : public Component {
    CLASS(FireTypeAutoSelector, Component)

public:
    FireColorType m_fireType = FireColorType::RED;

private:
    void OnEnable() override;

    std::vector<Ref<SceneObject>> m_fireOnly;
    std::vector<Ref<SceneObject>> m_megaOnly;
};

}  // namespace game
