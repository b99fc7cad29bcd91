#pragma once

#include "engine/scene/Component.h"
#include "game/analytics/TrackingEnums.h"
#include "game/live/customiser/CustomiserPopupConfig.h"

namespace engine {
class CanvasGroup;
class RawImage;
class Text;
}  // namespace engine

namespace game {

/// A popup that the server's customiser sent, on one of the numbered layouts: its texts in the language that it was
/// prepared for, its picture, and buttons that lead into the game, open a page or close it.
class PopupCustomizer : public Component {
    CLASS(PopupCustomizer, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Interstitial/";

    void InitFromConfig(Shared<CustomiserPopupConfig> config);
    void OnOpenPreAnimation();
    void OnClosePreAnimation();
    void OnButton(int index);
    void ClosePopup();
    void LogError(const std::string& message, bool onScreen);

    bool isPopupSurvey() const { return m_isPopupSurvey; }
    EPopupSurveyAction popupSurveyAction() const { return m_popupSurveyAction; }
    /// Where the survey form of a button's link goes, if it is the survey service's own page.
    static bool IsSurveyLink(std::string_view url, std::string_view surveyHost);
    /// The page that a button opens, with the player's id for a survey.
    std::string AddressFor(const std::string& url) const;

private:
    void OnCreate() override;
    void GameLink(const std::vector<std::string>& pieces);

    Ref<Text> m_titleField;
    Ref<Text> m_messageField;
    std::vector<Ref<Text>> m_textFields;
    Ref<RawImage> m_imageField;
    std::vector<Ref<SceneObject>> m_buttonFields;
    Ref<SceneObject> m_closeButtonField;
    /// The menu HUD's, faded out while the popup is open.
    Ref<CanvasGroup> m_menuCanvasGroup;
    std::string m_surveyHost;

    Shared<CustomiserPopupConfig> m_config;
    const CustomiserPopupConfig::Texts* m_localizedConfig = nullptr;
    bool m_isPopupSurvey = false;
    EPopupSurveyAction m_popupSurveyAction = EPopupSurveyAction::No;
};

}  // namespace game
