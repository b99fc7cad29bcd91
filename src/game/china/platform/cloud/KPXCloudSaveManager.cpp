/*
 * Asks the China payment server for the account's bound devices and its copy of the profile, and
 * keeps both in memory for the menus. The device reply decides the state shown, and a fetched copy
 * must pass the signature check before it is unpacked and held. MergeProfile relies on that
 * earlier fetch: it applies the copy held, or resets the profile if the server answered that there
 * is none. Merging and restoring both end the guided runs through the same stored preferences.
 */
#include "game/china/platform/cloud/KPXCloudSaveManager.h"

#include "engine/base/Preferences.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/channel/IPlatformChannelBase.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/channel/RESP_verify.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/china/platform/server/CNProtocol.h"
#include "game/china/platform/server/GVA_Decrypt.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/ProfileEvents.h"
#include "game/live/global/GlobalEventManager.h"
#include "game/live/perks/WelcomeBackManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/PersistenceUtils.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/profile/cloud/PersistenceCloudDriver.h"

namespace game {
namespace {

constexpr int SUCCESS = -1;
constexpr int NO_CLOUD_COPY = 8;

std::string Channel() {
    return PlatformChannelSDKManager::ShareInstance()->currentPlatformChannel()->ProtocolChannelName();
}

bool Succeeded(const Json& reply) {
    // A reply without an errcode reads as 0, which is not SUCCESS, so it counts as failed.
    return reply["errcode"].AsInt(0) == SUCCESS && reply["data"].isObject();
}

void Announce() {
    Messenger::Broadcast<MessengerEvents::CLOUD_STATE_UPDATE>();
}

}  // namespace

void KPXCloudSaveManager::Init() {
    m_CurrentBingDevice.clear();
    m_AllBingDevices.clear();
    m_HasGetDeviceCloudResponse = false;
    m_HasFecthedCloudProfile = false;
    PersistenceCloudDriver::onProgressRestored = {this, &KPXCloudSaveManager::OnProgressRestored};
}

bool KPXCloudSaveManager::IsChangedAccount() const {
    // An empty cnBindOpenId means that no account has been recorded for this profile yet, which is
    // not a change of account.
    const std::string& bound = UsersManager::currentUser()->cnBindOpenId;
    return !bound.empty() && bound != KPXManager::instance()->openId();
}

bool KPXCloudSaveManager::bingCurrentDeviceSuccess() const {
    // The reply flag comes first because before any reply the device id is empty and says nothing
    // about binding.
    return m_HasGetDeviceCloudResponse && m_CurrentBingDevice == KPXManager::instance()->userId() &&
           !IsChangedAccount();
}

int KPXCloudSaveManager::bingDeviceNumber() const {
    const std::string self = KPXManager::instance()->userId();
    // Entries are matched by containing this device's id, not by equality. With the id "A1" and
    // the list "A1", "B2", "C3" the result is 2.
    return static_cast<int>(std::ranges::count_if(
        m_AllBingDevices, [&](const std::string& device) { return device.find(self) == std::string::npos; }));
}

// The bound devices

void KPXCloudSaveManager::SendGetAllBoundDevicesRequest() {
    if (!KPXManager::instance()->HasLogin()) return SetState(CloudState::UNLOGIN);
    CNConnectionManager::SharedInstance()->SendPayChannelHttpRequest(
        CNProtocol::GETALLBOUNDDEVICES, Channel(), {this, &KPXCloudSaveManager::OnBoundDevices},
        {KPXManager::instance()->openId()}, {}, false, false);
}

void KPXCloudSaveManager::OnBoundDevices(const Json&, const Json& reply) {
    if (!Succeeded(reply)) return;
    const Json data = reply["data"];
    m_HasGetDeviceCloudResponse = true;
    m_CurrentBingDevice = data["current_bound"].AsString();
    // This reads the flag and the device id set just above, so it must follow them. As it also
    // demands an unchanged account, the id is filled in when empty but a different recorded
    // account is not overwritten.
    if (bingCurrentDeviceSuccess()) UsersManager::currentUser()->cnBindOpenId = KPXManager::instance()->openId();
    m_AllBingDevices.clear();
    for (const Json& device : data["devices"].items()) m_AllBingDevices.push_back(device.AsString());
    if (neverBingDevice()) {
        SetState(CloudState::UNENABLED);
    } else if (!m_AllBingDevices.empty()) {
        SetState(bingCurrentDeviceSuccess() ? CloudState::ENABLED : CloudState::UNENABLED);
    }
    // Runs last because it overrides the state chosen above. With three other devices bound and
    // this one not, the state is first UNENABLED and then MAXDEVICE; a device that is itself the
    // bound one stays ENABLED however many others there are.
    if (bingDeviceNumber() >= MAX_DEVICES && !bingCurrentDeviceSuccess()) {
        SetState(CloudState::MAXDEVICE);
        GVTrackingManager::Instance()->Notify_CNCloudSaveCaveat("maxdevice");
    }
    Announce();
}

// The copy

void KPXCloudSaveManager::SendCloudSaveFetchRequest() {
    if (!KPXManager::instance()->HasLogin()) return;
    CNConnectionManager::SharedInstance()->SendPayChannelHttpRequest(
        CNProtocol::CLOUDSAVEFETCH, Channel(), {this, &KPXCloudSaveManager::OnFetched},
        {KPXManager::instance()->openId()}, {}, false, true);
    UsersManager::currentUser()->Save();
}

void KPXCloudSaveManager::OnFetched(const Json&, const Json& reply) {
    // Having no copy is a valid answer, not a failure. The flag without a copy is what lets
    // MergeProfile start the player afresh.
    if (reply["errcode"].AsInt(0) == NO_CLOUD_COPY && reply["data"].isObject()) {
        m_HasFecthedCloudProfile = true;
        return;
    }
    if (!Succeeded(reply)) return;
    // A copy that the payment server did not sign for this account is refused, and the player told why; a reply that
    // is no copy at all is only a failed request.
    const std::string path =
        fmt::format("/{}/{}/{}", CNProtocol::CLOUDSAVEFETCH, Channel(), KPXManager::instance()->openId());
    if (!RESP_verify::resp_verify(path, reply.ToString())) return KPXManager::RespVerifyError();
    // Unpacking and parsing go into locals, so text that cannot be read leaves the copy held
    // before, its counts and its time untouched.
    const std::optional<std::string> text = GVA_Decrypt::DeCompress(reply["data"]["cloudsave"].AsString());
    const Json copy = text ? Json::Parse(*text) : Json();
    if (!copy.isObject()) return;
    m_CloudSavedJson = copy;
    // This is the server's time at the moment of the fetch, not a time stored inside the copy.
    m_CloudTime = CNConnectionManager::GetDT(CNConnectionManager::SharedInstance()->currentServerTime())
                      .ToString("MM/dd/yyyy HH:mm:ss");
    m_CloudPetCount = static_cast<int>(copy["pets"].size());
    // Dragons count only when marked as owned, while for pets each entry counts: ten dragon
    // entries with three owned give 3.
    m_CloudDragonCount = static_cast<int>(
        std::ranges::count_if(copy["dragons"].items(), [](const Json& dragon) { return dragon["owned"].AsBool(); }));
    m_CloudTotalGameTime = copy["userProfile"]["cnTotalPlayedTime"].AsInt();
    m_HasFecthedCloudProfile = true;
    Announce();
}

// Merging

void KPXCloudSaveManager::MergeProfile() {
    UserProfile& user = *UsersManager::currentUser();
    // A copy in hand wins over the flag. When neither is there, because no fetch has been
    // answered, the profile's progress is not replaced.
    if (HasCloudSavedProfile()) {
        user.CNOverride(m_CloudSavedJson);
    } else if (m_HasFecthedCloudProfile) {
        ResetProfile();
    }
    // The guide is closed after the replacement, so that the completed tutorial is recorded on the
    // profile that remains.
    CNTutorialManager::SharedInstance().CloseTutorial();
    user.SetTutorialStepCompleted(TutorialStep::ALL, true);
    WriteGuidePreferences();
    Preferences::SetInt("CNPrivacyAccepted", 1);
    // The progress carried over is the player's from now on, also if the game is stopped before its next save.
    PersistenceFacade::instance()->Save_Request(true);
    Preferences::Flush();
    // Read after the replacement, since the balances have changed without being earned or spent;
    // the broadcasts give listeners the new amounts.
    const int64_t coins = user.coins();
    const int64_t gems = user.pc();
    Messenger::Broadcast<MessengerEvents::PROFILE_CURRENCY_CHANGED>(Currency::SOFT, coins, coins);
    Messenger::Broadcast<MessengerEvents::PROFILE_CURRENCY_CHANGED>(Currency::HARD, gems, gems);
}

// Shared by the merge and the restore so that both leave the device alike. The callers flush the
// preferences.
void KPXCloudSaveManager::WriteGuidePreferences() {
    Preferences::SetInt("CN_DRAGON_CLASSIC_SKIN_6", 1);
    Preferences::SetInt("FirstFreeEgg", 0);
    Preferences::SetString("CN_MAPLOCKFREE", "2018");
}

void KPXCloudSaveManager::OnProgressRestored(const Json& document) {
    // More than two games played end the guide wherever they were played. This device's consent stays its own.
    if (PersistenceUtils::SafeParse<int>(document["userProfile"]["gamesPlayed"]) <= 2) return;
    CNTutorialManager::SharedInstance().CloseTutorial();
    WriteGuidePreferences();
    Preferences::Flush();
}

// Clears the progress kept by the event, dragon and welcome-back managers as well as the user's
// own, then loads default data over the emptied profile.
void KPXCloudSaveManager::ResetProfile() {
    GlobalEventManager::ClearCurrentEvent();
    DragonManager::ResetAllDragonAndPets();
    WelcomeBackManager::instance()->Deactivate();
    UserProfile& user = *UsersManager::currentUser();
    user.Reset();
    user.CNOverride(PersistenceUtils::GetDefaultDataFromProfile({}, {}, {}, {}, 0));
    // Set after the default data so that this value stands. At 4 it lies above the 2 games
    // OnProgressRestored tests for, so the fresh profile counts as past the guided runs.
    user.setGamesPlayed(ENABLE_CLOUD_SAVE_AT_RUN);
    user.Save();
}

void KPXCloudSaveManager::CancelChangeAccountState() {
    // Only the state changes here. The recorded account id stays, so IsChangedAccount still holds
    // afterwards.
    if (!IsChangedAccount()) return;
    SetState(CloudState::UNENABLED);
    Announce();
}

}  // namespace game
