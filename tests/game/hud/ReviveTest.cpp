// The offer between a knock-out and the death: the gems, an ad, or a free revive that playing without ads brings.
#include "game/app/SceneController.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/dragon/DamageType.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/hud/widgets/HUDRevive.h"
#include "game/menus/popups/ResourcesFlowPopups.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/profile/PersistenceFacade.h"
#include "game/shop/RemoveAdsFeature.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupManager.h"
#include "standin/phone/Phone.h"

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

TEST_F(ReviveTest, AnAdIsOfferedOnlyFromTheThirdGameOn) {
    Messenger::Broadcast<MessengerEvents::GAME_STARTED>();
    for (const auto& [games, ad] : {std::pair{2, false}, std::pair{3, true}}) {
        user().setGamesPlayed(games);
        EXPECT_EQ(KnockOut(), std::tuple(true, ad, false)) << games << " games played";
    }
}

TEST_F(ReviveTest, TheFirstRunAndABonusLevelOfferNothingAndTheDragonDiesFourSecondsOn) {
    auto deaths = std::make_shared<int>(0);
    Messenger::AddListener<MessengerEvents::PLAYER_DIED>([deaths] { ++*deaths; });
    HUDRevive& revive = *m_panel->GetComponent<HUDRevive>();
    for (const bool firstRun : {true, false}) {
        SCOPED_TRACE(firstRun ? "the first run" : "a bonus level");
        user().SetTutorialStepCompleted(TutorialStep::FIRST_RUN, !firstRun);
        SceneController::SetMode(firstRun ? SceneMode::DEFAULT : SceneMode::BONUS);
        Messenger::Broadcast<MessengerEvents::GAME_STARTED>();
        *deaths = 0;
        KnockOut();
        EXPECT_FALSE(revive.offering());
        RunFor(3.8);
        EXPECT_EQ(*deaths, 0);
        RunFor(0.4);
        EXPECT_EQ(*deaths, 1);
    }
    SceneController::SetMode(SceneMode::DEFAULT);
}

TEST_F(ReviveTest, APaidReviveThatFallsThroughLetsTheCountdownGoOnFromWhereItStood) {
    auto deaths = std::make_shared<int>(0);
    Messenger::AddListener<MessengerEvents::PLAYER_DIED>([deaths] { ++*deaths; });
    Messenger::Broadcast<MessengerEvents::GAME_STARTED>();
    user().SetCurrency(Currency::HARD, 0, 0);
    KnockOut();
    HUDRevive& revive = *m_panel->GetComponent<HUDRevive>();
    RunFor(revive.secondsLeft() - 2.0);
    // Without the gems the purchase asks for more; the countdown waits while the player chooses.
    revive.OnRevivePC();
    RunFor(10);
    EXPECT_NEAR(revive.secondsLeft(), 2.f, 0.1f);
    EXPECT_EQ(*deaths, 0);
    const Ptr<PopupController> missing = PopupManager::GetOpenPopup(ResourcesFlowMissingPCPopup::PATH);
    ASSERT_TRUE(missing);
    missing->GetComponent<ResourcesFlowMissingPCPopup>()->OnCancelButton();
    RunFor(1);
    EXPECT_NEAR(revive.secondsLeft(), 1.f, 0.1f) << "turned down, the purchase gives the countdown back its time";
    EXPECT_EQ(*deaths, 0);
    RunFor(1.5);
    EXPECT_EQ(*deaths, 1) << "and the dragon dies when it runs out";
}

// The countdown waits while the ad plays. One cut short gives it back its time and revives nothing; one watched to the
// end revives the dragon and counts as a revive for an ad.
TEST_F(ReviveTest, AnAdCutShortLetsTheCountdownGoOnAndOneWatchedRevivesTheDragon) {
    auto deaths = std::make_shared<int>(0);
    Messenger::AddListener<MessengerEvents::PLAYER_DIED>([deaths] { ++*deaths; });
    Messenger::Broadcast<MessengerEvents::GAME_STARTED>();
    KnockOut();
    HUDRevive& revive = *m_panel->GetComponent<HUDRevive>();
    RunFor(revive.secondsLeft() - 2.0);
    standin::Phone::current()->SetAnswer(standin::Phone::Request::Ad, standin::Phone::Answer::No);
    revive.OnAdRevive();
    RunFrames(1);
    ASSERT_GT(PopupManager::openPopupsCount(), 0) << "the ad";
    ASSERT_TRUE(RunUntil([] { return PopupManager::openPopupsCount() == 0; }, 600));
    EXPECT_TRUE(revive.offering());
    EXPECT_NEAR(revive.secondsLeft(), 2.f, 0.1f) << "the ad turned down, the countdown goes on";
    RunFor(1);
    EXPECT_NEAR(revive.secondsLeft(), 1.f, 0.1f);
    EXPECT_EQ(RewardManager::freeReviveCount(), 0);
    EXPECT_EQ(*deaths, 0);

    standin::Phone::current()->SetAnswer(standin::Phone::Request::Ad, standin::Phone::Answer::Yes);
    revive.OnAdRevive();
    RunFor(5);
    EXPECT_FALSE(revive.offering());
    EXPECT_FALSE(m_panel->GetComponent<ShowHideAnimator>()->visible());
    EXPECT_EQ(RewardManager::freeReviveCount(), 1);
    EXPECT_EQ(*deaths, 0) << "revived";
}

// With the gems the paid revive spends them at once, once: the panel hides, the run counts a paid revive and the dragon
// does not die. A second press after the revive is ignored, as is every button once the time has run out.
TEST_F(ReviveTest, APaidReviveSpendsItsGemsOnceAndAfterTheTimeRunsOutTheButtonsDoNothing) {
    auto deaths = std::make_shared<int>(0);
    Messenger::AddListener<MessengerEvents::PLAYER_DIED>([deaths] { ++*deaths; });
    Messenger::Broadcast<MessengerEvents::GAME_STARTED>();
    user().SetCurrency(Currency::HARD, 1000, 0);
    const int64_t cost = RewardManager::GetReviveCost();
    ASSERT_GT(cost, 0);
    HUDRevive& revive = *m_panel->GetComponent<HUDRevive>();
    ShowHideAnimator& panel = *m_panel->GetComponent<ShowHideAnimator>();
    KnockOut();
    ASSERT_TRUE(panel.visible());
    revive.OnRevivePC();
    RunFor(1);
    EXPECT_EQ(user().GetCurrency(Currency::HARD), 1000 - cost);
    EXPECT_EQ(RewardManager::paidReviveCount(), 1);
    EXPECT_FALSE(panel.visible());
    EXPECT_FALSE(revive.offering());
    // The other buttons too: an ad or a free revive would take what the revive has given.
    revive.OnRevivePC();
    revive.OnAdRevive();
    RunFrames(1);
    EXPECT_EQ(PopupManager::openPopupsCount(), 0) << "no ad after the revive";
    RunFor(10);
    EXPECT_EQ(user().GetCurrency(Currency::HARD), 1000 - cost) << "once";
    EXPECT_EQ(RewardManager::paidReviveCount(), 1);
    EXPECT_EQ(*deaths, 0);
    ASSERT_TRUE(RunUntil([] { return !PersistenceFacade::instance()->Save_IsSaving(); }, 600));
    ReloadSave();
    EXPECT_EQ(user().GetCurrency(Currency::HARD), 1000 - cost) << "saved at once";

    // Without ads the run has a free revive, which a press after a paid revive leaves alone.
    PlatformChannelSDKManager::isNeedAD = false;
    Messenger::Broadcast<MessengerEvents::GAME_STARTED>();
    ASSERT_EQ(user().removeAds()->revivesLeft(), 1);
    KnockOut();
    revive.OnRevivePC();
    RunFor(1);
    ASSERT_FALSE(panel.visible());
    revive.OnFreeRevive();
    EXPECT_EQ(user().removeAds()->revivesLeft(), 1);

    // Knocked out again: the time runs out, and then nothing is taken.
    KnockOut();
    const int64_t gems = user().GetCurrency(Currency::HARD);
    RunFor(revive.secondsLeft() + 0.5);
    ASSERT_EQ(*deaths, 1);
    EXPECT_FALSE(panel.visible());
    revive.OnRevivePC();
    revive.OnAdRevive();
    revive.OnFreeRevive();
    RunFor(1);
    EXPECT_EQ(user().GetCurrency(Currency::HARD), gems);
    EXPECT_EQ(user().removeAds()->revivesLeft(), 1);
    EXPECT_EQ(PopupManager::openPopupsCount(), 0);
}

}  // namespace
}  // namespace game
