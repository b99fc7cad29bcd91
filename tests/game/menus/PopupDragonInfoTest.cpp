/*
 * Drives the dragon info popup in a started game that has reached its menu, and checks what it
 * reports to tracking, what it prints and where its parts lie. The popup is opened either directly
 * through OpenPopupForDragon or by a PopupLauncher whose template names the initializer method
 * that picks the dragon. Opening only sets things going, so the tests let game time pass before
 * they read texts, tiers or positions. The layout test turns elements into flat rectangles with
 * Box and compares them pair by pair with Overlap.
 */
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "game/StartedGameFixture.h"
#include "game/analytics/GVTrackingManagerImp.h"
#include "game/app/InstanceManager.h"
#include "game/core/text/StringUtils.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/popups/PopupDragonInfo.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/ui/popups/PopupLauncher.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

class PopupDragonInfoTest : public StartedGameFixture {
protected:
    // The wait sits in the constructor, so the menu is already up when a test body begins.
    PopupDragonInfoTest() { WaitForMenu(); }
};

TEST_F(PopupDragonInfoTest, NoDragonOpensNothing) {
    // With no dragon the call gives back an empty pointer, and the count shows that no popup was
    // left standing behind it.
    EXPECT_FALSE(PopupDragonInfo::OpenPopupForDragon(nullptr, "settings"));
    EXPECT_EQ(PopupManager::openPopupsCount(), 0);
}

TEST_F(PopupDragonInfoTest, ADragonsStatsAndTierAreShown) {
    const auto dragon = DragonManager::GetDragonData("dragon_crocodile");
    ASSERT_TRUE(dragon);
    const Ptr<PopupDragonInfo> info = PopupDragonInfo::OpenPopupForDragon(dragon, "info_button");
    ASSERT_TRUE(info);
    // The opening is told by the popup's file name, with where it was opened from.
    const auto* tracking = dynamic_cast<GVTrackingManagerImp*>(GVTrackingManager::Instance().get());
    ASSERT_TRUE(tracking);
    // Searches the queue by each event's name and stops at the first match. It is read right after
    // the opening, before any game time has run.
    const auto told = std::ranges::find(tracking->eventQueue(), "custom.player.infopopup",
                                        &GVTrackingManagerImp::GVTrackingEvent::name);
    ASSERT_NE(told, tracking->eventQueue().end());
    // Both parameters are looked up first because the two lines below dereference the results.
    ASSERT_TRUE(told->Find("popupName") && told->Find("action"));
    EXPECT_EQ(std::get<std::string>(*told->Find("popupName")), "PF_PopupClassicDragonInfo");
    EXPECT_EQ(std::get<std::string>(*told->Find("action")), "info_button");
    RunFor(1);
    EXPECT_EQ(PopupManager::openPopupsCount(), 1);
    EXPECT_EQ(info->loadedTier(), dragon->tier());
    const Ptr<SceneObject> health = info->object().Find("window/body/stats/health/value");
    ASSERT_TRUE(health);
    // The expected text goes through the same formatter as a player-facing number, so the
    // comparison does not depend on how digits are grouped.
    EXPECT_EQ(health->GetComponent<Text>()->text(), StringUtils::FormatNumber(dragon->maxHealth(), 0));
    const Ptr<SceneObject> tier = info->object().Find("window/body/tier");
    // Looks only for "x2" somewhere in the tier's text, so the words around it may change freely.
    EXPECT_NE(tier->GetComponent<Text>()->text().find("x2"), std::string::npos);
}

TEST_F(PopupDragonInfoTest, ALauncherHandsItsPopupTheDragonItsInitializerPicks) {
    InstanceManager::menuSceneController()->SetSelectedDragon("dragon_crocodile");
    const std::string current = DragonManager::CurrentDragon()->sku();
    // The selected and the current dragon must differ here. Were they the same, the CURRENT and
    // SELECTED cases would expect one sku and could not tell a mix-up between the two.
    ASSERT_NE(current, "dragon_crocodile");
    struct Case {
        std::string fields;
        std::string dragon;
    };
    for (const Case& c :
         std::initializer_list<Case>{{"'targetDragon': 'CURRENT'", current},
                                     {"'targetDragon': 'SELECTED'", "dragon_crocodile"},
                                     {"'targetDragon': 'CUSTOM', 'dragonSku': 'dragon_dino'", "dragon_dino"}}) {
        SCOPED_TRACE(c.fields);
        // Each case builds its own launcher, with the case's fields spliced into the initializer
        // that sits beside it on the same object. 'OnPopupInit' names the method through which the
        // popup gets its dragon.
        PopupLauncher& launcher =
            *MakeTemplate("{'components': {'PopupLauncher': {'popupPath': '" +
                          std::string(PopupDragonInfo::CLASSIC_PATH) +
                          "', 'OnPopupInit': 'InitPopup'}, 'PopupDragonInfoInitializer': {" + c.fields + "}}}")
                 .Instantiate()
                 ->GetComponent<PopupLauncher>();
        launcher.OpenPopup();
        RunFor(1);
        ASSERT_TRUE(launcher.popup());
        const Ptr<PopupDragonInfo> info = launcher.popup()->GetComponent<PopupDragonInfo>();
        ASSERT_TRUE(info);
        ASSERT_TRUE(info->dragonData());
        EXPECT_EQ(info->dragonData()->sku(), c.dragon);
        // The popup is closed and given a second to go, so that the next case does not open its
        // own on top of it.
        launcher.ClosePopup();
        RunFor(1);
    }
}

/// The box of a laid-out element on the screen's plane, as (left, bottom, right, top).
std::array<float, 4> Box(const SceneObject& element) {
    const std::array<Vec3, 4> corners = RectTransform::Of(element)->WorldCorners();
    // Starts from the first corner and widens over all four, so neither the order of the corners
    // nor a rotation matters. Corners (1,1), (1,3), (4,3) and (4,1) give (1, 1, 4, 3).
    std::array<float, 4> box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec3& corner : corners)
        box = {std::min(box[0], corner.x), std::min(box[1], corner.y), std::max(box[2], corner.x),
               std::max(box[3], corner.y)};
    return box;
}

bool Overlap(const std::array<float, 4>& a, const std::array<float, 4>& b) {
    // Boxes count as overlapping only when they cut into each other by more than this on both
    // axes. If a ends at x = 10, a box starting at 9.6 merely touches it, as 9.6 is not below 9.5,
    // while one starting at 9.4 overlaps if their heights meet too.
    constexpr float TOUCH = 0.5f;
    return a[0] < b[2] - TOUCH && b[0] < a[2] - TOUCH && a[1] < b[3] - TOUCH && b[1] < a[3] - TOUCH;
}

TEST_F(PopupDragonInfoTest, ASpecialDragonsTiersLieUnderTheirMarksEachTextClearOfTheOthersAndSaidOnce) {
    const auto dragon = DragonManager::GetDragonData("dragon_dino");
    ASSERT_TRUE(dragon);
    const Ptr<PopupDragonInfo> info = PopupDragonInfo::OpenPopupForDragon(dragon, "info_button");
    ASSERT_TRUE(info);
    RunFor(1);
    // A further refresh after the opening, so that a part built anew by each refresh would show in
    // the child counts below.
    info->Refresh();
    RunFrames(2);
    const Ptr<SceneObject> road = info->object().Find("window/body/road");
    ASSERT_TRUE(road);
    std::vector<std::pair<std::string, std::array<float, 4>>> marks;
    // A mark is measured by its first child, not by its own rectangle. Hidden marks and those
    // without children have nothing to collide with and are left out.
    for (SceneObject* mark : road->Find("bar/content")->children()) {
        if (mark->activeInHierarchy() && !mark->children().empty())
            marks.emplace_back(mark->name(), Box(*mark->children().front()));
    }
    int shown = 0;
    for (SceneObject* badge : road->Find("tiers")->children()) {
        // Hidden badges are skipped, which is why the visible ones are counted: without the final
        // check on the count, a road with every badge hidden would pass with nothing tested.
        if (!badge->activeInHierarchy()) continue;
        SCOPED_TRACE(badge->name());
        ++shown;
        const auto* upgrade = badge->GetComponent<PopupSpecialDragonInfoUpgrade>().get();
        ASSERT_TRUE(upgrade && upgrade->tierMedal());
        // The tier's medal is made once, however often the card is refreshed.
        int medals = 0;
        std::vector<std::pair<std::string, std::array<float, 4>>> parts;
        for (SceneObject* part : badge->children()) {
            if (!part->activeInHierarchy()) continue;
            medals += part == upgrade->tierMedal().get();
            parts.emplace_back(part->name(), Box(*part));
            for (SceneObject* text : part->children())
                if (text->activeInHierarchy()) parts.emplace_back(part->name() + "/" + text->name(), Box(*text));
        }
        EXPECT_EQ(medals, 1);
        // Counts over all children, hidden ones included, whereas the count above covers just the
        // active ones.
        EXPECT_EQ(std::ranges::count(badge->children(), upgrade->tierMedal().get()), 1);
        EXPECT_EQ(badge->children().size(), 4u) << "the pets, the fury, the level and the medal, and no more";
        for (size_t i = 0; i < parts.size(); ++i) {
            for (size_t j = i + 1; j < parts.size(); ++j) {
                // A part's own text lies inside it by design, so that pair is exempt. The part is
                // stored before its texts, so it is enough to test j against i: "a/b" starts with
                // "a/". The slash keeps "a" from claiming a sibling called "ab", and two texts of
                // one part are still compared.
                const bool nested = parts[j].first.starts_with(parts[i].first + "/");
                if (!nested)
                    EXPECT_FALSE(Overlap(parts[i].second, parts[j].second))
                        << parts[i].first << " and " << parts[j].first;
            }
            for (const auto& [mark, box] : marks)
                EXPECT_FALSE(Overlap(parts[i].second, box)) << parts[i].first << " over the mark " << mark;
        }
        // Each figure is said once: the pet count beside the paw, the fury beside the flame.
        std::vector<std::string> texts;
        for (Text* text : badge->GetComponentsInChildren<Text>())
            if (text->object().activeInHierarchy()) texts.push_back(text->text());
        EXPECT_EQ(texts.size(), 3u) << testing::PrintToString(texts);
    }
    EXPECT_EQ(shown, 3);
}

}  // namespace
}  // namespace game
