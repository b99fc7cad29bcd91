#include "engine/text/Text.h"
#include "game/live/LiveFixture.h"
#include "game/menus/popups/PopupCustomizer.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

class PopupCustomizerTest : public LiveFixture {
protected:
    static Shared<CustomiserPopupConfig> Config(std::string_view message, std::vector<CustomiserPopupButton> buttons) {
        auto config = std::make_shared<CustomiserPopupConfig>();
        config->m_iLayout = 2;
        config->m_kPrepareState.m_strPreparedLanguage = "en";
        CustomiserPopupConfig::Texts& texts = config->m_kPopupConfigByLanguage["en"];
        texts.m_strTitle = "News";
        texts.m_strMessage = std::string(message);
        texts.m_kPopupButtons = std::move(buttons);
        return config;
    }
    static CustomiserPopupButton Button(ePopupButtonAction action, std::string parameter) {
        CustomiserPopupButton button;
        button.m_strText = "Go";
        button.m_strParam = std::move(parameter);
        button.m_eButtonAction = action;
        return button;
    }
    PopupCustomizer& Open(const Shared<CustomiserPopupConfig>& config) {
        const Ptr<PopupController> popup =
            PopupManager::LoadPopup(std::string(PopupCustomizer::PATH) + "PF_PopupLayout_2");
        EXPECT_TRUE(popup);
        PopupCustomizer& customizer = *popup->GetComponent<PopupCustomizer>();
        customizer.InitFromConfig(config);
        popup->Open();
        return customizer;
    }
};

TEST_F(PopupCustomizerTest, OnlyTheSurveyServicesOwnSecurePagesHearWhoThePlayerIs) {
    constexpr std::string_view HOST = "survey.gorvland.net";
    for (const auto& [url, survey] : std::vector<std::pair<std::string_view, bool>>{
             {"https://survey.gorvland.net/form/4", true},
             {"https://eu.survey.gorvland.net?x=1", true},
             {"https://SURVEY.gorvland.net:443/", true},
             {"http://survey.gorvland.net/form/4", false},
             {"https://evil.example/?next=survey.gorvland.net", false},
             {"https://survey.gorvland.net.evil.example/", false},
             {"https://notsurvey.gorvland.net/", false},
             {"https://survey.gorvland.net@evil.example/", false},
         }) {
        EXPECT_EQ(PopupCustomizer::IsSurveyLink(url, HOST), survey) << url;
    }

    PopupCustomizer& popup =
        Open(Config("Tell us", {Button(ePopupButtonAction::OPEN_URL, "https://survey.gorvland.net/f")}));
    ASSERT_TRUE(popup.isPopupSurvey());
    EXPECT_TRUE(popup.AddressFor("https://survey.gorvland.net/f").starts_with("https://survey.gorvland.net/f?UID="));
    EXPECT_EQ(popup.AddressFor("https://evil.example/?survey.gorvland.net"),
              "https://evil.example/?survey.gorvland.net");

    PopupCustomizer& plain =
        Open(Config("Hi", {Button(ePopupButtonAction::OPEN_URL, "https://evil.example/survey.gorvland.net")}));
    EXPECT_FALSE(plain.isPopupSurvey());
}

TEST_F(PopupCustomizerTest, AMessageObjectFillsTheLayoutsTextsByNameAndSpareButtonsHide) {
    PopupCustomizer& popup =
        Open(Config(R"({"text": "Main", "subtitle": "Sub"})",
                    {Button(ePopupButtonAction::CLOSE, ""), Button(ePopupButtonAction::NONE, "")}));
    SceneObject& root = popup.object();
    EXPECT_EQ(root.Find("window/body/text")->GetComponent<Text>()->text(), "Main");
    EXPECT_EQ(root.Find("window/body/subtitle")->GetComponent<Text>()->text(), "Sub");
    EXPECT_EQ(root.Find("window/body/footnote")->GetComponent<Text>()->text(), "");
    EXPECT_TRUE(root.Find("window/buttons/b1")->activeSelf());
    EXPECT_FALSE(root.Find("window/buttons/b2")->activeSelf());
    popup.OnButton(7);  // past the buttons: nothing

    PopupCustomizer& raw = Open(Config(R"("just a string")", {}));
    EXPECT_EQ(raw.object().Find("window/body/text")->GetComponent<Text>()->text(), R"("just a string")");
}

}  // namespace
}  // namespace game
