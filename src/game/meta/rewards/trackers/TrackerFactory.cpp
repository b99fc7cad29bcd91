// The type codes that goals name in the rules, and the tracker for each.

#include "game/meta/rewards/trackers/CountTrackers.h"
#include "game/meta/rewards/trackers/DistanceTrackers.h"
#include "game/meta/rewards/trackers/KillTrackers.h"
#include "game/meta/rewards/trackers/TimeTrackers.h"

namespace game {

namespace {

using Params = TrackerBase::Params;
using Maker = std::unique_ptr<TrackerBase> (*)(Params);

// Gives trackers with and without parameters one signature, so that both fit the table. A type
// that cannot be built from Params drops them silently.
template <class T>
std::unique_ptr<TrackerBase> Make(Params params) {
    // The choice has to be made at compile time, because passing params does not compile for a
    // type without such a constructor.
    if constexpr (std::is_constructible_v<T, Params>) {
        return std::make_unique<T>(std::move(params));
    } else {
        return std::make_unique<T>();
    }
}

// The test is a template argument because a Maker is a plain function pointer and cannot carry one
// along.
template <TrackerKillIf::Test test>
std::unique_ptr<TrackerBase> MakeKillIf(Params skus) {
    return std::make_unique<TrackerKillIf>(test, std::move(skus));
}

std::unique_ptr<TrackerBase> MakeCollect(Params params) {
    // Only the first parameter is looked at. A word other than the three below gives no tracker,
    // just as an unknown type code does.
    const std::string what = params.empty() ? "" : params.front();
    if (what == "coins") return std::make_unique<TrackerGold>();
    if (what == "eggs") return std::make_unique<TrackerEggs>();
    if (what == "chests") return std::make_unique<TrackerChests>();
    return nullptr;
}

// Searched from the top. A tracker built from nothing or from Params alone needs just an entry
// with Make; one that needs a further choice gets a function of its own, like MakeCollect.
constexpr std::pair<std::string_view, Maker> MAKERS[] = {
    {"burn", MakeKillIf<KillTests::Burnt>},
    {"freeze", MakeKillIf<KillTests::Frozen>},
    {"smash", MakeKillIf<KillTests::Smashed>},
    {"shoot", MakeKillIf<KillTests::Shot>},
    {"electrify", MakeKillIf<KillTests::Electrified>},
    {"destroy", MakeKillIf<KillTests::Destroyed>},
    {"kill_or_destroy", MakeKillIf<KillTests::ByPlayerOrPet>},
    {"kill_in_love", MakeKillIf<KillTests::InLove>},
    {"kill_stunned", MakeKillIf<KillTests::Stunned>},
    {"kill_frozen", MakeKillIf<KillTests::Freezing>},
    {"eat_gold", MakeKillIf<KillTests::EatenGolden>},
    {"eat_suicidal", MakeKillIf<KillTests::EatenInFreeFall>},
    {"eat_spec_anim_a", MakeKillIf<KillTests::EatenDuringActionA>},
    {"kill_equipped", Make<TrackerKillEquipped>},
    {"kill_chain", Make<TrackerKillChain>},
    {"score_type", Make<TrackerScore>},
    {"gold", Make<TrackerGold>},
    {"collect", MakeCollect},
    {"daily_chest", Make<TrackerDailyChests>},
    {"survive_time_type", Make<TrackerSurviveTime>},
    {"zone_survive", Make<TrackerZoneSurvive>},
    {"visited_zones", Make<TrackerVisitedZones>},
    {"distance_type", Make<TrackerDistance>},
    {"dive_type", Make<TrackerDiveDistance>},
    {"space_type", Make<TrackerSpaceDistance>},
    {"dive_time", Make<TrackerDiveTime>},
    {"space_time_type", Make<TrackerSpaceTime>},
    {"critical_time", Make<TrackerCriticalTime>},
    {"birthday_stay_mode_time", Make<TrackerCollectibleChomvyModeTime>},
    {"birthday_mode_count", Make<TrackerCollectibleChomvyMode>},
    {"fire_rush", Make<TrackerFireRush>},
    {"unlock_dragon", Make<TrackerUnlockDragon>},
    {"buy_skins", Make<TrackerBuySkins>},
    {"destroy_blocker", Make<TrackerDestroyBlockers>},
};

}  // namespace

// The caller owns the result. A TrackerBase starts disabled and at 0, so setEnabled(true) has to
// come before SetValue can change it.
std::unique_ptr<TrackerBase> TrackerBase::CreateTracker(std::string_view typeSku, Params params,
                                                        std::string_view zoneSku) {
    // These two codes are handled apart, as a Maker has no way to take the zone. For the codes in
    // the table the zone is ignored.
    if (typeSku == "kill" || typeSku == "kill_disguise")
        return std::make_unique<TrackerKill>(std::move(params), GetZoneTriggers(zoneSku));
    for (const auto& [code, make] : MAKERS) {
        if (code == typeSku) return make(std::move(params));
    }
    return nullptr;
}

}  // namespace game
