#include "drive/Driver.h"
#include "game/live/GVLiveDataManager.h"
#include "game/live/events/Quests.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

// What a script can read of the quest that a run adds to: whether it is the solo quest of a returning player, its
// shared score, and the keys that the run collected for it.

namespace drive {

DRIVE_VALUE("quest.solo", game::GVLiveDataManager::instance()->IsSoloQuestAvailable())
DRIVE_VALUE("quest.score", game::GVLiveDataManager::quest().GetQuestData().m_globalScore)
DRIVE_VALUE("quest.runScore", game::GVLiveDataManager::quest().GetRunScore())
DRIVE_VALUE("profile.keys", game::UsersManager::currentUser()->keys())

}  // namespace drive
