#include <chrono>
#include <functional>

#include "../ui/UiTest.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Graphic.h"
#include "game/content/DefinitionNode.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/hud/root/WorldFeedback.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/Reward.h"

namespace game {
namespace {

class WorldFeedbackTest : public UiTest {
protected:
    WorldFeedbackTest() {
        m_hud = &Show(R"({'rect': 'fill', 'components': {'WorldFeedbackSpawner': {
            'scoreFeedbackTemplate': 'UI/HUD/PF_ScoreFeedback', 'coinsFeedbackTemplate': 'UI/HUD/PF_CoinsFeedback',
            'pcFeedbackTemplate': 'UI/HUD/PF_PCFeedback', 'pcDoubleFeedbackTemplate': 'UI/HUD/PF_PCDoubleFeedback',
            'killFeedbackTemplate': 'UI/HUD/PF_KillFeedback', 'flockBonusFeedbackTemplate': 'UI/HUD/PF_FlockBonusFeedback',
            'escapedFeedbackTemplate': 'UI/HUD/PF_EscapedFeedback', '3dFeedbackContainer': 'gems',
            'keepUnder': ['panel', 'message'], 'keepOver': ['row']}},
            'children': {'gems': {'rect': 'fill'},
                         'row': {'active': false, 'rect': {'anchor': [0.3, 0, 0.7, 0.6]}, 'components': {'Image': {}}},
                         'panel': {'active': false, 'rect': {'anchor': [0.4, 0.45, 0.6, 1]}, 'components': {'Image': {}}},
                         'message': {'active': false, 'rect': {'anchor': [0.3, 0.3, 0.7, 0.55]}, 'children': {
                             'line': {'rect': 'fill', 'components': {'Image': {}}},
                             'second': {'rect': {'anchor': [0, -0.4, 1, -0.08]}, 'components': {'Image': {}}}}}}})");
        RunFrames(1);
        Messenger::AddListener<MessengerEvents::UI_INGAME_PC_FEEDBACK_END>([this] { ++m_landed; });
    }

    static void Apply(Reward reward) { Messenger::Broadcast<MessengerEvents::REWARD_APPLIED>(reward, nullptr); }

    /// Where the score feedbacks on show stand, from 0 to 1 up the screen, lowest first.
    std::vector<float> Heights() const {
        std::vector<float> ys;
        for (const ScoreFeedback* score : m_hud->GetComponentsInChildren<ScoreFeedback>()) {
            const Ptr<RectTransform> rect = RectTransform::Of(*score->object().parent());
            if (rect) ys.push_back(rect->anchorMin().y);
        }
        std::ranges::sort(ys);
        return ys;
    }

    /// The texts of the score feedbacks, played or not.
    std::set<std::string> ScoreTexts() const {
        std::set<std::string> texts;
        for (const ScoreFeedback* score : m_hud->GetComponentsInChildren<ScoreFeedback>(true))
            texts.insert(score->object().GetComponentInChildren<Text>(true)->text());
        return texts;
    }

    /// Whether the words of each score feedback on show are drawn, lowest first.
    std::vector<bool> Seen() const {
        std::vector<std::pair<float, bool>> scores;
        for (const ScoreFeedback* score : m_hud->GetComponentsInChildren<ScoreFeedback>())
            scores.emplace_back(RectTransform::Of(*score->object().parent())->anchorMin().y,
                                score->GetComponent<Text>()->enabled());
        std::ranges::sort(scores);
        std::vector<bool> seen;
        for (const auto& [y, drawn] : scores) seen.push_back(drawn);
        return seen;
    }

    int Active(std::string_view name) const {
        int count = 0;
        for (const SceneObject* child : m_hud->Find("gems")->children())
            count += child->name() == name && child->activeSelf();
        return count;
    }

    SceneObject* m_hud = nullptr;
    int m_landed = 0;
};

TEST_F(WorldFeedbackTest, TwentyScoresAtOnceReuseTheOldestOfTheFifteenTextsWhichRiseOneAFrame) {
    for (int score = 1; score <= 20; ++score) Apply({.score = static_cast<float>(score)});
    EXPECT_EQ(m_hud->GetComponentsInChildren<ScoreFeedback>(true).size(), 15u);
    std::set<std::string> latest;
    for (int score = 6; score <= 20; ++score) latest.insert("+" + std::to_string(score));
    EXPECT_EQ(ScoreTexts(), latest);
    // They start one a frame, and rise into view.
    RunFor(0.3);
    int shown = 0;
    for (const CanvasGroup* group : m_hud->GetComponentsInChildren<CanvasGroup>()) shown += group->alpha() > 0.5f;
    EXPECT_GE(shown, 5);
}

TEST_F(WorldFeedbackTest, ScoresThatStartOnOneSpotStackUpwardAndANewOneThereAfterThemStandsAlone) {
    // With no source they all stand in the middle of the screen.
    for (int score = 1; score <= 3; ++score) Apply({.score = 10});
    RunFor(0.2);
    const std::vector<float> stacked = Heights();
    ASSERT_EQ(stacked.size(), 3u);
    EXPECT_FLOAT_EQ(stacked[0], 0.5f);
    EXPECT_GT(stacked[1], stacked[0] + 0.05f);
    EXPECT_GT(stacked[2], stacked[1] + 0.05f);
    // Once they are gone, the spot is free again.
    RunFor(1.5);
    Apply({.score = 10});
    RunFor(0.2);
    EXPECT_EQ(Heights(), std::vector<float>{0.5f});
}

TEST_F(WorldFeedbackTest, AStackThatWouldReachTheHUDsBandGrowsDownwardFromUnderItInstead) {
    // Ten at once in the middle of the screen: more than there is room for above it.
    for (int score = 1; score <= 10; ++score) Apply({.score = 10});
    RunFor(0.6);
    const std::vector<float> ys = Heights();
    ASSERT_EQ(ys.size(), 10u);
    // The score's template keeps 500 units over its spot, for the band and the rise of its number.
    const float ceiling = 1.f - 500.f / RectTransform::Of(*m_hud)->size().y;
    EXPECT_LE(ys.back(), ceiling + 1e-4f);
    EXPECT_LT(ys.front(), 0.5f);
    for (size_t i = 1; i < ys.size(); ++i) EXPECT_GT(ys[i] - ys[i - 1], 0.05f) << i;
}

TEST_F(WorldFeedbackTest, ATextHeldUpByAnOlderOneComesDownInAShortEaseWhenThatOneEnds) {
    // The second starts while the first has risen half its way, where it would print over it: it stands a line up.
    Apply({.score = 10});
    RunFor(0.5);
    Apply({.score = 10});
    RunFor(0.1);
    ASSERT_EQ(Heights().size(), 2u);
    const float held = Heights().back();
    EXPECT_GT(held, 0.55f);
    for (int frame = 0; frame < 60 && Heights().size() > 1; ++frame) RunFrames(1);
    // The first has ended: the second comes down to its own spot frame by frame, never in one step.
    std::vector<float> path{held};
    for (int frame = 0; frame < 20 && Heights().size() == 1; ++frame) {
        path.push_back(Heights().front());
        RunFrames(1);
    }
    ASSERT_GE(path.size(), 6u);
    EXPECT_FLOAT_EQ(path.back(), 0.5f) << "it reaches its spot in two thirds of a second";
    for (size_t i = 1; i < path.size(); ++i) {
        EXPECT_LE(path[i], path[i - 1] + 1e-4f) << i;
        EXPECT_LT(path[i - 1] - path[i], 0.5f * (held - 0.5f)) << "no frame takes it half the way, at " << i;
    }
}

TEST_F(WorldFeedbackTest, ATextRisesUnderAPanelThatHangsLowerInItsColumnAndGoesUnderOneThatComesOverItAtOnce) {
    const float height = RectTransform::Of(*m_hud)->size().y;
    // The panel hangs from the top down to 0.45 of the screen over the middle, where the texts stand with no
    // source: they keep the rise of their words, 260 units, under it.
    const float under = 0.45f - 260.f / height;
    m_hud->Find("panel")->SetActive(true);
    Apply({.score = 10});
    RunFor(0.3);
    ASSERT_EQ(Heights().size(), 1u);
    EXPECT_NEAR(Heights().front(), under, 1e-4f);
    // Once the panel has gone, it rises back to its spot in an ease.
    m_hud->Find("panel")->SetActive(false);
    RunFrames(1);
    EXPECT_GT(Heights().front(), under);
    EXPECT_LT(Heights().front(), 0.5f - 0.5f * (0.5f - under)) << "the first frame takes it less than half the way";
    RunFor(0.55);
    EXPECT_FLOAT_EQ(Heights().front(), 0.5f);
    // When the panel comes over it, it goes under at once, not to be drawn behind the panel on the way.
    m_hud->Find("panel")->SetActive(true);
    RunFrames(1);
    EXPECT_NEAR(Heights().front(), under, 1e-4f);
}

TEST_F(WorldFeedbackTest, ATextUnderAMessageGoesUnderItsSecondLineTooAndStaysUnderTillItGoes) {
    const float height = RectTransform::Of(*m_hud)->size().y;
    // The message's line stands from 0.3 to 0.55 of the screen, over the texts' spot in the middle, and its second line
    // from 0.2 to 0.28, below the spot: the text goes under both.
    const float under = 0.2f - 260.f / height;
    SceneObject& message = *m_hud->Find("message");
    message.SetActive(true);
    Apply({.score = 10});
    for (int frame = 0; frame < 6; ++frame) {
        RunFrames(1);
        if (!Heights().empty()) EXPECT_NEAR(Heights().front(), under, 1e-4f) << "from its first frame, at " << frame;
    }
    ASSERT_EQ(Heights().size(), 1u);
    // The message moves down below the spot: the text does not rise through it while it stays.
    RectTransform::Of(message)->SetAnchors({0.3f, 0.25f}, {0.7f, 0.45f});
    RunFor(0.2);
    EXPECT_LT(Heights().front(), 0.25f - 0.2f * 0.4f - 260.f / height + 1e-4f);
    // Once it has gone, the text rises back towards its spot.
    message.SetActive(false);
    RunFor(0.5);
    EXPECT_GT(Heights().front(), 0.45f);
}

TEST_F(WorldFeedbackTest, ATextStandsOverALowPanelInItsColumnAndWaitsUnseenWhileAPanelOverItPressesItOntoIt) {
    const float height = RectTransform::Of(*m_hud)->size().y;
    // The row stands from the bottom up to 0.6 of the screen, over the texts' spot in the middle: they stand over it,
    // their words clear of its top.
    SceneObject& row = *m_hud->Find("row");
    row.SetActive(true);
    Apply({.score = 10});
    RunFor(0.3);
    ASSERT_EQ(Heights().size(), 1u);
    EXPECT_GT(Heights().front(), 0.6f + 0.015f);
    EXPECT_EQ(Seen(), std::vector<bool>{true});
    // A panel comes down over it to 0.45, and the row reaches nearly up to that: there is no room between them, and
    // the words wait unseen under the panel, neither behind it nor on the row.
    RectTransform::Of(row)->SetAnchors({0.3f, 0.f}, {0.7f, 0.43f});
    m_hud->Find("panel")->SetActive(true);
    RunFrames(1);
    EXPECT_NEAR(Heights().front(), 0.45f - 260.f / height, 1e-4f);
    EXPECT_EQ(Seen(), std::vector<bool>{false});
    // Once the panel has gone, they rise back over the row and show again.
    m_hud->Find("panel")->SetActive(false);
    RunFor(0.5);
    EXPECT_GT(Heights().front(), 0.43f + 0.015f);
    EXPECT_EQ(Seen(), std::vector<bool>{true});
}

TEST_F(WorldFeedbackTest, ALowPanelBesideItsColumnLeavesTheTextOnItsSpotAndOneReachingIntoItLiftsItOverItsTop) {
    const Vec2 size = RectTransform::Of(*m_hud)->size();
    constexpr float swell = 1.15f, margin = 0.015f;  // the words' growth as they come in; the room kept over a panel
    // The row stands from the bottom up to 0.6 of the screen, over the texts' spot in the middle, but only where it is
    // drawn across: its words' column is as wide as their words and as much again on either side, swollen as they
    // come in. A row clear of it on either side is out of their way; one reaching a little into it lifts them over
    // its top, their words' half height and the margin over it.
    struct Case {
        float from, to;  // across, in shares of the column's half width from the spot
        bool lifts;
    };
    for (const Case& row : {Case{-4.f, -1.02f, false}, Case{1.02f, 4.f, false}, Case{-4.f, -0.98f, true},
                            Case{0.98f, 4.f, true}, Case{-0.5f, 0.5f, true}}) {
        SCOPED_TRACE(testing::Message() << "row from " << row.from << " to " << row.to);
        Apply({.score = 10});
        RunFrames(1);
        ASSERT_EQ(Heights().size(), 1u);
        const Text& words = *m_hud->GetComponentInChildren<ScoreFeedback>()->GetComponent<Text>();
        const float column = words.preferredWidth() * swell / size.x;
        ASSERT_GT(column, 0.02f);
        RectTransform::Of(*m_hud->Find("row"))
            ->SetAnchors({0.5f + row.from * column, 0.f}, {0.5f + row.to * column, 0.6f});
        m_hud->Find("row")->SetActive(true);
        RunFor(0.2);
        const float over = 0.6f + 0.5f * words.fontSize() * swell / size.y + margin;
        EXPECT_NEAR(Heights().front(), row.lifts ? over : 0.5f, 1e-4f);
        EXPECT_EQ(Seen(), std::vector<bool>{true});
        m_hud->Find("row")->SetActive(false);
        RunFor(2.0);
        ASSERT_TRUE(Heights().empty()) << "the text has ended before the next row";
    }
}

TEST_F(WorldFeedbackTest, AGemFliesInAndSaysSoAsItLandsAndADoubledOneBringsItsOwnLook) {
    Apply({.pc = 1});
    EXPECT_TRUE(m_hud->Find("gems")->activeSelf());
    EXPECT_EQ(Active("PF_PCFeedback"), 1);
    RunFor(0.5);
    EXPECT_EQ(m_landed, 0);
    RunFor(1.5);
    EXPECT_EQ(m_landed, 1);
    EXPECT_FALSE(m_hud->Find("gems")->activeSelf());
    EXPECT_EQ(Active("PF_PCFeedback"), 0);

    Apply({.pc = 2, .origin = "doubleGems"});
    EXPECT_EQ(Active("PF_PCDoubleFeedback"), 1);
    EXPECT_EQ(Active("PF_PCFeedback"), 0);
    RunFor(2);
    EXPECT_EQ(m_landed, 2);
}

TEST_F(WorldFeedbackTest, ALetterOrAGoodJunkCoinShowsItsScoreButBurstsNoCoins) {
    const auto bursts = [] { return Scenes::FindComponents<CoinsFeedbackController>().size(); };
    Apply({.score = 5, .coins = 10, .origin = "letter"});
    Apply({.score = 5, .coins = 10, .origin = "GoodJunkCoin"});
    EXPECT_EQ(bursts(), 0u);
    Apply({.score = 5, .coins = 10, .origin = "Sheep"});
    EXPECT_EQ(bursts(), 1u);
}

TEST_F(WorldFeedbackTest, KillsBonusesAndEscapesShowTheirTextsEachFromItsOwnTemplate) {
    // A creature that always has something to say when eaten, burnt or smashed.
    const Ref<SceneObject> creature = MakeTemplate("{'components': {'Entity': {'sku': 'Sheep'}}}").Instantiate();
    auto& said = const_cast<FeedbackData&>(creature->GetComponent<Entity>()->feedbackData());
    said.InitFromDef(DefinitionNode({{"eatFeedbackChance", "1"},
                                     {"tidEatFeedback", "TID_FEEDBACK_EAT_SHEEP"},
                                     {"burnFeedbackChance", "1"},
                                     {"tidBurnFeedback", "TID_FEEDBACK_BURN_SHEEP"},
                                     {"destroyFeedbackChance", "1"},
                                     {"tidDestroyFeedback", "TID_FEEDBACK_DESTROY_GIANT"}}));
    Entity* entity = creature->GetComponent<Entity>().get();
    Transform* node = &creature->transform();
    const auto kill = [&](KillType type) {
        return [=] { Messenger::Broadcast<MessengerEvents::ENTITY_KILLED>(node, entity, Reward{}, type); };
    };
    const std::set<std::string> escapes{"Escaped!", "So close!", "It got away!"};
    struct Case {
        std::string_view what;
        std::function<void()> send;
        std::string_view templateName;
        std::set<std::string> texts;  // any one of them
    };
    const std::vector<Case> cases{
        {"eaten", kill(KillType::EATEN), "PF_KillFeedback", {"Baa-d day for that one!"}},
        {"burnt", kill(KillType::BURNT), "PF_KillFeedback", {"Baa-rbecue!"}},
        {"smashed", kill(KillType::SMASHED), "PF_KillFeedback", {"Timber!"}},
        {"frozen", kill(KillType::FROZEN), "PF_KillFeedback", {}},
        {"shot", kill(KillType::SHOT), "PF_KillFeedback", {}},
        {"flock",
         [=] { Messenger::Broadcast<MessengerEvents::FLOCK_EATEN>(node, entity, Reward{}); },
         "PF_FlockBonusFeedback",
         {"Flock bonus!"}},
        {"stars",
         [=] { Messenger::Broadcast<MessengerEvents::STAR_COMBO>(node, entity, Reward{}); },
         "PF_FlockBonusFeedback",
         {"Star combo!"}},
        {"escaped", [=] { Messenger::Broadcast<MessengerEvents::ENTITY_ESCAPED>(node); }, "PF_EscapedFeedback",
         escapes},
    };
    const auto shown = [this] {
        std::multimap<std::string, std::string> texts;  // template, text
        for (SceneObject* child : m_hud->children())
            if (child->activeSelf())
                if (const Ptr<Text> text = child->GetComponentInChildren<Text>())
                    texts.emplace(child->name(), text->text());
        return texts;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunFor(2);  // whatever was shown before has played out
        ASSERT_TRUE(shown().empty());
        c.send();
        RunFrames(3);
        const std::multimap<std::string, std::string> texts = shown();
        if (c.texts.empty()) {
            EXPECT_TRUE(texts.empty());
            continue;
        }
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts.begin()->first, c.templateName);
        EXPECT_TRUE(c.texts.contains(texts.begin()->second)) << texts.begin()->second;
    }
    // A creature with no chance of a text says nothing, however often it dies.
    said.InitFromDef(DefinitionNode({{"eatFeedbackChance", "0"}, {"tidEatFeedback", "TID_FEEDBACK_EAT_SHEEP"}}));
    RunFor(2);
    for (int i = 0; i < 20; ++i) kill(KillType::EATEN)();
    RunFrames(25);
    EXPECT_TRUE(shown().empty());
}

using DrawnPanelPartsTest = UiTest;

TEST_F(DrawnPanelPartsTest, APanelsPartsShowByTheirAlphaTimesTheGroupsAboveAndStandWhereTheyAreDrawnInTheSpaceAsked) {
    SceneObject& hud = Show(R"({'rect': 'fill', 'children': {
        'outer': {'rect': 'fill', 'components': {'CanvasGroup': {'alpha': 0.5}}, 'children': {
            'panel': {'rect': {'anchor': [0, 0.5, 0.5, 1]}, 'components': {'Image': {}}, 'children': {
                'faded': {'rect': {'anchor': [0, 0, 0.5, 0.5]}, 'components': {'CanvasGroup': {'alpha': 0.08}, 'Image': {}},
                          'children': {'own': {'rect': {'anchor': [0, 0, 0.5, 0.5]},
                                               'components': {'CanvasGroup': {'ignoreParentGroups': true}, 'Image': {}}},
                                       'under': {'rect': {'anchor': [0.5, 0, 1, 0.5]}, 'components': {'Image': {}}}}},
                'idle': {'rect': {'anchor': [0.5, 0, 1, 0.5]},
                         'components': {'CanvasGroup': {'alpha': 0, 'enabled': false}, 'Image': {}}},
                'off': {'active': false, 'rect': 'fill', 'components': {'Image': {}}},
                'blank': {'rect': 'fill', 'components': {'Image': {'enabled': false}}},
                'deep': {'rect': {'anchor': [0.5, 0.5, 1, 1]}, 'scale': [0.5, 0.75, 1], 'rotation': [0, 0, 10], 'children': {
                    'leaf': {'rect': {'anchor': [0.25, 0.25, 0.75, 0.75]}, 'components': {'Image': {}}}}}}}}},
        'bare': {'rect': {'anchor': [0.6, 0.8, 1, 1]}, 'components': {'Image': {}}},
        'gone': {'active': false, 'rect': 'fill', 'components': {'Image': {}}},
        'area': {'rect': {'anchor': [0.1, 0.2, 0.9, 0.7]}, 'scale': [1.25, 1.25, 1]}}})");
    RunFrames(1);
    // Where the texts over the world stand, beside the panels rather than above them.
    const RectTransform& within = *RectTransform::Of(*hud.Find("area"));
    const std::vector<Ref<SceneObject>> panels = {hud.Find("outer/panel"), hud.Find("bare"), hud.Find("gone"), nullptr};
    const auto at = [&](std::string_view path) {
        return RectTransform::Of(*hud.Find(path))->RectIn(within.transform());
    };
    // In that area's space: the panel at half through the group above it; "faded" at 0.04 and "under" with it; "own"
    // whole again; "idle" under a group that is off; "leaf", turned and scaled, through an object that draws nothing.
    // Switched off: "off", "blank", "gone".
    const auto expect = [&](const std::vector<std::string_view>& shown) {
        const std::vector<Rect> parts = DrawnPanelParts(panels, within);
        ASSERT_EQ(parts.size(), shown.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            const Rect wanted = at(shown[i]);
            EXPECT_NEAR(parts[i].x, wanted.x, 1e-3f) << shown[i];
            EXPECT_NEAR(parts[i].y, wanted.y, 1e-3f) << shown[i];
            EXPECT_NEAR(parts[i].width, wanted.width, 1e-3f) << shown[i];
            EXPECT_NEAR(parts[i].height, wanted.height, 1e-3f) << shown[i];
        }
    };
    expect({"outer/panel", "outer/panel/faded/own", "outer/panel/idle", "outer/panel/deep/leaf", "bare"});
    // A group that fades out the panel takes all of it but what ignores it.
    hud.Find("outer")->GetComponent<CanvasGroup>()->setAlpha(0.04f);
    expect({"outer/panel/faded/own", "bare"});
}

TEST_F(DrawnPanelPartsTest, ADeepPanelCostsAboutAsMuchAsAWalkDownItWhereEachPartWentUpToTheTopAgain) {
    // A panel 600 objects deep, each drawing and faded a little by a group of its own.
    constexpr int DEPTH = 600;
    const SceneObject& level =
        MakeTemplate("{'rect': 'fill', 'components': {'Image': {}, 'CanvasGroup': {'alpha': 0.999}}}");
    SceneObject& panel = *level.Instantiate(&screen().object());
    SceneObject* deepest = &panel;
    for (int i = 1; i < DEPTH; ++i) deepest = level.Instantiate(deepest).get();
    RunFrames(1);
    const std::vector<Ref<SceneObject>> panels = {&panel};
    const RectTransform& within = screen();
    ASSERT_EQ(DrawnPanelParts(panels, within).size(), size_t(DEPTH));
    // The fastest of a few rounds of each, so that a busy machine slows both alike.
    using Clock = std::chrono::steady_clock;
    const auto fastest = [](const std::function<void()>& work) {
        Clock::duration best = Clock::duration::max();
        for (int round = 0; round < 5; ++round) {
            const Clock::time_point start = Clock::now();
            for (int i = 0; i < 20; ++i) work();
            best = std::min(best, Clock::now() - start);
        }
        return std::chrono::duration<double>(best).count();
    };
    volatile size_t seen = 0;
    const double walk = fastest([&] { seen = seen + panel.GetComponentsInChildren<Graphic>().size(); });
    const double parts = fastest([&] { seen = seen + DrawnPanelParts(panels, within).size(); });
    EXPECT_LT(parts, 10 * walk) << "a part's fade and place are worked out again from the top for each part";
}

}  // namespace
}  // namespace game
