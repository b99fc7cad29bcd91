#include "game/china/features/common/CNRewardPopup.h"
#include "game/china/features/crosspromotion/KPXCrossPromotionManager.h"
#include "game/china/features/crosspromotion/PopupCrossPromotion.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/live/LiveFixture.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "standin/phone/Phone.h"

#include <set>

namespace game {
namespace {

using KPX::KPXCrossPromotionManager;
using KPX::PopupCrossPromotion;

const std::string PLK = "com.zekt.plk.cn";
const std::string DMQ = "com.zekt.dmq.cn";

/// A phone with an app store's edition, on which some apps are installed, and which notes what it was asked to open.
class CrossPromotionTest : public LiveFixture {
protected:
    // The phone calls are answered by lambdas that read the fixture's members when they are
    // called, so a test can fill the installed set after construction, as long as the popup has
    // not asked yet.
    CrossPromotionTest() {
        standin::Phone& phone = *standin::Phone::current();
        phone.SetStoreChannel("huawei");
        PlatformChannelSDKManager::ShareInstance()->InstallChannel("huawei");
        phone.Provide("KestioActivity", "isAppInstall",
                      [this](const Json& arguments) { return Json(installed.contains(arguments[0].AsString())); });
        for (const char* method : {"openApp", "openAppStore"}) {
            phone.ProvideAction("KestioActivity", method, [this, method](const Json& arguments) {
                opened.push_back(fmt::format("{} {}", method, arguments.ToString()));
            });
        }
        // The ids are static and outlive the fixture, which is why the destructor empties them
        // again; otherwise they would carry over into tests that run later in the same process.
        KPXCrossPromotionManager::PLK_APP_ID = PLK;
        KPXCrossPromotionManager::DMQ_APP_ID = DMQ;
        KPXCrossPromotionManager::MARKET_STORE_ID = "market";
        user().cnCrossPromotion.clear();
    }
    ~CrossPromotionTest() override {
        KPXCrossPromotionManager::PLK_APP_ID.clear();
        KPXCrossPromotionManager::DMQ_APP_ID.clear();
        KPXCrossPromotionManager::MARKET_STORE_ID.clear();
    }

    static KPXCrossPromotionManager& promotion() { return *KPXCrossPromotionManager::instance(); }

    /// The window as the promotion server reports it, both ends in seconds from the China server's now.
    void Window(Json start, Json end) {
        // The ends are taken as Json and not as numbers, so that a test can also store text that
        // is no time, or a null.
        ASSERT_TRUE(backend().WithStore([&](standin::Store& store) {
            store.Document("crosspromotion").Set("starttime", start).Set("endtime", end);
        }));
    }
    // Sends the query, waits for the reply and returns the verdict. If no usable reply comes, that
    // is the verdict of an earlier query.
    bool Query() {
        promotion().QueryCrosspromotion();
        Settle();
        return promotion().IsCPServerEnable();
    }
    // The time is taken from the server connection's clock and written as text, so the windows
    // hold whatever the clock of the machine says.
    static std::string At(int64_t fromNow) {
        return std::to_string(CNConnectionManager::SharedInstance()->currentServerTime() + fromNow);
    }

    // Returns a reference to the popup's component, to be used while the popup is open. The two
    // frames let its pages take their state before a test looks at them.
    PopupCrossPromotion& Open() {
        const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupCrossPromotion::PATH);
        EXPECT_NE(popup, nullptr);
        RunFrames(2);
        return *popup->GetComponent<PopupCrossPromotion>();
    }
    // A closed popup or an unknown path counts as not shown, so a false says less than a true
    // does.
    static bool Shown(std::string_view path) {
        const Ptr<PopupController> popup = PopupManager::GetOpenPopup(PopupCrossPromotion::PATH);
        const Ptr<SceneObject> found = popup ? popup->object().Find(path) : nullptr;
        return found && found->activeInHierarchy();
    }

    std::set<std::string> installed;
    // One entry for each call, as the method's name and its arguments in JSON, in the order the
    // calls were made.
    std::vector<std::string> opened;
};

TEST_F(CrossPromotionTest, TheServersWindowDecidesBothEndsIncluded) {
    // The play screen asked at its start, and the stand-in's own window runs now. An unanswered query leaves the
    // verdict as it was.
    EXPECT_TRUE(promotion().IsCPServerEnable());
    promotion().Init();
    EXPECT_TRUE(Query());
    // The server now answers the query with an error status. The verdict was true before and must
    // remain so.
    backend().SetFault({.kind = Fault::Kind::Status, .only = "crosspromotion"});
    EXPECT_TRUE(Query());
    backend().SetFault({});

    Window(At(-3600), At(-60));
    EXPECT_FALSE(Query());
    // The window ends at the very second of the query and still counts as running, while one that
    // ended a minute ago does not.
    Window(At(-3600), At(0));
    EXPECT_TRUE(Query());
    // A word, digits with a letter after them, and a missing end. The second shows why the whole
    // text must be a number: reading just its digits would give a window from a minute ago to a
    // minute ahead, which would be running.
    for (const auto& [start, end] : std::vector<std::pair<Json, Json>>{
             {Json("soon"), Json(At(3600))}, {Json(At(-60) + "x"), Json(At(60))}, {Json(At(-60)), Json()}}) {
        // A window that starts in a minute brings the verdict down first, so a false afterwards
        // means that the malformed window did not turn it on.
        Window(At(60), At(3600));
        EXPECT_FALSE(Query());
        Window(start, end);
        EXPECT_FALSE(Query()) << start.ToString() << " " << end.ToString();
    }

    promotion().Init();
    EXPECT_FALSE(promotion().IsCPServerEnable());
    EXPECT_FALSE(KPXCrossPromotionManager::IsChannelEnable());
}

TEST_F(CrossPromotionTest, AClaimGivesTheGemsOnceForEachGameAndChannel) {
    EXPECT_FALSE(KPXCrossPromotionManager::HasClaimedReward(PLK));
    const int64_t gems = user().GetCurrency(Currency::HARD);
    KPXCrossPromotionManager::ClaimReward(PLK);
    // Compared with the manager's own constant; the popup test below pins the amount as 75.
    EXPECT_EQ(user().GetCurrency(Currency::HARD), gems + KPXCrossPromotionManager::REWARD_GEMS);
    EXPECT_TRUE(KPXCrossPromotionManager::HasClaimedReward(PLK));
    EXPECT_FALSE(KPXCrossPromotionManager::HasClaimedReward(DMQ));
    // A claim's key is the channel, an underscore and the app id with its dots turned into dashes.
    // The channel in the key is what lets the same game be claimed separately on another channel.
    EXPECT_EQ(Json::Parse(user().cnCrossPromotion), TestJson(R"({"huawei_com-zekt-plk-cn": true})"));

    // Without app ids both pages name the same game.
    KPXCrossPromotionManager::PLK_APP_ID.clear();
    KPXCrossPromotionManager::DMQ_APP_ID.clear();
    KPXCrossPromotionManager::ClaimReward("");
    // The second game's id is empty now too, so this asks for the very key that was just claimed.
    // The earlier claim under the full id stays beside it.
    EXPECT_TRUE(KPXCrossPromotionManager::HasClaimedReward(KPXCrossPromotionManager::DMQ_APP_ID));
    EXPECT_TRUE(KPXCrossPromotionManager::HasClaimedReward(PLK));

    // Stored text that does not parse counts as no claims, so the question is still answered.
    user().cnCrossPromotion = "not json";
    EXPECT_FALSE(KPXCrossPromotionManager::HasClaimedReward(PLK));
}

TEST_F(CrossPromotionTest, EachPageOffersInstallClaimOrPlay) {
    // Set before the popup opens, because the popup asks the phone about each app to choose its
    // buttons.
    installed = {PLK};
    PopupCrossPromotion& popup = Open();
    EXPECT_EQ(popup.shownPage(), 0);
    EXPECT_TRUE(Shown("window/body/pages/plk"));
    EXPECT_FALSE(Shown("window/body/pages/dmq"));
    // The first page has nothing before it, so its left arrow is hidden.
    EXPECT_FALSE(Shown("window/body/pages/left"));
    EXPECT_TRUE(Shown("window/body/points/point1/SelectedState"));
    EXPECT_FALSE(Shown("window/body/points/point2/SelectedState"));
    EXPECT_FALSE(Shown("window/body/pages/plk/buttons/play"));
    // Installed but not yet claimed: the claim button stands where the play button will be.
    EXPECT_TRUE(Shown("window/body/pages/plk/buttons/claim"));

    const int64_t gems = user().GetCurrency(Currency::HARD);
    popup.OnBtnPlkClaimClick();
    RunFrames(2);
    Settle();
    EXPECT_EQ(user().GetCurrency(Currency::HARD), gems + 75);
    EXPECT_NE(PopupManager::GetOpenPopup(CNRewardPopup::PATH), nullptr);
    // The claim is reported to the server once, with the channel as part of the request's path,
    // and the store below shows a single upload for a single player.
    EXPECT_EQ(backend().CountRequests("/promotion/querycpcompletion/gva/huawei/"), 1);
    ASSERT_TRUE(backend().WithStore([](standin::Store& store) {
        const Json players = store.Document("crosspromotionplayers");
        ASSERT_EQ(players.size(), 1u);
        EXPECT_EQ(players.members()[0].second["uploads"].AsInt(), 1);
    }));
    // The open page switches from claim to play by itself, without the popup being opened again.
    EXPECT_TRUE(Shown("window/body/pages/plk/buttons/play"));
    EXPECT_FALSE(Shown("window/body/pages/plk/buttons/claim"));
    EXPECT_TRUE(Shown("window/body/pages/plk/picture/install"));
    popup.OnBtnPlkPlayClick();

    // The other game is not installed: its one button leads to its store page.
    popup.OnBtnRightClick();
    EXPECT_TRUE(Shown("window/body/pages/dmq"));
    EXPECT_TRUE(Shown("window/body/pages/dmq/buttons/play"));
    EXPECT_FALSE(Shown("window/body/pages/dmq/buttons/claim"));
    EXPECT_TRUE(Shown("window/body/pages/dmq/picture/uninstall"));
    EXPECT_FALSE(Shown("window/body/pages/dmq/picture/install"));
    popup.OnBtnDmqPlayClick();
    // The whole record is compared, so an extra call or a wrong order would show. The installed
    // game is started by its id alone; the other opens the store with its id and the market's.
    EXPECT_EQ(opened, (std::vector<std::string>{fmt::format(R"(openApp ["{}"])", PLK),
                                                fmt::format(R"(openAppStore ["{}","market"])", DMQ)}));
    // Neither starting a game nor visiting its store page pays anything on top of the claim.
    EXPECT_EQ(user().GetCurrency(Currency::HARD), gems + 75);
}

TEST_F(CrossPromotionTest, ThePagesTurnEveryTwentySecondsUnlessTouched) {
    PopupCrossPromotion& popup = Open();
    // The timer runs on real time, which is skipped here without waiting; the frame after each
    // skip lets the popup notice it.
    Time::SkipReal(15);
    RunFrames(1);
    EXPECT_EQ(popup.shownPage(), 0);
    // The touch starts the count again. After the next skip 30 seconds have passed since opening
    // but 15 since the touch, so the page stays; 6 more make 21 and it turns.
    popup.OnBtnFullClick();
    Time::SkipReal(15);
    RunFrames(1);
    EXPECT_EQ(popup.shownPage(), 0);
    Time::SkipReal(6);
    RunFrames(1);
    EXPECT_EQ(popup.shownPage(), 1);
    // Another 20 seconds turn the second page back to the first, as there are two pages and they
    // go round.
    Time::SkipReal(20);
    RunFrames(1);
    EXPECT_EQ(popup.shownPage(), 0);
    // A point jumps to its page at once, with no frame run in between.
    popup.OnBtnPoint2Click();
    EXPECT_EQ(popup.shownPage(), 1);
}

}  // namespace
}  // namespace game
