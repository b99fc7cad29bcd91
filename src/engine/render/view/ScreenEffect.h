#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

/// A full-screen pass over the picture of the camera on its object.
///
/// A material that blends is laid over the picture, which is cheap. Any other gets a copy of it as "_MainTex".
class ScreenEffect : public Component {
    CLASS(ScreenEffect, Component)

public:
    /// Called each time the camera has drawn, and so never while undrawn. None leaves the picture as it is.
    virtual const Material* PreparePass() { return m_material.get(); }
    /// Whether its pass reads the picture only at each pixel that it draws, so that where the overlay paints over the
    /// picture the camera need not draw it. Not so unless the effect says.
    virtual bool readsOnlyItsPixels() const { return false; }

    const std::shared_ptr<Material>& material() const { return m_material; }
    void setMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }

protected:
    std::shared_ptr<Material> m_material;
};

}  // namespace engine
