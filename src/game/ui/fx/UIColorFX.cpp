/*
 * Recolours graphics by giving them material copies of its own and writing its colour values into
 * those copies. Setters store a value and raise a flag; OnAfterFrame does the work, handing out
 * materials if the set of graphics may have changed and then pushing the values.
 * AlternativeColorFX comes in through Apply and so takes the same path. UIFXSetup stands apart and
 * passes timings to an Animator.
 */
#include "game/ui/fx/UIColorFX.h"

#include "engine/animation/Animator.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/Image.h"
#include "game/core/debug/Assert.h"

namespace game {
namespace {

// ApplyMaterials tells by this prefix which text materials it may replace, so the copies must be
// named with it.
constexpr std::string_view MATERIAL_PREFIX = "MT_UIColorFX_";

}  // namespace

DESCRIBE(UIColorFX::Setup, colorMultiply, colorAdd, alpha, brightness, saturation, contrast)
DESCRIBE(UIColorFX, m_applyToFonts, m_applyToImages, m_colorMultiply, m_colorAdd, m_colorRampEnabled, m_colorRamp,
         m_alpha, m_brightness, m_saturation, m_contrast, m_lateMultiply, Reset)
DESCRIBE(AlternativeColorFX, m_alternativeSetup, EnableAlternativeColor, DisableAlternativeColor)
DESCRIBE(UIFXSetup, duration, delay, loop, loopDelay)

void UIColorFX::setColorRampEnabled(bool enabled) {
    // The ramp has a material of its own, so a switch means handing out materials again; setting
    // the same value does nothing.
    if (std::exchange(m_colorRampEnabled, enabled) != enabled) SetMaterialDirty();
}

// Covers the six values of a Setup; late multiply and the ramp stay as they are.
void UIColorFX::Apply(const Setup& setup) {
    m_colorMultiply = setup.colorMultiply;
    m_colorAdd = setup.colorAdd;
    m_alpha = setup.alpha;
    m_brightness = setup.brightness;
    m_saturation = setup.saturation;
    m_contrast = setup.contrast;
    SetDirty();
}

void UIColorFX::Reset() {
    // Fields not named here fall back to Setup's defaults, which are 0 for brightness, saturation
    // and contrast.
    Apply({.colorMultiply = m_colorMultiply, .colorAdd = m_colorAdd, .alpha = m_alpha});
}

void UIColorFX::OnAfterFrame() {
    // Materials first: ApplyMaterials raises m_dirty, so fresh copies get their values in the same
    // frame. Several setter calls in between cost a single update.
    if (std::exchange(m_materialDirty, false)) ApplyMaterials();
    if (std::exchange(m_dirty, false)) UpdateValues();
}

void UIColorFX::ApplyMaterials() {
    const auto ensure = [this](std::shared_ptr<Material>& material, std::string_view path,
                               std::string_view suffix = {}) {
        if (material) return material;
        // Made at first need, then shared by the graphics of its kind. It is a copy, since writing
        // to the loaded material would recolour its other users. The ramp one comes from
        // "UI/UIImageHolder_Ramp", and for an effect named Icon it is called
        // "MT_UIColorFX_Icon_Ramp".
        material = Resources::Load<Material>(fmt::format("{}{}", path, suffix))->Copy();
        material->setName(fmt::format("{}{}{}", MATERIAL_PREFIX, name(), suffix));
        return material;
    };

    for (Graphic* graphic : GetComponentsInChildren<Graphic>(true)) {
        // One further down has the say over its own branch.
        if (graphic->GetComponentInParents<UIColorFX>() != this) continue;
        if (m_applyToImages && dynamic_cast<Image*>(graphic)) {
            const bool ramped = m_colorRampEnabled && &graphic->object() == &object();
            graphic->setMaterial(
                ramped ? ensure(m_imageMaterialWithRamp, IMAGE_REFERENCE_MATERIAL_PATH, COLOR_RAMP_MATERIAL_SUFFIX)
                       : ensure(m_imageMaterial, IMAGE_REFERENCE_MATERIAL_PATH));
        } else if (m_applyToFonts && dynamic_cast<Text*>(graphic)) {
            // A text with a style of its own would lose its outline.
            if (graphic->material() && !graphic->material()->name().starts_with(MATERIAL_PREFIX)) continue;
            graphic->setMaterial(ensure(m_fontMaterial, TEXT_REFERENCE_MATERIAL_PATH));
        }
    }
    SetDirty();
}

void UIColorFX::UpdateValues() const {
    // The replacements are set from outside, yet get the same values, so a graphic that uses one
    // stays in step.
    for (Material* material : {m_imageMaterial.get(), m_imageMaterialWithRamp.get(), m_imageMaterialReplacement.get(),
                               m_fontMaterial.get(), m_fontMaterialReplacement.get()}) {
        if (!material) continue;
        material->SetColor("_ColorMultiply", m_colorMultiply);
        material->SetColor("_ColorAdd", m_colorAdd);
        material->SetFloat("_Alpha", m_alpha);
        material->SetFloat("_BrightnessAmount", m_brightness);
        material->SetFloat("_SaturationAmount", m_saturation);
        material->SetFloat("_ContrastAmount", m_contrast);
        material->SetFloat("_LateMultiply", m_lateMultiply);
    }
    if (!m_imageMaterialWithRamp) return;
    m_imageMaterialWithRamp->SetFloat("_ColorRampEnabled", m_colorRampEnabled);
    m_imageMaterialWithRamp->SetTexture("_ColorRampTex", m_colorRamp);
}

void UIColorFX::DestroyMaterials() {
    for (Graphic* graphic : GetComponentsInChildren<Graphic>(true)) {
        const std::shared_ptr<Material>& used = graphic->material();
        // Compared by identity, so graphics wearing another effect's material keep it. This must
        // come before the pointers are cleared, as afterwards the graphics could no longer be
        // recognised.
        if (used == m_imageMaterial || used == m_imageMaterialWithRamp || used == m_fontMaterial) {
            graphic->setMaterial(nullptr);
        }
    }
    m_imageMaterial = m_imageMaterialWithRamp = m_fontMaterial = nullptr;
    // Unlike the three above, which ApplyMaterials makes anew when needed, these have to be set
    // again by whoever supplied them.
    m_imageMaterialReplacement = m_fontMaterialReplacement = nullptr;
}

Tween UIColorFXTweens::TweenBrightness(UIColorFX* target, float end, float seconds) {
    // Goes through the setter because that raises m_dirty; writing the field alone would leave the
    // materials as they were.
    return Tweens::Property(target, &UIColorFX::brightness, &UIColorFX::setBrightness, end, seconds);
}

Tween UIColorFXTweens::TweenSaturation(UIColorFX* target, float end, float seconds) {
    return Tweens::Property(target, &UIColorFX::saturation, &UIColorFX::setSaturation, end, seconds);
}

Tween UIColorFXTweens::TweenContrast(UIColorFX* target, float end, float seconds) {
    return Tweens::Property(target, &UIColorFX::contrast, &UIColorFX::setContrast, end, seconds);
}

Tween UIColorFXTweens::TweenFade(UIColorFX* target, float end, float seconds) {
    return Tweens::Fade(target, end, seconds);
}

Tween UIColorFXTweens::TweenColorMultiply(UIColorFX* target, Color end, float seconds) {
    return Tweens::Property(target, &UIColorFX::colorMultiply, &UIColorFX::setColorMultiply, end, seconds);
}

Tween UIColorFXTweens::TweenColorAdd(UIColorFX* target, Color end, float seconds) {
    return Tweens::Property(target, &UIColorFX::colorAdd, &UIColorFX::setColorAdd, end, seconds);
}

void AlternativeColorFX::EnableAlternativeColor() {
    // A second call must not take the alternative for what to go back to.
    if (!m_oldSetup) m_oldSetup = GetComponent<UIColorFX>()->setup();
    GetComponent<UIColorFX>()->Apply(m_alternativeSetup);
}

void AlternativeColorFX::DisableAlternativeColor() {
    // Emptying m_oldSetup makes a second call do nothing, and lets the next enabling store the
    // values of that moment. Changes made to the six values in between are lost.
    if (m_oldSetup) GetComponent<UIColorFX>()->Apply(*std::exchange(m_oldSetup, {}));
}

void UIFXSetup::OnStart() {
    const Ptr<Animator> animator = GetComponent<Animator>();
    if (!DebugUtils::Assert(animator, "Required member!", this)) return;
    // As speeds, which must stay finite.
    constexpr float SHORTEST = 1e-3f;
    // A duration of 2 s gives a speed of 0.5; the default delay of 0 is raised to 0.001 and gives
    // 1000 instead of infinity.
    animator->SetFloat("durationInverted", 1.f / std::max(duration, SHORTEST));
    animator->SetFloat("delayInverted", 1.f / std::max(delay, SHORTEST));
    animator->SetBool("loop", loop);
    animator->SetBool("loopDelay", loopDelay);
}

}  // namespace game
