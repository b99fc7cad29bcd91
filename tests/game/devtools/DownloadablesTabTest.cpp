/*
 * Drives the downloads tab of the developer panel by calling its handlers directly, with mock
 * network and disk drivers under it. Each test that looks at rows starts the delivery, shows the
 * tab and then reads the views it built, while changes made underneath are read back after another
 * OnFrame. Fetch is the shared path for the tests that need a file either downloaded or given up
 * on. The network's sleep time is static state shared with other tests, so the fixture resets it.
 */
#include "engine/panels/Gui.h"
#include "game/assets/DeliveryFixture.h"
#include "game/assets/downloadables/Catalog.h"
#include "game/assets/downloadables/Handle.h"
#include "game/assets/downloadables/Manager.h"
#include "game/assets/downloadables/MockDrivers.h"
#include "game/assets/flow/AssetsDownloadFlowSettings.h"
#include "game/core/values/Prefs.h"
#include "game/devtools/tabs/CPDownloadablesTab.h"

namespace game {
namespace {

using namespace Downloadables;
using EType = Error::EType;

class DownloadablesTabTest : public DeliveryFixture {
protected:
    // The sleep time is static and outlives the fixture. Resetting it here covers a test that ends
    // early too; otherwise the tests that follow in the process would run on a slowed network.
    ~DownloadablesTabTest() override { MockNetworkDriver::mockThrottleSleepTime = 0; }

    /// The tab's view of "far", and the file fetched or given up on.
    CPDownloadablesBundleView& Fetch() {
        Start();
        m_tab.OnShow();
        EXPECT_EQ(m_tab.views().size(), 1u);
        const Shared<Handle> handle = assets().GetDownloadablesHandle("areas1_2");
        handle->SetIsPermissionRequested(true);
        // The result of the search is dereferenced at once, so the catalogue must hold an entry
        // with the id "far". The reference points into the tab's own views and is good only while
        // m_tab keeps them.
        auto& far = *std::ranges::find_if(m_tab.views()[0].bundles(), [](const CPDownloadablesBundleView& view) {
            return view.entry()->id() == "far";
        });
        (void)TickUntil([&] {
            // The download moves on first and the tab looks at it second. Either outcome ends the
            // wait, and the result of TickUntil is dropped, so each caller has to check which
            // outcome it got.
            handle->Update();
            m_tab.OnFrame();
            return handle->IsAvailable() || handle->GetErrorType() == EType::Internal_Too_Many_CRC_Mismatches;
        });
        // One more frame, so that the row shows the state in which the loop stopped.
        m_tab.OnFrame();
        return far;
    }

    // As a member of the derived fixture the tab is destroyed before the DeliveryFixture base
    // whose downloads it shows.
    CPDownloadablesTab m_tab;
};

TEST_F(DownloadablesTabTest, ShowsEveryDownloadableOfTheCatalogueInTheGroupOfAll) {
    Start();
    m_tab.OnShow();
    ASSERT_EQ(m_tab.views().size(), 1u);
    const CPDownloadablesGroupView& all = m_tab.views()[0];
    EXPECT_EQ(all.group()->id(), Manager::GROUPS_ALL_ID);
    std::vector<std::string> ids;
    for (const CPDownloadablesBundleView& view : all.bundles()) ids.push_back(view.entry()->id());
    // Comparing whole vectors checks the order of the rows as well, and that no id is missing or
    // listed twice.
    EXPECT_EQ(ids, downloads().GetIds());
    EXPECT_EQ(all.priorityText(), std::to_string(all.group()->priority));
}

TEST_F(DownloadablesTabTest, ARowsBarBeginsNineLettersInWithItsErrorAndButtonAfterIt) {
    Start();
    m_tab.OnShow();
    for (int frame = 0; frame < 2; ++frame) {
        RunFrames(1);
        Gui::Begin("Tab", Rect(0, 0, 2400, 900));
        m_tab.OnGui();
        Gui::End();
    }
    // The bar begins nine letters in and is fourteen long; the error and its button come after it.
    const std::optional<Rect> button = Gui::FindItem("Delete");
    ASSERT_TRUE(button);
    // Nine letters before the bar and fourteen for its length make 23 font sizes, the least x the
    // button may have.
    EXPECT_GE(button->x, 23.f * Gui::FontSize());
}

TEST_F(DownloadablesTabTest, AFinishedDownloadIsGreenWithoutErrorAndItsDeleteButtonTakesItAway) {
    CPDownloadablesBundleView& far = Fetch();
    EXPECT_EQ(far.errorText(), "Error: None");
    EXPECT_EQ(far.errorTextColor(), CPDownloadablesBundleView::ERROR_TEXT_COLOR_NO_ERROR);
    EXPECT_EQ(far.barColor(), CPDownloadablesBundleView::BAR_COLOR_FINISHED);
    EXPECT_TRUE(far.progressText().find('/') != std::string::npos) << far.progressText();
    // The file must be there first, or its absence after OnDelete would prove nothing.
    ASSERT_TRUE(Files::Exists(DownloadOf("far")));

    far.OnDelete();
    EXPECT_FALSE(Files::Exists(DownloadOf("far")));
    // The colour is read after a new frame: with the file gone the row falls back from finished to
    // progress.
    m_tab.OnFrame();
    EXPECT_EQ(far.barColor(), CPDownloadablesBundleView::BAR_COLOR_PROGRESS);
}

TEST_F(DownloadablesTabTest, TooManyChecksumMismatchesShowInRedOnAPinkBar) {
    // The replacement has the same length as the real file, so only its content, and with it the
    // checksum, is wrong. It has to be published before Fetch starts the download.
    Publish("far", std::string(m_far.size(), '?'));
    CPDownloadablesBundleView& far = Fetch();
    EXPECT_EQ(far.errorText(), "Error: Internal_Too_Many_CRC_Mismatches");
    EXPECT_EQ(far.errorTextColor(), CPDownloadablesBundleView::ERROR_TEXT_COLOR);
    EXPECT_EQ(far.barColor(), CPDownloadablesBundleView::BAR_COLOR_ERROR);

    // The block is what the row tells, whatever goes wrong with the file after it.
    auto& disk = dynamic_cast<MockDiskDriver&>(downloads().diskDriver());
    disk.SetExceptionTypeToThrow(MockDriver::EExceptionType::IOException);
    EXPECT_TRUE(TickUntil([&] {
        downloads().Update();
        const Error& latest = far.entry()->latestError();
        // Waits until the entry really carries a newer error of another type. Without that, the
        // last check would pass simply because nothing had changed.
        return latest && latest.type != EType::Internal_Too_Many_CRC_Mismatches;
    }));
    m_tab.OnFrame();
    // The disk works again from here on; the row has already had its frame with the newer error in
    // place.
    disk.ClearAllExceptionTypeToThrow();
    EXPECT_EQ(far.errorText(), "Error: Internal_Too_Many_CRC_Mismatches");
}

TEST_F(DownloadablesTabTest, TheSwitchesFollowTheGroupAndSetIt) {
    Start();
    m_tab.OnShow();
    ASSERT_EQ(m_tab.views().size(), 1u);
    CatalogGroup& all = *m_tab.views()[0].group();
    // The permission is set through the manager here and must reach the view. Below, the toggle
    // goes the other way: it changes the group at once, and the view shows it after the next
    // frame.
    downloads().Groups_SetIsPermissionGranted(Manager::GROUPS_ALL_ID, true);
    m_tab.OnFrame();
    EXPECT_TRUE(m_tab.views()[0].permissionGranted());
    m_tab.views()[0].OnPermissionRequestToggle(true);
    EXPECT_TRUE(all.permissionRequested());
    m_tab.OnFrame();
    EXPECT_TRUE(m_tab.views()[0].permissionRequested());
}

TEST_F(DownloadablesTabTest, TheNetworkSpeedSlowsTheMockNetworkAndTheSwitchKeepsThePopupPreference) {
    // Option 3 sleeps 800, option 1 sleeps 16 and option 0 comes last, which leaves the network at
    // full speed.
    for (const auto& [option, sleep] : {std::pair{3, 800}, {1, 16}, {0, 0}}) {
        m_tab.NetworkSpeedSetOptionId(option);
        EXPECT_EQ(MockNetworkDriver::mockThrottleSleepTime, sleep) << option;
    }
    m_tab.OnDownloadCompletedPopupToggleClick(true);
    // The default passed in is the opposite of the expected value, here and below, so a preference
    // that was never stored fails the check.
    EXPECT_TRUE(Prefs::GetBoolPlayer(AssetsDownloadFlowSettings::OTA_SHOW_DOWNLOAD_COMPLETE_POPUP, false));
    m_tab.OnDownloadCompletedPopupToggleClick(false);
    EXPECT_FALSE(Prefs::GetBoolPlayer(AssetsDownloadFlowSettings::OTA_SHOW_DOWNLOAD_COMPLETE_POPUP, true));
}

}  // namespace
}  // namespace game
