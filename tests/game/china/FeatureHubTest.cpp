/*
 * Checks the day arithmetic of the timed cards, the choice of a store channel's gift and the badge
 * on a feature button. The first two are pure functions fed with fixed times and names, so they
 * need no fixture. The button test builds its button from JSON and follows the badge from the
 * first showing, through a press without a network, to the press that opens the popup. What the
 * button has learnt is kept by its name outside the button itself, so a second one of that name
 * starts without a badge.
 */
#include "game/china/features/hub/CNFeature.h"

#include "../ui/UiTest.h"
#include "engine/device/Device.h"
#include "game/china/features/common/CNCountdown.h"
#include "game/china/platform/channel/PaymentPopups.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/popups/SimplePopups.h"
#include "game/ui/widgets/UINotification.h"

namespace game {
namespace {

constexpr int64_t DAY = 86400;

TEST(FeatureHub, CardsCountWholeDaysFromTheirPurchase) {
    // One hour past a whole number of days. The purchases below lie whole days earlier, so they
    // fall at the same hour of their day.
    const int64_t today = 20000 * DAY + 3600;
    // A monthly card bought thirty days ago has run out; a weekly one bought six days ago has its last day.
    EXPECT_FALSE(CNFeature::HasBuy(today - 30 * DAY, today, 30));
    // The day of purchase counts as the first, so six days later is the seventh and last day of a
    // weekly card: 7 - 6 leaves 1.
    EXPECT_TRUE(CNFeature::HasBuy(today - 6 * DAY, today, 7));
    EXPECT_EQ(CNFeature::LeftDay(today - 6 * DAY, today, 7, false), 1);
    // With true as the last argument today is no longer counted, and the 1 above becomes 0.
    EXPECT_EQ(CNFeature::LeftDay(today - 6 * DAY, today, 7, true), 0);
    // A purchase time of 0 lies 20000 days back. The plain difference would be 30 - 20000 =
    // -19970, but the result stops at 0.
    EXPECT_EQ(CNFeature::LeftDay(0, today, 30, false), 0);
    // Today's gems are received once claimed today, and count as received on a card that no longer runs.
    EXPECT_FALSE(CNFeature::HasReceive(today - DAY, today - DAY, today, 7));
    EXPECT_TRUE(CNFeature::HasReceive(today - DAY, today, today, 7));
    EXPECT_TRUE(CNFeature::HasReceive(today - 40 * DAY, today - 40 * DAY, today, 30));
}

TEST(FeatureHub, TheStoreChannelsGiftIsTheFirstNamedInOrder) {
    // The order is that of the function's own list, not of the channel string: huawei stands first
    // in the name, yet oppo wins.
    EXPECT_EQ(CNFeature::ChannelProduct("huawei_oppo"), "com.pellmark.gorvland.c_oppo");
    EXPECT_EQ(CNFeature::ChannelProduct("vivo"), "com.pellmark.gorvland.c_vivo");
    EXPECT_EQ(CNFeature::ChannelProduct("huawei"), "com.pellmark.gorvland.c_huawei");
    EXPECT_EQ(CNFeature::ChannelProduct("editor"), "com.pellmark.gorvland.c_other");
}

class FeatureButtonTest : public UiTest {
protected:
    // Reachability belongs to the device and not to one test, so it is put back even when a test
    // stops halfway.
    ~FeatureButtonTest() override { SetReachable(true); }
    static void SetReachable(bool reachable) {
        Device::SetReachability(reachable ? Reachability::LocalArea : Reachability::None);
        DeviceUtilsManager::SharedInstance()->SetInternetReachabilityMode(
            EInternetReachabilityMode::UpdatePeriodically);
    }
    SceneObject& ShowButton() {
        SceneObject& button = Show("{'rect': {}, 'components': {'KPXFeatureBtn': {'popupPath': '" +
                                   std::string(PopupExitGameConfirmation::PATH) +
                                   "', 'notificationUI': 'badge'}}, 'children': {'badge': {'rect': {}, "
                                   "'components': {'UINotification': {}}}}}");
        // The badge is remembered under the object's name, so the name must be set before the
        // badge is brought up to date.
        button.setName("BtnFeatureTest");
        button.GetComponent<KPXFeatureBtn>()->updateNotificationUI();
        return button;
    }
};

TEST_F(FeatureButtonTest, AFeatureButtonWearsItsBadgeUntilItsPopupHasOpenedOnce) {
    // True here means that the feature has been used and its badge is spent, so the test has to
    // start from false.
    ASSERT_FALSE(CNLimitActivateButton::hasNotify("BtnFeatureTest"));
    SceneObject& button = ShowButton();
    UINotification& badge = *button.Find("badge")->GetComponent<UINotification>();
    RunFor(0.5);
    EXPECT_TRUE(badge.visible());

    SetReachable(false);
    // Without a network the press opens the notice about it in place of the feature's popup, and
    // so must not use up the badge.
    button.GetComponent<KPXFeatureBtn>()->showPopup();
    RunFor(0.5);
    EXPECT_TRUE(PopupManager::GetOpenPopup(PopupNoNetwork::PATH));
    EXPECT_FALSE(PopupManager::GetOpenPopup(PopupExitGameConfirmation::PATH));
    EXPECT_TRUE(badge.visible()) << "not used yet";

    SetReachable(true);
    button.GetComponent<KPXFeatureBtn>()->showPopup();
    RunFor(0.5);
    EXPECT_TRUE(PopupManager::GetOpenPopup(PopupExitGameConfirmation::PATH));
    EXPECT_FALSE(badge.visible());
    EXPECT_TRUE(CNLimitActivateButton::hasNotify("BtnFeatureTest"));

    SceneObject& again = ShowButton();
    RunFor(0.5);
    EXPECT_FALSE(again.Find("badge")->GetComponent<UINotification>()->visible()) << "for the rest of the run";
}

}  // namespace
}  // namespace game
