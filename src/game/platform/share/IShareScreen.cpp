/*
 * Takes a square picture for sharing, lays the share screen's UI over it, with a QR code and a
 * call to action, and hands it to the photo popup. SetLocation comes first, as it supplies the
 * link, the code and the texts; SetRefCamera is optional. TakePicture then starts the Capture
 * routine, which waits, takes the picture in one of two ways, shows a flash, cleans up and opens
 * the popup. Both ways draw into the render texture of ShareScreensManager and copy the pixels to
 * its capture texture, which all share screens have in common.
 */
#include "game/platform/share/IShareScreen.h"

#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/editions/FlavourManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/platform/share/EmojiManager.h"
#include "game/platform/share/PopupPhotoShare.h"
#include "game/platform/share/QRGenerator.h"
#include "game/platform/share/ShareScreensManager.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"

namespace game {
namespace {

constexpr std::string_view FLASH_POPUP = "UI/Popups/Misc/PF_PopupFlashFX";
constexpr float FLASH_SECONDS = 0.25f;  // of game time, before the photo popup
constexpr float QR_LOGO_SIZE = 0.3f;

}  // namespace

DESCRIBE(IShareScreen, m_camera, m_qrCodeHolder, m_callToActionText, m_qrLogoTex, m_captureDelayInFrames)

void IShareScreen::CameraData::InitFromCamera(const Camera& camera) {
    ortographic = camera.orthographic();
    ortographicSize = camera.orthographicSize();
    near = camera.nearClip();
    far = camera.farClip();
}

void IShareScreen::CameraData::ApplyToCamera(Camera& camera) const {
    camera.setOrthographic(ortographic);
    camera.setOrthographicSize(ortographicSize);
    camera.setNearClip(near);
    camera.setFarClip(far);
}

void IShareScreen::OnCreate() {
    // It draws only when a capture asks it to.
    if (m_camera) {
        m_camera->setEnabled(false);
        // Remembered because each capture leaves the camera on ClearMode::Depth, and the next
        // background pass needs the template's own mode.
        m_backgroundClearMode = m_camera->clearMode();
    }
}

void IShareScreen::OnDestroy() {
    m_refCamera = {};
    ShareScreensManager::RemoveScreen(this);
}

void IShareScreen::SetLocation(std::string_view shareLocationSku) {
    m_shareLocationDef =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SHARE_LOCATIONS, shareLocationSku);
    // The edition decides which property of the location holds the link, so one location can lead
    // to different addresses.
    const std::string& property = FlavourManager::GetCurrentFlavour()->ShareLocationDef();
    // Reset when the location is unknown, so that no link from an earlier one survives.
    m_url = m_shareLocationDef ? m_shareLocationDef->Get(property) : std::string();
    if (m_qrCodeHolder) {
        // The logo hides some modules; the highest error tolerance lets a reader recover them.
        m_qrCodeTex =
            QRGenerator::GenerateQR(m_url, QR_SIZE, QRGenerator::ErrorTolerance::PERCENT_30, m_qrLogoTex.get(),
                                    QRGenerator::LogoFilterMode::BILINEAR, Color::black, Color::white, QR_LOGO_SIZE);
        // Modules stay sharp when the holder scales the code.
        if (m_qrCodeTex) m_qrCodeTex->setFilter(TextureFilter::Nearest);
        m_qrCodeHolder->setTexture(m_qrCodeTex);
        m_qrCodeHolder->setColor(Color::white);
    }
    if (m_callToActionText)
        m_callToActionText->Localize(m_shareLocationDef ? m_shareLocationDef->Get("tidCallToAction") : std::string());
}

void IShareScreen::SetRefCamera(Camera* camera) {
    m_refCamera = camera;
}

void IShareScreen::TakePicture(CaptureMode captureMode) {
    // A second call during a capture is ignored, since both would write to the same textures.
    if (m_capture.running()) return;
    m_capture = StartRoutine(Capture(captureMode));
}

std::string IShareScreen::GetPrewrittenCaption() const {
    // Without a location there is no caption. Otherwise the link is passed in as the text's
    // parameter.
    if (!m_shareLocationDef) return {};
    return m_shareLocationDef->GetLocalized("tidPrewrittenCaption", {m_url});
}

Routine IShareScreen::Capture(CaptureMode mode) {
    // The kind's texts and models settle over these frames.
    for (int frame = 0; frame < m_captureDelayInFrames; ++frame) co_await EndOfFrame();
    // Runs after the wait and before either kind of picture, so its changes are in the image.
    CapturePreprocess();
    bool pictured = true;
    switch (mode) {
        case CaptureMode::RENDER_TEXTURE: TakeRenderTexture(); break;
        case CaptureMode::SCREEN_CAPTURE: TakeScreenCapture(); break;
        // No picture in any other mode: the popup still opens, but gets no texture.
        default: pictured = false; break;
    }
    // Opened after the picture is taken, so the flash cannot appear in it.
    PopupManager::OpenPopupInstant(FLASH_POPUP);
    co_await Seconds(FLASH_SECONDS);

    const std::string caption = EmojiManager::ReplaceEmojis(GetPrewrittenCaption());
    const std::string zone = m_shareLocationDef ? m_shareLocationDef->sku() : std::string();
    // Caption and zone are local copies by now, and the picture is in the shared capture texture,
    // so the screen can be cleared and hidden before the popup opens.
    EndCapture();
    if (const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupPhotoShare::PATH)) {
        if (const Ptr<PopupPhotoShare> share = popup->GetComponent<PopupPhotoShare>())
            share->Init(pictured ? ShareScreensManager::captureTex() : nullptr, caption, "", zone);
    }
}

void IShareScreen::EndCapture() {
    m_capture = {};
    // The holder lets go of the code before the texture is dropped. Another capture needs
    // SetLocation again to get a code.
    if (m_qrCodeHolder) m_qrCodeHolder->setTexture(nullptr);
    m_qrCodeTex.reset();
    object().SetActive(false);
}

// Makes our camera see what the reference camera sees. Both cameras must exist; the caller checks.
void IShareScreen::ApplyRefCamera() {
    Transform& own = transform();
    const Transform& reference = m_refCamera->transform();
    own.SetPositionAndRotation(reference.position(), reference.rotation());
    own.setLocalScale(reference.localScale());
    m_camera->setBackgroundColor(m_refCamera->backgroundColor());
    m_camera->setFieldOfView(m_refCamera->fieldOfView());
    m_camera->setNearClip(m_refCamera->nearClip());
    m_camera->setFarClip(m_refCamera->farClip());
    m_camera->setOrthographic(m_refCamera->orthographic());
    // The size has a meaning only for an orthographic view, so otherwise our own is kept.
    if (m_refCamera->orthographic()) m_camera->setOrthographicSize(m_refCamera->orthographicSize());
    // Our own fixed depth, not the reference's.
    m_camera->setDepth(CAMERA_DEPTH);
}

void IShareScreen::TakeRenderTexture() {
    // Without a camera nothing is drawn or copied.
    if (!m_camera) return;
    const std::shared_ptr<RenderTexture>& target = ShareScreensManager::renderTex();
    m_camera->setTargetTexture(target);
    // Has to come before ApplyRefCamera, which overwrites these values.
    m_cameraDataBackup.InitFromCamera(*m_camera);
    if (m_refCamera) ApplyRefCamera();
    // The canvas fits the target and takes in the models loaded since it last drew.
    Canvas::UpdateAll();

    // The scene behind, cleared as the template's camera clears, then the share screen's own UI over it.
    m_camera->setClearMode(m_backgroundClearMode);
    m_camera->setCullingMask(GetBackgroundCullingMask());
    m_camera->Render();
    // The UI is drawn with the template's own projection, not the scene's.
    m_cameraDataBackup.ApplyToCamera(*m_camera);
    // Clearing depth alone keeps the colours of the first pass, and stops the scene's depth from
    // hiding the UI.
    m_camera->setClearMode(ClearMode::Depth);
    m_camera->setCullingMask(LayerMask::Named({"UI"}));
    m_camera->Render();

    if (const std::shared_ptr<Texture> pixels = Graphics::ReadPixels(target.get()))
        ShareScreensManager::captureTex()->SetPixels(pixels->GetPixels());
    // The target is shared, so the camera lets go of it once the pixels are copied.
    m_camera->setTargetTexture(nullptr);
}

// Uses what is already on the screen as background, so neither the reference camera nor the
// background mask plays a part.
void IShareScreen::TakeScreenCapture() {
    if (!m_camera) return;
    const Vec2 screen = Screen::Size();
    const float size = static_cast<float>(ShareScreensManager::CAPTURE_SIZE);
    // The smaller ratio gives the largest square that fits. A screen of 1080 by 1920 gives a side
    // of 1080, cut from x 0 and y 420, whatever the capture size.
    const float scale = std::min(screen.x / size, screen.y / size);
    const float side = size * scale;
    const PixelRect cut{static_cast<int>(screen.x * 0.5f - side * 0.5f),
                        static_cast<int>(screen.y * 0.5f - side * 0.5f), static_cast<int>(side),
                        static_cast<int>(side)};
    // Read before our camera draws, so the cut holds just the screen's own content.
    std::shared_ptr<Texture> shot = Graphics::ReadPixels(nullptr, cut);
    if (!shot) return;
    shot->setFilter(TextureFilter::Nearest);

    const std::shared_ptr<RenderTexture>& target = ShareScreensManager::renderTex();
    target->setFilter(TextureFilter::Nearest);
    // Brings the cut from screen size to the size of the target.
    Graphics::Blit(*shot, *target);
    m_camera->setTargetTexture(target);
    Canvas::UpdateAll();
    // Must not clear colour, or the copied screen would be lost under the UI.
    m_camera->setClearMode(ClearMode::Depth);
    m_camera->setCullingMask(LayerMask::Named({"UI"}));
    m_camera->Render();
    if (const std::shared_ptr<Texture> pixels = Graphics::ReadPixels(target.get()))
        ShareScreensManager::captureTex()->SetPixels(pixels->GetPixels());
    m_camera->setTargetTexture(nullptr);
}

}  // namespace game
