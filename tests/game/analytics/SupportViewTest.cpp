/*
 * Checks the customer-support view, its navigation bar and page address, and the tracker on
 * buttons. The manager is shared and holds the environment, the country and the open view, so a
 * test sets it up before opening a view and then reaches that view through the manager. Changes
 * that take time, such as the view's removal or the bar's return, are looked at after frames have
 * run. The address test makes a view of its own, and the button test reads the tracking queue
 * instead.
 */
#include "engine/base/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "game/GameFixture.h"
#include "game/analytics/GVTrackingManagerImp.h"
#include "game/analytics/support/TixdeskManager.h"
#include "game/analytics/support/TixdeskManagerImpl.h"
#include "game/analytics/tracking/UITracker.h"

namespace game {
namespace {

using SupportViewTest = GameFixture;

TEST_F(SupportViewTest, OnlyTheFirstSetUpCountsAndAViewOpensOnlyAfterIt) {
    TixdeskManager& manager = *TixdeskManager::SharedInstance();
    // This needs a manager that nobody has set up yet. As only the first set-up counts, one left
    // over from elsewhere would make the expectations below fail.
    manager.OpenView("uid", 0, 0, 0, 0, true, true, "en", true, "");
    EXPECT_FALSE(manager.view());
    manager.Initialise(TixdeskManager::ETixdeskEnvironment::E_Tixdesk_PROD, "CN");
    // Both values differ from the first set-up, so either one being taken would show at once as
    // DEV or es.
    manager.Initialise(TixdeskManager::ETixdeskEnvironment::E_Tixdesk_DEV, "es");
    EXPECT_EQ(manager.environment(), "PROD");
    EXPECT_EQ(manager.country(), "CN");
    manager.OpenView("0123456789abcdef0123456789abcdef", 0, 0, 0, 0, true, true, "en", true, "");
    ASSERT_TRUE(manager.view());
    EXPECT_EQ(manager.view()->environment, "PROD");
    // The environment comes from the set-up, while the language is the one handed to OpenView.
    EXPECT_EQ(manager.view()->language, "en");
}

TEST_F(SupportViewTest, ThePageAddressCarriesThePlayerAndEscapesTheMiscData) {
    const Ptr<TixdeskManagerImpl> view = Make<TixdeskManagerImpl>();
    // Without the player's ids the player is sent to the general site.
    EXPECT_EQ(view->generateUrl(), "https://www.pellmark.com/support");
    view->environment = "PROD";
    view->tixdeskUID = "uid";
    view->country = "CN";
    view->language = "zh";
    view->payer = true;
    view->inGamePlayerID = "42";
    view->vxaID = "p1";
    view->misc = "a b&c";
    view->useNavBar = true;
    // The space turns into %20 and the ampersand into %26; a bare ampersand would end the misc
    // value and begin another parameter. Using the navigation bar turns the page's own exit button
    // off, hence exitbtn=false.
    EXPECT_EQ(view->generateUrl(),
              "https://support.pellmark.com/index.php?tixdeskuid=uid&country=CN&language=zh&iap=true&igpid=42&vxaid=p1"
              "&tixdeskversion=1.1.8&misc=a%20b%26c&exitbtn=false");
}

TEST_F(SupportViewTest, AMessageOfTheLogThatAsksForItRemovesAnAutonomousView) {
    TixdeskManager& manager = *TixdeskManager::SharedInstance();
    manager.Initialise(TixdeskManager::ETixdeskEnvironment::E_Tixdesk_PROD, "CN");
    manager.OpenView("uid", 0, 0, 0, 0, false, true, "en", false, "");
    ASSERT_TRUE(manager.view());
    RunFrames(2);
    // The marker stands in the middle of a longer line, so it need not be the whole message.
    engine::Log::Info("the page says MUST_DISCARDS_Tixdesk now");
    RunFrames(2);
    EXPECT_FALSE(manager.view());
}

// The bar sits a pixel below its height's worth of the top; the back key nudges it aside for a tenth of a second.
TEST_F(SupportViewTest, TheBackKeyNudgesTheNavigationBarAsideAndItComesBack) {
    TixdeskManager& manager = *TixdeskManager::SharedInstance();
    manager.Initialise(TixdeskManager::ETixdeskEnvironment::E_Tixdesk_PROD, "CN");
    manager.OpenView("uid", 0, 0, 0, 0, true, true, "en", false, "");
    ASSERT_TRUE(manager.view());
    const Ptr<SceneObject> bar = manager.view()->object().Find("bar");
    ASSERT_TRUE(bar && bar->GetComponent<NavBarScript>());
    bar->SetActive(true);
    RunFrames(1);
    // A reference to the live component, so margins() reads the present offsets at every call.
    const RectTransform& rect = *bar->GetComponent<RectTransform>();
    const auto margins = [&] { return std::pair(rect.offsetMin(), rect.offsetMax()); };
    EXPECT_EQ(margins(), std::pair(Vec2(0.f, -46.f), Vec2(0.f, 0.f)));
    manager.view()->back();
    // The left edge moves by 10 within the call itself, before a frame runs. The 0.15 seconds that
    // follow outlast the nudge.
    EXPECT_EQ(margins(), std::pair(Vec2(10.f, -46.f), Vec2(0.f, 0.f)));
    RunFor(0.15);
    EXPECT_EQ(margins(), std::pair(Vec2(0.f, -46.f), Vec2(0.f, 0.f)));
    // Discarded, a view that is not autonomous stays, with its bar moved aside from the right.
    manager.view()->setAutonomous(false);
    manager.DiscardView();
    RunFrames(1);
    ASSERT_TRUE(manager.view());
    EXPECT_EQ(margins(), std::pair(Vec2(0.f, -46.f), Vec2(-10.f, 0.f)));
}

TEST_F(SupportViewTest, ATrackedButtonReportsItsNameAndOneWithoutANameReportsNothing) {
    GVTrackingManager::CreateInstance();
    // The queue is read through the implementation class; the cast gives null if CreateInstance
    // made another kind.
    auto* tracking = dynamic_cast<GVTrackingManagerImp*>(GVTrackingManager::Instance().get());
    ASSERT_TRUE(tracking) << "tracking is on in this build";
    const Ptr<SceneObject> named =
        MakeTemplate("{'components': {'Button': {}, 'UITracker': {'buttonName': 'Shop_Button'}}}").Instantiate();
    const Ptr<SceneObject> unnamed = MakeTemplate("{'components': {'Button': {}, 'UITracker': {}}}").Instantiate();
    named->GetComponent<Button>()->onClick().Invoke();
    unnamed->GetComponent<Button>()->onClick().Invoke();
    named->GetComponent<Button>()->onClick().Invoke();
    std::vector<std::string> reported;
    // Three clicks must give two reports in click order; other events in the queue are passed over
    // by name.
    for (const auto& event : tracking->eventQueue()) {
        if (event.name == "custom.ui.button") reported.push_back(std::get<std::string>(*event.Find("buttonName")));
    }
    EXPECT_EQ(reported, (std::vector<std::string>{"Shop_Button", "Shop_Button"}));
}

}  // namespace
}  // namespace game
