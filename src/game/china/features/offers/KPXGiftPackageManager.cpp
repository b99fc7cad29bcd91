/*
 * Moves the player along two lists of packs from the config, with one index per list as the whole
 * of the saved state. The getters turn an index into a pack, and a purchase moves the index on and
 * requests a save. Since the save holds positions and not packs, the order of the lists must stay
 * as it is for players to keep their place.
 */
#include "game/china/features/offers/KPXGiftPackageManager.h"

#include "engine/reflect/Describe.h"
#include "game/china/features/FeatureData.h"
#include "game/core/values/Prefs.h"
#include "game/meta/roster/PetCollection.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {

DESCRIBE(MeetUpGift, title, oldPrice, nowPrice, rewardList)
DESCRIBE(PetGift, petSku, title, desc, tips, skillTitle, skillDesc1, skillDesc2, oldPrice, nowPrice, rewardList)
DESCRIBE(GiftPacksConfig, meetUpList, petGiftPackList)

void KPXGiftPackageManager::InitConfig() {
    m_config = LoadFeatureConfig<GiftPacksConfig>(CONFIG_PATH);
}

const MeetUpGift* KPXGiftPackageManager::GetCurrentMeetUpGift() const {
    return ElementAt(m_config.meetUpList, m_meetUpGiftIndex);
}

const PetGift* KPXGiftPackageManager::GetCurrentPetGift() const {
    return ElementAt(m_config.petGiftPackList, m_petGiftIndex);
}

void KPXGiftPackageManager::BuyMeetUpGift() {
    ++m_meetUpGiftIndex;
    PersistenceFacade::instance()->Save_Request();
}

void KPXGiftPackageManager::BuyPetGift() {
    ++m_petGiftIndex;
    PersistenceFacade::instance()->Save_Request();
}

void KPXGiftPackageManager::ProcessGiftPackageSavedData(std::string_view json) {
    const Json saved = Json::Parse(json);
    m_meetUpGiftIndex = saved["meetUpGiftIndex"].AsInt();
    m_petGiftIndex = saved["petGiftIndex"].AsInt();

    // The first pack of each chain was once sold on its own.
    if (m_meetUpGiftIndex == 0 && Prefs::Has("offernewbie")) {
        // Deleting the key makes it count once: if the chain is reset later, it starts from its
        // first pack again.
        Prefs::Delete("offernewbie");
        m_meetUpGiftIndex = 1;
    }
    // Owning this pet stands for having bought the first pack, so the chain goes on with its
    // second.
    if (m_petGiftIndex == 0 && UsersManager::currentUser()->petCollection()->IsPetUnlocked("pet_36"))
        m_petGiftIndex = 1;
}

std::string KPXGiftPackageManager::giftPackageDataToJson() const {
    return Json::Object({{"meetUpGiftIndex", m_meetUpGiftIndex}, {"petGiftIndex", m_petGiftIndex}}).ToString();
}

}  // namespace game
