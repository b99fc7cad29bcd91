/*
 * Builds letter panels, letters and their manager from small inline scene descriptions, then
 * checks their behaviour over game time. In the row tests, letters are handed to the panel, their
 * places light, the row slides out after a pause, and the sixth letter starts the gathering, which
 * is followed through two counted messages. The flying variant adds a container that carries the
 * letters' models to their places. The last tests work on the manager instead: the debug view of
 * its spawner points, and a panel that shows which letters were collected.
 */
#include "../ui/UiTest.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/InstanceManager.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/assets/ShippedBundles.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/devtools/DebugSettings.h"
#include "game/dragon/SuperSizeSource.h"
#include "game/hud/scoring/ChomvyLetters.h"
#include "game/hud/widgets/ChomvyLettersPanel.h"

namespace game {
namespace {

/// A panel as the HUD's, without movers: a letter's place lights as soon as the row is in. With movers, each letter's
/// model flies to its place in turn, and its place lights as it lands.
class LettersPanelTest : public UiTest {
protected:
    // The layout is put together as text, so doubled braces stand for single ones wherever fmt
    // formats it; the movers clause is passed in as an argument and therefore has single braces.
    explicit LettersPanelTest(bool movers = false) {
        std::string places;
        std::string children;
        // One pass for C adds 'C' to the list of places, a child 'C' with a 0.45 second gathering
        // tween, and a child 'to_C' placed 200 units away as its target.
        for (const char letter : ChomvyLettersManager::LETTERS) {
            places += fmt::format("'{0}', ", letter);
            children += fmt::format(
                "'{0}': {{'rect': {{'size': 100}}, 'components': {{'ChomvyLettersAllCollectedContainer': {{}}, "
                "'TweenPlayer': {{'kind': "
                "'MoveAnchored', 'value': [0, 0, 0], 'seconds': 0.45, 'autoPlay': false, 'onComplete': "
                "'OnAllCollectedAnimationFinished'}}}}}}, 'to_{0}': {{'rect': {{'size': 10, 'at': [0, 200]}}}}, ",
                letter);
        }
        // Drops the last comma and space. The children keep theirs, because 'banner' follows them
        // in the layout.
        places.resize(places.size() - 2);
        std::string targets = places;
        // Turns 'C' into 'to_C', three characters with the quotes. Searching with the quotes keeps
        // a name already replaced from matching again, and the order stays that of the places.
        for (const char letter : ChomvyLettersManager::LETTERS)
            targets.replace(targets.find(fmt::format("'{}'", letter)), 3, fmt::format("'to_{}'", letter));
        m_panel = Show(fmt::format(
                           "{{'rect': {{'size': [800, 170]}}, 'components': {{'TweenPlayer': {{'kind': "
                           "'MoveAnchored', 'value': [0, -300, 0], "
                           "'relative': true, 'from': true, 'seconds': 0.5, 'autoPlay': false, 'onComplete': "
                           "'TweenCompleted'}}, 'ChomvyLettersPanel': {{'letterPlaces': [{}], 'letterTargets': [{}], "
                           "'panel': 'banner'{}}}}}, 'children': {{{} 'banner': {{'active': false, 'components': "
                           "{{'ChomvyLettersAllCollectedPanel': {{}}}}}}{}}}}}",
                           places, targets, movers ? ", 'uiLetterContainer': 'movers'" : "", children,
                           movers ? ", 'movers': {'rect': 'fill', 'components': {'ChomvyLetterUiContainer': {}}}" : ""))
                      .GetComponent<ChomvyLettersPanel>();
        // Made in the order of LETTERS, so m_letters[i] belongs to the panel's place i.
        for (int i = 0; i < ChomvyLettersManager::COUNT; ++i) {
            m_letters.emplace_back(Show(fmt::format("{{'components': {{'ChomvyLetter': {{'letter': '{}', 'mesh': "
                                                    "'model'}}}}, 'children': {{'model': {{}}}}}}",
                                                    ChomvyLettersManager::LETTERS[i]))
                                       .GetComponent<ChomvyLetter>());
        }
        RunFrames(1);
        // Listening begins after the layout has had its first frame, so both counts start from
        // what a test does.
        Messenger::AddListener<MessengerEvents::START_ALL_CHOMVY_LETTERS_COLLECTED>([this] { ++m_started; });
        Messenger::AddListener<MessengerEvents::ALL_CHOMVY_LETTERS_COLLECTED>([this] { ++m_collected; });
    }

    // Hands over letters first to first + count - 1, and reports the full set right after the last
    // index. Collect(2, 4) covers 2 to 5 and reports it; Collect(0, 3) does not. The range must
    // stay within COUNT.
    void Collect(int first, int count) {
        for (int i = first; i < first + count; ++i) {
            m_panel->TransferLetterToUi(*m_letters[i]);
            if (i == ChomvyLettersManager::COUNT - 1) m_panel->AllCollected();
        }
    }

    Ptr<ChomvyLettersPanel> m_panel;
    std::vector<Ptr<ChomvyLetter>> m_letters;
    // Counts the message that the gathering has begun; m_collected counts the one that the letters
    // are collected.
    int m_started = 0;
    int m_collected = 0;
};

TEST_F(LettersPanelTest, TheSixthLetterHoldsTheRowUntilThePlacesHaveGatheredAndStartedTheSuperSize) {
    Collect(0, 2);
    EXPECT_TRUE(m_panel->object().activeSelf());
    // Long enough for the half-second slide in.
    RunFor(0.6);
    EXPECT_TRUE(m_panel->panelInPlace());
    EXPECT_EQ(m_panel->lettersInPlace(), 2);
    // A second later the row slides out, and another letter brings it back.
    RunFor(1.6);
    EXPECT_FALSE(m_panel->object().activeSelf());
    Collect(2, 4);
    RunFor(0.6);
    EXPECT_EQ(m_panel->lettersInPlace(), 6);
    // Now 1.8 seconds after the last letters: the gathering has begun but its 0.45 second tweens
    // have not ended. The half second that follows sees them through.
    RunFor(1.2);
    EXPECT_EQ(m_started, 1);
    EXPECT_EQ(m_collected, 0);
    EXPECT_TRUE(m_panel->object().activeSelf());
    RunFor(0.5);
    EXPECT_EQ(m_collected, 1);
    // Gathering moves a place under its target object, which is why ReInit has to bring it back to
    // the panel.
    EXPECT_EQ(m_panel->GetLetterPlace(0)->transform().parent()->object().name(), "to_C");
    RunFor(2);
    EXPECT_FALSE(m_panel->object().activeSelf());
    // A new cycle puts every place back on the row.
    m_panel->ReInit(ChomvyLettersManager::COUNT);
    EXPECT_EQ(m_panel->GetLetterPlace(0)->transform().parent().get(), &m_panel->transform());
    EXPECT_EQ(m_panel->lettersInPlace(), 0);
}

TEST_F(LettersPanelTest, DuringACollectiblesSuperSizeTheGatheringWaitsForItsEnd) {
    Messenger::Broadcast<MessengerEvents::SUPER_SIZE_TOGGLE>(true, SuperSizeSource::COLLECTIBLE);
    Collect(0, 6);
    // Longer than the 1.8 seconds within which the gathering begins in the test above, so a count
    // of zero shows that it is being held back.
    RunFor(3);
    EXPECT_EQ(m_started, 0);
    Messenger::Broadcast<MessengerEvents::SUPER_SIZE_TOGGLE>(false, SuperSizeSource::COLLECTIBLE);
    // No time passes between the broadcast and these checks: both messages come while it is being
    // delivered. The second comes once more within the next 0.6 seconds, which covers the 0.45
    // second tween, hence a count of 2.
    EXPECT_EQ(m_started, 1);
    EXPECT_EQ(m_collected, 1);
    RunFor(0.6);
    EXPECT_EQ(m_collected, 2);
}

TEST_F(LettersPanelTest, ALetterCaughtAsTheRowSlidesOutBringsItBackBeforeItsPlaceLights) {
    const RectTransform& rect = *RectTransform::Of(m_panel->object());
    Collect(0, 1);
    RunFor(0.6);
    ASSERT_TRUE(m_panel->panelInPlace());
    // The slide moves the row relative to where it stands, so later positions are measured from
    // this one.
    const Vec2 rest = rect.anchoredPosition();
    // The slide is 300 units long; at 30 the row is clearly moving but still far from gone.
    ASSERT_TRUE(RunUntil([&] { return (rect.anchoredPosition() - rest).length() > 30.f; }, 120)) << "it slides out";
    Collect(1, 1);
    EXPECT_EQ(m_panel->lettersInPlace(), 1) << "the place waits for the row";
    RunFor(0.6);
    EXPECT_TRUE(m_panel->object().activeSelf());
    EXPECT_TRUE(m_panel->panelInPlace());
    // Back at rest to within one unit, so the interrupted slide has left no offset behind.
    EXPECT_LT((rect.anchoredPosition() - rest).length(), 1.f);
    EXPECT_EQ(m_panel->lettersInPlace(), 2);
}

class LettersFlyingTest : public LettersPanelTest {
protected:
    // Asks for the movers, without which places light with no flight.
    LettersFlyingTest() : LettersPanelTest(true) {}
};

// Letters caught together fly one after the other, and the row waits for the last to land before it slides out.
TEST_F(LettersFlyingTest, TheRowWaitsForTheLastOfTheLettersCaughtTogetherBeforeItSlidesOut) {
    Collect(0, 3);
    ASSERT_TRUE(RunUntil([&] { return m_panel->lettersInPlace() == 1; }, 240));
    const double first = Time::Now();
    ASSERT_TRUE(RunUntil([&] { return m_panel->lettersInPlace() == 2; }, 240));
    // Letters flying side by side would land almost together and give a difference near zero; in
    // turn, the second lands one flight later.
    EXPECT_NEAR(Time::Now() - first, ChomvyLetterUiContainer::FLIGHT_SECONDS, 0.1) << "one after the other";
    ASSERT_TRUE(RunUntil([&] { return m_panel->lettersInPlace() == 3; }, 240));
    EXPECT_TRUE(m_panel->object().activeSelf());
    EXPECT_TRUE(m_panel->panelInPlace()) << "the row stays while letters fly";
    // The model hangs two levels below its place, with one object in between, hence the double
    // parent.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m_letters[i]->mesh()->transform().parent()->parent().get(), &m_panel->GetLetterPlace(i)->transform())
            << "each letter's model flies to its own place, " << i;
    // A second after the last has landed it slides out.
    RunFor(0.9);
    EXPECT_TRUE(m_panel->panelInPlace());
    EXPECT_TRUE(m_panel->object().activeSelf());
    // In all 1.7 seconds since the last landing: about one of waiting and half a second of
    // sliding, with a little to spare.
    RunFor(0.8);
    EXPECT_FALSE(m_panel->object().activeSelf());
}

class LettersCollectedPanelTest : public UiTest {
protected:
    LettersCollectedPanelTest() { GVAddressablesManager::Instance()->Initialize(); }
};

// The developer's view of every point of the letters: a letter to look at, not to take, on each point of each
// difficulty; with letters that cannot be made, none and no harm.
TEST_F(LettersCollectedPanelTest, ShowingAllCollectiblesPutsALetterToLookAtOnEveryPoint) {
    LoadShippedBundles();
    // The returned value is kept and given back at the end, since this setting and the one below
    // outlive the test.
    const bool debug = FeatureSettingsManager::SetDebugEnabled(true);
    DebugSettings::showAllCollectibles.Set(true);
    // Three lists: one that starts with a usable template, one whose first is missing though its
    // second is not, and an empty one.
    for (const std::string templates : {"'PF_Letter_C', 'PF_Letter_H'", "'PF_Letter_Missing', 'PF_Letter_H'", ""}) {
        SCOPED_TRACE(templates);
        // The four points cover the three difficulties: a and b easy, c normal, d hard. They stand
        // apart, at 1 to 4 along x.
        SceneObject& manager =
            *MakeTemplate("{'components': {'ChomvyLettersManager': {'letterTemplates': [" + templates +
                          "], 'easySpawnerPoints': ['a', 'b'], 'normalSpawnerPoints': ['c'], "
                          "'hardSpawnerPoints': ['d']}}, 'children': {"
                          "'a': {'position': [1, 0, 0], 'components': {'ChomvyLettersPlaceholder': {}}}, "
                          "'b': {'position': [2, 0, 0], 'components': {'ChomvyLettersPlaceholder': {}}}, "
                          "'c': {'position': [3, 0, 0], 'components': {'ChomvyLettersPlaceholder': {}}}, "
                          "'d': {'position': [4, 0, 0], 'components': {'ChomvyLettersPlaceholder': {}}}}}")
                 .Instantiate();
        RunFrames(2);
        // Beside the letters of the run that may lie there, one a little before each point.
        const auto lookedAt = [](const ChomvyLetter* letter) {
            // Measured from the letter's own parent, so the same test fits the four points
            // wherever they stand.
            return letter->transform().localPosition() == Vec3(0.f, 0.f, 1.f);
        };
        for (const char* point : {"a", "b", "c", "d"}) {
            const std::vector<ChomvyLetter*> letters = manager.Find(point)->GetComponentsInChildren<ChomvyLetter>(true);
            const auto shown = std::ranges::find_if(letters, lookedAt);
            // The first template decides: with it missing, no letter is expected, although
            // PF_Letter_H is also listed.
            if (!templates.starts_with("'PF_Letter_C'")) {
                EXPECT_EQ(shown, letters.end()) << point;
                continue;
            }
            ASSERT_NE(shown, letters.end()) << point;
            // The search above proves at least one; this rules out a second on the same point.
            EXPECT_EQ(std::ranges::count_if(letters, lookedAt), 1) << point;
            EXPECT_TRUE((*shown)->object().activeSelf()) << point;
            // A letter without a collider passes as well as one whose collider is switched off.
            const Ptr<Collider> collider = (*shown)->GetComponentInChildren<Collider>(true);
            EXPECT_TRUE(!collider || !collider->enabled()) << point << ": not to be taken";
        }
        // Removed at once, so the next list's manager does not share the scene with this one.
        manager.DestroyNow();
    }
    DebugSettings::showAllCollectibles.Set(false);
    FeatureSettingsManager::SetDebugEnabled(debug);
}

TEST_F(LettersCollectedPanelTest, APanelOfTheLettersShowsThoseCollectedEachTimeItOpens) {
    MakeTemplate(R"({'components': {'ChomvyLettersManager': {'letterTemplates': ['PF_Letter_C', 'PF_Letter_H',
        'PF_Letter_O', 'PF_Letter_M', 'PF_Letter_V', 'PF_Letter_Y']}}})")
        .Instantiate();
    // Reached through the InstanceManager, so the template has to be instantiated first.
    ChomvyLettersManager& manager = *InstanceManager::chomvyLettersManager();
    std::string sprites;
    std::string children;
    for (const char letter : ChomvyLettersManager::LETTERS) {
        sprites += fmt::format("'{}', ", letter);
        children += fmt::format("'{}': {{'rect': {{}}}}, ", letter);
    }
    // Here both lists end their brackets, so both lose the trailing comma and space.
    sprites.resize(sprites.size() - 2);
    children.resize(children.size() - 2);
    SceneObject& panel = Show(fmt::format(
        "{{'rect': {{}}, 'components': {{'ChomvyLettersCollectedUiPanelManager': {{'lettersSprite': [{}]}}}}, "
        "'children': {{{}}}}}",
        sprites, children));
    // Names the active letters in the order of LETTERS, not in the order collected: H and V give
    // "HV" either way.
    const auto shown = [&] {
        std::string letters;
        for (const char letter : ChomvyLettersManager::LETTERS)
            if (panel.Find(std::string(1, letter))->activeSelf()) letters += letter;
        return letters;
    };
    EXPECT_EQ(shown(), "");

    for (const char* name : {"H", "V"}) {
        ChomvyLetter& letter = *Show(fmt::format("{{'components': {{'ChomvyLetter': {{'letter': '{}'}}}}}}", name))
                                    .GetComponent<ChomvyLetter>();
        manager.LetterCollected(letter);
    }
    EXPECT_EQ(shown(), "") << "the panel looks when it opens";
    // Switching the panel off and on again is what counts as opening it.
    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_EQ(shown(), "HV");
}

}  // namespace
}  // namespace game
