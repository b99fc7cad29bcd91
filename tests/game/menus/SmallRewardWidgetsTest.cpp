/*
 * Checks small reward and challenge widgets by themselves, without opening a menu screen. Each
 * test instantiates a template, written in place or loaded, runs a few frames so that the widget
 * can fill in its text or picture, and then reads the result. The language and the user's profile
 * are shared with the rest of the game, so a test sets what it depends on before the widget reads
 * it.
 */
#include "engine/render/Sprite.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "game/StartedGameFixture.h"
#include "game/bosses/bonus/MenuBonusChallenges.h"
#include "game/content/LocalizationManager.h"
#include "game/menus/rewards/RankedRewardView.h"
#include "game/menus/rewards/RewardThumbnails.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {
namespace {

using SmallRewardWidgetsTest = StartedGameFixture;

// The number is the day's allowance less the uses: 3 - 1 gives 2, and 3 - 4 gives -1, which is not
// held at zero. The localized phrase only supplies the words around it.
TEST_F(SmallRewardWidgetsTest, TheSkipsLeftFollowTheDaysUsesWithinHalfASecond) {
    LocalizationManager::SharedInstance()->SetLanguage("lang_english");
    UserProfile& user = *UsersManager::currentUser();
    user.dailyRemoveMissionAdUses = 1;
    SceneObject& label = *MakeTemplate(
                              "{'rect': {}, 'components': {'Text': {}, 'Localizer': {'tid': 'TID_DAILY_REWARDS_DAY'}, "
                              "'RestSkip': {'theskip': '.'}}}")
                              .Instantiate();
    RunFrames(2);
    const auto shown = [&] { return label.GetComponent<Text>()->text(); };
    // The numbers expected below hold only for an allowance of three.
    ASSERT_EQ(label.GetComponent<RestSkip>()->usesPerDay(), 3);
    EXPECT_EQ(shown(), "Day 2");
    // More uses than the day allows read as they are.
    user.dailyRemoveMissionAdUses = 4;
    // Three frames fall short of the refresh interval, so the old text must still stand; the 0.6
    // seconds that follow go past it.
    RunFrames(3);
    EXPECT_EQ(shown(), "Day 2");
    RunFor(0.6f);
    EXPECT_EQ(shown(), "Day -1");
    label.DestroyNow();
}

// The places that earn a reward keep off the sides of its card by the margin its amount keeps, the longest of them in
// either language too, at the smallest letters that read, on the
// tournament's cards and on the smaller ones of the league's ladder.
TEST_F(SmallRewardWidgetsTest, ThePlacesOfARewardKeepOffItsCardsSides) {
    const Ref<SceneObject> screen = Resources::LoadTemplate("UI/Kit/Screen")->Instantiate();
    const Ref<SceneObject> cards = Resources::LoadTemplate("menus/PF_RewardCards")->Instantiate(screen.get());
    for (const std::string_view language : {"lang_english", "lang_chinese"}) {
        LocalizationManager::SharedInstance()->SetLanguage(language);
        // Gives the texts time to take up the new language before anything is measured.
        RunFrames(2);
        for (const std::string_view name : {"tournament", "league"}) {
            const SceneObject& reward = *cards->Find(name);
            Text& rank = *reward.Find("rank")->GetComponent<Text>();
            rank.setText(RankedRewardView::RankText({20, 999}));
            RunFrames(2);
            // Card and text area are both taken in the reward's own space, so that their sides can
            // be compared directly.
            const Rect card = RectTransform::Of(*reward.Find("card"))->RectIn(reward.transform());
            const Rect area = RectTransform::Of(rank.object())->RectIn(reward.transform());
            const Rect own = rank.rectTransform().rect();
            // Starts inside out, so the first line sets both sides. If no line is drawn, left
            // stays above right and the assertion below fails, where the margins alone would have
            // passed.
            float left = Math::MaxFloat, right = -Math::MaxFloat;
            for (const Rect& line : rank.SelectionRects(0, rank.text().size())) {
                // Lines are measured in the text's own space, so the text's own left side is taken
                // off and its place in the reward added. With area.x 20, own.x -50 and a line
                // starting at -40, the left side is 20 - 40 + 50 = 30.
                left = std::min(left, area.x + line.xMin() - own.x);
                right = std::max(right, area.x + line.xMax() - own.x);
            }
            ASSERT_LT(left, right) << name << " draws its places";
            EXPECT_GE(left - card.xMin(), 8.f) << name << " in " << language << ": " << rank.text();
            EXPECT_GE(card.xMax() - right, 8.f) << name << " in " << language << ": " << rank.text();
        }
    }
    // The language outlasts the test, so English is put back for those that follow.
    LocalizationManager::SharedInstance()->SetLanguage("lang_english");
}

TEST_F(SmallRewardWidgetsTest, AChallengesPillShowsTheDragonThatFliesItAndItsRewardTokens) {
    SceneObject& pill =
        *MakeTemplate(
             "{'rect': {}, 'components': {'BonusChallengePill': {'sku': 'challenge4', 'rewardText': 'text', "
             "'dragonIconSprite': 'dragon'}}, 'children': {'text': {'rect': {}, 'components': {'Text': {}}}, "
             "'dragon': {'rect': {}, 'components': {'Image': {}, 'UISpriteAddressablesLoader': {'image': '.'}}}}}")
             .Instantiate();
    RunFrames(1);
    EXPECT_TRUE(pill.GetComponent<BonusChallengePill>()->isUpdated());
    const std::string text = pill.Find("text")->GetComponent<Text>()->text();
    // The amount closes the text and the currency's icon is named somewhere before it, so the two
    // are checked apart and the markup between them is left open.
    EXPECT_TRUE(text.ends_with(" 15")) << text;
    EXPECT_NE(text.find("icon_sc"), std::string::npos) << text;
    const Image& dragon = *pill.Find("dragon")->GetComponent<Image>();
    // The picture is loaded through the addressables loader and may come frames later, so the test
    // waits for it instead of reading it at once.
    ASSERT_TRUE(RunUntil([&] { return dragon.sprite() != nullptr; })) << "the hatchling's icon comes";
    EXPECT_EQ(dragon.sprite()->name(), "icon_dragon_baby_0");
    pill.DestroyNow();
}

TEST_F(SmallRewardWidgetsTest, AChallengesMenuPillShowsTheIconOfTheDragonThatItsChallengeFlies) {
    SceneObject& pill =
        *MakeTemplate(
             "{'rect': {}, 'components': {'BonusChallengeMenuPill': {'sku': 'challenge2', 'icon': 'icon'}}, "
             "'children': {'icon': {'rect': {}, 'components': {'Image': {}}}}}")
             .Instantiate();
    RunFrames(1);
    const std::shared_ptr<Sprite> icon = pill.GetComponent<BonusChallengeMenuPill>()->GetDragonIcon();
    ASSERT_TRUE(icon) << "the reptile's skin has an icon";
    EXPECT_EQ(icon->name(), "icon_dragon_reptile_0");
    // The very same sprite is expected, not just one of the same name, and after a single frame,
    // since this pill's template has no loader to wait for.
    EXPECT_EQ(pill.Find("icon")->GetComponent<Image>()->sprite(), icon);
    pill.DestroyNow();
}

}  // namespace
}  // namespace game
