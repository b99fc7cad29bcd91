#include "game/china/platform/KPXManager.h"
#include "game/china/platform/channel/EventHandle.h"
#include "game/china/platform/channel/OriginQuick.h"
#include "game/china/platform/channel/PaymentPopups.h"
#include "game/china/platform/cloud/KPXCloudSaveManager.h"
#include "game/live/LiveFixture.h"
#include "game/profile/PersistenceFacade.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

class CloudSaveTest : public LiveFixture {
protected:
    CloudSaveTest() {
        Make<EventHandle>("ChannelSdk")->object().AddComponent<OriginQuick>();
        RunFrames(5);
        OriginQuick::Login();
        EXPECT_TRUE(RunUntil([] { return OriginQuick::QuickState == EQuickState::LoggedIn; }));
        Settle();
    }

    static KPXCloudSaveManager& cloud() { return *KPXCloudSaveManager::instance(); }

    /// What another device left on the payment server for this account: the profile as it stands, with `coins`.
    void KeepCopyElsewhere(int64_t coins, std::vector<std::string> devices) {
        const int64_t now = user().coins();
        user().SetCurrency(Currency::SOFT, coins, 0);
        const std::string copy = user().ToJson().ToString();
        user().SetCurrency(Currency::SOFT, now, 0);
        const std::string account = KPXManager::instance()->openId();
        ASSERT_TRUE(backend().WithStore([&](standin::Store& store) {
            Json list = Json::Array();
            for (const std::string& device : devices) list.Add(device);
            store.Document("cloudsave")
                .Set(account, Json::Object({{"copy", copy}, {"current_bound", devices.front()}, {"devices", list}}));
        }));
    }

    void LogInAgain() {
        cloud().Init();
        KPXManager::instance()->OnLoginChannelSuccess();
        Settle();
    }
};

TEST_F(CloudSaveTest, ASignedCopyIsMergedAndAForgedOneRefused) {
    ASSERT_TRUE(KPXManager::instance()->HasLogin());
    KeepCopyElsewhere(12345, {"another-device"});

    // Tampered with on its way, the copy never arrives, and the player is told why.
    backend().SetFault({.kind = Fault::Kind::WrongSignature, .only = "cloudsavefetch"});
    LogInAgain();
    EXPECT_FALSE(cloud().HasCloudSavedProfile());
    EXPECT_FALSE(cloud().hasFetchedCloudProfile());
    EXPECT_NE(PopupManager::GetOpenPopup(PopupNoNetwork::PATH), nullptr);
    cloud().MergeProfile();
    EXPECT_NE(user().coins(), 12345);

    PopupManager::Clear(false);
    backend().SetFault({});
    LogInAgain();
    EXPECT_EQ(cloud().cloudState(), CloudState::UNENABLED);
    EXPECT_FALSE(cloud().bingCurrentDeviceSuccess());
    ASSERT_TRUE(cloud().HasCloudSavedProfile());
    EXPECT_EQ(cloud().allDeviceNumber(), 1);
    cloud().MergeProfile();
    EXPECT_EQ(user().coins(), 12345);
}

TEST_F(CloudSaveTest, AnAccountWithoutACopyStartsAfreshAndThreeOtherDevicesAreTooMany) {
    user().setGamesPlayed(12);
    LogInAgain();
    EXPECT_TRUE(cloud().hasFetchedCloudProfile());
    EXPECT_FALSE(cloud().HasCloudSavedProfile());
    EXPECT_TRUE(cloud().neverBingDevice());
    cloud().MergeProfile();
    EXPECT_EQ(user().gamesPlayed(), KPXCloudSaveManager::ENABLE_CLOUD_SAVE_AT_RUN);

    KeepCopyElsewhere(10, {"a", "b", "c"});
    LogInAgain();
    EXPECT_EQ(cloud().cloudState(), CloudState::MAXDEVICE);
    KeepCopyElsewhere(10, {"a", "b"});
    LogInAgain();
    EXPECT_EQ(cloud().cloudState(), CloudState::UNENABLED);
}

}  // namespace
}  // namespace game
