// The offer between a knock-out and the death: the gems, an ad, or a free revive that playing without ads brings.
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/dragon/DamageType.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/hud/widgets/HUDRevive.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/shop/RemoveAdsFeature.h"

namespace game {
namespace {

class ReviveTest : public RewardsFixture {
protected:
    ReviveTest() {
        user().setGamesPlayed(10);
        user().SetTutorialStepCompleted(TutorialStep::FIRST_RUN);
        m_panel = MakeTemplate(
                      "{'components': {'ShowHideAnimator': {}, 'HUDRevive': {'adsReviveButton': 'ad', "
                      "'freeReviveButton': 'free', 'pcReviveButton': 'pc', 'animator': '.'}}, "
                      "'children': {'pc': {}, 'ad': {}, 'free': {}}}")
                      .Instantiate();
        RunFrames(1);
    }
    ~ReviveTest() override { PlatformChannelSDKManager::isNeedAD = true; }

    /// Knocks the dragon out, and tells which of the gems, the ad and the free revive the panel offers.
    std::tuple<bool, bool, bool> KnockOut() {
        Messenger::Broadcast<MessengerEvents::PLAYER_KO>(DamageType::NORMAL, nullptr);
        RunFrames(1);
        return {Shown("pc"), Shown("ad"), Shown("free")};
    }
    bool Shown(std::string_view button) const { return m_panel->Find(button)->activeSelf(); }

    Ptr<SceneObject> m_panel;
};

TEST_F(ReviveTest, WithoutAdsTheRunsFreeReviveTakesThePlaceOfTheGemsUntilItIsUsed) {
    PlatformChannelSDKManager::isNeedAD = false;
    Messenger::Broadcast<MessengerEvents::GAME_STARTED>();
    ASSERT_EQ(user().removeAds()->revivesLeft(), 1);
    EXPECT_EQ(KnockOut(), std::tuple(false, false, true)) << "the gems, the ad, the free revive";
    m_panel->GetComponent<HUDRevive>()->OnFreeRevive();
    RunFrames(1);
    EXPECT_EQ(user().removeAds()->revivesLeft(), 0);
    EXPECT_EQ(KnockOut(), std::tuple(true, false, false)) << "once it is used, the gems alone";
}

TEST_F(ReviveTest, WithAdsTwoRevivesForAnAdInARunAreAllItOffers) {
    Messenger::Broadcast<MessengerEvents::GAME_STARTED>();
    for (const auto& [revives, ad] : {std::pair{0, true}, std::pair{1, true}, std::pair{2, false}}) {
        RewardManager::setFreeReviveCount(revives);
        EXPECT_EQ(KnockOut(), std::tuple(true, ad, false)) << revives << " revived for an ad already";
    }
}

}  // namespace
}  // namespace game
