/*
 * Plays through the event popup on two scheduled events: tasks and chests are claimed by pressing
 * the real buttons, and the profile, the event data and the widgets are compared afterwards. The
 * fixture loads the events and reports one kill, which finishes the single task of either event,
 * so a test can claim right after opening the popup. Restart drops what is held in memory and
 * reads it back from disk, which shows whether a claim was saved at the moment it was made.
 */
#include <set>

#include "engine/base/Preferences.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "game/china/features/events/CNEventManager.h"
#include "game/china/features/events/PopupCNEvent.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/live/LiveFixture.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/storage/PersistenceLocalDriver.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

/// A daily event whose one task is a sheep eaten, with two coin rewards and two of golden fragments, and whose chest
/// opens with that task and holds coins and gems.
constexpr std::string_view EVENT =
    R"([{'eventID': 'e1', 'eventTitle': 'Feast', 'eventDesc': 'Eat', 'eventEnd': 4102444800,
    'eventDailyReset': true,
    'eventList': [{'subEventID': 1, 'subEventType': 20, 'subEventCount': 1, 'subEventReward': [
        {'subRewardType': 0, 'subRewardAmount': 300}, {'subRewardType': 0, 'subRewardAmount': 200},
        {'subRewardType': 5, 'subRewardAmount': 5}, {'subRewardType': 5, 'subRewardAmount': 7}]}],
    'extraReward': [{'extraRewardConditionAmount': 1, 'rewardItemList': [
        {'extraRewardType': 0, 'extraRewardAmount': 40}, {'extraRewardType': 1, 'extraRewardAmount': 6}]}]},
    {'eventID': 'e2', 'eventTitle': 'Bare', 'eventEnd': 4102444800,
    'eventList': [{'subEventID': 1, 'subEventType': 20, 'subEventCount': 1, 'subEventReward': [
        {'subRewardType': 0, 'subRewardAmount': 100}, {'subRewardType': 3, 'subRewardAmount': 1}]}]}])";

class EventPopups : public LiveFixture {
protected:
    // The order matters: the schedule must be in place before the request, and the events must
    // have arrived before the kill, which would otherwise find no task to count for. One sheep is
    // enough, as both events ask for a count of 1.
    EventPopups() {
        Schedule("chinaEvents", std::string(EVENT));
        CNConnectionManager::SharedInstance()->ReqEventData();
        Settle();
        EXPECT_TRUE(events().HasEventData());
        events().OnKill("Sheep");
    }

    static CNEventManager& events() { return *CNEventManager::SharedInstance(); }

    // Each call starts from no popups at all, so the tab returned is built from the events as they
    // are now.
    Ptr<PopupCNEventTab> Open() {
        PopupManager::Clear(false);
        const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupCNEventTab::PATH);
        RunFrames(3);
        return popup->GetComponent<PopupCNEventTab>();
    }

    static Ptr<SceneObject> Find(const Component& root, std::string_view path) { return root.object().Find(path); }
    static std::vector<SceneObject*> Children(const Component& root, std::string_view path) {
        return Find(root, path)->children();
    }
    // The first task in the list of the event on show; each of the two events has just one.
    static Ptr<PopupCNSubEvent> Task(const PopupCNEventTab& tab) {
        return Children(tab, "window/page/content/tasks/viewport/content").front()->GetComponent<PopupCNSubEvent>();
    }

    /// Forgets all that is not on the disk, and reads the events again.
    void Restart() {
        // The popups go first, then the preferences and the profile are put back to what the disk
        // holds. The event progress is read last, so that it cannot pick up anything left in
        // memory.
        PopupManager::Clear(false);
        Preferences::Unload();
        PersistenceFacade::instance()->LocalDriver()->Load({});
        events().LoadEventProgress();
    }
};

TEST_F(EventPopups, RewardsOfOneKindArePaidAsTheirSumEachOnce) {
    const Ptr<PopupCNEventTab> tab = Open();
    EXPECT_EQ(tab->shownEvent(), "e1");
    const Ptr<PopupCNSubEvent> task = Task(*tab);
    // The four rewards come down to two sums: 300 + 200 coins and 5 + 7 golden fragments.
    EXPECT_EQ(task->rewards().coin, 500);
    EXPECT_EQ(task->rewards().goldennumber, 12);
    const int64_t coins = user().coins();
    const int64_t fragments = user().goldenEggFragments();
    Find(*task, "claim")->GetComponent<Button>()->Press();
    EXPECT_EQ(user().coins(), coins + 500);
    EXPECT_EQ(user().goldenEggFragments(), fragments + 12);
    // The button goes dead as soon as the claim is made, so a second tap does nothing.
    EXPECT_FALSE(Find(*task, "claim")->GetComponent<Button>()->interactable());
    // The reward popup lists the coins once and the fragments once.
    const Ptr<PopupController> shown = PopupManager::GetOpenPopup("CN/Prefabs/Popups/PF_PopupReward");
    ASSERT_TRUE(shown);
    RunFrames(2);
    int lines = 0;
    // Only active rows count, since a row that is merely kept in the list is not seen by the
    // player.
    for (SceneObject* line : shown->object().Find("window/body/list")->children()) lines += line->activeSelf() ? 1 : 0;
    EXPECT_EQ(lines, 2);
    // Claimed for good.
    Restart();
    // Calls the handler directly on the task from before the restart, past the disabled button.
    // The claim flag read back from disk has to stop the second payment.
    task->OnClaimClick();
    EXPECT_TRUE(events().GetEventByID("e1")->subList[0].hasClaimed);
    EXPECT_EQ(user().coins(), coins + 500);
}

TEST_F(EventPopups, AChestClaimedIsKeptOverARestartAndThenRefused) {
    const Ptr<PopupCNEventTab> tab = Open();
    const std::vector<SceneObject*> chests = Children(*tab, "window/page/content/chests/row");
    ASSERT_EQ(chests.size(), 1u);
    EXPECT_TRUE(Find(*tab, "window/page/content/chests")->activeSelf());
    const Ptr<RectTransform> list = RectTransform::Of(*Find(*tab, "window/page/content/tasks"));
    // With a chest row above it the task list is 535 high; the event without chests gives it 710.
    EXPECT_EQ(list->sizeDelta(), Vec2(1090, 535));
    // Pressing the chest opens its contents and pays nothing yet; the claim button inside does
    // that.
    chests.front()->GetComponent<Button>()->Press();
    RunFrames(2);
    const Ptr<PopupController> contents = PopupManager::GetOpenPopup(PopupCNExtraList::PATH);
    ASSERT_TRUE(contents);
    // Read after the contents have opened, so the 40 coins and 6 gems can be put down to the claim
    // alone.
    const int64_t coins = user().coins();
    const int64_t gems = user().pc();
    contents->object().Find("window/buttons/claim")->GetComponent<Button>()->Press();
    EXPECT_EQ(user().coins(), coins + 40);
    EXPECT_EQ(user().pc(), gems + 6);

    // An abrupt end right after the claim: the chest stays claimed and pays nothing again.
    Restart();
    EXPECT_TRUE(events().GetEventByID("e1")->extraList[0].hasClaimed);
    const Ptr<PopupCNEventTab> again = Open();
    SceneObject* claimed = Children(*again, "window/page/content/chests/row").front();
    EXPECT_FALSE(claimed->GetComponent<Button>()->interactable());
    // Its contents, opened all the same, offer no claim.
    claimed->GetComponent<PopupCNExtra>()->OnClickBox();
    RunFrames(2);
    const Ptr<PopupController> reopened = PopupManager::GetOpenPopup(PopupCNExtraList::PATH);
    ASSERT_TRUE(reopened);
    const Ptr<Button> claim = reopened->object().Find("window/buttons/claim")->GetComponent<Button>();
    EXPECT_FALSE(claim->interactable());
    // Again past the disabled button, this time inside the popup: the handler itself must refuse,
    // or the chest would pay twice.
    reopened->GetComponent<PopupCNExtraList>()->OnClaimClick();
    EXPECT_EQ(user().coins(), coins + 40);
    EXPECT_EQ(user().pc(), gems + 6);
}

TEST_F(EventPopups, AChestOpensOnceEnoughTasksAreFinishedAndShowsItsContentsBefore) {
    const Ptr<PopupCNEventTab> tab = Open();
    SceneObject& row = *Children(*tab, "window/page/content/chests/row").front();
    const Ptr<PopupCNExtra> box = row.GetComponent<PopupCNExtra>();
    // A chest made for this test takes the place of the event's own, so that it can ask for three
    // finished tasks. It has to outlive the box, which marks it as claimed through the object it
    // was given.
    CNExtraReward chest;
    chest.extraRewardConditionAmount = 3;
    chest.extraRewardList = {{CNEventRewardType::REWARD_TYPE_COIN, 40, ""}};
    const auto sprite = [&] { return row.GetComponent<Image>()->sprite()->name(); };
    // Presses the chest and returns the claim button of the contents, or null if no contents
    // opened, which the callers rule out before using it.
    const auto contents = [&] {
        row.GetComponent<Button>()->Press();
        RunFrames(2);
        const Ptr<PopupController> popup = PopupManager::GetOpenPopup(PopupCNExtraList::PATH);
        return popup ? popup->object().Find("window/buttons/claim")->GetComponent<Button>() : nullptr;
    };
    const int64_t coins = user().coins();

    // Two of the three tasks are finished, so the chest is drawn as disabled but can still be
    // opened for a look.
    box->Init(chest, 0, 2);
    EXPECT_EQ(sprite(), "box1disable");
    Ptr<Button> claim = contents();
    ASSERT_TRUE(claim);
    EXPECT_FALSE(claim->interactable()) << "its contents show, with no claim";
    // A press on the disabled button must neither pay nor mark the chest.
    claim->Press();
    EXPECT_EQ(user().coins(), coins);
    EXPECT_FALSE(chest.hasClaimed);
    // Closed and given a second to go, so that the next lookup by path cannot return this popup
    // with its dead button.
    PopupManager::ClosePopup(PopupCNExtraList::PATH, true);
    RunFor(1);

    // Exactly three finished tasks are enough: the condition is reached at the number and not
    // above it.
    box->Init(chest, 0, 3);
    EXPECT_EQ(sprite(), "box1enable");
    claim = contents();
    ASSERT_TRUE(claim);
    ASSERT_TRUE(claim->interactable());
    claim->Press();
    EXPECT_EQ(user().coins(), coins + 40);
    EXPECT_TRUE(chest.hasClaimed);
    // The chest behind the popup changes along with the claim, without another Init.
    EXPECT_EQ(sprite(), "box1open");
    EXPECT_FALSE(row.GetComponent<Button>()->interactable());
}

TEST_F(EventPopups, AnEventWithoutChestsGivesItsTasksTheRoomAndAPremiumEggClosesThePopup) {
    const Ptr<PopupCNEventTab> tab = Open();
    const std::vector<SceneObject*> buttons = Children(*tab, "window/events/viewport/content");
    ASSERT_EQ(buttons.size(), 2u);
    // A tab for each event in the servers' order, named by its title; the first is shown, and a tap shows another.
    const auto label = [](const SceneObject* button) {
        // The first child is read, so it is the text of that one object that must be the title.
        return button->children().front()->GetComponentInChildren<Text>(true)->text();
    };
    EXPECT_EQ(label(buttons[0]), "Feast");
    EXPECT_EQ(label(buttons[1]), "Bare");
    EXPECT_EQ(tab->shownEvent(), "e1");
    buttons[1]->GetComponent<Button>()->Press();
    RunFrames(1);
    EXPECT_EQ(tab->shownEvent(), "e2");
    // An event that is not daily counts its time left down, once a second.
    const Text& left = *Find(*tab, "window/page/remaining")->GetComponent<Text>();
    EXPECT_TRUE(left.object().activeSelf());
    // Time for the label to be written again at least once after the popup opened.
    RunFor(1.5);
    const int64_t now = CNConnectionManager::SharedInstance()->currentServerTime();
    // The label may have been written just before or after the clock was read here, so a second to
    // either side is accepted as well.
    const std::set<std::string> nearNow = {CNConnectionManager::GetLeftTimeFormat(4102444800 - now + 1),
                                           CNConnectionManager::GetLeftTimeFormat(4102444800 - now),
                                           CNConnectionManager::GetLeftTimeFormat(4102444800 - now - 1)};
    EXPECT_TRUE(nearNow.contains(left.text())) << left.text();
    EXPECT_FALSE(Find(*tab, "window/page/content/chests")->activeSelf());
    const Ptr<RectTransform> list = RectTransform::Of(*Find(*tab, "window/page/content/tasks"));
    // Without chests the list grows from 535 to 710, by 175, while its width stays the same.
    EXPECT_EQ(list->sizeDelta(), Vec2(1090, 710));
    EXPECT_EQ(list->anchoredPosition(), Vec2(5, -70));
    // The same button again builds nothing anew.
    const Ptr<PopupCNSubEvent> task = Task(*tab);
    // The handler is called for the event already on show. Getting the very same task object back
    // proves that the list was not rebuilt.
    tab->OnClickEventBtn(buttons[1]);
    RunFrames(1);
    EXPECT_EQ(Task(*tab), task);

    const int64_t coins = user().coins();
    Find(*task, "claim")->GetComponent<Button>()->Press();
    // The task pays 100 coins and, as its second reward, the egg.
    EXPECT_EQ(user().coins(), coins + 100);
    // Nothing presses the close button; the popup has to go by itself within these two seconds.
    RunFor(2);
    EXPECT_EQ(PopupManager::GetOpenPopup(PopupCNEventTab::PATH), nullptr);
}

}  // namespace
}  // namespace game
