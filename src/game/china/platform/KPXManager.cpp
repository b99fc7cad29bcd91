/*
 * Starts the China features, ticks them each frame and runs the steps that follow a channel login.
 * `Init` hooks the session callbacks first and then sets up the managers, which `OnUpdate` later
 * drives. The ids sent to servers are worked out on each call from the current channel and
 * profile, so they change once the player logs in. The rest decides whether an account, a payment,
 * the recharge popup or a pet may go ahead, and tells the player when it may not.
 */
#include "game/china/platform/KPXManager.h"

#include "engine/base/Preferences.h"
#include "engine/base/Time.h"
#include "engine/resources/Resources.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/identity/PellservicesManager.h"
#include "game/china/features/crosspromotion/KPXCrossPromotionManager.h"
#include "game/china/features/events/CNEventManager.h"
#include "game/china/features/hall/HallPurchases.h"
#include "game/china/features/hall/KPXDragonHallManager.h"
#include "game/china/features/login/CNLoginRewardConfig.h"
#include "game/china/features/offers/CNLimitedActivitiesManager.h"
#include "game/china/features/offers/KPXGiftPackageManager.h"
#include "game/china/features/offers/KPXRandomPackageManager.h"
#include "game/china/features/pets/PetSoulManager.h"
#include "game/china/features/revival/KPXDragonRevivalManager.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/china/features/videochests/KPXAdsManager.h"
#include "game/china/platform/GVOfficialManager.h"
#include "game/china/platform/channel/PaymentPopups.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/cloud/KPXCloudSaveManager.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/content/LocalizationManager.h"
#include "game/meta/roster/PetCollection.h"
#include "game/net/GameSessionManager.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

// Compared with `errcode` in the reply's body; it is not an HTTP status.
constexpr int ACCOUNT_RESTRICTED = 200;

// Looked up at each use and not cached, so callers follow the current channel. One must exist,
// since the pointer is dereferenced at once.
IPlatformChannelBase& Channel() {
    return *PlatformChannelSDKManager::ShareInstance()->currentPlatformChannel();
}

}  // namespace

void KPXManager::Init() {
    m_loginRewardConfig = Resources::Load<CNLoginRewardConfig>(CNLoginRewardConfig::PATH);
    // Both session callbacks are set before the managers below start. Whichever fires first
    // supplies the local id, because `InitUserId` ignores later ones.
    GameSessionManager::SharedInstance()->OnGameSessionAuthComplete = {this, &KPXManager::InitUserId};
    PellservicesManager::SharedInstance()->OnGetSessionIDComplete = {
        this, [this](const std::string& profileId, const std::string& sessionId) {
            InitUserId(profileId);
            GVOfficialManager::instance()->SetSessionID(sessionId);
        }};
    PlatformChannelSDKManager::ShareInstance();
    KPXDragonRevivalManager::instance()->InitConfig();
    PetSoulManager::instance()->InitConfig();
    KPXAdsManager::instance()->InitAds();
    KPXGiftPackageManager::instance()->InitConfig();
    KPXCloudSaveManager::instance()->Init();
    KPX::KPXCrossPromotionManager::instance()->Init();
    CNLimitedActivitiesManager::SharedInstance()->Init();
    KPXRandomPackageManager::instance()->InitConfig();
    KPXDragonHallManager::instance()->InitConfig();
    HallPurchases::Listen();
    // The lambda looks up the tutorial manager when a popup asks, not during `Init`. It answers
    // `nullptr` for popups that the tutorial does not need on its canvas.
    PopupManager::SetCanvasFor([](std::string_view popupName) -> Canvas* {
        return CNTutorialManager::NeedCameraEnable(popupName) ? CNTutorialManager::SharedInstance().tutorialCanvas()
                                                              : nullptr;
    });
}

void KPXManager::OnUpdate() {
    // Assigned, not added: the clock already holds the running total, and adding it each frame
    // would count the same seconds again. With 3600 seconds from earlier runs and a clock at
    // 125.8, `totalGameTime` gives 3600 + 125 = 3725.
    m_PlayedTime = static_cast<int>(Time::Real());
    CNLimitedActivitiesManager::SharedInstance()->OnUpdate();
    CNConnectionManager::SharedInstance()->OnUpdate();
    CNEventManager::SharedInstance()->OnTick();
    KPXDragonRevivalManager::instance()->OnUpdate();
    KPXAdsManager::instance()->OnUpdate();
    KPXRandomPackageManager::instance()->OnUpdate();
    KPXDragonHallManager::instance()->OnUpdate();
}

void KPXManager::OnLoginChannelSuccess() {
    KPXCloudSaveManager::instance()->SendGetAllBoundDevicesRequest();
    KPXCloudSaveManager::instance()->SendCloudSaveFetchRequest();
    PlatformChannelSDKManager::ShareInstance()->CheckReplacementOrder();
    // Belongs after the login, because the check sends `openId()`, which before it would be only
    // the fallback `userId()`.
    CheckUserRestrict();
}

void KPXManager::OnGameExit() {
    GVTrackingManager::Instance()->Notify_CNGameExit();
}

std::string KPXManager::userId() const {
    return UserProfile::userId();
}

void KPXManager::InitUserId(std::string_view userId) {
    // Writes only while nothing is stored. An empty id therefore does not take the place: a later
    // call can still fill it.
    if (Preferences::GetString(USER_ID_KEY).empty()) Preferences::SetString(USER_ID_KEY, userId);
}

std::string KPXManager::bingDeviceId() const {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    // Falls back both when no user is loaded and when the user has no bound device yet.
    return user && !user->cnFirstBingDeviceId.empty() ? user->cnFirstBingDeviceId : userId();
}

std::string KPXManager::openId() const {
    if (!HasLogin()) return userId();
    const std::string channel = Channel().ProtocolChannelName();
    // Other channels get their name as a prefix, which keeps equal account ids of two channels
    // apart: channel "abc" with account "42" gives "abc-42". For "huawei" the account id goes out
    // bare. Servers receive this string, so a change of its form makes a known player look like a
    // new one.
    return channel == "huawei" ? Channel().openId() : fmt::format("{}-{}", channel, Channel().openId());
}

bool KPXManager::HasLogin() const {
    // There is no separate login flag: a channel account id that is not empty is the login.
    return !Channel().openId().empty();
}

bool KPXManager::PaymentSafetyVerify(std::string_view cpOrderNumber, const Json& paymentData) {
    // `Has` comes first so that data without an order number is refused outright, even if
    // `cpOrderNumber` is empty.
    return paymentData.Has("cpOrderNumber") && paymentData["cpOrderNumber"].AsString() == cpOrderNumber;
}

void KPXManager::RespVerifyError() {
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupNoNetwork::PATH);
    popup->GetComponent<PopupNoNetwork>()->InitTid("TIP_VERIFY_FAILED");
    popup->Open();
}

void KPXManager::ShowPopupErrorMessage(std::string_view message) {
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupNoNetwork::PATH);
    popup->GetComponent<PopupNoNetwork>()->Init(message);
    popup->Open();
}

void KPXManager::CheckUserRestrict() {
    CNConnectionManager::SharedInstance()->SendPayChannelHttpRequest(
        CNProtocol::RESTRICTCHECK, Channel().ProtocolChannelName(), {this, &KPXManager::OnRestrictReply}, {openId()},
        {}, true, true);
}

void KPXManager::OnRestrictReply(const Json&, const Json& reply) {
    // Without an answer the player goes on, so a network failure does not lock anyone out.
    if (reply.isNone()) return;
    const int code = reply["errcode"].AsInt();
    LogInfo("CheckUserRestrict", fmt::format("errcode {}", code));
    if (code != ACCOUNT_RESTRICTED) return;

    using Config = IPopupMessage::Config;
    // These settings work together: with only the confirm button, no close button and no back-key
    // action, the one way on is `OnConfirm`, which quits the game.
    PopupManager::PopupMessage_Open({
        .TitleTid = "TID_CN_BANID_TITLE",
        .MessageTid = "TID_CN_BANID_DIALOG",
        .ConfirmButtonTid = "TID_CN_BANID_BTN",
        .OnConfirm = [] { DeviceUtilsManager::SharedInstance()->ExitGame(); },
        .BackButtonStrategy = Config::EBackButtonStratety::None,
        .ButtonMode = Config::EButtonsMode::Confirm,
        .IsButtonCloseVisible = false,
    });
}

bool KPXManager::CanOpenRechargePopup() {
    return CanOpenRechargePopupFor(
        CNLimitedActivitiesManager::SharedInstance()->GetLimitedActivity(LimitedActivities::RECHARGE));
}

// Has a side effect: when `minVersion` is set, it opens the notice itself before it answers false.
// Call it in response to a player's action, not as a test on every frame. A missing record is
// refused silently.
bool KPXManager::CanOpenRechargePopupFor(const LimitedActivitiesData* recharge) {
    if (!recharge) return false;
    if (recharge->minVersion.empty()) return true;
    // A period meant for a later version of the game tells the player to update instead.
    const LocalizationManager& texts = *LocalizationManager::SharedInstance();
    PopupRechargeInfo::Open(texts.Localize("TID_RECHARGE_PACKAGE_LOWVER_TITLE"),
                            texts.Localize("TID_RECHARGE_PACKAGE_LOWVER_DES"));
    return false;
}

// Needs a loaded user. With an amount of 20, the first grant of a pet unlocks it and ignores the
// 20; a second grant adds 20 souls. The early return keeps that second grant from being tracked as
// an unlock.
void KPXManager::CheckAndUnlockPet(const std::string& petSku, int petSoulAmount) {
    PetCollection& pets = *UsersManager::currentUser()->petCollection();
    if (pets.IsPetUnlocked(petSku)) {
        PetSoulManager::instance()->AddSoulForPet(petSku, petSoulAmount, false);
        return;
    }
    pets.UnlockPet(petSku);
    GVTrackingManager::Instance()->Notify_Pet(petSku, "UnlockPet");
}

void KPXManager::LogInfo(std::string_view key, std::string_view message) {
    Log::Info("{} --- {}", key, message);
}

}  // namespace game
