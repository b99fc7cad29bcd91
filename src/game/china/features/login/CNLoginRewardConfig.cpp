/*
 * Tells the reflection system which fields of a reward and of the reward lists it handles.
 */
#include "game/china/features/login/CNLoginRewardConfig.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(CNLoginRewardInfo, m_itemID, m_itemCount, m_iconName, m_itemType, m_hasDouble)
DESCRIBE(CNLoginRewardConfig, m_dailyLoginRewardList, m_weeklyLoginRewardList)

}  // namespace game
