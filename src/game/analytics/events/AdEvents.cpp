// Ads, consent and the player's feedback.

#include "engine/reflect/Enum.h"
#include "game/analytics/GVTrackingManagerImp.h"
#include "game/analytics/TrackingPersistenceSystem.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/platform/consent/GDPRManager.h"
#include "game/platform/consent/LegalManager.h"
#include "game/platform/social/SocialPlatformManager.h"
#include "game/profile/UsersManager.h"

namespace game {
namespace {

using Event = GVTrackingManagerImp::GVTrackingEvent;

// Adds the channel's names and the user id to an ad event. Without a channel adapter both names
// are sent as empty strings, so the parameters are still present.
void AddChannel(Event& e) {
    const Ptr<PlatformChannelSDKManager> channel = PlatformChannelSDKManager::ShareInstance();
    const Ptr<IPlatformChannelBase> adapter = channel->currentPlatformChannel();
    GVTrackingManagerImp::Track_AddParamString(e, "channel_app", adapter ? adapter->ProtocolChannelName() : "");
    GVTrackingManagerImp::Track_AddParamString(e, "channel_sdk", adapter ? channel->getSDKChannel() : "");
    GVTrackingManagerImp::Track_AddParamString(e, "uuid", GVTrackingManagerImp::ChinaUserId());
}

}  // namespace

// Queues the start of an ad with the totals as they will stand if it is shown; nothing is stored
// until `Notify_AdFinished`. With 4 ads and 2 ad sessions saved, the first ad of a session sends 5
// and 3. Once that one has counted, the next sends 6 and still 3, because the session is already
// marked. Without saved data the two totals are left out.
void GVTrackingManagerImp::Notify_AdStarted(bool rewarded, Word adType, Word rewardType, bool adIsAvailable,
                                            Word provider) {
    GVTrackingEvent& e = Queue("custom.game.ad.start");
    if (m_persistence) {
        Track_AddParamInt(e, "nbAdsLtd", m_persistence->AdsCount() + 1);
        Track_AddParamInt(e, "nbAdsSession", m_persistence->AdsSessions() + (m_sessionIsAdSession ? 0 : 1));
    }
    Track_AddParamBoolAsInt(e, "adIsAvailable", adIsAvailable);
    Track_AddParamString(e, "rewardType", rewardType);
    Track_AddParamPlayerProgress(e);
    Track_AddParamString(e, "provider", provider);
    Track_AddParamString(e, "adsType", adType);
    AddChannel(e);
    // Stays off while the ad is up. `Notify_AdFinished` turns it on again whether or not the ad
    // loaded, so each start needs its finish.
    m_sessionIsNotifyOnPauseEnabled = false;
}

// Moves the saved totals, then queues the end of the ad. An ad that did not load leaves the totals
// alone, so the next start sends the same numbers again. The event itself is queued in either
// case, even without saved data.
void GVTrackingManagerImp::Notify_AdFinished(bool rewarded, Word adType, bool adIsLoaded, bool maxReached,
                                             int adViewingDuration, Word provider) {
    if (adIsLoaded && m_persistence) {
        m_persistence->AdsCount.Add(1);
        if (rewarded) m_persistence->RewardedAdsCount.Add(1);
        // The exchange marks the session and returns the former mark, so only the first loaded ad
        // of a session adds to the count of ad sessions.
        if (!std::exchange(m_sessionIsAdSession, true)) m_persistence->AdsSessions.Add(1);
        // Read after the increment above, so 1 means the first ad ever counted in this saved data.
        // These two events go out ahead of the finish event.
        if (m_persistence->AdsCount() == 1) {
            Queue("af_first_ad_shown");
            Queue("fb_first_ad_shown");
        }
    }
    GVTrackingEvent& e = Queue("custom.game.ad.finished");
    Track_AddParamBoolAsInt(e, "isLoaded", adIsLoaded);
    Track_AddParamString(e, "provider", provider);
    Track_AddParamInt(e, "adViewingDuration", adViewingDuration);
    Track_AddParamBoolAsInt(e, "maxReached", maxReached);
    Track_AddParamString(e, "adsType", adType);
    AddChannel(e);
    m_sessionIsNotifyOnPauseEnabled = true;
}

void GVTrackingManagerImp::Notify_ConsentPopupDisplay(bool sourceSettings) {
    Queue("custom.game.consentpopup_display").Add("source", std::string(sourceSettings ? "Settings_Page" : "Homepage"));
}

// Queues the player's answers to the consent popup, with values that depend on the terms policy.
// Opt-ins have a value only under GDPR, where an age restriction turns them into 0 whatever the
// player chose. A restricted player who accepted analytics sends 0 under GDPR and an empty value
// under any other policy.
void GVTrackingManagerImp::Notify_ConsentPopupAccept(int age, bool enableAnalytics, bool enableMarketing,
                                                     Word modVersion, int duration) {
    const bool restricted = GDPRManager::SharedInstance()->IsAgeRestrictionEnabled();
    const LegalManager::ETermsPolicy policy = LegalManager::instance()->GetTermsPolicy();
    const bool gdpr = policy == LegalManager::ETermsPolicy::GDPR;
    GVTrackingEvent& e = Queue("custom.game.consentpopup");
    Track_AddParamInt(e, "duration", duration);
    e.Add("popup_modular_version", std::string(modVersion));
    e.Add("analytics_optin", gdpr ? TrackingValue(enableAnalytics && !restricted ? 1 : 0) : TrackingValue());
    e.Add("marketing_optin", gdpr ? TrackingValue(enableMarketing && !restricted ? 1 : 0) : TrackingValue());
    // The test differs from the opt-ins': the age is left empty only under the Basic policy, so a
    // policy that is neither Basic nor GDPR sends an age beside empty opt-ins.
    e.Add("age", policy != LegalManager::ETermsPolicy::Basic ? TrackingValue(age) : TrackingValue());
}

// Reports a social login once for each platform key, with details from the player's profile there.
// The key is saved when the profile request answers, not when it is made, so a request that never
// answers can be tried again by a later call.
void GVTrackingManagerImp::Notify_SocialAuthentication() {
    const Ptr<SocialPlatformManager> social = SocialPlatformManager::SharedInstance();
    const std::string key = social->CurrentPlatform_GetKey();
    if (!m_persistence || m_persistence->HasSocialAuthSent(key)) return;
    social->CurrentPlatform_GetProfileInfo(
        {this, [this, key](const SocialUtils::ProfileInfo* info) {
             // Checked again because the saved data may have gone between the request and its
             // answer. In that case nothing is queued and the key is not marked.
             if (!m_persistence) return;
             // Marked even when `info` is null: the event then goes out with year 0 and an empty
             // gender, and is not repeated for this key.
             m_persistence->AddSocialPlatformKeyToAuthSentList(key);
             GVTrackingEvent& e = Queue("custom.player.authentication");
             Track_AddParamString(e, "provider", SocialPlatformManager::SharedInstance()->CurrentPlatform_GetName());
             Track_AddParamInt(e, "yearOfBirth", info ? info->YearOfBirth : 0);
             Track_AddParamString(e, "gender", info ? info->Gender() : "");
         }});
}

void GVTrackingManagerImp::Notify_ATTNativePopup(Word source, Word value, Word videoType, Word videoAdPlacement) {
    GVTrackingEvent& e = Queue("custom.player.attpopup");
    Track_AddParamString(e, "source", source);
    Track_AddParamString(e, "value", value);
    Track_AddParamString(e, "videoType", videoType);
    Track_AddParamString(e, "videoAdPlacement", videoAdPlacement);
}

// Sends the fields of `Notify_ATTNativePopup` plus a counter. The counter is the caller's to keep;
// nothing is counted here.
void GVTrackingManagerImp::Notify_ATTPrePopup(Word source, Word value, int prePopupCounter, Word videoType,
                                              Word videoAdPlacement) {
    GVTrackingEvent& e = Queue("custom.player.prepopup");
    Track_AddParamString(e, "source", source);
    Track_AddParamString(e, "value", value);
    Track_AddParamInt(e, "prePopupCounter", prePopupCounter);
    Track_AddParamString(e, "videoType", videoType);
    Track_AddParamString(e, "videoAdPlacement", videoAdPlacement);
}

void GVTrackingManagerImp::Notify_RateThisApp(ERateThisAppResult result) {
    const auto dragon = DragonManager::CurrentDragon();
    const Ptr<UserProfile> profile = GVTrackingManagerImp::CurrentProfile();
    GVTrackingEvent& e = Queue("custom.game.ratethisapp");
    // The enumerator's own name is what is sent, here and in the two popup events below, so
    // renaming one changes the data.
    Track_AddParamString(e, "rateResult", EnumName(result));
    // Progress is 0 when there is no current dragon or no profile, which looks the same as a
    // dragon with no progress.
    Track_AddParamInt(e, "dragonProgression", dragon && profile ? profile->GetDragonProgress(dragon) : 0);
}

void GVTrackingManagerImp::Notify_PopupSurveyShown(EPopupSurveyAction action) {
    GVTrackingEvent& e = Queue("custom.survey.popup");
    // The name is fixed, so every action reported through this method falls under the same survey.
    Track_AddParamString(e, "popupName", "GV_SURVEY_1");
    Track_AddParamString(e, "popupAction", EnumName(action));
}

void GVTrackingManagerImp::Notify_PopupUnsupportedDeviceAction(EPopupUnsupportedDeviceAction action) {
    Track_AddParamString(Queue("custom.leave.popup"), "popupAction", EnumName(action));
}

// Queues one event at each call, with no check for repeats; a caller that wants a single report
// per experiment must see to that itself.
void GVTrackingManagerImp::Notify_ExperimentApplied(Word experimentName, Word experimentGroup) {
    GVTrackingEvent& e = Queue("custom.general.abtest.experiment");
    Track_AddParamString(e, "experimentName", experimentName);
    Track_AddParamString(e, "experimentGroup", experimentGroup);
}

}  // namespace game
