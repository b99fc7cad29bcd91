#pragma once

#include "game/china/features/revival/RevivalData.h"
#include "game/core/singletons/Singleton.h"

namespace game {

struct MeetUpGift {
    RECORD(MeetUpGift)

    std::string title;
    int oldPrice = 0;  // yuan
    int nowPrice = 0;
    /// Gems, then coins.
    std::vector<KPX::RewardData> rewardList;
};

struct PetGift {
    RECORD(PetGift)

    std::string petSku;
    std::string title;
    std::string desc;
    std::string tips;
    std::string skillTitle;
    std::string skillDesc1;
    std::string skillDesc2;
    int oldPrice = 0;  // yuan
    int nowPrice = 0;
    /// The pet's souls, then gems.
    std::vector<KPX::RewardData> rewardList;
};

struct GiftPacksConfig {
    RECORD(GiftPacksConfig)

    std::vector<MeetUpGift> meetUpList;
    std::vector<PetGift> petGiftPackList;
};

/// Two chains of gift packs, each bought one after the other.
class KPXGiftPackageManager : public Singleton<KPXGiftPackageManager> {
public:
    static constexpr std::string_view CONFIG_PATH = "Config/giftPacks";

    void InitConfig();

    int currentMeetUpGiftIndex() const { return m_meetUpGiftIndex; }
    int currentPetGiftIndex() const { return m_petGiftIndex; }
    /// None once the whole chain is bought.
    const MeetUpGift* GetCurrentMeetUpGift() const;
    const PetGift* GetCurrentPetGift() const;
    /// Each moves its chain on. The caller grants the goods.
    void BuyMeetUpGift();
    void BuyPetGift();

    /// After the profile's pets are loaded.
    void ProcessGiftPackageSavedData(std::string_view json);
    std::string giftPackageDataToJson() const;
    void Reset() { m_meetUpGiftIndex = m_petGiftIndex = 0; }

private:
    GiftPacksConfig m_config;
    int m_meetUpGiftIndex = 0;
    int m_petGiftIndex = 0;
};

}  // namespace game
