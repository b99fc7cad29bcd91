/*
 * Opens the reward popup, the countdown label and the announcement popup in a running game and
 * compares what they show with the localized text. A popup is opened or loaded, given frames where
 * it needs them, and then read back through the Text and Image components at fixed paths in its
 * scene tree. The managers behind it are shared singletons, so the language, the server's
 * announcement and the definitions are common state. Expected names are looked up after the
 * language has been set, because both sides must be in the same language to match.
 */
#include "engine/text/Text.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "game/china/features/KPXModify.h"
#include "game/china/features/common/CNCountdown.h"
#include "game/china/features/common/CNRewardPopup.h"
#include "game/china/features/common/PopupAnnouncement.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/live/LiveFixture.h"
#include "game/meta/roster/DragonManager.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

class RewardPopupTest : public LiveFixture {
protected:
    // The defaulted equality compares all three fields, so one EXPECT_EQ covers amount, name and
    // picture. icon tells whether a sprite is set, not which one.
    struct Line {
        std::string number;
        std::string name;
        bool icon;
        bool operator==(const Line&) const = default;
    };

    /// The popup's lines as the player reads them, in order.
    static std::vector<Line> Lines(const Ptr<PopupController>& popup) {
        std::vector<Line> lines;
        const Ptr<SceneObject> list = popup->object().Find("window/body/list");
        for (SceneObject* entry : list->children()) {
            // Inactive entries stay in the tree but are not drawn; counting them would upset both
            // the size and the indices the tests use.
            if (!entry->activeSelf()) continue;
            lines.push_back({entry->Find("number")->GetComponent<Text>()->text(),
                             entry->Find("name")->GetComponent<Text>()->text(),
                             entry->Find("icon")->GetComponent<Image>()->sprite() != nullptr});
        }
        return lines;
    }

    // Text and CNCountdown sit on one object, so what the countdown writes can be read from its
    // neighbour.
    Ptr<SceneObject> TimeText() {
        return MakeTemplate("{'rect': {}, 'components': {'Text': {}, 'CNCountdown': {}}}").Instantiate();
    }

    /// In English for its lifetime, whose counted names differ from their singular.
    struct InEnglish {
        // The initializer runs before the body, so before holds the old language by the time
        // SetLanguage replaces it.
        InEnglish() : before(LocalizationManager::SharedInstance()->GetCurrentLanguageSKU()) {
            LocalizationManager::SharedInstance()->SetLanguage("lang_english");
        }
        ~InEnglish() { LocalizationManager::SharedInstance()->SetLanguage(before); }
        // A copy would set the language back a second time when it is destroyed, perhaps while the
        // first is still in use.
        InEnglish(const InEnglish&) = delete;
        InEnglish& operator=(const InEnglish&) = delete;
        std::string before;
    };

    static std::string Localized(std::string_view tid, const std::vector<std::string>& parameters = {}) {
        return LocalizationManager::SharedInstance()->Localize(tid, parameters);
    }
};

TEST_F(RewardPopupTest, ListsEachRewardInTheOrderGivenWithItsNameAndPicture) {
    const Definition pet = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::PETS, "pet_0");
    ASSERT_TRUE(pet);
    const InEnglish english;
    // Eight rewards go in and seven lines are expected: the reward of 10 gets no line. The lines
    // after it move up by one, so goldfragment, given fourth, is read at index 2.
    const Ptr<PopupController> popup = CNRewardPopup::Show({{"gem", 60},
                                                            {"coin", 5000},
                                                            {"", 10},
                                                            {"goldfragment", 12},
                                                            {"hallExp", 30},
                                                            {"egg_premium", 1},
                                                            {"pet_0", 3},
                                                            {"keys", 2}});
    RunFrames(2);
    const std::vector<Line> lines = Lines(popup);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], (Line{"60", Localized("TID_GEM"), true}));
    // Coins go by the name's plural after any count but one, and a big count has its thousands apart.
    EXPECT_EQ(lines[1], (Line{"5,000", "Coins", true}));
    EXPECT_EQ(lines[2], (Line{"12", Localized("TID_GOLDEN_FRAGMENTS_NAME"), true}));
    EXPECT_EQ(lines[3], (Line{"30", Localized("TID_CN_DRAGONHALL_ITEMNAME01"), true}));
    // The egg goes by this edition's own name for it.
    EXPECT_EQ(lines[4], (Line{"1", KPXModify::eggName("egg_premium"), true}));
    // Without this the check above would also pass if eggName merely returned the name in the
    // egg's definition.
    EXPECT_NE(lines[4].name,
              Localized(DefinitionsManager::SharedInstance()->GetDefinition("egg_premium")->Get("tidName")));
    EXPECT_EQ(lines[5], (Line{"3", Localized(pet->Get("tidName")), true}));
    // A kind the popup does not know shows the line as it is drawn, with no amount.
    EXPECT_EQ(lines[6].number, "");
    // A name holding "TID_" would be a text key shown in place of its translation.
    for (const Line& line : lines) EXPECT_EQ(line.name.find("TID_"), std::string::npos) << line.name;
}

TEST_F(RewardPopupTest, ADragonGoesByItsNameAndOneWithNoRulesShowsOnlyItsNumber) {
    const Definition classic =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGONS, "dragon_classic");
    ASSERT_TRUE(classic);
    const InEnglish english;
    // The coin is given twice and gets two lines: equal kinds are neither merged nor sorted.
    // Counts 5 and 1 also sit on both sides of the plural rule.
    const Ptr<PopupController> popup =
        CNRewardPopup::Show({{"dragon_classic", 1}, {"dragon_nowhere", 2}, {"coin", 5}, {"coin", 1}});
    RunFrames(1);
    const std::vector<Line> lines = Lines(popup);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].name, Localized(classic->Get("tidName")));
    // The pair leaves the icon out, so this line's picture is not part of the check.
    EXPECT_EQ(std::pair(lines[1].number, lines[1].name), std::pair(std::string("2"), std::string()));
    EXPECT_EQ(lines[2].number, "5");
    EXPECT_EQ(std::pair(lines[3].number, lines[3].name), std::pair(std::string("1"), std::string("Coin")));
}

TEST_F(RewardPopupTest, ACountdownShowsDigitsUnderADayAndWordsFromADay) {
    const Ptr<CNCountdown> countdown = TimeText()->GetComponent<CNCountdown>();
    countdown->init(LimitedActivities::FLAMESOFFER, std::nullopt);
    // A day has 24 * 3600 = 86400 seconds. 86399 is the last value written in digits, 23:59:59,
    // and 86400 the first written in words, hence without a colon.
    const std::string digits = countdown->formatString(86399);
    EXPECT_EQ(digits, "23:59:59");
    const std::string words = countdown->formatString(86400);
    EXPECT_NE(words, digits);
    EXPECT_EQ(words.find(':'), std::string::npos);
    EXPECT_EQ(countdown->formatString(0), "");
    // A second init replaces both the activity and the text key. 3599 seconds is 59 * 60 + 59,
    // which goes into that text as 0:59:59, with a single digit for the hours; a negative time
    // gives the ended message.
    countdown->init(LimitedActivities::RECHARGE, "TID_TIME_COUNTDOWN_ENDS_IN");
    EXPECT_EQ(countdown->formatString(3599), Localized("TID_TIME_COUNTDOWN_ENDS_IN", {"0:59:59"}));
    EXPECT_EQ(countdown->formatString(-5), Localized("TID_EVENT_REWARDS_EVENT_ENDED"));
}

TEST_F(RewardPopupTest, ACountdownOfAnActivityNotRunningCallsItsListenersOnEveryFrame) {
    const Ptr<SceneObject> time = TimeText();
    const Ptr<Text> text = time->GetComponent<Text>();
    // A text set beforehand shows that the countdown cleared it; a label that started empty would
    // prove nothing.
    text->setText("unchanged");
    const Ptr<CNCountdown> countdown = time->GetComponent<CNCountdown>();
    countdown->init(LimitedActivities::ICEDRAGON, "TID_TIME_COUNTDOWN_ENDS_IN");
    int ends = 0;
    countdown->onCountdown().Add(Callback<>(text.get(), [&] { ++ends; }));
    RunFrames(3);
    // At least one call for each of the three frames. A listener that must act once has to guard
    // itself or remove itself.
    EXPECT_GE(ends, 3);
    EXPECT_EQ(text->text(), "");
}

TEST_F(RewardPopupTest, AnAnnouncementWithoutItsTextIsTheServersUnderItsOwnTitle) {
    CNConnectionManager::SharedInstance()->announcement = "The fen floods on Friday.";
    // Each call loads a popup of its own and destroys it after both texts are read, so the second
    // case cannot see what the first one left.
    const auto shown = [](std::optional<std::string> title, std::optional<std::string> desc) {
        const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupAnnouncement::PATH);
        popup->GetComponent<PopupAnnouncement>()->InitAnnouncement(std::move(title), std::move(desc));
        const auto text = [&](std::string_view path) {
            return popup->object().Find(path)->GetComponent<Text>()->text();
        };
        std::pair result(text("window/title/label"), text("window/body/list/viewport/content/text"));
        popup->object().Destroy();
        return result;
    };
    // A description that is present is used with the caller's title, even when it has no
    // characters. With nullopt both are replaced: the title "Age" gives way to the broadcast
    // title, and the body to the server's announcement.
    EXPECT_EQ(shown("Age", ""), std::pair(std::string("Age"), std::string()));
    EXPECT_EQ(shown("Age", std::nullopt), std::pair(LocalizationManager::SharedInstance()->Get("TID_BROADCAST"),
                                                    std::string("The fen floods on Friday.")));
}

TEST_F(RewardPopupTest, TheServersAnnouncementOpensAtItsTop) {
    std::string notice;
    // The scroll position checked at the end would mean little for a text that fits in its view,
    // hence forty lines.
    for (int i = 1; i <= 40; ++i)
        notice += fmt::format("{}. The fen floods on Friday; the ferry waits at the mill.\n", i);
    // Turned into a JSON string so that its line breaks survive the trip. It must be scheduled
    // before InitServerRequest asks for it, and Settle lets the reply arrive.
    Schedule("announcement", Json(notice).ToString());
    PlatformChannelSDKManager::ShareInstance()->InitServerRequest();
    Settle();
    ASSERT_EQ(CNConnectionManager::SharedInstance()->announcement, notice);
    PopupAnnouncement::Open();
    const Ptr<PopupController> popup = PopupManager::GetOpenPopup(PopupAnnouncement::PATH);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->object().Find("window/body/list/viewport/content/text")->GetComponent<Text>()->text(), notice);
    const Ptr<Scrollbar> bar = popup->object().Find("window/body/list/scrollbar")->GetComponent<Scrollbar>();
    // The bar is pushed to the far end first. A value of 1 a second later then comes from the
    // popup itself and not from where the bar happened to start.
    bar->setValue(0.f);
    RunFor(1);
    EXPECT_FLOAT_EQ(bar->value(), 1.f);
}

}  // namespace
}  // namespace game
