#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/UiComponent.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace game {

/// Recolours the images, and on request the plain texts, on and below its object, through materials of its own.
/// Brightness, saturation and contrast go from -1 to 1, and 0 changes nothing.
class UIColorFX : public UiComponent {
    CLASS(UIColorFX, UiComponent)

public:
    struct Setup {
        RECORD(Setup)

        Color colorMultiply = Color::white;
        Color colorAdd = Color::clear;
        float alpha = 1.f;
        float brightness = 0.f;
        float saturation = 0.f;
        float contrast = 0.f;
    };

    static constexpr std::string_view IMAGE_REFERENCE_MATERIAL_PATH = "UI/UIImageHolder";
    static constexpr std::string_view TEXT_REFERENCE_MATERIAL_PATH = "UI/UIFontHolder";
    static constexpr std::string_view COLOR_RAMP_MATERIAL_SUFFIX = "_Ramp";

    Color colorMultiply() const { return m_colorMultiply; }
    void setColorMultiply(Color color) { Change(m_colorMultiply, color); }
    Color colorAdd() const { return m_colorAdd; }
    void setColorAdd(Color color) { Change(m_colorAdd, color); }
    float alpha() const { return m_alpha; }
    void setAlpha(float alpha) { Change(m_alpha, alpha); }
    float brightness() const { return m_brightness; }
    void setBrightness(float amount) { Change(m_brightness, amount); }
    float saturation() const { return m_saturation; }
    void setSaturation(float amount) { Change(m_saturation, amount); }
    float contrast() const { return m_contrast; }
    void setContrast(float amount) { Change(m_contrast, amount); }
    /// Whether the multiply colour comes after the other steps, rather than before.
    bool lateMultiply() const { return m_lateMultiply; }
    void setLateMultiply(bool late) { Change(m_lateMultiply, late); }
    /// Maps the brightness of the image on this object to the colours of a texture, from left to right.
    bool colorRampEnabled() const { return m_colorRampEnabled; }
    void setColorRampEnabled(bool enabled);
    const std::shared_ptr<Texture>& colorRamp() const { return m_colorRamp; }
    void setColorRamp(std::shared_ptr<Texture> ramp) { Change(m_colorRamp, std::move(ramp)); }

    // None until needed.
    const std::shared_ptr<Material>& imageMaterial() const { return m_imageMaterial; }
    const std::shared_ptr<Material>& imageMaterialWithRamp() const { return m_imageMaterialWithRamp; }
    const std::shared_ptr<Material>& fontMaterial() const { return m_fontMaterial; }
    // Further materials that are given the same values.
    const std::shared_ptr<Material>& imageMaterialReplacement() const { return m_imageMaterialReplacement; }
    void setImageMaterialReplacement(std::shared_ptr<Material> other) { Change(m_imageMaterialReplacement, other); }
    const std::shared_ptr<Material>& fontMaterialReplacement() const { return m_fontMaterialReplacement; }
    void setFontMaterialReplacement(std::shared_ptr<Material> other) { Change(m_fontMaterialReplacement, other); }

    Setup setup() const { return {m_colorMultiply, m_colorAdd, m_alpha, m_brightness, m_saturation, m_contrast}; }
    void Apply(const Setup& setup);
    /// Brightness, saturation and contrast only.
    void Reset();
    void SetDirty() { m_dirty = true; }
    /// Has it look for graphics again.
    void SetMaterialDirty() { m_materialDirty = true; }
    /// The graphics look as they would without it, until it next looks for them.
    void DestroyMaterials();

private:
    template <class T>
    void Change(T& field, T value) {
        field = std::move(value);
        SetDirty();
    }

    void OnEnable() override { SetMaterialDirty(); }
    void OnDestroy() override { DestroyMaterials(); }
    void OnAfterFrame() override;
    void OnValuesAnimated() override { SetDirty(); }
    void OnChildrenChanged() override { SetMaterialDirty(); }

    void ApplyMaterials();
    void UpdateValues() const;

    bool m_applyToFonts = false;
    bool m_applyToImages = true;
    Color m_colorMultiply = Color::white;
    Color m_colorAdd = Color::clear;
    bool m_colorRampEnabled = false;
    std::shared_ptr<Texture> m_colorRamp;
    float m_alpha = 1.f;
    float m_brightness = 0.f;
    float m_saturation = 0.f;
    float m_contrast = 0.f;
    bool m_lateMultiply = false;

    std::shared_ptr<Material> m_imageMaterial;
    std::shared_ptr<Material> m_imageMaterialWithRamp;
    std::shared_ptr<Material> m_fontMaterial;
    std::shared_ptr<Material> m_imageMaterialReplacement;
    std::shared_ptr<Material> m_fontMaterialReplacement;
    bool m_dirty = true;
    bool m_materialDirty = true;
};

/// Each is owned by its target.
namespace UIColorFXTweens {

Tween TweenBrightness(UIColorFX* target, float end, float seconds);
Tween TweenSaturation(UIColorFX* target, float end, float seconds);
Tween TweenContrast(UIColorFX* target, float end, float seconds);
Tween TweenFade(UIColorFX* target, float end, float seconds);
Tween TweenColorMultiply(UIColorFX* target, Color end, float seconds);
Tween TweenColorAdd(UIColorFX* target, Color end, float seconds);

}  // namespace UIColorFXTweens

/// Switches the `UIColorFX` on its object to other values, and back.
class AlternativeColorFX : public Component {
    CLASS(AlternativeColorFX, Component)

public:
    void EnableAlternativeColor();
    void DisableAlternativeColor();

private:
    UIColorFX::Setup m_alternativeSetup;

    std::optional<UIColorFX::Setup> m_oldSetup;
};

/// Hands an effect's timing to the animator on its object.
class UIFXSetup : public Component {
    CLASS(UIFXSetup, Component)

public:
    float duration = 1.f;
    float delay = 0.f;
    bool loop = false;
    bool loopDelay = false;

private:
    void OnStart() override;
};

}  // namespace game
