// The bursts of light behind a reward.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Material;
class ParticleEmitter;
class SpriteRenderer;
}  // namespace engine

namespace game {

enum class Rarity;

/// Plays the emitter on its object, with one of four sets below it according to rarity.
class GodRaysFX : public Component {
    CLASS(GodRaysFX, Component)

public:
    void StartFX(Rarity rarity);
    void StopFX();

private:
    std::array<Ref<ParticleEmitter>, 4> m_rarityPS;
};

/// The cheap kind: one sprite and sparks, in the rarity's colour.
class GodRaysFXFast : public Component {
    CLASS(GodRaysFXFast, Component)

public:
    void StartFX(Rarity rarity);
    void StopFX() { object().SetActive(false); }

private:
    Ref<SpriteRenderer> m_colorSprite;
    Ref<ParticleEmitter> m_sparksPS;
};

/// Rays, glow and sparks that can take any colour, keeping their own opacities.
class ShinyGodraysFX : public Component {
    CLASS(ShinyGodraysFX, Component)

public:
    void Tint(Color color);
    void ResetColor() { Apply(originalColors()); }

private:
    struct ColorData {
        Color raysBasicColor;
        Color raysSaturatedColor;
        Color raysStartColorMax;
        Color glowStartColor;
        Color sparksStartColorMin;
        Color sparksStartColorMax;
    };

    const ColorData& originalColors();
    void Apply(const ColorData& colors) const;
    /// The renderer's own; none if the rays have no renderer.
    std::shared_ptr<Material> RaysMaterial() const;

    Ref<ParticleEmitter> m_raysPS;
    Ref<ParticleEmitter> m_glowPS;
    Ref<ParticleEmitter> m_sparksPS;

    std::optional<ColorData> m_originalColors;
};

}  // namespace game
