/*
 * Gathers a run's figures from the reward manager, the player's dragon, the boss campaign and
 * three trackers, and hands them to analytics. Track_RoundStart zeroes and enables the trackers,
 * and Track_RoundEnd reads them and then disables them, so the start must come first. Track_RunEnd
 * leaves the trackers alone and may come several times in between. The start also turns off the
 * game server's connection check, which stays off until Track_RoundEnd turns it on again. A
 * special dragon is reported through the lab calls, any other through the round calls.
 */
#include "game/app/run/RunReports.h"

#include "engine/base/Vector.h"
#include "engine/reflect/Enum.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/app/run/ActiveTournament.h"
#include "game/bosses/BossCampaign.h"
#include "game/china/features/events/CNEventManager.h"
#include "game/china/features/hall/KPXDragonHallManager.h"
#include "game/china/features/revival/KPXDragonRevivalManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/meta/rewards/chests/ChestManager.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/DragonManager.h"
#include "game/net/GameServerManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupManager.h"
#include "game/world/collectibles/Collectible.h"
#include "game/world/collectibles/CollectiblesManager.h"

namespace game {
namespace {

/// What the run has come to so far.
struct Totals {
    int score = 0;
    int coins = 0;
    int gems = 0;
    int xp = 0;
    float highestMultiplier = 0.f;
    float highestBaseMultiplier = 0.f;
    int fireRushes = 0;
    int superFireRushes = 0;
    int paidRevives = 0;
    int freeRevives = 0;
    std::string deathType;  ///< The name of a `DamageType`.
    std::string deathSource;
};

// Copies the reward manager's counters into one snapshot, so that a report and the missions fed
// after it work from the same figures. The cause of death goes in by its name, because the reports
// carry it as text.
Totals RunTotals() {
    return {.score = static_cast<int>(RewardManager::score()),
            .coins = static_cast<int>(RewardManager::coins()),
            .gems = static_cast<int>(RewardManager::pc()),
            .xp = static_cast<int>(RewardManager::xp()),
            .highestMultiplier = RewardManager::maxScoreMultiplier(),
            .highestBaseMultiplier = RewardManager::maxBaseScoreMultiplier(),
            .fireRushes = RewardManager::furyFireRushAmount(),
            .superFireRushes = RewardManager::furySuperFireRushAmount(),
            .paidRevives = RewardManager::paidReviveCount(),
            .freeRevives = RewardManager::freeReviveCount(),
            .deathType = std::string(EnumName(RewardManager::deathType())),
            .deathSource = RewardManager::deathSource()};
}

// Prefers the data of the dragon that is being played. Without a player, or while it has no data,
// the current dragon is used, or the tournament's. Track_RoundStart allows for a null result.
Shared<IDragonData> PlayerData() {
    if (const Ptr<DragonPlayer> player = InstanceManager::player(); player && player->data()) return player->data();
    return DragonManager::CurrentDragonConsideringTournament();
}

/// 0 for a special dragon.
int XpOf(const Shared<IDragonData>& dragon) {
    // A dragon of another kind gives null here, which leads to the 0.
    const Shared<DragonDataClassic> classic = DragonDataClassic::From(dragon);
    return classic ? static_cast<int>(classic->progression()->xp()) : 0;
}

int LevelOf(const DragonDataSpecial& dragon, DragonStat stat) {
    return dragon.GetStat(stat).level;
}

// Puts a P before the power level, so level 3 becomes "P3".
std::string PowerText(const DragonDataSpecial& dragon) {
    return fmt::format("P{}", dragon.powerLevel());
}

// Health left as a whole percentage: 250 of 1000 gives 250 * 100 / 1000 = 25. The float factor
// keeps the division from dropping the fraction before ToInt. The maximum is the divisor and must
// be above 0.
int HealthPercentage(const BossCampaign& campaign, const std::string& bossSku) {
    return Math::ToInt(campaign.GetBossHP(bossSku) * 100.f / campaign.GetBossMaxHP(bossSku));
}

/// Empty outside a league.
std::string CurrentLeagueSku() {
    const Ptr<GVLeagueData> league = GVLiveDataManager::league().season().currentLeague();
    return league ? league->sku() : "";
}

// Passes the same score, coins and time to separate mission systems. The events take each figure
// twice, for the single-run kind and for the total kind. The figures are those of the whole run,
// so this belongs at its end and not in Track_RunEnd, which may come several times per run.
void FeedChinaMissions(const Totals& totals, int seconds) {
    using enum CNSubEventType;
    CNEventManager& events = *CNEventManager::SharedInstance();
    events.UpdateCNEvent(EVENT_TYPE_SINGLE_SCORE, totals.score);
    events.UpdateCNEvent(EVENT_TYPE_SINGLE_COIN, totals.coins);
    events.UpdateCNEvent(EVENT_TYPE_SINGLE_ALIVE_TIME, seconds);
    events.UpdateCNEvent(EVENT_TYPE_TOTAL_SCORE, totals.score);
    events.UpdateCNEvent(EVENT_TYPE_TOTAL_COIN, totals.coins);
    events.UpdateCNEvent(EVENT_TYPE_TOTAL_ALIVE_TIME, seconds);

    KPXDragonRevivalManager& revival = *KPXDragonRevivalManager::instance();
    revival.UpdateChapterMission(MainMissionType::SINGLE_GAME_SCORE, "", "", totals.score);
    revival.UpdateChapterMission(MainMissionType::COLLECT_ITEM, "Coins", "", totals.coins);

    KPXDragonHallManager& hall = *KPXDragonHallManager::instance();
    hall.UpdateDragonHallMission(HallMissionType::COLLECT_COINS, totals.coins);
    hall.UpdateDragonHallMission(HallMissionType::COLLECT_SCORE, totals.score);

    const GVSeasonData& season = GVLiveDataManager::league().season();
    // The league mission counts while a season is running and the player has a league. The rank is
    // sent as text and one higher than it is stored, so a rank of 0 goes out as "1".
    if (const Ptr<GVLeagueData> league = season.currentLeague(); league && season.IsRunning()) {
        revival.UpdateChapterMission(MainMissionType::LEGEND_LEAGUE, league->sku(),
                                     std::to_string(league->leaderboard().playerRank() + 1), 1);
    }
}

}  // namespace

void RunReports::Track_RoundStart() {
    using enum DragonStat;
    GVTrackingManager& analytics = *GVTrackingManager::Instance();
    const UserProfile& user = *UsersManager::currentUser();
    const Shared<IDragonData> dragon = PlayerData();
    // Without this reset, boost time, map usage and power time left from an earlier run on the
    // same object would be added to this one.
    for (TrackerBase* tracker : trackers()) {
        tracker->InitValue(0);
        tracker->setEnabled(true);
    }
    if (const Shared<DragonDataSpecial> special = DragonDataSpecial::From(dragon)) {
        analytics.Notify_LabGameStart(special->sku(), LevelOf(*special, HEALTH), LevelOf(*special, SPEED),
                                      LevelOf(*special, ENERGY), PowerText(*special), user.GetNumOwnedSpecialDragons(),
                                      CurrentLeagueSku(), special->pets());
    } else if (dragon) {
        analytics.Notify_RoundStart(XpOf(dragon), user.GetDragonProgress(dragon), dragon->disguise(), dragon->pets(),
                                    dragon->fire());
    } else {
        // With no dragon to describe, the start is still reported, with zeros and empty values.
        analytics.Notify_RoundStart(0, 0, {}, {}, {});
    }
    const BossCampaign& campaign = *user.bossCampaign();
    // Needs boss mode, a dragon and a current boss, because the report names the dragon and looks
    // up health and level by the boss's sku.
    if (const std::string& boss = campaign.currentBossSku();
        SceneController::mode() == SceneMode::BOSS && dragon && !boss.empty()) {
        analytics.Notify_BossGameStart(dragon->sku(), campaign.openPortalCounter, HealthPercentage(campaign, boss),
                                       campaign.GetBossLevel(boss));
    }
    GameServerManager::SharedInstance()->Connection_SetIsCheckEnabled(false);
}

// Reports the totals so far, not those since the last knock-out: with 500 points at the first and
// 800 at the second, it sends 500 and then 800. Nothing is reset or stopped, so the run can go on
// after a revival.
void RunReports::Track_RunEnd(bool quitGame, int elapsedSeconds) const {
    const Totals totals = RunTotals();
    const Shared<IDragonData> dragon = PlayerData();
    const Ptr<DragonPlayer> player = InstanceManager::player();
    // The player may be absent, and the zero vector then takes the place of its position.
    const Vec3 position = player ? player->transform().position() : Vec3::zero;
    // Quitting is not a death, so it goes out as "QUIT" with no source, whatever cause the reward
    // manager still holds from an earlier knock-out.
    GVTrackingManager::Instance()->Notify_RunEnd(XpOf(dragon), elapsedSeconds, totals.score,
                                                 quitGame ? "QUIT" : totals.deathType,
                                                 quitGame ? "" : totals.deathSource, position);
    const BossCampaign& campaign = *UsersManager::currentUser()->bossCampaign();
    // This uses the last boss where the start used the current one, so the report does not depend
    // on a boss still being current.
    if (const std::string& boss = campaign.lastBossSku;
        SceneController::mode() == SceneMode::BOSS && dragon && !boss.empty()) {
        GVTrackingManager::Instance()->Notify_BossGameEnd(dragon->sku(), campaign.openPortalCounter,
                                                          HealthPercentage(campaign, boss), elapsedSeconds,
                                                          totals.fireRushes, campaign.GetBossLevel(boss));
    }
}

void RunReports::Track_RoundEnd(int elapsedSeconds) {
    using enum DragonStat;
    GVTrackingManager& analytics = *GVTrackingManager::Instance();
    const Shared<IDragonData> dragon = PlayerData();
    const Totals run = RunTotals();
    const Ptr<CollectibleEgg> egg = CollectiblesManager::egg();
    // A level without an egg counts as one whose egg was not found.
    const bool eggFound = egg && egg->collected();
    // The trackers are read here, before they are disabled further down.
    const auto boostTime = static_cast<float>(m_boostTime.currentValue());
    const auto powerTime = static_cast<float>(m_specialPowerTime.currentValue());
    const auto mapUsage = static_cast<int>(m_mapUsage.currentValue());
    // Taking the collected chests from the collected and pending ones leaves the pending: with 3
    // collected and 2 pending, 5 - 3 = 2.
    const int chestsFound = ChestManager::collectedAndPendingChests() - ChestManager::collectedChests();
    // The two reports differ in more than name. Power time, stat levels and league go with a
    // special dragon; xp, chests, boost time and the kind of run go with any other.
    if (const Shared<DragonDataSpecial> special = DragonDataSpecial::From(dragon)) {
        analytics.Notify_LabGameEnd(special->sku(), LevelOf(*special, HEALTH), LevelOf(*special, SPEED),
                                    LevelOf(*special, ENERGY), PowerText(*special), elapsedSeconds, run.score,
                                    run.highestMultiplier, run.highestBaseMultiplier, powerTime, eggFound,
                                    run.fireRushes, run.superFireRushes, run.paidRevives, run.freeRevives, run.coins,
                                    run.gems, mapUsage, CurrentLeagueSku());
    } else {
        analytics.Notify_RoundEnd(XpOf(dragon), run.xp, UsersManager::currentUser()->GetDragonProgress(dragon),
                                  elapsedSeconds, run.score, chestsFound, eggFound, run.highestMultiplier,
                                  run.highestBaseMultiplier, boostTime, run.fireRushes, run.superFireRushes,
                                  run.paidRevives, run.freeRevives, run.coins, run.gems, mapUsage,
                                  ActiveTournament() ? "tournament_run" : "common_run");
    }
    // They stay disabled until the next Track_RoundStart.
    for (TrackerBase* tracker : trackers()) tracker->setEnabled(false);
    FeedChinaMissions(run, elapsedSeconds);
    GameServerManager::SharedInstance()->Connection_SetIsCheckEnabled(true);
    PopupManager::ClosePopup("prefab/PF_PopupGameVideoChest");
}

}  // namespace game
