/*
 * Takes one picture from memory to a PNG in the cache folder, and from there to the device's
 * gallery. `Init` shares ownership of the picture, writes the file and fills the preview; the
 * button then works from the file, so `Init` with a picture has to come before a press. Disabling
 * the popup lets go of the picture but leaves the file, which the next `Init` replaces.
 */
#include "game/platform/share/PopupPhotoShare.h"

#include "engine/base/Files.h"
#include "engine/render/Texture.h"
#include "engine/text/Text.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/Fitters.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/china/platform/KPXTool.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/LocalizationManager.h"
#include "game/platform/share/PhotoGallery.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/text/UIFeedbackText.h"

namespace game {
namespace {

// Has to match the prefab's hierarchy: if a node on the way is renamed, the label isn't found and
// keeps its own text.
constexpr std::string_view SHARE_BUTTON_TEXT = "Bg/Bottom/SafeAreaSetter/ShareButton/Text";  // in "Panel"
constexpr Vec2 FEEDBACK_POINT{0.5f, 0.4f};

}  // namespace

DESCRIBE(PopupPhotoShare, m_preview, m_aspectRatioFitter, m_popupTitleText, OnShareButton)

std::filesystem::path PopupPhotoShare::ScreenshotPath() {
    return Files::CacheFolder() / SCREENSHOT_NAME;
}

void PopupPhotoShare::OnStart() {
    const Ptr<SceneObject> panel = object().FindDescendant("Panel");
    if (!panel) return;
    if (const Ptr<RectTransform> rect = panel->GetComponent<RectTransform>()) KPXTool::matchNotchSafeZone(rect.get());
    // In this edition the share button saves.
    if (const Ptr<SceneObject> label = panel->Find(SHARE_BUTTON_TEXT)) {
        // The localizer goes first, so that it can't put its own text back over the one set below.
        if (const Ptr<Localizer> localizer = label->GetComponent<Localizer>()) localizer->DestroyNow();
        if (const Ptr<Text> text = label->GetComponent<Text>())
            text->setText(LocalizationManager::SharedInstance()->Get("TID_GEN_SAVE"));
    }
}

void PopupPhotoShare::Init(std::shared_ptr<Texture> photo, std::string caption, std::string_view popupTitle,
                           std::string_view trackingZone) {
    // Without a picture nothing changes: title, caption, file and tracking zone stay those of the
    // last successful call.
    if (!photo) return;
    if (m_popupTitleText) m_popupTitleText->setText(popupTitle);
    m_photo = std::move(photo);
    m_caption = std::move(caption);
    CreateScreenshotFile();
    if (m_preview) {
        m_preview->setTexture(m_photo);
        m_preview->setColor(Color::white);
    }
    // Both sides are cast before dividing, as whole numbers would cut 1080 / 1920 to 0 instead of
    // 0.5625.
    if (m_aspectRatioFitter)
        m_aspectRatioFitter->setAspectRatio(static_cast<float>(m_photo->width()) /
                                            static_cast<float>(m_photo->height()));
    m_trackingZone = trackingZone;
}

void PopupPhotoShare::CreateScreenshotFile() {
    if (!m_photo) return;
    const std::filesystem::path path = ScreenshotPath();
    // The earlier picture is removed first, so that a failed write doesn't leave it to be saved as
    // the new one.
    if (Files::Exists(path)) (void)Files::Delete(path);
    if (const FileStatus status = Files::Write(path, m_photo->EncodePng()); !status)
        Log::Warning("The share picture could not be written: {}", status.message);
}

void PopupPhotoShare::OnShareButton() {
    // Sent before saving, so it counts the press whether or not the picture reaches the gallery.
    GVTrackingManager::Instance()->Notify_ShareScreen(m_trackingZone);
    SaveImg(ScreenshotPath());
}

void PopupPhotoShare::SaveImg(const std::filesystem::path& path) {
    PlatformChannelSDKManager::ShareInstance()->savePictrueInDevice(path.string());
    // The channel's call says nothing of how it went; the gallery does.
    const bool saved = PhotoGallery::Save(path);
    const Ptr<RectTransform> rect = GetComponent<RectTransform>();
    UIFeedbackText::CreateAndLaunch(
        LocalizationManager::SharedInstance()->Localize(saved ? "TID_SAVE_PICTURE_SUCCESS" : "TID_SAVE_PICTURE_FAILED"),
        FEEDBACK_POINT, rect.get(), UIFeedbackText::DEFAULT_NAME, FEEDBACK_TEMPLATE);
}

// The preview is cleared along with the member, so that neither keeps the texture alive while the
// popup is hidden.
void PopupPhotoShare::OnDisable() {
    m_photo.reset();
    if (m_preview) m_preview->setTexture(nullptr);
}

}  // namespace game
