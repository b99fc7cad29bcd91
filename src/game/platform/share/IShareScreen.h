#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "game/content/DefinitionNode.h"

namespace engine {
class Image;
class RawImage;
class Texture;
}  // namespace engine

namespace game {

class Localizer;

/// An off-screen composition that turns a moment of the game into a square picture with a QR code and a call to
/// action. The base holds the capture: the scene drawn again through the screen's own camera, or cut from the device
/// screen, with the screen's UI over it; then a flash and the photo popup.
class IShareScreen : public Component {
    CLASS(IShareScreen, Component)

public:
    static constexpr int QR_SIZE = 128;  // pixels a side
    static constexpr float CAMERA_DEPTH = 20.f;

    struct CameraData {
        bool ortographic = false;
        float ortographicSize = 10.f;
        float near = 1.f;
        float far = 1000.f;

        void InitFromCamera(const Camera& camera);
        void ApplyToCamera(Camera& camera) const;
    };

    enum class CaptureMode { RENDER_TEXTURE = 0, SCREEN_CAPTURE = 1 };

    void SetLocation(std::string_view shareLocationSku);
    /// May be none.
    void SetRefCamera(Camera* camera);
    /// Ignored while a capture of this screen runs.
    void TakePicture(CaptureMode captureMode);
    bool isCapturing() const { return m_capture.running(); }

    virtual void CapturePreprocess() {}
    virtual std::string GetPrewrittenCaption() const;
    /// The scene's layers drawn behind the UI.
    virtual LayerMask GetBackgroundCullingMask() const { return LayerMask::Named({"Ground"}); }

    const std::string& url() const { return m_url; }
    const Definition& shareLocationDef() const { return m_shareLocationDef; }
    const Ref<Camera>& shareCamera() const { return m_camera; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Routine Capture(CaptureMode mode);
    void TakeRenderTexture();
    void TakeScreenCapture();
    void ApplyRefCamera();
    void EndCapture();

    Ref<Camera> m_camera;
    Ref<RawImage> m_qrCodeHolder;
    Ref<Localizer> m_callToActionText;
    std::shared_ptr<Texture> m_qrLogoTex;
    int m_captureDelayInFrames = 10;

    Definition m_shareLocationDef;
    std::string m_url;
    std::shared_ptr<Texture> m_qrCodeTex;
    Ref<Camera> m_refCamera;
    CameraData m_cameraDataBackup;
    ClearMode m_backgroundClearMode = ClearMode::Color;  // the camera's own, for the background pass
    RoutineHandle m_capture;
};

}  // namespace game
