#pragma once

namespace engine {
class AspectFitter;
class RawImage;
class Text;
class Texture;
}  // namespace engine

namespace game {

/// Shows a share picture; its button saves the picture to the device's gallery and says whether that worked.
class PopupPhotoShare : public Component {
    CLASS(PopupPhotoShare, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Menu/PF_PopupPhotoShare";
    /// The gallery's answer, as wide as the frame.
    static constexpr std::string_view FEEDBACK_TEMPLATE = "UI/Popups/Menu/PF_PhotoFeedbackText";
    /// Where every new picture is written, inside the cache folder.
    static constexpr std::string_view SCREENSHOT_NAME = "Screenshot.png";

    /// Does nothing without a picture, which stays the share screens' own.
    void Init(std::shared_ptr<Texture> photo, std::string caption, std::string_view popupTitle,
              std::string_view trackingZone);
    void OnShareButton();
    void SaveImg(const std::filesystem::path& path);
    void CreateScreenshotFile();

    static std::filesystem::path ScreenshotPath();
    const std::shared_ptr<Texture>& photo() const { return m_photo; }
    const std::string& caption() const { return m_caption; }

private:
    void OnStart() override;
    void OnDisable() override;

    Ref<RawImage> m_preview;
    Ref<AspectFitter> m_aspectRatioFitter;
    Ref<Text> m_popupTitleText;

    std::shared_ptr<Texture> m_photo;
    std::string m_caption;
    std::string m_trackingZone;
};

}  // namespace game
