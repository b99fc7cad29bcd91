#pragma once

#include "engine/scene/Component.h"
#include "game/analytics/support/TixdeskManager.h"
#include "game/app/editions/Flavour.h"
#include "game/content/DefinitionNode.h"
#include "game/ui/widgets/Buttons.h"

namespace engine {
class CanvasGroup;
class Slider;
class Text;
}  // namespace engine

namespace game {

class SelectableButtonGroup;
class TabSystem;

/// The settings: the options, and the way to the save and the tips, on tabs.
class PopupSettings : public Component {
    CLASS(PopupSettings, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Menu/PF_PopupSettings";
    static constexpr std::string_view KEY_SETTINGS_LANGUAGE = "SETTINGS_LANGUAGE";

    enum class Tab { OPTIONS, SAVE, SUPPORT, TIPS };

    /// Between loading and opening.
    void SetActiveTab(Tab tab);
    void OnDragonInfoButton();
    void OnBackButton();
    void OnCreditsButton();

    // The customer-support ticket tool.
    void CS_Init();
    /// "es" unless the server's authentication names one.
    static std::string CS_GetCountry();
    TixdeskManager::ETixdeskEnvironment CS_GetEnvironment() const {
        return TixdeskManager::ETixdeskEnvironment::E_Tixdesk_PROD;
    }
    static std::string CS_GetDebugInfo();
    /// In the game's language, telling whether the player has ever paid.
    static void CS_OpenPopup();
    static void CS_OpenPopup(std::string_view language, bool isPayer, bool track);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnOpened();
    void OnClosing();

    Ref<TabSystem> m_tabs;
    Ref<SceneObject> m_saveTab;
    Ref<SceneObject> m_3dTouch;
};

/// The options: sound, music, controls, graphics quality, language, and the deletion of the account.
class PopupSettingsOptionsTab : public Component {
    CLASS(PopupSettingsOptionsTab, Component)

public:
    // The rows that this edition adds to the options.
    static constexpr std::string_view FIRE_ROW_PATH = "CN/Prefabs/PopupSettings/CNFire";
    static constexpr std::string_view DELETE_ROW_PATH = "CN/Prefabs/PopupSettings/DeleteGameData";
    static constexpr std::string_view PRIVACY_ROW_PATH = "CN/Prefabs/PopupSettings/Broads";
    static constexpr std::string_view EXCHANGE_ROW_PATH = "CN/Prefabs/PopupSettings/ExchangeOptions";
    static constexpr std::string_view SUPPORT_ROW_PATH = "CN/Prefabs/PopupSettings/Kefu";
    static constexpr std::string_view EXCHANGE_POPUP_PATH = "Popups/PF_PopupExchange";

    void OnLanguageBtn();
    void OnGraphicsQualityChanged(float value);
    void OnOpenPreAnimation();
    void OnClosePreAnimation();
    void OnClosePostAnimation() {}
    void OnDeleteAccountButton();
    static void openConfirmPopup();
    /// Forgets the player for good: every save, preference and cache of the game, then quits.
    static void deleteData();

private:
    void OnCreate() override;
    void OnStart() override;
    void RefreshQualityText();

    Ref<Slider> m_graphicsQualitySlider;
    Ref<CanvasGroup> m_graphicsQualityCanvasGroup;
    Ref<Text> m_graphicsQualityCurrentValueText;
    std::vector<Ref<SceneObject>> m_graphicsQualitySeparators;
    Ref<SceneObject> m_adultGroup;
    Ref<SceneObject> m_childrenGroupRoot_iOS;
    Ref<SceneObject> m_childrenGroupRoot_Android;
    Ref<SceneObject> m_bloodToggleRoot;
    int m_graphicsMaxLevel = 4;
    int m_initialGraphicsQualityLevel = -1;
};

/// A switch that edits one game setting.
class GameSettingsToggle : public ToggleSlider {
    CLASS(GameSettingsToggle, ToggleSlider)

public:
    virtual void OnToggleChanged(float value);

protected:
    void OnEnable() override;
    void OnDisable() override;

    std::string m_settingId;
};

/// Shows or hides its object by an edition's flag. In this edition a label named "Text" below it gives way to the
/// health advice, and a bar named "BottomBar" is darkened.
class ToggleByFlavour : public Component {
    CLASS(ToggleByFlavour, Component)

public:
    static constexpr std::string_view HEALTH_ADVICE_PATH = "CN/Prefabs/IngameRuler";

private:
    void OnCreate() override;

    FlavourSettingKey m_settingKey = FlavourSettingKey::BLOOD_ALLOWED;
    bool m_settingValue = true;
    bool m_show = true;
};

/// One button for each language the game speaks.
class PopupLanguageSelector : public Component {
    CLASS(PopupLanguageSelector, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Menu/PF_PopupLanguageSelector";
    static constexpr std::string_view LANGUAGE_PILL_PATH = "UI/Metagame/Settings/PF_LanguageButton";

    void OnSelectionChanged(int oldIdx, int newIdx);

private:
    void OnCreate() override;

    std::vector<Ref<Transform>> m_buttonAnchors;
    Ref<SelectableButtonGroup> m_buttonsGroup;
    std::vector<Definition> m_languageDefs;
};

}  // namespace game
