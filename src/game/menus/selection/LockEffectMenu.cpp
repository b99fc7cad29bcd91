/*
 * Builds a mask of the tagged silhouettes and hands back the material that lays it over the menu
 * camera's picture. Enabling creates two textures of the picture's size and a second camera that
 * stays switched off; disabling releases them all. OnAfterFrame keeps the textures and that camera
 * in step with the menu camera, and PreparePass draws the mask, widens it by passing it between
 * the two textures, and binds the result to the effect material.
 */
#include "game/menus/selection/LockEffectMenu.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/render/view/ShaderWarmUp.h"
#include "game/app/FeatureSettingsManager.h"

namespace game {

DESCRIBE(LockEffectMenu, m_replaceShader, m_effectMaterial, m_effectDilateMaterial, m_iterations, m_maskDecay)

namespace {

const PropertyId LOCK("_Lock");
const PropertyId DILATE_DECAY("_DilateDecay");
const PropertyId TEXEL_SIZE("_TexelSize");
const PropertyId MAIN_TEX("_MainTex");

}  // namespace

void LockEffectMenu::OnCreate() {
    m_origCamera = GetComponent<Camera>().get();
    // Where the feature is off the component removes itself here, before it has made a material.
    if (!FeatureSettingsManager::IsLockEffectEnabled()) {
        DestroyNow();
        return;
    }
    if (m_replaceShader) {
        m_replaceMaterial = std::make_shared<Material>(m_replaceShader);
        ShaderWarmUp::Add(*m_replaceMaterial);
    }
}

void LockEffectMenu::OnEnable() {
    if (!m_origCamera) return;
    // The textures have to exist first, because PrepareMaskCamera sets the mask as the new
    // camera's target.
    CreateTextures(m_origCamera->pixelWidth(), m_origCamera->pixelHeight());
    const Ptr<SceneObject> holder = SceneObject::Create(std::string(MASK_CAMERA_NAME));
    m_shaderCamera = holder->AddComponent<Camera>().get();
    // It draws only when asked, from here.
    m_shaderCamera->setEnabled(false);
    PrepareMaskCamera();
}

void LockEffectMenu::OnDisable() {
    // Both textures go with the mask camera, so that enabling again starts afresh and keeps nothing behind.
    if (m_effectMaterial) m_effectMaterial->SetTexture(LOCK, nullptr);
    if (m_effectDilateMaterial) m_effectDilateMaterial->SetTexture(MAIN_TEX, nullptr);
    if (m_origCamera) m_origCamera->setTargetTexture(nullptr);
    if (m_shaderCamera) m_shaderCamera->object().Destroy();
    m_shaderCamera = nullptr;
    m_replaceRenderTexture.reset();
    m_backupTexture.reset();
}

void LockEffectMenu::CreateTextures(int width, int height) {
    // A picture of zero width or height still gets textures of at least one pixel a side.
    m_replaceRenderTexture = std::make_shared<RenderTexture>(std::max(1, width), std::max(1, height));
    m_backupTexture = std::make_shared<RenderTexture>(std::max(1, width), std::max(1, height));
    // The effect material would otherwise still hold the previous mask after a change of size.
    if (m_effectMaterial) m_effectMaterial->SetTexture(LOCK, m_replaceRenderTexture);
}

void LockEffectMenu::PrepareMaskCamera() {
    if (!m_shaderCamera || !m_origCamera) return;
    // The copy comes first and the settings below then override it; in the other order it would
    // overwrite them. The clear background leaves the mask empty wherever no silhouette is drawn.
    m_shaderCamera->CopyFrom(*m_origCamera);
    m_shaderCamera->setEnabled(false);
    m_shaderCamera->transform().SetPositionAndRotation(m_origCamera->transform().position(),
                                                       m_origCamera->transform().rotation());
    m_shaderCamera->setBackgroundColor(Color::clear);
    m_shaderCamera->setClearMode(ClearMode::Color);
    m_shaderCamera->setViewport({0.f, 0.f, 1.f, 1.f});
    m_shaderCamera->setAspect(m_origCamera->aspect());
    m_shaderCamera->setScalable(false);
    m_shaderCamera->setTargetTexture(m_replaceRenderTexture);
}

// Before the menu camera draws, drawn or not, so that a run plays the same either way.
void LockEffectMenu::OnAfterFrame() {
    if (!m_origCamera || !m_shaderCamera) return;
    // The picture may have changed size since the mask was made.
    const int width = m_origCamera->pixelWidth();
    const int height = m_origCamera->pixelHeight();
    // Both textures are replaced together, so the widening passes always work between equal sizes.
    if (!m_replaceRenderTexture || m_replaceRenderTexture->width() != width ||
        m_replaceRenderTexture->height() != height)
        CreateTextures(width, height);
    PrepareMaskCamera();
}

const Material* LockEffectMenu::PreparePass() {
    // If a piece is missing, null is returned before anything is drawn.
    if (!m_shaderCamera || !m_replaceRenderTexture || !m_replaceMaterial || !m_effectMaterial ||
        !m_effectDilateMaterial)
        return nullptr;
    m_shaderCamera->RenderWithReplacement(*m_replaceMaterial, LOCK_TAG);

    const int width = m_replaceRenderTexture->width();
    const int height = m_replaceRenderTexture->height();
    m_effectDilateMaterial->SetFloat(DILATE_DECAY, m_maskDecay);
    // Holds the size of one pixel and then the picture's size: 1920 by 1080 gives 1/1920, 1/1080,
    // 1920 and 1080.
    m_effectDilateMaterial->SetVector(
        TEXEL_SIZE, {1.f / width, 1.f / height, static_cast<float>(width), static_cast<float>(height)});
    RenderTexture* source = m_replaceRenderTexture.get();
    RenderTexture* target = m_backupTexture.get();
    // A pass reads one texture and writes the other, then they change roles. Eight passes end in
    // the mask, three in the backup, and none leaves the mask as it was drawn.
    for (int i = 0; i < m_iterations; ++i) {
        Graphics::Blit(*source, *target, m_effectDilateMaterial.get());
        std::swap(source, target);
    }
    // An odd number of passes ends in the other texture, which the effect then reads.
    m_effectMaterial->SetTexture(LOCK,
                                 source == m_replaceRenderTexture.get() ? m_replaceRenderTexture : m_backupTexture);
    return m_effectMaterial.get();
}

}  // namespace game
