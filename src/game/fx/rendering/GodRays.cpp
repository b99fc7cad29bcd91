/*
 * Starts, stops and colours the light effects behind a reward. Two of the components pick their
 * look by rarity, one by switching child sets and one by colour. The third tints three emitters
 * and the rays' material, and notes the authored colours before its first change so that each
 * later tint, and the reset, starts from those and not from the last tint.
 */
#include "game/fx/rendering/GodRays.h"

#include "engine/particles/ParticleRenderer.h"
#include "engine/reflect/Describe.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "game/meta/rewards/Rarity.h"
#include "game/ui/UIConstants.h"

namespace game {
namespace {

/// The second of two start colours, or the only one.
Color& UpperColor(ParticleEmitter& emitter) {
    // A reference into the emitter, so that `Apply` can write through it as well as read.
    return emitter.startColor.other ? *emitter.startColor.other : emitter.startColor.color;
}

}  // namespace

DESCRIBE(GodRaysFX, m_rarityPS, StartFX, StopFX)
DESCRIBE(GodRaysFXFast, m_colorSprite, m_sparksPS, StartFX, StopFX)
DESCRIBE(ShinyGodraysFX, m_raysPS, m_glowPS, m_sparksPS)

void GodRaysFX::StartFX(Rarity rarity) {
    for (int i = 0; i < std::ssize(m_rarityPS); ++i) {
        // The rarity's number is the index of its set. A number outside the array switches all the
        // sets off.
        if (m_rarityPS[i]) m_rarityPS[i]->object().SetActive(i == static_cast<int>(rarity));
    }
    // Clears what is left of an earlier burst, so that the new one starts from nothing.
    StopFX();
    GetComponent<ParticleEmitter>()->Play();
}

void GodRaysFX::StopFX() {
    ParticleEmitter& basePS = *GetComponent<ParticleEmitter>();
    basePS.Stop();
    basePS.Clear();
}

void GodRaysFXFast::StartFX(Rarity rarity) {
    object().SetActive(true);
    const Color color = UIConstants::GetRarityColor(rarity);
    m_colorSprite->setColor(color);
    m_sparksPS->startColor = color;
}

std::shared_ptr<Material> ShinyGodraysFX::RaysMaterial() const {
    const Ptr<ParticleRenderer> renderer = m_raysPS->GetComponent<ParticleRenderer>();
    return renderer ? renderer->material() : nullptr;
}

const ShinyGodraysFX::ColorData& ShinyGodraysFX::originalColors() {
    // Read once, at first use. `Tint` must call this before it applies anything, or tinted colours
    // would be kept as the originals.
    if (m_originalColors) return *m_originalColors;
    const std::shared_ptr<Material> rays = RaysMaterial();
    // Without a renderer the two material colours are mere fillers, and `Apply` skips the material
    // in the same case.
    return m_originalColors.emplace(rays ? rays->GetColor("_BasicColor") : Color(),
                                    rays ? rays->GetColor("_SaturatedColor") : Color(), UpperColor(*m_raysPS),
                                    UpperColor(*m_glowPS), m_sparksPS->startColor.color, UpperColor(*m_sparksPS));
}

void ShinyGodraysFX::Tint(Color color) {
    const ColorData& original = originalColors();
    const auto tinted = [color](Color authored, float brightness = 1.f) {
        // Opacity comes from the authored colour and is not touched by the brightness. A tint
        // channel of 0.6 at brightness 0.5 becomes 0.3, while an authored alpha of 0.4 stays 0.4.
        return (color * brightness).WithAlpha(authored.a);
    };
    Apply({tinted(original.raysBasicColor, 0.5f), tinted(original.raysSaturatedColor),
           tinted(original.raysStartColorMax), tinted(original.glowStartColor),
           tinted(original.sparksStartColorMin, 0.8f), tinted(original.sparksStartColorMax, 1.2f)});
}

void ShinyGodraysFX::Apply(const ColorData& colors) const {
    if (const std::shared_ptr<Material> rays = RaysMaterial()) {
        rays->SetColor("_BasicColor", colors.raysBasicColor);
        rays->SetColor("_SaturatedColor", colors.raysSaturatedColor);
    }
    UpperColor(*m_raysPS) = colors.raysStartColorMax;
    UpperColor(*m_glowPS) = colors.glowStartColor;
    m_sparksPS->startColor.color = colors.sparksStartColorMin;
    // If the sparks have a single start colour, this writes the same field as the line above, and
    // the brighter value stays. The order therefore matters.
    UpperColor(*m_sparksPS) = colors.sparksStartColorMax;
}

}  // namespace game
