/*
 * Runs the settings popup: its tabs, the options page, the setting toggles, the flavour-dependent
 * objects and the language list. Choices are stored as soon as they are made, but a new graphics
 * level is applied later, when the popup closes. The toggles and the quality slider are first
 * given the stored value and then bound to their handlers, so that filling them in does not count
 * as a choice by the player. Account deletion passes two questions in turn before deleteData
 * clears the storage and asks the engine to quit.
 */
#include "game/menus/popups/PopupSettings.h"

#include "engine/base/Preferences.h"
#include "engine/input/Input.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/TrackingPersistenceSystem.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/GameSettings.h"
#include "game/app/Globals.h"
#include "game/app/InstanceManager.h"
#include "game/app/editions/FlavourManager.h"
#include "game/china/platform/KPXTool.h"
#include "game/china/platform/privacy/PrivacyPopups.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/content/settings/KestioSettings.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/framework/MiscUtils.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/core/text/StringUtils.h"
#include "game/devtools/ControlPanel.h"
#include "game/devtools/DebugSettings.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/loading/LoadingScreen.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/popups/PopupDragonInfo.h"
#include "game/meta/roster/DragonManager.h"
#include "game/net/ServerManager.h"
#include "game/net/ServiceSettings.h"
#include "game/platform/consent/GDPRManager.h"
#include "game/platform/social/SocialPlatformManager.h"
#include "game/profile/CacheServerManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/storage/PersistenceLocalDriver.h"
#include "game/ui/UIUtils.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/popups/SimplePopups.h"
#include "game/ui/widgets/SelectableButton.h"

namespace game {

DESCRIBE(PopupSettings, m_tabs, m_saveTab, m_3dTouch, OnDragonInfoButton, OnBackButton, OnCreditsButton)
DESCRIBE(PopupSettingsOptionsTab, m_graphicsQualitySlider, m_graphicsQualityCanvasGroup,
         m_graphicsQualityCurrentValueText, m_graphicsQualitySeparators, m_adultGroup, m_childrenGroupRoot_iOS,
         m_childrenGroupRoot_Android, m_bloodToggleRoot, OnLanguageBtn, OnGraphicsQualityChanged, OnOpenPreAnimation,
         OnClosePreAnimation, OnClosePostAnimation, OnDeleteAccountButton)
DESCRIBE(GameSettingsToggle, m_settingId, OnToggleChanged)
DESCRIBE(ToggleByFlavour, m_settingKey, m_settingValue, m_show)
DESCRIBE(PopupLanguageSelector, m_buttonAnchors, m_buttonsGroup)

namespace {

std::string Localized(std::string_view tid) {
    return LocalizationManager::SharedInstance()->Localize(tid);
}

constexpr std::string_view CREDITS_PATH = "UI/Popups/Menu/PF_PopupCredits";
constexpr std::string_view VERSION_INFO_PATH = "prefab/versionInfo";
/// Where a layout that lists the gameplay options one a row keeps the language's.
constexpr std::string_view LANGUAGE_ROW = "Layout/TopLayout/GameplayOptionsContainer/GameplayOptions/Content/Language";

/// A row of the options from its template, at the origin of `parent` and at unit scale.
Ptr<SceneObject> PlaceRow(std::string_view path, SceneObject& parent) {
    const Ptr<SceneObject> source = Resources::LoadTemplate(path);
    // A missing template gives null and no row; the rest of the page is still built.
    if (!source) return nullptr;
    const Ptr<SceneObject> row = source->Instantiate(&parent, Keep::World);
    // Scale and position are set after the row has its parent, because they are local to it and
    // Keep::World may have brought others along.
    row->transform().setLocalScale(Vec3::one);
    row->transform().setLocalPosition(Vec3::zero);
    return row;
}

/// The same, with its "Button" bound to `onClick`.
void PlaceRow(std::string_view path, SceneObject& parent, Callback<> onClick) {
    const Ptr<SceneObject> row = PlaceRow(path, parent);
    // A row whose template has no "Button" is still placed, but nothing is bound to it.
    if (!row) return;
    if (const Ptr<SceneObject> button = row->FindDescendant("Button"))
        UIUtils::setButtonCallback(button.get(), onClick);
}

void OpenPopup(std::string_view path) {
    PopupManager::OpenPopupInstant(path);
}

}  // namespace

// PopupSettings

void PopupSettings::OnCreate() {
    if (m_saveTab) m_saveTab->SetActive(SocialPlatformManager::SharedInstance()->GetIsEnabled());
    if (m_3dTouch) m_3dTouch->SetActive(false);  // no device of this edition senses pressure
    // Nor has a desktop any use for steering by tilt: only a device that tells how it is held offers it.
    if (const Ptr<SceneObject> tilt = object().FindDescendant("tilt")) tilt->SetActive(Input::sensesTilt());
    CS_Init();
    if (const Ptr<PopupController> popup = GetComponent<PopupController>()) {
        popup->OnOpenPostAnimation.Add({this, &PopupSettings::OnOpened});
        popup->OnClosePreAnimation.Add({this, &PopupSettings::OnClosing});
    }
}

void PopupSettings::OnEnable() {
    // The China cloud save is off in this build, so the save tab is only reached through SetActiveTab.
    if (m_saveTab) m_saveTab->SetActive(false);
}

void PopupSettings::OnStart() {
    // The kit's panel of the popup stands clear of a notch.
    if (const Ptr<SceneObject> panel = object().Find("window"))
        KPXTool::matchNotchSafeZone(RectTransform::Of(*panel).get());
    // This edition has no support tab: the options take its place in the list, so that it cannot be reached.
    const Ptr<TabSystem> tabs = m_tabs ? Ptr<TabSystem>(m_tabs.get()) : GetComponent<TabSystem>();
    if (tabs) {
        // The options button and page are fetched first and then put at the SUPPORT index, once
        // the old entry is removed. A caller that still asks for Tab::SUPPORT thus lands on the
        // options.
        const Ptr<SelectableButton> optionsButton = tabs->GetTabButton(static_cast<int>(Tab::OPTIONS));
        const Ptr<game::Tab> options = tabs->GetTab(static_cast<int>(Tab::OPTIONS));
        if (const Ptr<SelectableButton> support = tabs->GetTabButton(static_cast<int>(Tab::SUPPORT)))
            support->object().SetActive(false);
        tabs->RemoveTab(static_cast<int>(Tab::SUPPORT));
        tabs->AddTab(static_cast<int>(Tab::SUPPORT), optionsButton.get(), options.get());
    }
    if (m_saveTab) m_saveTab->SetActive(false);  // no China cloud save in this build
    // The version that runs, beside the tabs, for the player to quote.
    SceneObject* bar = m_saveTab ? m_saveTab->parent().get() : nullptr;
    // The version goes two levels above the save tab, next to the bar that holds the tabs. With no
    // save tab, or no parent above the bar, the holder is null and no version is shown.
    SceneObject* holder = bar ? bar->parent().get() : nullptr;
    const Ptr<SceneObject> source = holder ? Resources::LoadTemplate(VERSION_INFO_PATH) : nullptr;
    if (!source) return;
    const Ptr<SceneObject> info = source->Instantiate(holder, Keep::Local);
    if (const Ptr<Text> text = info->GetComponentInChildren<Text>(true))
        text->setText(Globals::GetApplicationVersion());
}

void PopupSettings::OnOpened() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    // Opened away from the menu there is no screen to name, and the event carries an empty string.
    GVTrackingManager::Instance()->Notify_SettingsOpen(menu ? EnumName(menu->currentScreen()) : "");
}

void PopupSettings::OnClosing() {
    GVTrackingManager::Instance()->Notify_SettingsClose();
}

void PopupSettings::SetActiveTab(Tab tab) {
    if (!m_tabs) return;
    // Leaving for no screen first, without animation, makes the next call a fresh entry, even when
    // the wanted tab is the one already shown.
    m_tabs->GoToScreen(NavigationScreenSystem::SCREEN_NONE, NavigationScreen::AnimType::NONE);
    m_tabs->GoToScreen(static_cast<int>(tab));
}

void PopupSettings::OnDragonInfoButton() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    // In the menu this is the dragon the player has selected there, which need not be the current
    // one; elsewhere the current dragon is used.
    const auto dragon = menu ? menu->selectedDragonData() : DragonManager::CurrentDragon();
    PopupDragonInfo::OpenPopupForDragon(dragon, "settings");
}

void PopupSettings::OnBackButton() {
    // While the support view is open, back must not close the settings underneath it.
    if (TixdeskManager::SharedInstance()->IsViewOpened()) return;
    if (const Ptr<PopupController> popup = GetComponent<PopupController>()) popup->Close(false);
}

void PopupSettings::CS_Init() {
    const std::string country = CS_GetCountry();
    // Without the Kestio settings the support service is left uninitialised; the rest of the popup
    // does not depend on it.
    if (KestioSettings::Load()) TixdeskManager::SharedInstance()->Initialise(CS_GetEnvironment(), country);
}

std::string PopupSettings::CS_GetCountry() {
    const Ptr<ServerManager> server = ServerManager::SharedInstance();
    const Json config = server ? server->GetServerAuthBConfig() : Json();
    // "es" stands in when there is no server manager, when its configuration is not an object, and
    // when that object has no country.
    if (!config.isObject() || !config.Has("country")) return "es";
    std::string country = config["country"].ToString();
    // A string turned back into JSON text may carry its quotes: "\"FR\"" becomes "FR". Every
    // double quote is dropped, wherever it stands.
    std::erase(country, '"');
    return country;
}

std::string PopupSettings::CS_GetDebugInfo() {
    return fmt::format("country = {} env = {}", CS_GetCountry(),
                       EnumName(TixdeskManager::ETixdeskEnvironment::E_Tixdesk_PROD));
}

void PopupSettings::CS_OpenPopup() {
    const std::string language =
        MiscUtils::StandardISOToKestioISO(LocalizationManager::SharedInstance()->Culture().name);
    const std::shared_ptr<TrackingPersistenceSystem>& counters =
        GVTrackingManager::Instance()->trackingPersistenceSystem();
    // One recorded purchase is enough to count as a payer. With no purchase counters at hand the
    // player is reported as not paying.
    CS_OpenPopup(language, counters && counters->TotalPurchases() > 0, true);
}

void PopupSettings::CS_OpenPopup(std::string_view language, bool isPayer, bool track) {
    TixdeskManager::SharedInstance()->OpenView(ServiceSettings::instance()->m_supportToolId, 0, 0, 0, 0, true, true,
                                               language, isPayer, "");
    // With `track` false the view opens just the same and the log line is written, but no
    // analytics event is sent.
    if (track) GVTrackingManager::Instance()->Notify_CustomerSupportRequested();
    ControlPanel::Log(fmt::format("Customer support opened in {}, payer {}", language, isPayer));
}

void PopupSettings::OnCreditsButton() {
    PopupManager::OpenPopupInstant(CREDITS_PATH);
}

// PopupSettingsOptionsTab

void PopupSettingsOptionsTab::OnCreate() {
    const Ptr<GDPRManager> consent = GDPRManager::SharedInstance();
    // With no consent manager the player counts as unrestricted and sees the adult group. Under
    // the age restriction that group gives way to the Android children's group; the iOS one stays
    // off in both cases.
    const bool restricted = consent && consent->IsAgeRestrictionEnabled();
    if (m_adultGroup) m_adultGroup->SetActive(!restricted);
    if (m_childrenGroupRoot_iOS) m_childrenGroupRoot_iOS->SetActive(false);
    if (m_childrenGroupRoot_Android) m_childrenGroupRoot_Android->SetActive(restricted);
}

void PopupSettingsOptionsTab::OnStart() {
    // A layout with a language row among the gameplay options has the fire and the deletion rows in its place.
    if (const Ptr<SceneObject> language = object().Find(LANGUAGE_ROW)) {
        language->SetActive(false);
        // The language row is hidden rather than destroyed, and its parent serves as the container
        // for the two new rows.
        SceneObject& rows = *language->parent();
        PlaceRow(FIRE_ROW_PATH, rows);
        PlaceRow(DELETE_ROW_PATH, rows, {this, &PopupSettingsOptionsTab::OnDeleteAccountButton});
    }
    // This edition shows neither the blood option nor the notifications.
    if (!m_bloodToggleRoot && m_adultGroup) m_bloodToggleRoot = m_adultGroup->FindDescendant("Blood").get();
    // The list is the parent of the adult group, so the rows placed in it are siblings of that
    // group and stay visible when the age restriction hides it.
    SceneObject* list = m_adultGroup ? m_adultGroup->parent().get() : nullptr;
    if (list) {
        if (const Ptr<SceneObject> notifications = list->Find("Notifications")) notifications->SetActive(false);
    }
    if (m_bloodToggleRoot) m_bloodToggleRoot->SetActive(false);
    if (!list) return;
    // The privacy policy to read again, the exchange codes, and the way to customer service.
    PlaceRow(PRIVACY_ROW_PATH, *list, {[] { OpenPopup(PopupCNPrivacy::PATH); }});
    PlaceRow(EXCHANGE_ROW_PATH, *list, {[] { OpenPopup(EXCHANGE_POPUP_PATH); }});
    // Placed without a callback here, unlike the two rows above.
    PlaceRow(SUPPORT_ROW_PATH, *list);
}

void PopupSettingsOptionsTab::OnLanguageBtn() {
    PopupManager::OpenPopupInstant(PopupLanguageSelector::PATH);
}

void PopupSettingsOptionsTab::OnOpenPreAnimation() {
    FeatureSettingsManager& quality = *FeatureSettingsManager::instance();
    // Kept as it was read, even when negative, for OnClosePreAnimation to compare with. The slider
    // shows the current profile's level in place of a negative one, so with -1 stored and 2
    // current it stands at 2, and the stored value still changes once the player picks a level.
    m_initialGraphicsQualityLevel = quality.GetUserProfileLevel();
    m_graphicsMaxLevel = quality.GetMaxProfileLevelSupported();
    const int shown = m_initialGraphicsQualityLevel >= 0 ? m_initialGraphicsQualityLevel
                                                         : FeatureSettingsManager::GetCurrentProfileLevel();
    if (!m_graphicsQualitySlider) return;
    Slider& slider = *m_graphicsQualitySlider;
    slider.setMinValue(0.f);
    slider.setWholeNumbers(true);
    // A highest level of 0 leaves nothing to choose. The slider then gets a range of 0 to 1,
    // stands at its full end and does not react to the player.
    const bool locked = m_graphicsMaxLevel == 0;
    slider.setMaxValue(locked ? 1.f : static_cast<float>(m_graphicsMaxLevel));
    slider.SetWithoutNotify(locked ? 1.f : static_cast<float>(shown));
    if (m_graphicsQualityCanvasGroup) m_graphicsQualityCanvasGroup->setInteractable(!locked);
    // Bound after the value is set, and taken off again in OnClosePreAnimation, so that each
    // opening has one binding.
    slider.onValueChanged().Add({this, &PopupSettingsOptionsTab::OnGraphicsQualityChanged});
    // Separator i is shown while i is below the slider's maximum: with a maximum of 3, separators
    // 0, 1 and 2 are on and the rest are off.
    for (size_t i = 0; i < m_graphicsQualitySeparators.size(); ++i)
        if (m_graphicsQualitySeparators[i])
            m_graphicsQualitySeparators[i]->SetActive(static_cast<int>(i) < static_cast<int>(slider.maxValue()));
    RefreshQualityText();
}

void PopupSettingsOptionsTab::RefreshQualityText() {
    if (!m_graphicsQualityCurrentValueText || !m_graphicsQualitySlider) return;
    // Levels count from 0 and the text from 1: level 2 of 3 reads 3. The minimum matters for the
    // locked slider, whose value 1 is brought back to level 0 and reads 1.
    const int level = std::min(m_graphicsMaxLevel, static_cast<int>(m_graphicsQualitySlider->value())) + 1;
    m_graphicsQualityCurrentValueText->setText(StringUtils::FormatNumber(level));
}

void PopupSettingsOptionsTab::OnGraphicsQualityChanged(float value) {
    // On a locked slider the value 1 is not a real level and must not be stored.
    if (m_graphicsMaxLevel == 0) return;
    // Only stores the choice. The costly change of profile waits for OnClosePreAnimation, so
    // dragging across several levels applies just the last one.
    FeatureSettingsManager::SetUserProfileLevel(static_cast<int>(value));
    RefreshQualityText();
}

void PopupSettingsOptionsTab::OnClosePreAnimation() {
    if (m_graphicsQualitySlider)
        m_graphicsQualitySlider->onValueChanged().Remove({this, &PopupSettingsOptionsTab::OnGraphicsQualityChanged});
    if (m_graphicsMaxLevel <= 0) return;
    // Compares stored levels, so a player who moves the slider away and back again causes no veil
    // and no new profile.
    if (FeatureSettingsManager::instance()->GetUserProfileLevel() == m_initialGraphicsQualityLevel) return;
    // Applying takes a moment, under the busy veil; the popup may be gone by then.
    const auto holder = std::make_shared<Trackable>();
    // The veil shows at once, the profile is applied after half a second and the veil goes after a
    // full second, in unscaled time so that a paused or slowed game does not hold it up. The
    // callbacks share ownership of `holder`, which keeps the veil's token alive to the last step
    // without touching the popup.
    Tween::Sequence(nullptr)
        .AppendCall({[holder] {
            BusyScreen::Setup(true, LocalizationManager::SharedInstance()->Localize("TID_QUALITY_SLIDER_APPLYING"));
            BusyScreen::Show(holder.get(), false);
        }})
        .AppendInterval(0.5f)
        .AppendCall({[holder] { FeatureSettingsManager::instance()->RecalculateAndApplyProfile(); }})
        .AppendInterval(0.5f)
        .AppendCall({[holder] { BusyScreen::Hide(holder.get(), true); }})
        .Unscaled();
}

void PopupSettingsOptionsTab::OnDeleteAccountButton() {
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupAskDelete::PATH);
    if (!popup) return;
    // The settings may close under the question, so its answers are bound to the question alone.
    const Ref<PopupController> asking = popup.get();
    // Yes closes this question and opens the second one; no just closes it. Nothing is deleted at
    // this stage. Each answer checks `asking` first, as the question may have gone in the
    // meantime.
    popup->GetComponent<PopupAskDelete>()->Init({[asking] {
                                                    if (asking) asking->Close(true);
                                                    openConfirmPopup();
                                                }},
                                                {[asking] {
                                                    if (asking) asking->Close(true);
                                                }},
                                                Localized("TID_SETTINGS_DELETE_ACCOUNT"),
                                                Localized("TID_SETTINGS_DELETE_ACCOUNT_ASK"), false);
    // The same two text ids as in Init above; change them together.
    popup->GetComponent<PopupAskDelete>()->FollowLanguage("TID_SETTINGS_DELETE_ACCOUNT",
                                                          "TID_SETTINGS_DELETE_ACCOUNT_ASK");
    popup->Open();
}

void PopupSettingsOptionsTab::openConfirmPopup() {
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupAskDelete::PATH);
    if (!popup) return;
    const Ref<PopupController> asking = popup.get();
    // Here yes goes straight to deleteData and leaves the question open, since the game is asked
    // to quit at the end of it. No closes the question and leaves all data as it was.
    popup->GetComponent<PopupAskDelete>()->Init({[] { deleteData(); }}, {[asking] {
                                                    if (asking) asking->Close(true);
                                                }},
                                                Localized("TID_SETTINGS_DELETE_ACCOUNT"),
                                                Localized("TID_SETTINGS_DELETE_ACCOUNT_CONFIRM"), true);
    popup->GetComponent<PopupAskDelete>()->FollowLanguage("TID_SETTINGS_DELETE_ACCOUNT",
                                                          "TID_SETTINGS_DELETE_ACCOUNT_CONFIRM");
    popup->Open();
}

void PopupSettingsOptionsTab::deleteData() {
    // Saves are stopped first: quitting and pausing would otherwise write the profile and the preferences back.
    PersistenceFacade& saves = *PersistenceFacade::instance();
    saves.LocalDriver()->IsLoadedInGame = false;
    saves.ClearStorage();
    CacheServerManager::SharedInstance()->ClearStorage();
    Preferences::EraseForGood();
    // Asked for last, once the profile storage, the cache server's storage and the preferences
    // have each been cleared.
    Engine::RequestQuit();
}

// GameSettingsToggle

void GameSettingsToggle::OnEnable() {
    // The stored value is read at every enabling, so a setting changed elsewhere in the meantime
    // shows correctly. It is set before the handler is bound, which keeps it from being written
    // straight back.
    setToggled(GameSettings::Get(m_settingId));
    if (slider()) slider()->onValueChanged().Add({this, &GameSettingsToggle::OnToggleChanged});
}

void GameSettingsToggle::OnDisable() {
    // Undoes the binding of OnEnable; without this, each new enabling would add another.
    if (slider()) slider()->onValueChanged().Remove({this, &GameSettingsToggle::OnToggleChanged});
}

void GameSettingsToggle::OnToggleChanged(float) {
    // The slider's number is ignored: the state is taken from the toggle itself.
    GameSettings::Set(m_settingId, toggled());
}

// ToggleByFlavour

void ToggleByFlavour::OnCreate() {
    const Ptr<Flavour> flavour = FlavourManager::GetCurrentFlavour();
    // Without a flavour, or when its setting differs from m_settingValue, the object keeps the
    // active state it already had; it is not set to the opposite of m_show.
    if (flavour && flavour->GetSetting(m_settingKey) == m_settingValue) object().SetActive(m_show);
    // In this edition the label gives way to the health advice, and the object is shown whatever the flag said.
    if (const Ptr<SceneObject> label = SceneObjectExt::FindObjectRecursive(&object(), "Text")) {
        // The advice becomes a sibling of the label, so hiding the label does not hide it. If its
        // template is missing, the label is hidden and the object shown all the same.
        if (const Ptr<SceneObject> source = Resources::LoadTemplate(HEALTH_ADVICE_PATH)) {
            const Ptr<SceneObject> advice = source->Instantiate(label->parent().get(), Keep::World);
            advice->transform().setLocalScale(Vec3::one);
            advice->transform().setLocalPosition({0.f, 120.f, 0.f});
        }
        label->SetActive(false);
        object().SetActive(true);
    }
    if (const Ptr<SceneObject> bar = SceneObjectExt::FindObjectRecursive(&object(), "BottomBar")) {
        if (const Ptr<Image> image = bar->GetComponent<Image>()) image->setColor({0.15f, 0.15f, 0.15f, 0.75f});
    }
    // Comes last so that it overrides both decisions above: an object whose name contains
    // "skull_candle" ends up hidden, even when m_show is true or it has a label.
    if (object().name().find("skull_candle") != std::string::npos) object().SetActive(false);
}

// PopupLanguageSelector

void PopupLanguageSelector::OnCreate() {
    m_languageDefs = DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::LOCALIZATION);
    // A language without an "order" counts as 0 and comes ahead of the positive ones. The sort is
    // stable, so languages with equal order keep the sequence of the definitions.
    std::ranges::stable_sort(m_languageDefs, {}, [](const Definition& def) { return def->GetAsInt("order", 0); });
    const Ptr<SceneObject> pill = Resources::LoadTemplate(LANGUAGE_PILL_PATH);
    // An empty anchor list has to stop here, because its size is the divisor in the loops below.
    if (!pill || m_buttonAnchors.empty() || !m_buttonsGroup) return;
    for (size_t i = 0; i < m_languageDefs.size(); ++i) {
        // Languages are dealt out to the anchors in turn: with 3 anchors, languages 0, 3 and 6 go
        // to the first, and 1, 4 and 7 to the second.
        Transform* anchor = m_buttonAnchors[i % m_buttonAnchors.size()].get();
        if (!anchor) continue;
        const Ptr<SceneObject> button = pill->Instantiate(&anchor->object(), Keep::Local);
        // Buttons join the group in the order of m_languageDefs, since one index stands for both
        // the button and its language in the selection below and in OnSelectionChanged.
        if (const Ptr<SelectableButton> selectable = button->GetComponent<SelectableButton>())
            m_buttonsGroup->buttons().emplace_back(selectable.get());
        // Each language is named in its own words, which its text id gives in every language.
        if (const Ptr<SceneObject> label = button->FindDescendant("Text"))
            if (const Ptr<Text> text = label->GetComponent<Text>())
                text->setText(LocalizationManager::SharedInstance()->Localize(m_languageDefs[i]->Get("tidName")));
    }
    // Fills up the last round so that the anchors hold equally many entries. With 7 languages and
    // 3 anchors, i runs over 7 and 8, giving the second and third anchor one blank each, and stops
    // at 9. With 6 languages nothing is added.
    for (size_t i = m_languageDefs.size(); i % m_buttonAnchors.size() != 0; ++i) {
        if (Transform* anchor = m_buttonAnchors[i % m_buttonAnchors.size()].get()) {
            const Ptr<SceneObject> fill = pill->Instantiate(&anchor->object(), Keep::Local);
            fill->setName("Fill");
            // Strips the copied pill down to its transform, leaving an empty place that cannot be
            // pressed. The loops run over copies of the component and child lists, because
            // destroying an entry changes the originals.
            for (Component* component : std::vector(fill->components()))
                if (component != &fill->transform()) component->DestroyNow();
            for (SceneObject* child : std::vector(fill->children())) child->DestroyNow();
        }
    }
    const std::string& current = LocalizationManager::SharedInstance()->GetCurrentLanguageSKU();
    for (size_t i = 0; i < m_languageDefs.size(); ++i) {
        if (m_languageDefs[i]->sku() != current) continue;
        m_buttonsGroup->SelectButton(static_cast<int>(i));
        // Called by hand because the handler is not bound yet; the old index is unused, so -1 will
        // do. If no definition has the current sku, no button is selected.
        OnSelectionChanged(-1, static_cast<int>(i));
        break;
    }
    // Bound after the first selection, so that marking the current language does not run the
    // handler a second time.
    m_buttonsGroup->OnSelectionChanged.Add({this, &PopupLanguageSelector::OnSelectionChanged});
}

void PopupLanguageSelector::OnSelectionChanged(int, int newIdx) {
    if (newIdx < 0 || newIdx >= static_cast<int>(m_languageDefs.size())) return;
    const std::string sku = m_languageDefs[newIdx]->sku();
    LocalizationManager& texts = *LocalizationManager::SharedInstance();
    // The preference is written only if the language could be set, so a failed change is not
    // remembered for the next start.
    if (texts.SetLanguage(sku)) {
        Preferences::SetString(PopupSettings::KEY_SETTINGS_LANGUAGE, sku);
        // Texts the language lacks are filled from English, unless the debug setting asks for the
        // gaps to stay visible.
        if (!DebugSettings::showMissingTids()) texts.FillEmptyTids("lang_english");
    }
    // Sent after the texts are in place, so listeners read the new ones. It also goes out when
    // SetLanguage returned false, but not for an index out of range.
    Broadcaster::Broadcast<BroadcastEventType::LANGUAGE_CHANGED>();
}

}  // namespace game
