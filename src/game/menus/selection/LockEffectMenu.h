#pragma once

#include "engine/render/view/ScreenEffect.h"

namespace engine {
class Camera;
class RenderTexture;
class Shader;
}  // namespace engine

namespace game {

/// On the menu camera: a haze around the dragons not yet discovered. Their silhouettes, which carry the tag "Lock", are
/// drawn into a mask by a second camera, the mask is widened pass by pass and laid over the picture. Only where the
/// device's feature settings allow the lock effect; elsewhere it takes itself off.
class LockEffectMenu : public ScreenEffect {
    CLASS(LockEffectMenu, ScreenEffect)

public:
    static constexpr std::string_view LOCK_TAG = "Lock";
    static constexpr std::string_view MASK_CAMERA_NAME = "Lock Effect";

    const Material* PreparePass() override;
    /// The haze is laid over each pixel of the picture by what the mask holds there.
    bool readsOnlyItsPixels() const override { return true; }
    Ptr<Camera> maskCamera() const { return m_shaderCamera; }
    const std::shared_ptr<RenderTexture>& mask() const { return m_replaceRenderTexture; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterFrame() override;
    void CreateTextures(int width, int height);
    void PrepareMaskCamera();

    std::shared_ptr<Shader> m_replaceShader;
    std::shared_ptr<Material> m_effectMaterial;
    std::shared_ptr<Material> m_effectDilateMaterial;
    int m_iterations = 8;  // passes of dilation; an even number ends in the mask
    float m_maskDecay = 0.9f;

    std::shared_ptr<RenderTexture> m_replaceRenderTexture;
    std::shared_ptr<RenderTexture> m_backupTexture;
    Ref<Camera> m_origCamera;
    Ref<Camera> m_shaderCamera;
    std::shared_ptr<Material> m_replaceMaterial;  // of the replacement shader
};

}  // namespace game
