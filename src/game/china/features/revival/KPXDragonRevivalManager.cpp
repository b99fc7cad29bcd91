/*
 * Keeps the player's progress through the revival's chapters and discoveries, laid over records
 * that come from the configuration. `InitConfig` must run before the saved data is read, because
 * the save holds counts and indexes that mean nothing without the configured lists. Reports from
 * the game pass through `UpdateChapterMission`, which filters them against the one mission now
 * current. A discovery goes from start to claim on the selected mission, and its start time tells
 * which stage it is in. Changes that the popup has to show end in a broadcast, sent after the
 * state is complete.
 */
#include "game/china/features/revival/KPXDragonRevivalManager.h"

#include "engine/reflect/Enum.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/ChinaClock.h"
#include "game/china/features/FeatureData.h"
#include "game/china/features/hall/KPXDragonHallManager.h"
#include "game/core/events/Messenger.h"
#include "game/menus/MenuSceneController.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/PetCollection.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {

using namespace KPX;

namespace {

/// The dragon that a report is about, unless it names one.
std::string DragonInUse() {
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController()) return menu->selectedDragon();
    return UsersManager::currentUser()->CurrentDragon;
}

// Levels are stored from zero and shown from one, so a stored 9 is reported as 10. A dragon of
// neither kind makes the reference cast throw.
int ShownLevel(const IDragonData& dragon) {
    if (const auto* special = dynamic_cast<const DragonDataSpecial*>(&dragon)) return special->Level() + 1;
    return dynamic_cast<const DragonDataClassic&>(dragon).progression()->level() + 1;
}

// The prize is the base reward, with the special one joined directly behind it when the condition
// was met: coins of 500 and gems of 10 give "Coins_500Gems_10". A reward that was not drawn adds
// nothing.
void Track(std::string_view status, const MissionData& mission, std::string_view skin) {
    const auto describe = [](const RewardData* reward) {
        return reward ? fmt::format("{}_{}", reward->type, reward->buffAmount()) : "";
    };
    std::string prize = describe(mission.currentBaseRewardData());
    if (mission.specialConditionComplete) prize += describe(mission.currentSpecialRewardData());
    GVTrackingManager::Instance()->Notify_CNDragonRevivalReward(
        status, std::to_string(mission.id), mission.discoveringDragon, mission.baseRewardConditions, skin,
        mission.specialConditionComplete, mission.time, prize, mission.isAdsDiscover);
}

// Targets and rewards stay in the configuration; a save carries the counts and which mission is
// current.
Json SaveChapter(const ChapterData& chapter) {
    Json missions = Json::Array();
    for (const MainMissionData& mission : chapter.missionList)
        missions.Add(Json::Object({{"currentCount", mission.currentCount}}));
    return Json::Object({{"mainMissionId", chapter.mainMissionId}, {"missionList", missions}});
}

void LoadChapter(ChapterData& chapter, const Json& saved) {
    chapter.mainMissionId = saved["mainMissionId"].AsInt();
    // The shorter list sets the limit. With three configured missions and five saved ones, the
    // first three are restored and the rest ignored.
    for (size_t i = 0; i < std::min(chapter.missionList.size(), saved["missionList"].size()); ++i) {
        chapter.missionList[i].currentCount = saved["missionList"][i]["currentCount"].AsInt();
    }
}

Json SaveDiscovery(const MissionData& mission) {
    return Json::Object({
        {"startDiscoverTime", mission.startDiscoverTime},
        {"specialConditionComplete", mission.specialConditionComplete},
        {"currentDiscoverCount", mission.currentDiscoverCount},
        {"discoveringDragon", mission.discoveringDragon},
        {"specialConditionIndex", mission.specialConditionIndex},
        {"baseRewardIndex", mission.baseRewardIndex},
        {"specialRewardIndex", mission.specialRewardIndex},
    });
}

// Call it on a record already filled from the configuration: the saved indexes are checked against
// its lists. One that is missing or out of range becomes -1, so a saved 4 in a list of three
// counts as not drawn.
void LoadDiscovery(MissionData& mission, const Json& saved) {
    const auto indexInto = [&](const auto& list, std::string_view key) {
        const int index = saved[key].AsInt(-1);
        return ElementAt(list, index) ? index : -1;
    };
    mission.startDiscoverTime = saved["startDiscoverTime"].AsLong();
    mission.specialConditionComplete = saved["specialConditionComplete"].AsBool();
    mission.currentDiscoverCount = saved["currentDiscoverCount"].AsInt();
    mission.discoveringDragon = saved["discoveringDragon"].AsString();
    mission.specialConditionIndex = indexInto(mission.specialRewardConditions, "specialConditionIndex");
    mission.baseRewardIndex = indexInto(mission.baseReward, "baseRewardIndex");
    mission.specialRewardIndex = indexInto(mission.specialReward, "specialRewardIndex");

    // A running discovery must still pay when the configuration no longer has what it drew.
    if (mission.startDiscoverTime < 1) return;
    if (!mission.currentBaseRewardData()) mission.GenerateBaseRewardData();
    if (!mission.currentSpecialRewardData()) mission.GenerateSpecialRewardData();
}

void SaveNow() {
    PersistenceFacade::instance()->Save_Request(true);
}

void Announce() {
    Messenger::Broadcast<MessengerEvents::DRAGON_REVIVAL_UPDATE>();
}

}  // namespace

// The selection points into the mission list that is about to be replaced, so it is dropped first.
void KPXDragonRevivalManager::InitConfig() {
    m_selectedMissionData = nullptr;
    m_dragonRevivalData = LoadFeatureConfig<DragonRevivalData>(CONFIG_PATH);
}

// Does nothing until a refresh time has been set, which loading the save does, and until the clock
// is known. The new time is stored before the missions refresh, so that one turn of the day is
// handled once.
void KPXDragonRevivalManager::OnUpdate() {
    if (m_lastRefreshTime < 1 || !ChinaClock::IsKnown()) return;
    if (!ChinaClock::IsNewDay(m_lastRefreshTime, m_dragonRevivalData.discoveryMissons.refreshTime)) return;
    m_lastRefreshTime = ChinaClock::Now();
    for (MissionData& mission : discoveries()) mission.DailyRefresh();
    SaveNow();
}

bool KPXDragonRevivalManager::HasDragonOwnedWithTier(std::string_view tier) {
    return std::ranges::any_of(DragonManager::GetDragonsByOrder(DragonType::CLASSIC), [&](const auto& dragon) {
        return dragon->isOwned() && EnumName(dragon->tier()) == tier;
    });
}

// Looks for the id, not the position. Running past the last id gives null, which is how the other
// methods recognise that no chapter is left.
ChapterData* KPXDragonRevivalManager::FindChapter(int id) {
    const auto found = std::ranges::find(m_dragonRevivalData.chapterList, id, &ChapterData::id);
    return found == m_dragonRevivalData.chapterList.end() ? nullptr : &*found;
}

MainMissionData* KPXDragonRevivalManager::CurrentMission() {
    ChapterData* chapter = currentChapterData();
    return chapter ? chapter->currentMainMissionData() : nullptr;
}

bool KPXDragonRevivalManager::IsCurrentChapterCompleted() {
    const ChapterData* chapter = currentChapterData();
    return chapter && chapter->IsLastMission();
}

// A report must match the mission's type, then its dragon, then its extra conditions before it
// counts and is saved. For a level-up the dragon is the one named in `extra`; for other types it
// is the dragon in use, since `extra` has another meaning there.
void KPXDragonRevivalManager::UpdateChapterMission(MainMissionType type, std::string_view extra,
                                                   std::string_view extraNumber, int progress) {
    MainMissionData* mission = CurrentMission();
    if (!mission || mission->type != type) return;
    if (!mission->dragonCondition.empty()) {
        const std::string dragon = type == MainMissionType::DRAGON_LEVELUP ? std::string(extra) : DragonInUse();
        if (dragon != mission->dragonCondition) return;
    }
    if (!mission->Accepts(extra, extraNumber)) return;
    mission->Count(progress);
    SaveNow();
}

bool KPXDragonRevivalManager::HasUnClaimedChapterReward() {
    const MainMissionData* mission = CurrentMission();
    return mission && mission->currentCount >= mission->targetCount;
}

// The claim of a chapter's last mission raises the chapter id, so chapter 2 becomes the previous
// one and 3 the current. Any earlier mission just gives way to the next in its chapter.
void KPXDragonRevivalManager::GenerateNextChapterData() {
    if (IsCurrentChapterCompleted()) {
        ++m_chapterId;
    } else if (ChapterData* chapter = currentChapterData()) {
        chapter->NextMissionData();
    }
    // Everything owned is reported, and the type check in `UpdateChapterMission` drops whatever
    // the new mission does not count.
    for (const auto& dragon : DragonManager::GetDragonsByLockState(DragonLockState::OWNED)) {
        UpdateChapterMission(MainMissionType::UNLOCK_DRAGON, dragon->sku(), "", 1);
        UpdateChapterMission(MainMissionType::DRAGON_LEVELUP, dragon->sku(), "", ShownLevel(*dragon));
    }
    UpdateChapterMission(MainMissionType::COLLECT_PET, "", "",
                         UsersManager::currentUser()->petCollection()->unlockedPetsCount());
    // Comes after the crediting, so that listeners draw the new mission with its credited count.
    Announce();
}

bool KPXDragonRevivalManager::IsAllDiscoverMissionLocked() const {
    return std::ranges::none_of(discoveries(), HasDragonOwnedWithTier, &MissionData::unlockConditions);
}

// A dragon is matched by `baseRewardConditions`, while the lock on a mission looks at
// `unlockConditions`. Without a selected mission no dragon fits.
bool KPXDragonRevivalManager::CheckCanDragonSelected(const IDragonData& dragon) const {
    return m_selectedMissionData && dragon.isOwned() &&
           EnumName(dragon.tier()) == m_selectedMissionData->baseRewardConditions;
}

// Needs a selected mission. Both rewards are drawn here and saved at once, so the claim pays what
// was drawn at the start.
void KPXDragonRevivalManager::StartDragonDiscover(std::string_view dragonSku, std::string_view dragonSkin) {
    MissionData& mission = *Ptr<MissionData>(m_selectedMissionData);
    ++m_discoverCount;
    if (mission.isAdsDiscover) ++m_adsDiscoverCount;
    mission.GenerateBaseRewardData();
    mission.GenerateSpecialRewardData();
    mission.discoveringDragon = dragonSku;
    mission.startDiscoverTime = ChinaClock::Now();
    // The first test keeps a dragon without a skin from matching a condition that is empty as
    // well.
    const bool special = !dragonSkin.empty() && mission.specialRewardCondition() == dragonSkin;
    mission.specialConditionComplete = special;
    SaveNow();

    Track("exploring", mission, dragonSkin);
    UpdateChapterMission(MainMissionType::DISCOVER, special ? "special" : "", std::to_string(mission.id), 1);
    KPXDragonHallManager::instance()->UpdateDragonHallMission(HallMissionType::DISCOVERY_MISSON, 1);
    if (special)
        KPXDragonHallManager::instance()->UpdateDragonHallMission(HallMissionType::SPECIAL_DISCOVERY_MISSON, 1);
}

// The caller grants the rewards beforehand, since this clears the flag that says whether the
// special one is due.
void KPXDragonRevivalManager::ClaimDiscoverReward(MissionData& mission) {
    // Reported first, while the mission still knows its dragon and its special condition.
    Track("prizecollected", mission, UsersManager::currentUser()->GetEquipedDisguise(mission.discoveringDragon));
    m_discoverCount = std::max(m_discoverCount - 1, 0);
    // Any claim frees an ad place first, whichever discovery it was. With three running and one of
    // them beyond the free ones, a claim leaves two and none.
    m_adsDiscoverCount = std::max(m_adsDiscoverCount - 1, 0);
    mission.startDiscoverTime = 0;
    mission.specialConditionComplete = mission.isAdsDiscover = false;
    // The daily count rises at the claim, not at the start.
    ++mission.currentDiscoverCount;
    mission.specialConditionIndex = -1;
    mission.discoveringDragon.clear();
    Announce();
}

bool KPXDragonRevivalManager::HasUnClaimDiscoverReward() const {
    return std::ranges::any_of(discoveries(), &MissionData::CheckHasDiscoverComplete);
}

bool KPXDragonRevivalManager::IsDragonDiscovering(const std::shared_ptr<IDragonData>& dragon) const {
    return dragon && std::ranges::count(discoveries(), dragon->sku(), &MissionData::discoveringDragon) > 0;
}

// The saved records carry no id of their own and are matched to the configuration by their place
// in the lists, so reordering those lists moves progress to other entries.
void KPXDragonRevivalManager::ProcessDragonRevivalSavedData(std::string_view json) {
    const Json saved = Json::Parse(json);
    m_chapterId = saved["chapterId"].AsInt();
    m_discoverCount = saved["discoverCount"].AsInt();
    m_adsDiscoverCount = saved["adsDiscoverCount"].AsInt();
    m_lastRefreshTime = saved["lastRefreshTime"].AsLong();
    // A save without a refresh time starts its day now; left at zero, `OnUpdate` would never turn
    // it.
    if (m_lastRefreshTime < 1) m_lastRefreshTime = ChinaClock::Now();
    LoadByPosition(m_dragonRevivalData.chapterList, saved["chapterDataList"], LoadChapter);
    LoadByPosition(discoveries(), saved["discoveryDataList"], LoadDiscovery);
}

// The keys have to agree with those read in `ProcessDragonRevivalSavedData`, `LoadChapter` and
// `LoadDiscovery`.
std::string KPXDragonRevivalManager::dragonRevivalDataToJson() const {
    const Json saved = Json::Object({
        {"chapterId", m_chapterId},
        {"discoverCount", m_discoverCount},
        {"adsDiscoverCount", m_adsDiscoverCount},
        {"lastRefreshTime", m_lastRefreshTime},
        {"chapterDataList", SaveByPosition(m_dragonRevivalData.chapterList, SaveChapter)},
        {"discoveryDataList", SaveByPosition(discoveries(), SaveDiscovery)},
    });
    return saved.ToString();
}

// Clears progress but keeps the configuration. The zero refresh time also stops the daily turn
// until a save is loaded again.
void KPXDragonRevivalManager::Reset() {
    m_discoverCount = m_adsDiscoverCount = 0;
    m_lastRefreshTime = 0;
    ResetChapters();
    for (MissionData& mission : discoveries()) mission.Reset();
}

void KPXDragonRevivalManager::ResetChapters() {
    m_chapterId = 0;
    for (ChapterData& chapter : m_dragonRevivalData.chapterList) chapter.Reset();
}

// Not saved here; the popup saves when its back button is pressed.
void KPXDragonRevivalManager::CheatRestChapter() {
    ResetChapters();
    Announce();
}

void KPXDragonRevivalManager::CheatNextChapter() {
    ++m_chapterId;
    Announce();
}

}  // namespace game
