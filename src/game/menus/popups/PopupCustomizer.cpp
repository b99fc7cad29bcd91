/*
 * Shows a popup whose texts, picture and buttons come from a live configuration, and carries out
 * what its buttons ask for. InitFromConfig picks the texts of one language and fills the fields; a
 * click then goes through OnButton, which closes the popup, opens an address or passes a game link
 * to GameLink. The button parameter is a list split at semicolons, with the target first and an
 * optional argument second. A popup with a survey link also keeps the player's answer until
 * ClosePopup reports it, so the answer must be set before closing. The menu HUD fades out on
 * opening and back in on closing.
 */
#include "game/menus/popups/PopupCustomizer.h"

#include "engine/reflect/Describe.h"
#include "engine/reflect/Enum.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/assets/downloadables/Handle.h"
#include "game/assets/flow/AssetsDownloadFlow.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/devtools/ControlPanel.h"
#include "game/live/GVLiveDataManager.h"
#include "game/live/customiser/GVCustomizerManager.h"
#include "game/live/events/GVTournamentManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/customize/DisguisesScreen.h"
#include "game/menus/hud/MenuHUD.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/pets/PetsScreenController.h"
#include "game/menus/popups/DecisionPopups.h"
#include "game/menus/shop/OfferPopups.h"
#include "game/menus/shop/ShopController.h"
#include "game/menus/shop/ShopReferral.h"
#include "game/meta/roster/DragonManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/offers/OfferPack.h"
#include "game/shop/offers/OfferPackKinds.h"
#include "game/shop/offers/OffersManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/UIFeedbackText.h"

namespace game {

DESCRIBE(PopupCustomizer, m_titleField, m_messageField, m_textFields, m_imageField, m_buttonFields, m_closeButtonField,
         m_surveyHost, OnOpenPreAnimation, OnClosePreAnimation, OnButton, ClosePopup)

namespace {

// An empty parameter gives no pieces, while any other gives at least one: shop;abc gives shop and
// abc, and shop; gives shop and an empty string. Callers test for an empty list before they read
// the first piece.
std::vector<std::string> Pieces(const std::string& parameter) {
    std::vector<std::string> pieces;
    if (parameter.empty()) return pieces;
    size_t start = 0;
    while (true) {
        const size_t end = parameter.find(';', start);
        pieces.push_back(parameter.substr(start, end - start));
        if (end == std::string::npos) return pieces;
        start = end + 1;
    }
}

constexpr float HUD_FADE_SECONDS = 0.25f;

std::string NotImplemented(const CustomiserPopupButton& button) {
    return "Customizer Popup: Action not yet implemented! (" + std::string(EnumName(button.m_eButtonAction)) + " | " +
           button.m_strParam + ")";
}

}  // namespace

void PopupCustomizer::OnCreate() {
    for (size_t i = 0; i < m_buttonFields.size(); ++i) {
        if (!m_buttonFields[i]) continue;
        // The handler keeps the slot number and not the button's data, so it can be wired before a
        // configuration arrives. OnButton looks the number up at the time of the click.
        if (const Ptr<engine::Button> button = m_buttonFields[i]->GetComponent<engine::Button>())
            button->onClick().Add({this, [this, i] { OnButton(static_cast<int>(i)); }});
    }
}

bool PopupCustomizer::IsSurveyLink(std::string_view url, std::string_view surveyHost) {
    // Only the survey service's own pages over a secure connection hear who the player is.
    constexpr std::string_view SCHEME = "https://";
    // Without a configured survey host no link counts as a survey. The scheme is compared as
    // written, in lower case.
    if (surveyHost.empty() || !url.starts_with(SCHEME)) return false;
    std::string_view host = url.substr(SCHEME.size());
    // The host ends at the first slash, question mark or hash, so a survey host named later in the
    // path or query does not count.
    host = host.substr(0, host.find_first_of("/?#"));
    // Text before an at sign is user information and not the host, so an address with one is
    // turned down.
    if (host.find('@') != std::string_view::npos) return false;
    host = host.substr(0, host.find(':'));
    // Host names ignore case, so the link's host is lowered before comparing. The configured host
    // is compared as it stands and has to be in lower case.
    std::string lower(host);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Accepts the host itself or a subdomain of it. For the survey host b.c, a.b.c passes because
    // a dot stands before the match, and ab.c does not. The size test comes first so that the
    // index of that dot cannot fall below zero.
    return lower == surveyHost || (lower.size() > surveyHost.size() && lower.ends_with(surveyHost) &&
                                   lower[lower.size() - surveyHost.size() - 1] == '.');
}

void PopupCustomizer::InitFromConfig(Shared<CustomiserPopupConfig> config) {
    m_config = std::move(config);
    // This points into the map held by m_config, so it is valid as long as that configuration is
    // kept and its map is unchanged. It is cleared first, so that no pointer into the former
    // configuration remains.
    m_localizedConfig = nullptr;
    if (!m_config) return;
    const auto found = m_config->m_kPopupConfigByLanguage.find(m_config->m_kPrepareState.m_strPreparedLanguage);
    if (found == m_config->m_kPopupConfigByLanguage.end() && !m_config->m_kPopupConfigByLanguage.empty()) {
        // One without pictures was prepared for no language: the first of its texts stands in.
        m_localizedConfig = &m_config->m_kPopupConfigByLanguage.begin()->second;
    } else if (found != m_config->m_kPopupConfigByLanguage.end()) {
        m_localizedConfig = &found->second;
    }
    if (m_closeButtonField) m_closeButtonField->SetActive(m_config->m_bHasCloseButton);
    // With no texts at all, just the close button has been set up, and OnButton ignores clicks.
    if (!m_localizedConfig) return;
    const CustomiserPopupConfig::Texts& texts = *m_localizedConfig;
    if (m_titleField) m_titleField->setText(texts.m_strTitle);

    // The message may be a JSON object that holds one text for each field, keyed by the name of
    // the field's scene object. Anything else is shown whole in the message field.
    const Json message = Json::Parse(texts.m_strMessage);
    if (message.isObject()) {
        if (m_messageField) m_messageField->setText(message[m_messageField->object().name()].AsString());
        for (const Ref<Text>& field : m_textFields)
            if (field) field->setText(message[field->object().name()].AsString());
    } else if (m_messageField) {
        m_messageField->setText(texts.m_strMessage);
    }
    if (m_imageField) {
        // Without a texture the picture's object is hidden, so an earlier picture does not stay on
        // show.
        m_imageField->object().SetActive(m_config->m_kImageTexture != nullptr);
        if (m_config->m_kImageTexture) m_imageField->setTexture(m_config->m_kImageTexture);
    }
    for (size_t i = 0; i < m_buttonFields.size(); ++i) {
        if (!m_buttonFields[i]) continue;
        // Fields and configured buttons are matched by position. With three fields and two
        // buttons, the third field is hidden; buttons beyond the last field are not shown.
        const bool shown = i < texts.m_kPopupButtons.size();
        m_buttonFields[i]->SetActive(shown);
        if (!shown) continue;
        if (const Ptr<Text> label = m_buttonFields[i]->GetComponentInChildren<Text>())
            label->setText(texts.m_kPopupButtons[i].m_strText);
    }

    m_isPopupSurvey = false;
    m_popupSurveyAction = EPopupSurveyAction::No;
    // One button whose first piece is a survey link makes the whole popup a survey. The answer
    // starts as No and becomes Yes when such a link is opened.
    for (const CustomiserPopupButton& button : texts.m_kPopupButtons) {
        const std::vector<std::string> pieces = Pieces(button.m_strParam);
        if (!pieces.empty() && IsSurveyLink(pieces[0], m_surveyHost)) {
            m_isPopupSurvey = true;
            break;
        }
    }
}

void PopupCustomizer::OnOpenPreAnimation() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    const Ptr<MenuHUD> hud = menu ? menu->hud() : nullptr;
    if (!hud) return;
    // The menu's buttons step back while the popup is up.
    m_menuCanvasGroup = hud->GetComponent<CanvasGroup>();
    // The HUD gets a canvas group if it has none, so that it can be faded as a whole.
    if (!m_menuCanvasGroup) m_menuCanvasGroup = hud->object().AddComponent<CanvasGroup>();
    // A fade still running from an earlier popup would work against the new one on the same group,
    // so it is ended first. Closing does the same before fading back.
    Tween::KillAll(m_menuCanvasGroup.get());
    Tweens::Fade(m_menuCanvasGroup.get(), 0.f, HUD_FADE_SECONDS);
}

void PopupCustomizer::OnClosePreAnimation() {
    // The popup counts as viewed when it starts to close, whichever button or path closed it.
    GVCustomizerManager::instance()->NotifyPopupViewed(m_config);
    if (const Ptr<CanvasGroup> group = m_menuCanvasGroup) {
        Tween::KillAll(group.get());
        Tweens::Fade(group.get(), 1.f, HUD_FADE_SECONDS);
    }
}

void PopupCustomizer::ClosePopup() {
    // The answer is reported before the popup closes. A survey dismissed without following its
    // link is reported as No.
    if (m_isPopupSurvey) GVTrackingManager::Instance()->Notify_PopupSurveyShown(m_popupSurveyAction);
    if (const Ptr<PopupController> popup = GetComponent<PopupController>()) popup->Close(true);
}

std::string PopupCustomizer::AddressFor(const std::string& url) const {
    // Other addresses come back unchanged, and OnButton relies on that: a changed address tells it
    // that the survey link was taken.
    if (url.empty() || !m_isPopupSurvey || !IsSurveyLink(url, m_surveyHost)) return url;
    const std::string id = GVTrackingManager::Instance()->GetVXAProfileID();
    // The id joins an existing query with an ampersand or starts one with a question mark. For id
    // 42, an address without a query gains ?UID=42 and one with a query gains &UID=42.
    return url + (url.find('?') == std::string::npos ? "?" : "&") + "UID=" + (id.empty() ? "Not_Available" : id);
}

void PopupCustomizer::OnButton(int index) {
    // Guards against a click before the texts are set and against a slot that has no configured
    // button.
    if (!m_localizedConfig || index < 0 || index >= std::ssize(m_localizedConfig->m_kPopupButtons)) return;
    const CustomiserPopupButton& button = m_localizedConfig->m_kPopupButtons[static_cast<size_t>(index)];
    const std::vector<std::string> pieces = Pieces(button.m_strParam);
    switch (button.m_eButtonAction) {
        case ePopupButtonAction::CLOSE: return ClosePopup();
        case ePopupButtonAction::GAME_LINK:
            // GameLink reads the first piece without a test, so an empty parameter must stop here.
            if (pieces.empty()) return ClosePopup();
            return GameLink(pieces);
        case ePopupButtonAction::OPEN_URL:
            if (!pieces.empty()) {
                const std::string address = AddressFor(pieces[0]);
                // Set before ClosePopup below, which sends the answer to tracking.
                if (m_isPopupSurvey && address != pieces[0]) m_popupSurveyAction = EPopupSurveyAction::Yes;
                if (!address.empty()) GameSettings::OpenUrl(address, 0.25f);
            }
            return ClosePopup();
        case ePopupButtonAction::BUY_PRODUCT:
        case ePopupButtonAction::REWARD: LogError(NotImplemented(button), true); return ClosePopup();
        case ePopupButtonAction::NONE: return LogError(NotImplemented(button), true);
    }
    LogError("Customizer Popup: Unknown action! (" + std::to_string(static_cast<int>(button.m_eButtonAction)) + ")",
             true);
}

// The first piece chooses the branch and must exist. Most targets end in go or ClosePopup; a link
// that matches no branch just closes the popup.
void PopupCustomizer::GameLink(const std::vector<std::string>& pieces) {
    const std::string& link = pieces[0];
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    // Leaves for a screen: the popups still queued are dropped so that they do not appear over the
    // destination, and then this one closes. Whatever the destination needs is prepared before
    // this is called.
    const auto go = [&](MenuScreen screen) {
        if (menu) menu->GoToScreen(screen);
        PopupManager::ClearQueue();
        ClosePopup();
    };
    if (link == "tournament") {
        GVTournamentManager& tournament = GVLiveDataManager::tournament();
        // The update test comes before the running test, so a tournament this client is too old
        // for leads to the update popup and is not entered.
        if (tournament.EventExists() && tournament.RequiresUpdate()) {
            if (const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupUpdateEvents::PATH)) popup->Open();
            return ClosePopup();
        }
        if (tournament.EventExists() && tournament.IsRunning()) {
            const auto& definition = tournament.tournamentData().tournamentDef();
            const auto dragon = definition.dragonData();
            const auto handle =
                dragon ? GVAddressablesManager::Instance()->GetHandleForTournament(*dragon, definition.m_goal.m_area)
                       : nullptr;
            // A missing handle, as when the tournament has no dragon data, is taken as nothing to
            // download, and the player goes on.
            if (handle && !handle->IsAvailable()) {
                // The popup waits behind the download's, for the player to come back to it.
                if (const Ptr<AssetsDownloadFlow> flow =
                        menu && menu->hud() ? menu->hud()->assetsDownloadFlow() : nullptr) {
                    flow->InitWithHandle(handle);
                    flow->OpenPopupByState(AssetsDownloadFlow::PopupType::ANY,
                                           AssetsDownloadFlow::Context::PLAYER_CLICKS_ON_TOURNAMENT, false);
                }
                return;
            }
            // Both the scene mode and the live data mode are switched before the tournament screen
            // is opened.
            SceneController::SetMode(SceneMode::TOURNAMENT);
            GVLiveDataManager::instance()->SwitchToGameMode(GVLiveDataManager::GameMode::TOURNAMENT);
            return go(MenuScreen::TOURNAMENT_INFO);
        }
        // A tournament that does not exist or is not running leaves nothing to open.
        return ClosePopup();
    }
    if (link == "global_event") return go(MenuScreen::GLOBAL_EVENTS);
    if (link == "dragon_selection") {
        // The dragon is optional; without a second piece the present selection stays.
        if (pieces.size() > 1 && menu) menu->SetSelectedDragon(pieces[1]);
        return go(MenuScreen::DRAGON_SELECTION);
    }
    // Empty when there is no second piece. The branches below take that as no particular item and
    // fall back to a default.
    const std::string argument = pieces.size() > 1 ? pieces[1] : std::string();
    if (link == "vip_offer") {
        if (const Shared<OfferPack> pack = OffersManager::removeAdsOffer(); pack && pack->isActive())
            if (const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupRemoveAdsOffer::PATH)) {
                // The pack is handed over before the popup opens, so that it does not open without
                // its offer. The referral branch keeps the same order.
                if (const Ptr<PopupRemoveAdsOffer> offer = popup->GetComponent<PopupRemoveAdsOffer>())
                    offer->InitFromOfferPack(pack);
                popup->Open();
            }
        return ClosePopup();
    }
    if (link == "offer_popup") {
        // With an argument the named pack is looked up, and without one the featured offer is
        // used. Either is shown only while active.
        const Shared<OfferPack> pack =
            argument.empty() ? OffersManager::featuredOffer() : OffersManager::GetOfferPack(argument);
        if (pack && pack->isActive())
            if (const Ptr<PopupController> popup = PopupShopOfferPack::LoadPopupForOfferPack(pack)) popup->Open();
        return ClosePopup();
    }
    if (link == "referral") {
        if (const Shared<OfferPack> pack = OffersManager::GetActiveReferralOffer())
            if (const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupShopReferral::PATH)) {
                if (const Ptr<PopupShopReferral> referral = popup->GetComponent<PopupShopReferral>())
                    referral->InitFromOfferPack(pack);
                popup->Open();
            }
        return ClosePopup();
    }
    if (link == "shop") {
        if (menu) {
            if (ScreenData* const screen = menu->GetScreenData(MenuScreen::SHOP); screen && screen->ui)
                if (const Ptr<ShopScreenController> shop = screen->ui->GetComponent<ShopScreenController>())
                    shop->setMode(ShopMode::DEFAULT);
            if (const Ptr<ShopController> shop = InstanceManager::shopController(); shop && !argument.empty()) {
                // The same argument can name a category or an item. If a category definition
                // exists under that name it wins; otherwise the argument is passed on as an item.
                if (DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SHOP_CATEGORIES,
                                                                        argument)) {
                    shop->SetInitialCategory(argument);
                } else {
                    shop->SetInitialItem(argument);
                }
            }
        }
        return go(MenuScreen::SHOP);
    }
    if (link == "skins") {
        const Definition skin = argument.empty() ? nullptr
                                                 : DefinitionsManager::SharedInstance()->GetDefinition(
                                                       DefinitionsCategory::DISGUISES, argument);
        const Ptr<UserProfile> user = UsersManager::currentUser();
        // A known skin decides the dragon. Without an argument, or with a skin that has no
        // definition, the player's current dragon is used.
        const std::string dragon = skin ? skin->Get("dragonSku") : (user ? user->CurrentDragon : std::string());
        if (menu) menu->SetSelectedDragon(dragon);
        const auto handle = GVAddressablesManager::Instance()->GetHandleForClassicDragon(dragon);
        // The skins screen needs a dragon that is owned and downloaded. Otherwise the player lands
        // on dragon selection with that dragon already selected by the call above.
        if (!DragonManager::IsDragonOwned(dragon) || (handle && !handle->IsAvailable()))
            return go(MenuScreen::DRAGON_SELECTION);
        if (menu && skin)
            if (ScreenData* const screen = menu->GetScreenData(MenuScreen::SKINS); screen && screen->ui)
                if (const Ptr<DisguisesScreenController> skins = screen->ui->GetComponent<DisguisesScreenController>())
                    skins->setInitialSkin(skin->sku());
        return go(MenuScreen::SKINS);
    }
    if (link == "pets") {
        const Ptr<UserProfile> user = UsersManager::currentUser();
        // The current dragon is selected first, so the pets screen does not open on another one
        // the player was browsing.
        if (menu && user) menu->SetSelectedDragon(user->CurrentDragon);
        if (menu && !argument.empty())
            if (ScreenData* const screen = menu->GetScreenData(MenuScreen::PETS); screen && screen->ui)
                if (const Ptr<PetsScreenController> pets = screen->ui->GetComponent<PetsScreenController>())
                    pets->Initialize(argument);
        return go(MenuScreen::PETS);
    }
    ClosePopup();
}

void PopupCustomizer::LogError(const std::string& message, bool onScreen) {
    // The message is logged in either case; the flag adds a text at the centre of the menu's
    // canvas. Without a menu the text is launched with no parent canvas.
    ControlPanel::LogError(message, ELogChannel::Customizer);
    if (!onScreen) return;
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    const Ptr<SceneObject> canvas = menu ? menu->GetUICanvasGO() : nullptr;
    if (const Ptr<UIFeedbackText> text = UIFeedbackText::CreateAndLaunch(
            message, {0.5f, 0.5f}, canvas ? canvas->GetComponent<RectTransform>().get() : nullptr))
        if (const Ptr<Text> label = text->text()) label->setColor(UIConstants::ERROR_MESSAGE_COLOR());
}

}  // namespace game
