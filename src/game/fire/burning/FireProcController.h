#pragma once

#include "engine/scene/Component.h"
#include "game/fire/FuryRushToggled.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace game {

class FireTypeAutoSelector;

/// The fire sprite of a burning node. Its "_Power" runs from 0 (a wisp) to 6 (full flame).
class FireProcController : public Component {
    CLASS(FireProcController, Component)

public:
    void SetPower(float value);
    /// On the shared material, for authoring.
    void EditorSetPower(float value);
    /// Before it is shown.
    void SetFireType(FireColorType type);
    float power() const { return m_power; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void TakeMaterial();

    Ref<Renderer> m_renderer;
    Ref<FireTypeAutoSelector> m_colorSelector;
    std::shared_ptr<Material> m_material;
    float m_power = 0.f;
};

}  // namespace game
