#include "game/app/startup/LoadingSceneController.h"

#include <ranges>

#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/view/ShaderWarmUp.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Slider.h"
#include "game/analytics/FunnelSteps.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/ApplicationManager.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/FlowManager.h"
#include "game/app/GameSceneManager.h"
#include "game/app/GameSettings.h"
#include "game/app/startup/DeviceCheck.h"
#include "game/app/startup/Managers.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/assets/flow/AssetsDownloadFlow.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/channel/PurchaseRoad.h"
#include "game/content/ContentManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/content/settings/KestioSettings.h"
#include "game/core/events/Messenger.h"
#include "game/core/framework/KestioUtils.h"
#include "game/core/values/Prefs.h"
#include "game/devtools/DebugSettings.h"
#include "game/fx/audio/MusicController.h"
#include "game/live/GVLiveDataManager.h"
#include "game/live/customiser/GVCustomizerManager.h"
#include "game/live/perks/WelcomeBackManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/china/PopupReplacement.h"
#include "game/menus/navigation/CameraSnapPoint.h"
#include "game/menus/selection/MenuDragonLoader.h"
#include "game/meta/rewards/chests/ChestViewController.h"
#include "game/meta/rewards/missions/MissionManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/net/GameServerManager.h"
#include "game/net/NetworkManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/ReferralManager.h"
#include "game/shop/offers/OffersManager.h"
#include "game/shop/store/TransactionManager.h"
#include "game/ui/icons/BaseIcon.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/FontManager.h"

namespace game {
namespace {

// In seconds.
constexpr float LONGEST_WAIT_FOR_ADDRESSABLES = 1.5f;
constexpr float BAR_FILL_TIME = 1.f;
/// Of each frame while the bar fills, what may go to loading the menu's files ahead, so that the bar still moves
/// smoothly.
constexpr double WARM_UP_PER_FRAME = 0.008;

std::string VersionText() {
    static constexpr std::array<std::string_view, KestioConstants::BUILD_ENVIRONMENT_COUNT> ENVIRONMENT_TAGS{
        " LOCAL", " INT", " DEV", " QC", " STAGE", ""};
    const auto environment = static_cast<size_t>(KestioSettings::LoadOrDefault()->m_iBuildEnvironmentSelected);
    return GameSettings::internalVersion().ToString().append(ENVIRONMENT_TAGS.at(environment));
}

void SetStartLanguage() {
    LocalizationManager& localization = *LocalizationManager::SharedInstance();
    localization.SetLanguage(ApplicationManager::StartLanguageSku());
    // Started in the language that the missing texts come from, the game holds every text of it already: read again,
    // it would fill nothing.
    constexpr std::string_view FILLED_FROM = "lang_chinese";
    if (!Prefs::GetBoolPlayer(DebugSettings::showMissingTids.key) &&
        localization.GetCurrentLanguageSKU() != FILLED_FROM)
        localization.FillEmptyTids(FILLED_FROM);
}

void Report(VantrixFunnelStep step) {
    GVTrackingManager::Instance()->Notify_Vantrix_Funnel_Load(step);
}

bool IsOnDevice(const IDragonData& dragon) {
    GVAddressablesManager& assets = *GVAddressablesManager::Instance();
    const Definition skin =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DISGUISES, dragon.disguise());
    const bool hasLooks = skin ? assets.IsResourceAvailable(skin->Get("skin") + "_body")
                               : assets.AreResourcesForDragonAvailable(dragon.sku());
    return hasLooks && std::ranges::all_of(dragon.pets(), [&](const std::string& pet) {
               return assets.AreResourcesForPetAvailable(pet);
           });
}

/// Whether the owned dragons and the pending rewards need nothing that has yet to be downloaded.
bool AreOwnedAssetsOnDevice() {
    for (const auto& [sku, dragon] : DragonManager::dragonsBySku()) {
        if (dragon->isOwned() && !IsOnDevice(*dragon)) return false;
    }
    return std::ranges::all_of(UsersManager::currentUser()->rewardStack(), [](const UserProfile::Reward& reward) {
        return GVAddressablesManager::Instance()->AreResourcesForRewardAvailable(*reward);
    });
}

}  // namespace

DESCRIBE(LoadingSceneController, m_userIdTxt, m_versionTxt, m_downloadFlow, m_loadingTxt, m_loadingBar)

void LoadingSceneController::OnCreate() {
    KestioUtils::s_bKestioCanLog = false;
    SceneController::OnCreate();
    ApplicationManager::instance()->Init();
    Messenger::AddListener<MessengerEvents::LOGGED>({this, [this](bool) { UpdateUserIdTxt(); }});
    GVCustomizerManager::instance()->Initialise();
    m_versionTxt->object().SetActive(false);
    m_userIdTxt->object().SetActive(false);
    KPXManager::instance()->Init();
    PurchaseRoad::SetReplacementReceiver(&PopupReplacement::Receive);
}

void LoadingSceneController::OnStart() {
    UpdateUserIdTxt();
    m_versionTxt->setText(VersionText());
    ContentManager::InitContent();
    PopupManager::CreateInstance(true);
    SetStartLanguage();
    SetMode(Mode::DEFAULT);
    m_downloadFlow->InitWithHandle(nullptr);
    NetworkManager::SharedInstance()->SetStartingUp(true);
    SetState(State::WAITING_FOR_RULES);
    HoldShaderWarmUp();
}

void LoadingSceneController::HoldShaderWarmUp() const {
    // Until the bar fills, every frame keeps the player waiting: the loading screen's draws make what they need
    // themselves, and the rest of the shaders' ways are warmed up while the bar fills.
    if (m_state < State::WAITING_SAVE_FACADE) ShaderWarmUp::HoldNext();
}

void LoadingSceneController::UpdateUserIdTxt() {
    m_userIdTxt->setText(GameServerManager::SharedInstance()->GetLatestUID());
}

void LoadingSceneController::OnFrame() {
    using enum State;
    m_timer += Time::Delta();
    switch (m_state) {
        case WAITING_FOR_RULES:
            if (ContentManager::ready()) SetState(LOADING_RULES);
            break;
        case LOADING_RULES:
            FontManager::instance()->Init();
            FeatureSettingsManager::CreateInstance();
            GVTrackingManager::Instance()->Init();
            SetState(WAITING_COUNTRY_CODE);
            break;
        case WAITING_COUNTRY_CODE:
            if (m_countryCheck.Update()) SetState(WAITING_TERMS);
            break;
        case WAITING_TERMS: SetState(CREATING_SINGLETONS); break;
        case CREATING_SINGLETONS: SetState(WAITING_ADDRESSABLES); break;
        case WAITING_ADDRESSABLES:
            if (GVAddressablesManager::Instance()->IsReady() || m_timer >= LONGEST_WAIT_FOR_ADDRESSABLES) {
                SetState(WAITING_SAVE_FACADE);
            }
            break;
        case WAITING_SAVE_FACADE: UpdateLoadingBar(); break;
        case DOWNLOADING_MISSING_BUNDLES:
            m_downloadFlow->handle()->Update();
            if (m_downloadFlow->handle()->IsAvailable()) SetState(DONE);
            break;
        case NONE:
        case DONE: break;
    }
    HoldShaderWarmUp();
}

void LoadingSceneController::SetState(State newState) {
    using enum State;
    m_state = newState;
    m_timer = 0.f;
    switch (newState) {
        case WAITING_COUNTRY_CODE: m_countryCheck.Start(); break;
        case WAITING_TERMS: GVTrackingManager::Instance()->Notify_MarketingID(EMarketingIdFrom::FirstLoading); break;
        case CREATING_SINGLETONS: CreateManagers(); break;
        case WAITING_SAVE_FACADE: StartLoadFlow(); break;
        case DOWNLOADING_MISSING_BUNDLES: StartMissingDownloads(); break;
        case DONE:
            NetworkManager::SharedInstance()->SetStartingUp(false);
            FlowManager::GoToMenu();
            break;
        default: break;
    }
}

void LoadingSceneController::StartLoadFlow() {
    m_menuWarmUp.Add(MenuSceneController::NAME);
    // The veil that dims the menu's dragons behind a screen, made as the menu's camera first comes to rest.
    m_menuWarmUp.AddFile(std::string(CameraSnapPoint::DARK_SCREEN_TEMPLATE_PATH));
    // The menu's music reads the length of every track as it is made: each is read now, and the track is not kept,
    // since the menu plays one at a time.
    for (const AudioItem* track : AudioController::ItemsOf(MusicController::AMBIENCE_CATEGORY_MUSIC))
        if (track && !track->clips.empty()) m_menuWarmUp.AddTask([track] { track->length(); });
    GameServerManager::SharedInstance()->Connection_SetIsCheckEnabled(false);
    PersistenceFacade::instance()->Sync_FromLaunchApplication({this, &LoadingSceneController::OnProfileLoaded});
}

void LoadingSceneController::OnProfileLoaded() {
    Report(VantrixFunnelStep::persistance);
    // The menu opens on the player's dragon, whose bundle it loads then: what the dragon is made of, its model and
    // the ways of drawing it, is made ready while the bar fills.
    if (const auto dragon = DragonManager::CurrentDragon())
        m_menuWarmUp.AddFile(MenuDragonLoader::TemplateIdOf(dragon->sku()));
    // The mission pills of the menu load the icons of the player's active missions as they wake, and its chest slots
    // the chest's view: both are read while the bar fills.
    for (const MissionDifficulty difficulty : MISSION_DIFFICULTIES) {
        const Shared<Mission> mission = MissionManager::GetMission(difficulty);
        if (!mission || !mission->def() || mission->state() != MissionState::ACTIVE) continue;
        if (const std::optional<std::string> icon = BaseIcon::PicturePathOf(mission->def()->Get("icon")))
            m_menuWarmUp.AddFile(*icon);
    }
    m_menuWarmUp.AddFile(std::string(ChestViewController::TEMPLATE_PATH));
    OffersManager::InitFromDefinitions();
    GameServerManager::SharedInstance()->Connection_SetIsCheckEnabled(true);
    GVLiveDataManager::instance()->LoadEventsFromCache();
    Report(VantrixFunnelStep::persistance_applied);
    CheckDevice({this, [this] { m_loadingDone = true; }});
    Report(VantrixFunnelStep::persistance_ready);
    // The link that the game was started from, as a friend's invitation.
    const std::vector<std::string>& arguments = Engine::options().arguments;
    if (const auto link = std::ranges::find(arguments, "--link");
        link != arguments.end() && link + 1 != arguments.end())
        OnDynamicLinksDataReceived(LinkParameters(*(link + 1)));
    ReferralManager::instance()->ReadReferralLink();
    WelcomeBackManager::instance()->InitFromDefinitions();
    WelcomeBackManager::instance()->TryActivation();
    TransactionManager::instance()->Given_Load();
}

void LoadingSceneController::UpdateLoadingBar() {
    const float progress = std::min(m_timer / BAR_FILL_TIME, 1.f);
    if (m_loadingTxt) m_loadingTxt->setText("Loading");
    if (m_loadingBar) m_loadingBar->setNormalizedValue(progress);
    if (progress < 1.f) m_menuWarmUp.Step(WARM_UP_PER_FRAME);
    // The menu comes next, whatever the player does: once its files are in, its objects are made while the bar still
    // fills, and the menu's load has only to wake them.
    if (progress < 1.f && m_loadingDone && m_menuWarmUp.done()) Scenes::BuildAhead(MenuSceneController::NAME);
    if (progress < 1.f || GameSceneManager::isLoading() || !m_loadingDone) return;

    Report(VantrixFunnelStep::loading_done);
    if (!AreOwnedAssetsOnDevice()) return SetState(State::DOWNLOADING_MISSING_BUNDLES);
    GVCustomizerManager::instance()->CheckAndApply();
    SetState(State::DONE);
}

void LoadingSceneController::StartMissingDownloads() {
    using enum AssetsDownloadFlow::PopupType;
    m_downloadFlow->InitWithHandle(GVAddressablesManager::Instance()->GetHandleForAllDownloadables());
    m_downloadFlow->OpenPopupByState({MANDATORY, ERROR}, AssetsDownloadFlow::Context::LOADING_SCREEN);
}

std::map<std::string, std::string> LoadingSceneController::LinkParameters(std::string_view link) {
    std::map<std::string, std::string> parameters;
    const size_t query = link.find('?');
    if (query == std::string_view::npos) return parameters;
    for (const auto part : std::views::split(link.substr(query + 1), '&')) {
        const std::string_view pair(part.begin(), part.end());
        const size_t equals = pair.find('=');
        if (equals == 0 || equals == std::string_view::npos || equals + 1 == pair.size()) continue;
        parameters.emplace(pair.substr(0, equals), pair.substr(equals + 1));
    }
    return parameters;
}

void LoadingSceneController::OnDynamicLinksDataReceived(const std::map<std::string, std::string>& parameters) {
    Messenger::Broadcast<MessengerEvents::INCOMING_DEEPLINK_NOTIFICATION>(parameters);
}

}  // namespace game
