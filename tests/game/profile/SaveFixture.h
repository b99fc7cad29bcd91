#pragma once

#include "game/StartedGameFixture.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/PersistenceFacadeConfig.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

/// The game in its menu, with the sync at launch called off.
class SaveFixture : public StartedGameFixture {
protected:
    SaveFixture() {
        cloud().Syncer_Discard();
        PopupManager::Clear(false);
    }

    static PersistenceFacade& facade() { return *PersistenceFacade::instance(); }
    static PersistenceLocalDriver& local() { return *facade().LocalDriver(); }
    static PersistenceCloudDriver& cloud() { return *facade().CloudDriver(); }
    static UserProfile& user() { return *UsersManager::currentUser(); }

    /// Throws when no such popup is on top.
    template <class T = IPopupMessage>
    static T& TopPopup() {
        const PopupManager::Popups open = PopupManager::openedPopups();
        return *open.at(open.size() - 1)->template GetComponent<T>();
    }
};

}  // namespace game
