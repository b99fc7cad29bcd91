/*
 * Keeps a controller's data in step with its cache entry, stored under m_type, and passes on a
 * finish that the server has yet to hear of.
 */
#include "game/live/GVLiveDataController.h"

#include "game/live/data/LiveReply.h"
#include "game/profile/CacheServerManager.h"

namespace game {

// Still returns true in the call that sends the finish, so the caller treats it as pending once
// more; the flag is already down for the next call.
bool GVLiveDataController::IsFinishPending() {
    if (!m_isFinishPending) return false;
    if (CanReachLiveServer()) {
        m_isFinishPending = false;
        SendPendingFinish();
    }
    return true;
}

void GVLiveDataController::SaveToCache() const {
    if (ShouldSaveData()) {
        CacheServerManager::SharedInstance()->SetVariable(m_type, SaveData().ToString(), true);
    } else {
        CacheServerManager::SharedInstance()->DeleteKey(m_type, true);
    }
}

void GVLiveDataController::DeleteCache() {
    CleanData();
    CacheServerManager::SharedInstance()->DeleteKey(m_type, true);
}

Json GVLiveDataController::ReadCache() const {
    return Json::Parse(CacheServerManager::SharedInstance()->GetVariable(m_type, true));
}

}  // namespace game
