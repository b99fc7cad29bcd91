/*
 * Drives the skins screen inside the running menu and checks how pills, price buttons, title and
 * scrolling list act on the user's wardrobe and worn skin. The first fixture enters and leaves the
 * screen by real menu transitions and lets game time pass after each, so that a test looks at a
 * settled screen. It also gathers the disguise-change messages, by which a test tells a real
 * change from a repeated press. The second fixture starts the game with off-screen drawing and
 * checks the portraits put on the pills.
 */
#include "engine/render/Sprite.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/events/PointerEvent.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/devtools/DebugSettings.h"
#include "game/dragon/portraits/SkinPortraits.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/currency/CurrencyCounters.h"
#include "game/menus/customize/DisguisesScreen.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/scroll/SnappingScrollRect.h"

namespace game {
namespace {

/// The skins screen of the first dragon, whose second skin is on sale.
class SkinsScreenTest : public RewardsFixture, public Trackable {
protected:
    // The listener is in place before the dragon is selected, so messages from the set-up or from
    // opening the screen may already be in the list. A test that counts them clears it after
    // Open().
    SkinsScreenTest() {
        Messenger::AddListener<MessengerEvents::MENU_DRAGON_DISGUISE_CHANGE>(
            {this, [this](const std::string& dragon) { changes.push_back(dragon); }});
        menu().SetSelectedDragon("dragon_baby");
    }

    static MenuSceneController& menu() { return *InstanceManager::menuSceneController(); }
    // Reached through the menu's screen data and not through the current screen, so it can be used
    // before Open(), as when an initial skin is asked for.
    static DisguisesScreenController& screen() {
        return *menu().GetScreenData(MenuScreen::SKINS)->ui->GetComponent<DisguisesScreenController>();
    }
    void Open() {
        menu().GoToScreen(MenuScreen::SKINS, true);
        RunFor(1.5);
    }
    // Leaving is a step under test as well: it is what takes off a skin that was only tried on.
    void Close() {
        menu().GoToScreen(MenuScreen::DRAGON_SELECTION, true);
        RunFor(1.5);
    }
    // Needs a selected pill, so call it after Open().
    static std::string Selected() { return screen().selectedPill()->def()->sku(); }
    // A pill's object is named by its skin's sku. The sku must be one of the selected dragon's,
    // with the screen already opened.
    static DisguisePill& Pill(std::string_view sku) {
        return *screen().object().FindDescendant(sku)->GetComponent<DisguisePill>();
    }
    // Must find inactive buttons too, since the price test asks for the one that is hidden.
    static SceneObject& Button(std::string_view name) {
        return *screen().object().Find(std::string("BottomGroup/buttons/") + std::string(name));
    }

    // One entry for each message, in order. It holds the dragon's sku, not the skin's, so trying a
    // skin on and taking it off leave two equal entries.
    std::vector<std::string> changes;
};

// A tie goes to coins: 5000 against 0 shows coins, 0 against 50 shows gems, and 50 against 50
// shows coins again.
TEST_F(SkinsScreenTest, OnSaleOnlyTheCoinPriceShowsUnlessTheGemPriceIsHigher) {
    struct Prices {
        const char* sc;
        const char* hc;
        const char* shown;
        const char* amount;
    };
    const Definition skin = Row("dragon_baby_1");
    for (const Prices& prices :
         {Prices{"5000", "0", "buySC", "5,000"}, Prices{"0", "50", "buyPC", "50"}, Prices{"50", "50", "buySC", "50"}}) {
        // The prices are written into the skin's definition before the screen opens, and each
        // round closes it again, so every case starts from a fresh opening.
        skin->SetValue("priceSC", prices.sc);
        skin->SetValue("priceHC", prices.hc);
        user().wardrobe()->SetSkinState("dragon_baby_1", SkinState::AVAILABLE);
        Open();
        screen().OnPillClicked(&Pill("dragon_baby_1"));
        RunFor(0.5);
        const std::string hidden = std::string(prices.shown) == "buySC" ? "buyPC" : "buySC";
        EXPECT_TRUE(Button(prices.shown).activeInHierarchy()) << prices.sc << " " << prices.hc;
        EXPECT_FALSE(Button(hidden).activeInHierarchy()) << prices.sc << " " << prices.hc;
        // Only the end is compared, so whatever stands before the amount does not matter. The
        // first case also checks the thousands separator.
        EXPECT_TRUE(Button(prices.shown).GetComponent<CurrencyButton>()->amountText()->text().ends_with(prices.amount))
            << Button(prices.shown).GetComponent<CurrencyButton>()->amountText()->text();
        Close();
    }
}

TEST_F(SkinsScreenTest, ASkinAskedForIsSelectedOnceAndTheWornOneOnTheNextOpening) {
    // The request is made before opening and is used up by that opening; the second one falls back
    // to the worn skin.
    screen().setInitialSkin("dragon_baby_1");
    Open();
    EXPECT_EQ(Selected(), "dragon_baby_1");
    Close();
    Open();
    EXPECT_EQ(Selected(), "dragon_baby_0");
}

TEST_F(SkinsScreenTest, ASkinTriedOnAndLeftIsTakenOffAgainAndANewOneSeenIsNewNoMore) {
    user().wardrobe()->SetSkinState("dragon_baby_1", SkinState::NEW);
    Open();
    // Drops what the set-up and the opening sent, so that the counts below belong to the presses
    // and the closing alone.
    changes.clear();
    screen().OnPillClicked(&Pill("dragon_baby_1"));
    // Choosing the pill is enough to end the new state, both in the wardrobe and on the pill
    // itself, with no frame run in between.
    EXPECT_EQ(user().wardrobe()->GetSkinState("dragon_baby_1"), SkinState::AVAILABLE);
    EXPECT_EQ(Pill("dragon_baby_1").state(), SkinState::AVAILABLE);
    EXPECT_EQ(user().GetEquipedDisguise("dragon_baby"), "dragon_baby_1") << "worn on the menu's dragon to be seen";
    EXPECT_EQ(changes, std::vector<std::string>{"dragon_baby"});
    // The same pill again changes nothing.
    screen().OnPillClicked(&Pill("dragon_baby_1"));
    EXPECT_EQ(changes.size(), 1u);
    Close();
    EXPECT_EQ(user().GetEquipedDisguise("dragon_baby"), "dragon_baby_0");
    // The second entry comes from closing, which puts the first skin back on and announces it.
    EXPECT_EQ(changes, (std::vector<std::string>{"dragon_baby", "dragon_baby"}));
}

// With the developer's switch for putting skins on at once off, an owned skin chosen shows its equip button; put on, it
// is worn from then on and the button goes away.
TEST_F(SkinsScreenTest, PuttingOnAnOwnedSkinWearsItAndTakesItsButtonAway) {
    // Both switches are shared by the whole process, so the value returned here is kept and given
    // back at the end.
    const bool debug = FeatureSettingsManager::SetDebugEnabled(true);
    DebugSettings::menuDisguisesAutoEquip.Set(false);
    user().wardrobe()->SetSkinState("dragon_baby_1", SkinState::OWNED);
    Open();
    screen().OnPillClicked(&Pill("dragon_baby_1"));
    RunFor(0.5);
    const Ptr<ShowHideAnimator> equip = Button("equip").GetComponent<ShowHideAnimator>();
    ASSERT_TRUE(equip);
    ASSERT_TRUE(equip->visible());
    screen().OnEquipButton();
    // Read with no frame run after the press, so the animator must count as hidden at once, even
    // if its motion is still to play.
    EXPECT_FALSE(equip->visible());
    Close();
    // Checked after closing, because closing takes off a skin merely tried on; one that was put on
    // has to survive it.
    EXPECT_EQ(user().GetEquipedDisguise("dragon_baby"), "dragon_baby_1");
    DebugSettings::menuDisguisesAutoEquip.Set(true);
    FeatureSettingsManager::SetDebugEnabled(debug);
}

// The list chooses the skin whose point it comes to rest on; a drag lets go of the point, which chooses none and leaves
// the chosen skin as it was.
TEST_F(SkinsScreenTest, TheListChoosesTheSkinItRestsOnAndADragLeavesTheChosenOne) {
    Open();
    SnappingScrollRect& list = *screen().object().GetComponentInChildren<SnappingScrollRect>();
    ASSERT_EQ(Selected(), "dragon_baby_0");
    PointerEvent press;
    list.OnBeginDrag(press);
    EXPECT_FALSE(list.selectedPoint());
    EXPECT_EQ(Selected(), "dragon_baby_0");
    // Stands for the list coming to rest on the second pill. The choice must follow within this
    // call, as no frame is run before it is read.
    list.SelectPoint(Pill("dragon_baby_1").snapPoint().get(), false);
    EXPECT_EQ(Selected(), "dragon_baby_1");
}

TEST_F(SkinsScreenTest, TheTitleFadesInAgainForEachSkinChosen) {
    Open();
    const Ptr<CanvasGroup> title = screen().object().Find("BottomGroup/title")->GetComponent<CanvasGroup>();
    ASSERT_TRUE(title);
    EXPECT_FLOAT_EQ(title->alpha(), 1.f);
    screen().OnPillClicked(&Pill("dragon_baby_1"));
    // One frame is enough for the fade to have begun and too short for it to be back near full;
    // half a second later it has ended.
    RunFrames(1);
    EXPECT_LT(title->alpha(), 0.9f);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(title->alpha(), 1.f);
}

/// The same screen, drawn, so that the pills can be given their skins' portraits.
class DrawnSkinsScreenTest : public StartedGameFixture {
protected:
    // Portraits are kept statically, outside the fixture, so they are cleared before and after
    // each test to keep one test's pictures from serving another.
    DrawnSkinsScreenTest() : StartedGameFixture(Start::AtOnce, {.display = EngineOptions::Display::OffScreen}) {
        SkinPortraits::Clear();
    }
    ~DrawnSkinsScreenTest() override { SkinPortraits::Clear(); }
};

TEST_F(DrawnSkinsScreenTest, EveryPillShowsItsDragonWearingItsSkinAFewFramesAfterTheScreenOpens) {
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    menu.SetSelectedDragon("dragon_baby");
    menu.GoToScreen(MenuScreen::SKINS, true);
    const DisguisesScreenController& screen =
        *menu.GetScreenData(MenuScreen::SKINS)->ui->GetComponent<DisguisesScreenController>();
    ASSERT_TRUE(RunUntil([&] { return screen.pills().size() >= 2; }, 60));
    // Leaves a frame for each pill and thirty to spare: two pills give 32 frames.
    RunFrames(static_cast<int>(screen.pills().size()) + 30);
    int shown = 0;
    for (const Ref<DisguisePill>& pill : screen.pills()) {
        // Pills without a skin or not on show are passed over, which is why the shown ones are
        // counted.
        if (!pill || !pill->def() || !pill->object().activeInHierarchy()) continue;
        SCOPED_TRACE(pill->def()->sku());
        ++shown;
        const std::shared_ptr<Sprite> portrait = SkinPortraits::Of(pill->def());
        ASSERT_TRUE(portrait);
        EXPECT_EQ(pill->icon()->sprite(), portrait) << "the portrait, not the icon";
    }
    // Without this the loop could skip every pill and the test would pass having checked nothing.
    EXPECT_GE(shown, 2);
}

}  // namespace
}  // namespace game
