#pragma once

#include "engine/base/Color.h"
#include "engine/base/Gradient.h"
#include "engine/reflect/Asset.h"

namespace engine {
class Material;
}  // namespace engine

namespace game {

/// The look of one fire colour in one variant: the start colours and the gradient of its particles, and the material of
/// its meshes and sprites.
class FireColorConfig : public Asset {
    CLASS(FireColorConfig, Asset)

public:
    enum class Variant { DEFAULT, TOON, EXPLOSION, UNDERWATER };

    Color m_fireStartColorA = Color::white;
    Color m_fireStartColorB = Color::white;
    Gradient m_fireGradient;
    std::shared_ptr<Material> m_fireMaterial;
};

}  // namespace game
