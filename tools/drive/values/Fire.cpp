// What a script can read of the fire on an inflammable decoration: how many of its nodes are in each state.
#include "drive/Driver.h"

#include <map>

#include "engine/reflect/Enum.h"
#include "game/fire/burning/InflammableDecoration.h"

namespace drive {
namespace {

/// As {"nodes": 12, "Idle": 9, "Spreading": 2, "Burning": 1}, with only the states that some node is in.
Json FireNodes(const std::string& path) {
    const Ptr<game::InflammableDecoration> decoration = FindObject(path).GetComponent<game::InflammableDecoration>();
    if (!decoration) Fail("it is not an inflammable decoration");
    std::map<std::string, int> states;
    for (const std::unique_ptr<game::FireNode>& node : decoration->nodes())
        ++states[std::string(EnumName(node->state()))];
    Json counts = Json::Object();
    counts.Set("nodes", Json(static_cast<int>(decoration->nodes().size())));
    for (const auto& [state, count] : states) counts.Set(state, Json(count));
    return counts;
}

}  // namespace

DRIVE_QUERY("fire", FireNodes)

}  // namespace drive
