#pragma once

#include "engine/scene/Component.h"
#include "game/core/values/ProbabilitySet.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace game {

/// Dresses a road sign: the picture on its sticker, and which way its arrow points, if it shows one, on the intact
/// sign and on the burnt one alike. Each sign paints its sticker with its own copy of the shared material.
class SignalSetup : public Component {
    CLASS(SignalSetup, Component)

public:
    void UpdateSticker();
    void UpdateArrowRotation();
    void UpdateArrowVisibility();

    /// None until the first `UpdateSticker`.
    const std::shared_ptr<Material>& customMaterial() const { return m_customMaterial; }

private:
    void OnStart() override;

    Ref<SceneObject> m_arrow;
    Ref<SceneObject> m_arrowBurned;
    Ref<Renderer> m_sticker;
    std::shared_ptr<Material> m_sharedStickerMaterial;
    bool m_arrowVisible = true;
    Vec3 m_arrowRotation;  // Euler angles in degrees
    int m_stickerIndex = 0;

    std::shared_ptr<Material> m_customMaterial;
};

/// Makes each run's level a little different: it removes one of its scene objects, picked by weight, and then itself.
class WorldRandomSelector : public Component {
    CLASS(WorldRandomSelector, Component)

public:
    /// Gives the list one entry for each weight, keeping those there are.
    void RefreshElementCount();

private:
    void OnCreate() override;

    ProbabilitySet m_probabilities;
    std::vector<Ref<SceneObject>> m_elements;
};

}  // namespace game
