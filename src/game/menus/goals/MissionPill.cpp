#include "game/menus/goals/MissionPill.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Slider.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/ads/EAdPurpose.h"
#include "game/analytics/ads/GameAds.h"
#include "game/analytics/ads/PopupAdBlocker.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/GameSettings.h"
#include "game/china/features/events/CNEventManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/GoalEvents.h"
#include "game/core/events/LiveEvents.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/TimeUtils.h"
#include "game/meta/rewards/Reward.h"
#include "game/meta/rewards/ServerClock.h"
#include "game/meta/rewards/missions/Mission.h"
#include "game/meta/rewards/missions/MissionManager.h"
#include "game/meta/rewards/trackers/TrackingObjectiveBase.h"
#include "game/meta/roster/IDragonData.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/RemoveAdsFeature.h"
#include "game/shop/ResourcesFlow.h"
#include "game/ui/UIConstants.h"
#include "game/ui/icons/BaseIcon.h"
#include "game/ui/icons/UISpriteAddressablesLoader.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/text/UIFeedbackText.h"
#include "game/ui/widgets/UITooltipTrigger.h"

namespace game {

DESCRIBE(RecommendedDragonTooltip, m_name, m_avatarIcon)
DESCRIBE(MissionPill, m_missionDifficulty, m_activeObj, m_missionIcon, m_missionDescriptionText, m_rewardText,
         m_missionCompletedObj, m_progressGroup, m_progressText, m_progressBar, m_removeCostText, m_removeFreeButton,
         m_removePaidButton, m_removeNoAdsButton, m_targetZone, m_targetZoneText, m_recommendedDragonGroup,
         m_recommendedDragonIcon, m_recommendedDragonText, m_cooldownObj, m_lockedObj, m_cooldownInfoText,
         m_cooldownTimeText, m_cooldownBar, m_cooldownSkipFreeButton, m_cooldownSkipPaidButton, m_difficultyText,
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

std::string Localized(std::string_view tid, const std::vector<std::string>& parameters = {}) {
    return LocalizationManager::SharedInstance()->Localize(tid, parameters);
}

constexpr std::string_view TRY_SKIP_TOMORROW_POPUP = "CN/Prefabs/Popups/PF_PopupTrySkipTomorrow";
constexpr int SKIP_WITH_AD_SECONDS = 15 * 60;

/// The China edition calls those who are hit, not eaten, by the villagers' missions.
std::string ChinaDescription(std::string text) {
    if (text.find(Localized("TID_EDIBLE_VILLAGER")) == std::string::npos) return text;
    const std::string hit = Localized("TID_HIT");
    for (const std::string_view tid : {"TID_EAT1", "TID_EAT2"}) {
        const std::string eat = Localized(tid);
        if (eat.empty()) continue;
        for (size_t at = text.find(eat); at != std::string::npos; at = text.find(eat, at + hit.size()))
            text.replace(at, eat.size(), hit);
    }
    return text;
}

}  // namespace

// RecommendedDragonTooltip

void RecommendedDragonTooltip::InitFromDragonDefinition(const Definition& dragonDefinition) {
    if (m_name) m_name->Localize(dragonDefinition ? dragonDefinition->Get("tidName") : std::string());
    if (!m_avatarIcon || !dragonDefinition) return;
    if (const Definition skin = IDragonData::GetDefaultDisguise(dragonDefinition->sku()))
        m_avatarIcon->LoadAsync(skin->Get("icon"));
}

// MissionPill

void MissionPill::OnCreate() {
    Messenger::AddListener<MessengerEvents::MISSION_REMOVED>({this, &MissionPill::OnMissionRemoved});
    Messenger::AddListener<MessengerEvents::MISSION_STATE_CHANGED>({this, &MissionPill::OnMissionStateChanged});
    Messenger::AddListener<MessengerEvents::LIVE_EVENT_FINISHED>({this, &MissionPill::OnLiveEventFinished});
    if (FeatureSettingsManager::IsControlPanelEnabled())
        Messenger::AddListener<MessengerEvents::DEBUG_REFRESH_MISSION_INFO>({this, &MissionPill::Refresh});
    if (m_cooldownSkipFreeButton)
        m_cooldownSkipFreeText = m_cooldownSkipFreeButton->GetComponentInChildren<Localizer>(true).get();
    if (m_cooldownSkipPaidButton)
        m_cooldownSkipPaidText = m_cooldownSkipPaidButton->GetComponentInChildren<Localizer>(true).get();
    const Definition row = GameSettingsRow();
    totalskipmission = row ? row->GetAsInt("dailyAdsRemoveMissions", 0) : 0;
    if (m_recommendedDragonGroup)
        if (const Ptr<UITooltipTrigger> trigger =
                m_recommendedDragonGroup->GetComponentInChildren<UITooltipTrigger>(true))
            trigger->OnTooltipOpen.Add({this, &MissionPill::OnRecommendedDragonTooltipOpen});
}

void MissionPill::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::MISSION_REMOVED>({this, &MissionPill::OnMissionRemoved});
    Messenger::RemoveListener<MessengerEvents::MISSION_STATE_CHANGED>({this, &MissionPill::OnMissionStateChanged});
    Messenger::RemoveListener<MessengerEvents::LIVE_EVENT_FINISHED>({this, &MissionPill::OnLiveEventFinished});
    Messenger::RemoveListener<MessengerEvents::DEBUG_REFRESH_MISSION_INFO>({this, &MissionPill::Refresh});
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
        case MissionState::COOLDOWN: {
            if (m_cooldownInfoText) m_cooldownInfoText->Localize("TID_MISSIONS_NEXT_MISSION_IN");
            if (m_cooldownBar) m_cooldownBar->object().SetActive(true);
            const bool adSkip = FeatureSettingsManager::AreAdsEnabled() && !RemoveAdsActive();
            if (m_cooldownSkipFreeButton) m_cooldownSkipFreeButton->SetActive(adSkip);
            if (m_cooldownSkipPaidButton) m_cooldownSkipPaidButton->SetActive(true);
            if (adSkip && m_cooldownSkipFreeButton && m_cooldownSkipFreeText) {
                if (current->cooldownRemaining().totalSeconds() < SKIP_WITH_AD_SECONDS) {
                    m_cooldownSkipFreeText->Localize(TID_SKIP_FREE);
                } else {
                    m_cooldownSkipFreeText->Localize(TID_SKIP_PARTIAL, {std::to_string(SKIP_WITH_AD_SECONDS / 60)});
                }
            }
            RefreshCooldownTimers(*current);
            break;
        }
        default: break;
    }
    RefreshDifficulty();
    RefreshZone(*current);
    RefreshRecommendedDragon(*current);
    current->setUpdated(false);
}

void MissionPill::RefreshDifficulty() {
    if (!m_difficultyText) return;
    const Definition row = MissionManager::GetDifficultyDef(m_missionDifficulty);
    if (!row) return;
    m_difficultyText->Localize(row->Get("tidName"));
    if (const Ptr<Text> text = m_difficultyText->text())
        if (const auto color = Color::Parse(row->Get("color"))) text->setColor(*color);
}

void MissionPill::RefreshZone(Mission& current) {
    if (!m_targetZone || !m_targetZoneText) return;
    m_targetZone->SetActive(true);
    m_targetZoneText->object().SetActive(true);
    const std::string zone = current.objective() ? current.objective()->zone() : std::string();
    if (zone.empty()) return m_targetZoneText->Localize("TID_MISSIONS_ALL_MAP");
    const std::vector<Definition> zones =
        DefinitionsManager::SharedInstance()->GetDefinitionsByVariable(DefinitionsCategory::ZONE_TRIGGERS, "sku", zone);
    m_targetZoneText->Localize(zones.empty() ? std::string() : zones.front()->Get("tidName"));
}

void MissionPill::RefreshRecommendedDragon(Mission& current) {
    if (!m_recommendedDragonGroup) return;
    const Shared<IDragonData> dragon = current.objective() ? current.objective()->recommendedDragon() : nullptr;
    m_recommendedDragonDefinition = dragon ? dragon->def() : Definition();
    if (dragon && m_recommendedDragonIcon)
        if (const Definition skin = IDragonData::GetDefaultDisguise(dragon->sku()))
            m_recommendedDragonIcon->LoadAsync(skin->Get("icon"));
    if (dragon && m_recommendedDragonText) m_recommendedDragonText->Localize(dragon->def()->Get("tidName"));
    m_recommendedDragonGroup->SetActive(dragon && m_recommendedDragonIcon);
}

void MissionPill::OnRecommendedDragonTooltipOpen(UITooltip* tooltip, UITooltipTrigger*) {
    if (auto* recommended = dynamic_cast<RecommendedDragonTooltip*>(tooltip))
        recommended->InitFromDragonDefinition(m_recommendedDragonDefinition);
}

void MissionPill::RefreshActive(Mission& current) {
    const Ptr<MissionObjective> objective = current.objective();
    if (m_missionDescriptionText && objective) m_missionDescriptionText->setText(objective->GetDescription());
    // The China edition's wording goes into the text of that name.
    if (const Ptr<SceneObject> text = m_activeObj && objective ? m_activeObj->FindDescendant("MissionText") : nullptr)
        if (const Ptr<Text> label = text->GetComponent<Text>())
            label->setText(ChinaDescription(objective->GetDescription()));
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

bool MissionPill::DailyRemovalsUsedUp() const {
    if (User().dailyRemoveMissionAdUses < totalskipmission) return false;
    PopupManager::OpenPopupInstant(TRY_SKIP_TOMORROW_POPUP);
    return true;
}

void MissionPill::OnRemoveMission() {
    static const Callback<> s_counted = [] {
        ++User().dailyRemoveMissionAdUses;
        CNEventManager::SharedInstance()->UpdateCNEvent(CNSubEventType::EVENT_TYPE_MISSION_REFRESH, 1);
    };
    OnRemoveMissionWW({this, &MissionPill::DailyRemovalsUsedUp}, s_counted);
}

void MissionPill::OnRemoveMissionWW(const BoolVoid& stop, Callback<> onRemoved) {
    const auto current = mission();
    if (!current || stop()) return;
    const auto flow = ResourcesFlow::Create("REMOVE_MISSION");
    const MissionDifficulty difficulty = m_missionDifficulty;
    flow->OnSuccess.Add([difficulty, current, onRemoved = std::move(onRemoved)](ResourcesFlow&) {
        onRemoved();
        GVTrackingManager::Instance()->Notify_Missions(*current, EActionsMission::skip_pay);
        MissionManager::RemoveMission(difficulty);
        SaveSoon();
    });
    flow->Begin(current->removeCostPC(), Currency::HARD, EEconomyGroup::REMOVE_MISSION, current->def(), true);
}

void MissionPill::RemovedByAd() {
    if (m_mission) GVTrackingManager::Instance()->Notify_Missions(*m_mission, EActionsMission::skip_ad);
    ++User().dailyRemoveMissionAdUses;
    MissionManager::RemoveMission(m_missionDifficulty);
    SaveSoon();
}

void MissionPill::ShowFeedback(std::string_view text, Color color) const {
    const Ptr<Canvas> canvas = GetComponentInParents<Canvas>();
    const Ptr<UIFeedbackText> feedback = UIFeedbackText::CreateAndLaunch(
        text, {0.5f, 0.33f}, canvas ? canvas->GetComponent<RectTransform>().get() : nullptr);
    if (feedback && feedback->text()) feedback->text()->setColor(color);
}

void MissionPill::OnFreeRemoveMission() {
    OnFreeRemoveMissionWW({this, &MissionPill::DailyRemovalsUsedUp});
}

void MissionPill::OnFreeRemoveMissionWW(const BoolVoid& stop) {
    if (!mission()) return;
    if (DeviceUtilsManager::SharedInstance()->internetReachability() == InternetReachability::NOT_REACHABLE)
        return ShowFeedback(Localized("TID_AD_ERROR"), Color::white);
    if (stop()) return;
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
        if (user.skipMissionAdUses >= limit) {
            const double left = (user.skipMissionAdTimestamp - ServerClock::Now()).totalSeconds();
            const std::string when = TimeUtils::FormatTime(left, TimeUtils::EFormat::WORDS, 1);
            const Ptr<UIFeedbackText> feedback =
                UIFeedbackText::CreateAndLaunch(Localized("TID_AD_LIMIT_ERROR", {when}), {0.5f, 0.33f},
                                                PopupManager::canvas()->GetComponent<RectTransform>().get());
            if (feedback && feedback->text()) feedback->text()->setColor(UIConstants::ERROR_MESSAGE_COLOR());
            return;
        }
    }
    const MissionDifficulty difficulty = m_missionDifficulty;
    PopupAdBlocker::LaunchAd(true, EAdPurpose::SKIP_MISSION_COOLDOWN,
                             {this, [this, difficulty](bool watched) {
                                  if (!watched) return;
                                  ++UsersManager::currentUser()->skipMissionAdUses;
                                  MissionManager::SkipMission(difficulty, SKIP_WITH_AD_SECONDS, true, false);
                                  SaveSoon();
                                  Refresh();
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

void MissionPill::OnLiveEventFinished(int, ComunicationErrorCodes) {
    Refresh();
}

void MissionPill::OnMissionStateChanged(const std::shared_ptr<Mission>& changed, MissionState, MissionState) {
    if (changed && changed == m_mission) Refresh();
}

}  // namespace game
