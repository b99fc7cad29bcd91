#include "game/menus/goals/MissionPill.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Slider.h"
#include "game/analytics/ads/EAdPurpose.h"
#include "game/analytics/ads/GameAds.h"
#include "game/analytics/ads/PopupAdBlocker.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/GameSettings.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/GoalEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/TimeUtils.h"
#include "game/meta/rewards/Reward.h"
#include "game/meta/rewards/ServerClock.h"
#include "game/meta/rewards/missions/Mission.h"
#include "game/meta/rewards/missions/MissionManager.h"
#include "game/meta/rewards/trackers/TrackingObjectiveBase.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/RemoveAdsFeature.h"
#include "game/shop/ResourcesFlow.h"
#include "game/ui/UIConstants.h"
#include "game/ui/icons/BaseIcon.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(MissionPill, m_missionDifficulty, m_activeObj, m_missionIcon, m_missionDescriptionText, m_rewardText,
         m_missionCompletedObj, m_progressGroup, m_progressText, m_progressBar, m_removeCostText, m_removeFreeButton,
         m_removePaidButton, m_removeNoAdsButton, m_cooldownObj, m_lockedObj, m_cooldownInfoText, m_cooldownTimeText,
         m_cooldownBar, m_cooldownSkipFreeButton, m_cooldownSkipPaidButton, m_cooldownSkipPaidText, m_difficultyText,
         OnRemoveMission, OnFreeRemoveMission, OnNoAdsRemoveMission, OnSkipTimeWithAd, OnSkipMission)

namespace {

UserProfile& User() {
    return *UsersManager::currentUser();
}

Definition GameSettingsRow() {
    return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, "gameSettings");
}

bool RemoveAdsActive() {
    return User().removeAds() && User().removeAds()->IsActive();
}

void SaveSoon() {
    PersistenceFacade::instance()->Save_Request(false);
}

}  // namespace

void MissionPill::OnCreate() {
    Messenger::AddListener<MessengerEvents::MISSION_REMOVED>({this, &MissionPill::OnMissionRemoved});
    Messenger::AddListener<MessengerEvents::MISSION_STATE_CHANGED>({this, &MissionPill::OnMissionStateChanged});
}

void MissionPill::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::MISSION_REMOVED>({this, &MissionPill::OnMissionRemoved});
    Messenger::RemoveListener<MessengerEvents::MISSION_STATE_CHANGED>({this, &MissionPill::OnMissionStateChanged});
}

void MissionPill::OnEnable() {
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    Refresh();
}

void MissionPill::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

std::shared_ptr<Mission> MissionPill::mission() {
    m_mission = MissionManager::GetMission(m_missionDifficulty);
    return m_mission;
}

void MissionPill::Refresh() {
    const auto current = mission();
    if (!current) return;
    const MissionState state = current->state();
    if (m_cooldownObj)
        m_cooldownObj->SetActive(state == MissionState::COOLDOWN || state == MissionState::ACTIVATION_PENDING);
    if (m_activeObj) m_activeObj->SetActive(state == MissionState::ACTIVE);
    if (m_lockedObj) m_lockedObj->SetActive(state == MissionState::LOCKED);
    switch (state) {
        case MissionState::ACTIVE: RefreshActive(*current); break;
        case MissionState::ACTIVATION_PENDING:
            if (m_cooldownInfoText) m_cooldownInfoText->Localize("TID_MISSIONS_ACTIVATION_PENDING");
            if (m_cooldownTimeText) m_cooldownTimeText->setText("");
            if (m_cooldownBar) m_cooldownBar->object().SetActive(false);
            if (m_cooldownSkipPaidText) m_cooldownSkipPaidText->Set("");
            break;
        case MissionState::COOLDOWN:
            if (m_cooldownInfoText) m_cooldownInfoText->Localize("TID_MISSIONS_NEXT_MISSION_IN");
            if (m_cooldownBar) m_cooldownBar->object().SetActive(true);
            if (m_cooldownSkipFreeButton)
                m_cooldownSkipFreeButton->SetActive(FeatureSettingsManager::AreAdsEnabled() && !RemoveAdsActive());
            if (m_cooldownSkipPaidButton) m_cooldownSkipPaidButton->SetActive(true);
            RefreshCooldownTimers(*current);
            break;
        default: break;
    }
    if (m_difficultyText) {
        const Definition row = MissionManager::GetDifficultyDef(m_missionDifficulty);
        if (row) m_difficultyText->Localize(row->Get("tidName"));
    }
    current->setUpdated(false);
}

void MissionPill::RefreshActive(Mission& current) {
    const Ptr<MissionObjective> objective = current.objective();
    if (m_missionDescriptionText && objective) m_missionDescriptionText->setText(objective->GetDescription());
    if (m_progressGroup) m_progressGroup->SetActive(true);
    if (m_progressText && objective) m_progressText->setText(objective->GetProgressString(true));
    if (m_progressBar && objective) m_progressBar->setValue(objective->progress());
    if (m_rewardText && current.reward()) {
        const Currency currency = current.reward()->currency();
        const UIConstants::IconType icon = currency == Currency::SOFT ? UIConstants::IconType::COINS
                                           : currency == Currency::GOLDEN_FRAGMENTS
                                               ? UIConstants::IconType::GOLDEN_FRAGMENTS
                                               : UIConstants::IconType::NONE;
        m_rewardText->setText(
            UIConstants::GetIconString(current.reward()->amount(), icon, UIConstants::IconAlignment::LEFT));
    }
    if (m_removeCostText)
        m_removeCostText->Localize(m_removeCostText->tid(), {StringUtils::FormatNumber(current.removeCostPC())});
    if (m_missionCompletedObj) m_missionCompletedObj->SetActive(objective && objective->isCompleted());
    if (m_missionIcon && current.def()) {
        m_missionIcon->LoadIcon(current.def()->Get("icon"));
        m_missionIcon->object().SetActive(true);
    }
    RefreshRemoveButtons(current);
}

void MissionPill::RefreshCooldownTimers(Mission& current) {
    const double seconds = std::max(0.0, current.cooldownRemaining().totalSeconds());
    if (m_cooldownTimeText) {
        const auto format = seconds < 60 ? TimeUtils::EFormat::ABBREVIATIONS : TimeUtils::EFormat::DIGITS;
        m_cooldownTimeText->setText(TimeUtils::FormatTime(seconds, format, 3));
    }
    if (m_cooldownBar) m_cooldownBar->setValue(current.cooldownProgress());
    if (m_cooldownSkipPaidText)
        m_cooldownSkipPaidText->Localize(
            m_cooldownSkipPaidText->tid(),
            {StringUtils::FormatNumber(GameSettings::ComputePCForTime(current.cooldownRemaining()))});
}

void MissionPill::RefreshRemoveButtons(Mission& current) {
    const bool ads = CanPayRemoveMissionWithAds();
    const bool tutorial = current.def() && current.def()->sku().find("ftux") != std::string::npos;
    const bool noAds = RemoveAdsActive();
    if (m_removeFreeButton) m_removeFreeButton->SetActive(ads && !tutorial && !noAds);
    if (m_removePaidButton) m_removePaidButton->SetActive(!ads && !tutorial && !noAds);
    if (m_removeNoAdsButton) m_removeNoAdsButton->SetActive(noAds && !tutorial);
}

void MissionPill::OnFrame() {
    if (m_mission && m_mission->state() == MissionState::COOLDOWN) RefreshCooldownTimers(*m_mission);
    if (m_mission && m_mission->updated()) Refresh();
}

bool MissionPill::CanPayRemoveMissionWithAds() {
    const Definition row = GameSettingsRow();
    const int limit = row ? row->GetAsInt("dailyAdsRemoveMissions", 0) : 0;
    if (limit > 0) {
        UserProfile& user = User();
        if (ServerClock::Now() >= user.dailyRemoveMissionAdTimestamp) {
            user.dailyRemoveMissionAdTimestamp = ServerClock::Now().AddDays(1);
            user.dailyRemoveMissionAdUses = 0;
        }
        if (user.dailyRemoveMissionAdUses >= limit) return false;
    }
    return GameAds::adsAvailable();
}

void MissionPill::OnRemoveMission() {
    const auto current = mission();
    if (!current) return;
    // TODO(china): PF_PopupTrySkipTomorrow once the day's removals are used up
    const auto flow = ResourcesFlow::Create("REMOVE_MISSION");
    const MissionDifficulty difficulty = m_missionDifficulty;
    flow->OnSuccess.Add([difficulty](ResourcesFlow&) {
        MissionManager::RemoveMission(difficulty);
        SaveSoon();
    });
    flow->Begin(current->removeCostPC(), Currency::HARD, EEconomyGroup::REMOVE_MISSION, current->def(), true);
}

void MissionPill::RemovedByAd() {
    ++User().dailyRemoveMissionAdUses;
    MissionManager::RemoveMission(m_missionDifficulty);
    SaveSoon();
}

void MissionPill::OnFreeRemoveMission() {
    if (!mission()) return;
    PopupAdBlocker::LaunchAd(true, EAdPurpose::REMOVE_MISSION, {this, [this](bool watched) {
                                                                    if (watched) RemovedByAd();
                                                                }});
}

void MissionPill::OnNoAdsRemoveMission() {
    if (mission()) RemovedByAd();
}

void MissionPill::OnSkipTimeWithAd() {
    if (!mission()) return;
    const Definition row = GameSettingsRow();
    const int limit = row ? row->GetAsInt("maxAdsSkipMissions", 0) : 0;
    UserProfile& user = User();
    if (limit > 0) {
        if (ServerClock::Now() >= user.skipMissionAdTimestamp) {
            user.skipMissionAdTimestamp =
                ServerClock::Now() + TimeSpan::FromHours(row->GetAsInt("cooldownAdsSkipMissions", 24));
            user.skipMissionAdUses = 0;
        }
        if (user.skipMissionAdUses >= limit) return;
    }
    const MissionDifficulty difficulty = m_missionDifficulty;
    PopupAdBlocker::LaunchAd(true, EAdPurpose::SKIP_MISSION_COOLDOWN,
                             {this, [difficulty](bool watched) {
                                  if (!watched) return;
                                  ++UsersManager::currentUser()->skipMissionAdUses;
                                  MissionManager::SkipMission(difficulty, 15 * 60.f, true, false);
                                  SaveSoon();
                              }});
}

void MissionPill::OnSkipMission() {
    const auto current = mission();
    if (!current) return;
    const auto flow = ResourcesFlow::Create("SKIP_MISSION");
    const MissionDifficulty difficulty = m_missionDifficulty;
    flow->OnSuccess.Add([difficulty](ResourcesFlow&) {
        MissionManager::SkipMission(difficulty, -1.f, false, true);
        SaveSoon();
    });
    flow->Begin(GameSettings::ComputePCForTime(current->cooldownRemaining()), Currency::HARD,
                EEconomyGroup::SKIP_MISSION, current->def(), true);
}

void MissionPill::OnMissionRemoved(const std::shared_ptr<Mission>& replacement) {
    if (replacement && replacement->difficulty() == m_missionDifficulty) return Refresh();
    if (m_mission && m_mission->state() == MissionState::ACTIVE) RefreshRemoveButtons(*m_mission);
}

void MissionPill::OnMissionStateChanged(const std::shared_ptr<Mission>& changed, MissionState, MissionState) {
    if (changed && changed == m_mission) Refresh();
}

}  // namespace game
