#include "drive/Driver.h"
#include "engine/base/Numbers.h"
#include "engine/text/Text.h"
#include "game/meta/rewards/Reward.h"
#include "game/meta/rewards/eggs/Egg.h"
#include "game/meta/rewards/eggs/EggManager.h"
#include "game/meta/rewards/missions/Mission.h"
#include "game/meta/rewards/missions/MissionManager.h"
#include "game/results/ResultsScreenController.h"

// What a script can read of the goals that a run pays: the missions' rewards, the eggs kept and the coins that the
// results show.

namespace drive {
namespace {

/// The amount that the mission of that difficulty pays; none without a mission.
Json MissionReward(const std::string& difficulty) {
    const auto parsed = ParseEnum<game::MissionDifficulty>(difficulty);
    if (!parsed) Fail("{} is not EASY, MEDIUM or HARD", difficulty);
    const Shared<game::Mission> mission = game::MissionManager::GetMission(*parsed);
    return mission && mission->reward() ? Json(mission->reward()->amount()) : Json();
}

/// The sku of the mission of that difficulty; none without a mission.
Json MissionSku(const std::string& difficulty) {
    const auto parsed = ParseEnum<game::MissionDifficulty>(difficulty);
    if (!parsed) Fail("{} is not EASY, MEDIUM or HARD", difficulty);
    const Shared<game::Mission> mission = game::MissionManager::GetMission(*parsed);
    return mission && mission->def() ? Json(mission->def()->sku()) : Json();
}

/// The coins that the results show the player to have; none away from them.
Json ResultsCoins() {
    SceneObject* screen = FindActiveObject("PF_ResultsScreen");
    const Ptr<game::ResultsScreenController> results =
        screen ? screen->GetComponent<game::ResultsScreenController>() : nullptr;
    return results ? Json(results->totalCoins()) : Json();
}

/// The score that the results' score step shows, read from its text; none while it is not shown.
Json ResultsScore() {
    SceneObject* shown = FindActiveObject("PF_ResultsScreen/Score/panel/score");
    const Ptr<Text> text = shown ? shown->GetComponent<Text>() : nullptr;
    if (!text) return Json();
    std::string digits;
    for (const char c : text->text()) {
        if (c >= '0' && c <= '9') digits += c;
    }
    const std::optional<int64_t> score = Numbers::ParseLong(digits);
    return score ? Json(*score) : Json();
}

int EggsKept() {
    int count = 0;
    for (const Shared<game::Egg>& egg : game::EggManager::inventory()) count += egg ? 1 : 0;
    return count;
}

}  // namespace

DRIVE_QUERY("mission.reward", MissionReward)
DRIVE_QUERY("mission.sku", MissionSku)
DRIVE_VALUE("eggs.kept", EggsKept())
DRIVE_VALUE("results.coins", ResultsCoins())
DRIVE_VALUE("results.score", ResultsScore())

}  // namespace drive
