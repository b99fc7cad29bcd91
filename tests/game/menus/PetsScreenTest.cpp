/*
 * Drives the pets screen inside the running menu: its pills, the dragon's pet slots, the popups
 * about a pet, the category tab and the reveal of ten eggs. A tap goes through a pill's OnTap into
 * the player's slots and souls, and the tests read the outcome from user(), from PetSoulManager
 * and from the objects on screen, after running the clock past the delays in between. The fixture
 * owns three pets, so owned and locked pills can be compared. Where a test changes the rules, it
 * has the manager concerned read them again and the screen fill its pills anew.
 */
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/pets/PetSoulManager.h"
#include "game/china/features/pets/TenEggDraw.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/live/seasons/SeasonManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/eggs/TenEggs.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/pets/PetCategoryTab.h"
#include "game/menus/pets/PetPill.h"
#include "game/menus/pets/PetPortraits.h"
#include "game/menus/pets/PetScrollRect.h"
#include "game/menus/pets/PetSoulItem.h"
#include "game/menus/pets/PetsScreenController.h"
#include "game/menus/pets/PopupPetInfo.h"
#include "game/menus/popups/PopupInfoPet.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/PetCollection.h"
#include "game/profile/UsersManager.h"
#include "game/ui/fx/UIColorFX.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

class PetsScreenTest : public RewardsFixture {
protected:
    PetsScreenTest() {
        // Unlocked before the screen opens, so that its list is first built with these three as
        // owned.
        for (const char* sku : {"pet_0", "pet_1", "pet_6"}) user().petCollection()->UnlockPet(sku);
        menu().SetSelectedDragon(user().CurrentDragon);
        menu().GoToScreen(MenuScreen::PETS, true);
        // Lets the screen finish opening before a test looks for its pills.
        RunFor(1.5);
    }

    static MenuSceneController& menu() { return *InstanceManager::menuSceneController(); }
    static PetsScreenController& screen() {
        return *menu().GetScreenData(MenuScreen::PETS)->ui->GetComponent<PetsScreenController>();
    }
    static PetScrollRect& list() { return *screen().petScrollRect(); }
    // The pets that pass the current filter, in the list's order. This is the list's data, so it
    // also names pets that have no pill at the moment.
    static std::vector<std::string> Listed() {
        std::vector<std::string> skus;
        for (const auto& item : list().filteredDefs()) skus.push_back(item.data.def->sku());
        return skus;
    }
    // Finds the pill that stands for the pet right now, or null if none is active. Pills are
    // pooled, so one kept across a scroll or a refill may come to show another pet; look it up
    // again after either.
    static Ptr<PetPill> Pill(std::string_view sku) {
        for (const Ref<PetPill>& pill : list().petPillList())
            if (pill && pill->def() && pill->def()->sku() == sku && pill->object().activeInHierarchy())
                return pill.get();
        return nullptr;
    }
    // The 0.3 s run afterwards outlasts the quarter second in which a pill ignores a second tap,
    // so each Tap in a row counts. A missing pill fails the assertion and leaves this helper, but
    // the test itself goes on.
    void Tap(std::string_view sku) {
        const Ptr<PetPill> pill = Pill(sku);
        ASSERT_TRUE(pill) << sku;
        pill->OnTap();
        RunFor(0.3);
    }
    // A pet without soul data and a pet with no souls both give 0.
    static int Souls(std::string_view sku) {
        const PetSoulData* data = PetSoulManager::instance()->GetPetSoulDataWithSku(sku);
        return data ? data->currentSoul : 0;
    }
};

// The screen stands a slot, with its name plate, for each pet slot that the dragon has, and none beyond; a plate asked
// on its own shows only for a slot that the dragon has.
TEST_F(PetsScreenTest, TheScreenShowsASlotAndItsPlateForEachPetSlotOfTheDragonAndNoneBeyond) {
    const std::shared_ptr<IDragonData> dragon = DragonManager::GetDragonData(user().CurrentDragon);
    ASSERT_TRUE(dragon);
    // The dragon's pet list has one entry for each slot, filled or not, so its size is the number
    // of slots.
    const int owned = static_cast<int>(dragon->pets().size());
    // Hidden slots are asked for as well, since the ones beyond the dragon's are what the test is
    // about.
    const std::vector<PetSlot*> slots = screen().GetComponentsInChildren<PetSlot>(true);
    // There must be slots on both sides of the limit, or one half of the loop's checks would never
    // be tried.
    ASSERT_GT(static_cast<int>(slots.size()), owned) << "the screen has slots the dragon has not";
    ASSERT_GT(owned, 0);
    for (PetSlot* slot : slots) {
        SCOPED_TRACE(slot->slotIdx());
        const bool has = slot->slotIdx() < owned;
        EXPECT_EQ(slot->object().activeSelf(), has);
        PetSlotInfo& plate = *slot->slotInfo();
        // Asked directly, without the screen, to show that the plate decides for itself from its
        // slot's index.
        plate.Refresh(dragon, false);
        EXPECT_EQ(plate.object().activeSelf(), has);
        plate.Refresh(std::shared_ptr<IDragonData>(), false);
        EXPECT_FALSE(plate.object().activeSelf()) << "without a dragon";
    }
}

TEST_F(PetsScreenTest, ATapEquipsUnequipsOrTellsAndGivesThePetASoul) {
    // Counted before the taps, as the checks at the end are on the difference.
    const int ownedSouls = Souls("pet_0");
    const int lockedSouls = Souls("pet_34");
    std::vector<std::string> updates;
    Messenger::AddListener<MessengerEvents::PET_SOUL_UPDATE>([&](const std::string& sku) { updates.push_back(sku); });
    Tap("pet_0");
    // Slot 0 is the first one; -1 below means that the pet is in none.
    EXPECT_EQ(user().GetPetSlot(user().CurrentDragon, "pet_0"), 0);
    // The first dragon has one slot, so a second pet is refused and the first stays.
    Tap("pet_1");
    EXPECT_EQ(user().GetPetSlot(user().CurrentDragon, "pet_1"), -1);
    EXPECT_EQ(user().GetPetSlot(user().CurrentDragon, "pet_0"), 0);
    // A pet the player does not own opens its info popup and is not equipped.
    Tap("pet_34");
    ASSERT_EQ(PopupManager::openedPopups().size(), 1u);
    EXPECT_EQ(TopPopup<PopupPetInfo>().pet()->sku(), "pet_34");
    EXPECT_EQ(TopPopup<PopupPetInfo>().object().FindDescendant("picture")->GetComponent<Image>()->sprite(),
              PetPortraits::OrIcon(TopPopup<PopupPetInfo>().pet()))
        << "it shows the pet";
    EXPECT_FALSE(user().petCollection()->IsPetUnlocked("pet_34"));
    // Closes the popup before the next tap.
    PopupManager::Clear(false);
    Tap("pet_0");
    EXPECT_EQ(user().GetPetSlot(user().CurrentDragon, "pet_0"), -1);
    // pet_0 was tapped twice, once to go on and once to come off, and each tap gave a soul. The
    // locked pet_34 was tapped once and gained one.
    EXPECT_EQ(Souls("pet_0"), ownedSouls + 2);
    EXPECT_EQ(Souls("pet_34"), lockedSouls + 1);
    // The refused pet_1 is among them: a tap that equips nothing still reports a soul.
    EXPECT_THAT(updates, testing::IsSupersetOf({"pet_0", "pet_1", "pet_34"}));
    EXPECT_EQ(std::ranges::count(updates, "pet_0"), 2);
}

TEST_F(PetsScreenTest, ATapOnAnyPillMovesTheGuideOnFromItsPetTip) {
    CNTutorialManager& guide = CNTutorialManager::SharedInstance();
    // One locked pet, whose tap opens a popup, and one owned pet, whose tap equips it. Both must
    // move the guide on.
    for (const char* sku : {"pet_34", "pet_0"}) {
        guide.InitTutorialStep(CNTutorialStep::CNTUTORIAL_TIP_EGG_3);
        // Emptied so that the text found afterwards can only come from the tap.
        CNTutorialManager::dialogue.clear();
        Tap(sku);
        EXPECT_EQ(guide.currentStep(), CNTutorialStep::CNTUTORIAL_TALK_EGG_3) << sku;
        EXPECT_EQ(CNTutorialManager::dialogue, "TID_CNTUTORIAL_TALK_EGG_3") << sku;
        // Both the guide and the popup that pet_34 opens are closed, so that the second pass
        // starts like the first.
        guide.CloseTutorial();
        PopupManager::Clear(false);
    }
}

TEST_F(PetsScreenTest, APetJustObtainedPointsAtItselfUntilAPetGoesOnItsPillWhileTheEquipLessonIsDue) {
    const Ptr<PetPill> pill = Pill("pet_0");
    ASSERT_TRUE(pill);
    // The pointing finger is found by counting the pill's children, so it must be compared with
    // the count taken beforehand.
    const auto pointed = [&] { return pill->object().transform().childCount(); };
    const int plain = pointed();
    // The finger comes only while this lesson is still to be learnt, so it is marked as not
    // completed first.
    user().SetTutorialStepCompleted(TutorialStep::PETS_EQUIP, false);
    pill->LaunchUnlockAnim();
    pill->LaunchUnlockAnim();  // one finger, however often
    RunFor(0.9);
    EXPECT_EQ(pointed(), plain) << "not for a second";
    // Makes 1.1 s in all, just past the second that the finger waits.
    RunFor(0.2);
    ASSERT_EQ(pointed(), plain + 1);
    // Another pet on another slot leaves it.
    Messenger::Broadcast<MessengerEvents::MENU_DRAGON_PET_CHANGE>(user().CurrentDragon, 3, std::string("pet_6"));
    RunFrames(2);
    EXPECT_EQ(pointed(), plain + 1);
    EXPECT_FALSE(user().IsTutorialStepCompleted(TutorialStep::PETS_EQUIP));
    // Its own pet equipped ends the lesson.
    Tap("pet_0");
    EXPECT_EQ(pointed(), plain);
    EXPECT_TRUE(user().IsTutorialStepCompleted(TutorialStep::PETS_EQUIP));
    // Once learnt, a pet obtained points at nothing.
    pill->LaunchUnlockAnim();
    // Longer than the one-second wait, so a finger that was merely late would be seen.
    RunFor(1.5);
    EXPECT_EQ(pointed(), plain);

    // The shadow of a pet not yet had lifts at once.
    const Ptr<PetPill> locked = Pill("pet_34");
    ASSERT_TRUE(locked);
    const UIColorFX& look = *locked->colorFX();
    // A locked pet's shadow is a brightness below zero; without it there would be nothing to lift.
    ASSERT_LT(look.brightness(), 0.f);
    // No frame is run before the checks, so all three values must be back at zero when the call
    // returns.
    locked->LaunchUnlockAnim();
    EXPECT_EQ(look.brightness(), 0.f);
    EXPECT_EQ(look.saturation(), 0.f);
    EXPECT_EQ(look.contrast(), 0.f);
}

TEST_F(PetsScreenTest, ASecondTapWithinAQuarterSecondIsIgnored) {
    const Ptr<PetPill> pill = Pill("pet_0");
    ASSERT_TRUE(pill);
    pill->OnTap();
    // Just enough to apply the tap and far less than a quarter second, so that the next tap falls
    // inside the window.
    RunFrames(2);
    EXPECT_EQ(user().GetPetSlot(user().CurrentDragon, "pet_0"), 0);
    pill->OnTap();  // within the quarter second: it stays on
    RunFrames(2);
    EXPECT_EQ(user().GetPetSlot(user().CurrentDragon, "pet_0"), 0);
    // Longer than the quarter second whichever of the two taps it is counted from, so the third
    // tap takes the pet off.
    RunFor(0.3);
    pill->OnTap();
    RunFrames(2);
    EXPECT_EQ(user().GetPetSlot(user().CurrentDragon, "pet_0"), -1);
}

TEST_F(PetsScreenTest, ASeasonalPetWearsItsSeasonsBadgeWithSparklesOnlyWhileThatSeasonIsOn) {
    // Ties the pet to a season, which the loop then switches on and off.
    Row("pet_1")->SetValue("associatedSeason", "halloween");
    PackageTemplate("UI/FX/Seasons/PF_PillSparkles", "{'components': {}}");
    Row("halloween")->SetValue("pillParticles", "PF_PillSparkles");
    // On comes first, so that the second pass also shows the sparkles being taken away again.
    for (const bool on : {true, false}) {
        Row("halloween")->SetValue("active", on ? "true" : "false");
        // The manager must look at the definitions again before the screen does, or the pills
        // would be filled by the season that was active before.
        SeasonManager::instance()->RefreshActiveSeason();
        // Pooled pills take up a pet afresh only when it changes.
        Pill("pet_1")->InitWithData({Row("pet_0"), nullptr});
        screen().Initialize();
        RunFrames(2);
        // Looked up anew, since the refill may have given pet_1 a different pill.
        const Ptr<PetPill> pill = Pill("pet_1");
        ASSERT_TRUE(pill);
        SceneObject& badge = *pill->object().Find("season");
        // The badge itself shows in both passes; the season decides about the sparkles alone.
        EXPECT_TRUE(badge.activeSelf()) << on;
        EXPECT_EQ(badge.children().size(), on ? 2u : 1u) << "the badge's icon, and its sparkles while the season is on";
        EXPECT_FALSE(Pill("pet_0")->object().Find("season")->activeSelf());
    }
}

TEST_F(PetsScreenTest, APetEquippedAgainBeforeItsPreviewLeavesKeepsThatPreview) {
    Tap("pet_0");
    PetSlot& slot = *screen().petSlots().at(0);
    // The preview is loaded over some frames, so the test waits for it to be there.
    ASSERT_TRUE(RunUntil([&] { return slot.petLoader()->petInstance() != nullptr; }));
    // Kept in order to tell the same preview from a new one of the same pet.
    const Ptr<MenuPetPreview> shown = slot.petLoader()->petInstance();
    // Lets the quarter second after the last tap go by, or the next one would be ignored.
    RunFor(0.3);
    Pill("pet_0")->OnTap();  // off: the preview plays its way out, to go in 0.3 s
    RunFrames(2);
    EXPECT_TRUE(slot.unloadPending());
    // Equipped through the profile and not by a tap, which would come too soon after the last one
    // to count.
    user().EquipPet(user().CurrentDragon, "pet_0");
    // Past the 0.3 s after which the preview would have gone, so its staying means that the
    // unloading was called off.
    RunFor(0.5);
    EXPECT_FALSE(slot.unloadPending());
    EXPECT_EQ(slot.petLoader()->petInstance().get(), shown.get());
    EXPECT_EQ(slot.petLoader()->petSku(), "pet_0");

    // Left off, it goes.
    user().UnequipPet(user().CurrentDragon, "pet_0");
    // The same half second, this time with the pet left off: now the unloading runs its course.
    RunFor(0.5);
    EXPECT_FALSE(slot.petLoader()->petInstance());
}

TEST_F(PetsScreenTest, OwnedPetsComeFirstByRarityAndAFilterTouchedAgainListsThemAll) {
    // Kept to show later that dropping the filter brings back the same pets in the same order.
    const std::vector<std::string> all = Listed();
    // The three owned pets and at least one that is not.
    ASSERT_GE(all.size(), 4u);
    // Owned: the rare pet_6, then the commons by the order of their category buttons, eating before health.
    EXPECT_EQ(std::vector(all.begin(), all.begin() + 3), (std::vector<std::string>{"pet_6", "pet_0", "pet_1"}));
    // Gives null for a name without a button, and the callers do not check. The cast is there
    // because the lambda's two returns must have the same type.
    const auto filter = [&](std::string_view name) {
        for (const Ref<PetFilterButton>& button : list().filterButtons())
            if (button->filterName() == name) return button.get();
        return static_cast<PetFilterButton*>(nullptr);
    };
    // With no filter chosen each button is on, so a touch turns this one off. The list takes that
    // as choosing it: "eat" is put on again and the others go off.
    filter("eat")->toggle()->setIsOn(false);
    RunFrames(2);
    EXPECT_EQ(list().currentFilter(), "eat");
    for (const std::string& sku : Listed()) EXPECT_EQ(Row(sku)->Get("category"), "eat") << sku;
    EXPECT_TRUE(filter("eat")->toggle()->isOn());
    EXPECT_FALSE(filter("speed")->toggle()->isOn());
    // The same touch on the filter already chosen drops it, and the buttons are all on again.
    filter("eat")->toggle()->setIsOn(false);
    RunFrames(2);
    EXPECT_EQ(list().currentFilter(), PetScrollRect::ALL_FILTERS);
    EXPECT_EQ(Listed(), all);
    EXPECT_TRUE(filter("speed")->toggle()->isOn());
}

TEST_F(PetsScreenTest, ALevelUpPricedInAnUnknownCurrencyIsNotOffered) {
    Package("Config/petSoul.json", R"({"petCount": 2, "babyPetList": [],
        "petList": [{"sku": "pet_0", "levelList": [{"soulCounts": [0, 1], "skill1Percents": [0, 0.1]}]}],
        "costList": [{"types": ["Gems", "Acorns"], "amounts": [0, 5]}]})");
    // The manager reads the config only when told to, so the file laid over above has no effect
    // before this.
    PetSoulManager::instance()->InitConfig();
    // More souls than the single one the level asks for, so the currency is all that stands in the
    // way.
    PetSoulManager::instance()->AddSoulForPet("pet_0", 3, false);
    PetSoulData& pet = *PetSoulManager::instance()->GetPetSoulDataWithSku("pet_0");
    ASSERT_TRUE(pet.CanLevelUp());
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupPetLevelUp::PATH);
    PopupPetLevelUp& levelUp = *popup->GetComponent<PopupPetLevelUp>();
    levelUp.InitData(&pet);
    EXPECT_EQ(levelUp.costType(), "Acorns");
    EXPECT_FALSE(levelUp.KnowsCost());
    EXPECT_FALSE(popup->object().Find("window/buttons/levelUp")->activeSelf());
    const int64_t gems = user().GetCurrency(Currency::HARD);
    // Called straight on the handler, though the button is hidden: it too must refuse a price it
    // does not know, spending no gems and leaving the level at 0.
    levelUp.OnBtnLevelUpClick();
    RunFor(1);
    EXPECT_EQ(pet.subLevel, 0);
    EXPECT_EQ(user().GetCurrency(Currency::HARD), gems);
    // The manager is shared and was given this test's own pets and prices, so it is reset at the
    // end.
    PetSoulManager::instance()->Reset();
}

TEST_F(PetsScreenTest, TheSoulBadgeShowsTheWayToTheNextLevelOnceTheGuideIsOver) {
    PetSoulManager::instance()->AddSoulForPet("pet_0", 1, false);
    RunFrames(2);
    // While the guide leads a new player, the pets show no souls.
    ASSERT_TRUE(Pill("pet_0"));
    EXPECT_FALSE(Pill("pet_0")->petSoulItem());
    // Ends the guide. The pills already filled do not change by themselves, so the screen is
    // initialized again to give them their soul badges.
    CNTutorialManager::SharedInstance().InitTutorialStep(CNTutorialStep::END);
    screen().Initialize();
    RunFrames(2);
    const Ptr<PetPill> pill = Pill("pet_0");
    ASSERT_TRUE(pill && pill->petSoulItem());
    SceneObject& souls = *pill->petSoulItem();
    // One soul is enough for pet_0 to go up, so the badge takes its levelUp form in place of the
    // normal one.
    EXPECT_TRUE(souls.Find("levelUp")->activeSelf());
    EXPECT_FALSE(souls.Find("normal")->activeSelf());
    // A pet that has no levels shows its souls and no way up.
    const Ptr<PetPill> other = Pill("pet_30");
    // The list makes pills for the pets in view, so this pet may have none, and then there is
    // nothing to check.
    if (other) {
        EXPECT_TRUE(other->petSoulItem()->Find("cant")->activeSelf());
        EXPECT_FALSE(other->petSoulItem()->Find("levelUp")->activeSelf());
    }
}

TEST_F(PetsScreenTest, APetToldInShortShowsItsNameAndPower) {
    SceneObject& info = *MakeTemplate(R"({'rect': {}, 'components': {'PetShortInfo': {'nameText': 'name',
        'powerDescText': 'power'}}, 'children': {'name': {'rect': {}, 'components': {'Text': {}, 'Localizer': {}}},
        'power': {'rect': {}, 'components': {'Text': {}}}}})")
                             .Instantiate();
    info.GetComponent<PetShortInfo>()->InitWithPet(Row("pet_1"));
    EXPECT_EQ(info.Find("name")->GetComponent<Text>()->text(),
              LocalizationManager::SharedInstance()->Localize("TID_PET_1_NAME"));
    // 10 is the figure in the power's text, so finding it shows that the parameter was filled in.
    EXPECT_NE(info.Find("power")->GetComponent<Text>()->text().find("10"), std::string::npos);
}

TEST_F(PetsScreenTest, ThePetInfoPopupTellsEachRarityItsWay) {
    using Tips = PopupPetInfo::Tips;
    // Turns the result into a text that keeps two cases apart: "none" when there are no tips at
    // all, and an empty text when there are tips without words, as for the rare pet_32.
    const auto tips = [](std::string_view rarity, std::string_view sku) {
        const std::optional<Tips> found = PopupPetInfo::TipsFor(rarity, sku);
        return found ? std::string(found->tipsText) : std::string("none");
    };
    // pet_7 has tips of its own although it is common; pet_1 gets those of its rarity.
    EXPECT_EQ(tips("common", "pet_7"), "TID_EGG_INFO_PET_07_TIPS");
    EXPECT_EQ(tips("common", "pet_1"), "TID_EGG_INFO_STANDARD_TIPS");
    EXPECT_EQ(tips("epic", "pet_99"), "TID_EGG_INFO_PREMIUM_TIPS");
    EXPECT_TRUE(PopupPetInfo::TipsFor("epic", "pet_99")->buyEgg);
    EXPECT_FALSE(PopupPetInfo::TipsFor("epic", "pet_99")->centred);
    EXPECT_EQ(tips("rare", "pet_32"), "");
    // This pet has no words to show but is marked as one to claim.
    EXPECT_TRUE(PopupPetInfo::TipsFor("rare", "pet_32")->claim);
    EXPECT_EQ(tips("baby", "pet_0"), "TID_BABY_DRAGON_UNLOCK");
    // A rarity without tips gives an empty result, whatever the pet.
    EXPECT_EQ(tips("legendary", "pet_0"), "none");
}

// A pet's info popup says whether the player has it: owned, or locked behind its padlock with the way to unlock it.
TEST_F(PetsScreenTest, APetsInfoPopupShowsAPetOwnedOnlyWhenThePlayerHasIt) {
    // The second case of the loop depends on this pet being locked.
    ASSERT_FALSE(user().petCollection()->IsPetUnlocked("pet_7"));
    for (const auto& [sku, owned] : {std::pair{"pet_1", true}, std::pair{"pet_7", false}}) {
        SCOPED_TRACE(sku);
        const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupInfoPet::PATH);
        ASSERT_TRUE(popup);
        popup->GetComponent<PopupInfoPet>()->Init(Row(sku));
        const auto shown = [&](std::string_view name) { return popup->object().FindDescendant(name)->activeSelf(); };
        EXPECT_EQ(shown("owned"), owned);
        EXPECT_EQ(shown("locked"), !owned);
        EXPECT_EQ(shown("lock"), !owned);
        // Closed, with time to go, before the next pass opens the popup for another pet.
        popup->Close(false);
        RunFor(0.5);
    }
}

TEST_F(PetsScreenTest, PagingThePetInfoSlidesItsPanelOutFadingAndBackInWithTheNextPet) {
    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupInfoPet::PATH);
    ASSERT_TRUE(popup);
    PopupInfoPet& info = *popup->GetComponent<PopupInfoPet>();
    // The list sets the order of paging: from pet_0 on to pet_1 and then to pet_6.
    info.Init(Row("pet_0"), {Row("pet_0"), Row("pet_1"), Row("pet_6")});
    RunFor(0.5);
    SceneObject& panel = *popup->object().FindDescendant("panel");
    // The panel rests at 0; below it is to the left and above it to the right.
    const auto x = [&] { return panel.transform().localPosition().x; };
    // A panel without a CanvasGroup counts as fully opaque.
    const auto alpha = [&] {
        const Ptr<CanvasGroup> group = panel.GetComponent<CanvasGroup>();
        return group ? group->alpha() : 1.f;
    };
    const auto name = [&] { return popup->object().FindDescendant("name")->GetComponent<Text>()->text(); };
    const auto nameOf = [](std::string_view sku) {
        return LocalizationManager::SharedInstance()->Localize(Row(sku)->Get("tidName"));
    };
    ASSERT_EQ(name(), nameOf("pet_0"));

    // Out to the left over a quarter second, fading in its second half; in from the right with the next pet, its
    // fade back taking the first half; no paging meanwhile.
    info.OnNextPet();
    // The popup's pet changes at once, while the name on the panel stays the old one until the
    // panel is out of sight.
    EXPECT_EQ(info.petDef()->sku(), "pet_1");
    EXPECT_FALSE(info.scroller()->enabled());
    // At 0.1 s the panel is on its way out and in the first half of the 0.25 s, so it has not
    // begun to fade.
    RunFor(0.1);
    EXPECT_LT(x(), 0.f);
    EXPECT_GT(x(), -PopupInfoPet::SLIDE_DISTANCE);
    EXPECT_EQ(alpha(), 1.f);
    EXPECT_EQ(name(), nameOf("pet_0"));
    // At 0.2 s it is in the second half of the way out, so its alpha lies between 0 and 1.
    RunFor(0.1);
    EXPECT_GT(alpha(), 0.f);
    EXPECT_LT(alpha(), 1.f);
    // At 0.32 s the panel has turned round: it is 0.07 s into the way back, to the right of its
    // place, with the new name and not yet fully opaque.
    RunFor(0.12);
    EXPECT_EQ(name(), nameOf("pet_1"));
    EXPECT_GT(x(), 0.f);
    EXPECT_LT(x(), PopupInfoPet::SLIDE_DISTANCE);
    EXPECT_LT(alpha(), 0.95f);
    // At 0.62 s both slides are over, and paging is possible again.
    RunFor(0.3);
    EXPECT_EQ(x(), 0.f);
    EXPECT_EQ(alpha(), 1.f);
    EXPECT_TRUE(info.scroller()->enabled());

    // Back, the other way round, twice in a row.
    info.OnNextPet();
    // Long enough for both slides, as paging again before they end is not possible.
    RunFor(0.7);
    ASSERT_EQ(name(), nameOf("pet_6"));
    for (const char* sku : {"pet_1", "pet_0"}) {
        info.OnPreviousPet();
        RunFor(0.1);
        // Going back, the panel leaves to the right, where OnNextPet sent it to the left.
        EXPECT_GT(x(), 0.f) << sku;
        RunFor(0.6);
        EXPECT_EQ(info.petDef()->sku(), sku);
        EXPECT_EQ(name(), nameOf(sku));
        EXPECT_EQ(x(), 0.f);
        EXPECT_TRUE(info.scroller()->enabled());
    }
    popup->Close(false);
    RunFor(0.5);
}

TEST_F(PetsScreenTest, APetFocusedToUnlockShowsItselfOnlyOnceTheScrollHasReachedItsPill) {
    const std::vector<std::string> all = Listed();
    // Taken from the middle of the list, so that the scroll has a way to go. With 60 pets this is
    // index 30, and the one passed on the way is index 27.
    const std::string far = all[all.size() / 2];
    const std::string passed = all[all.size() / 2 - 3];
    // Both must be locked, as an owned pet has no shadow that could lift.
    ASSERT_FALSE(user().petCollection()->IsPetUnlocked(far) || user().petCollection()->IsPetUnlocked(passed));
    // Looks the pill up on each call, since there may be none for this pet until the scroll brings
    // it into view.
    const auto lifted = [&] { return Pill(far) && Pill(far)->colorFX()->brightness() == 0.f; };
    list().FocusOn(far, true);
    RunFrames(2);
    EXPECT_FALSE(lifted()) << "not before the scroll gets there";
    // The list comes to rest on its pill a few seconds later.
    EXPECT_TRUE(RunUntil(lifted, 400)) << "its shadow lifts";
    ASSERT_TRUE(Pill(passed));
    EXPECT_LT(Pill(passed)->colorFX()->brightness(), 0.f) << "a pill on the way stays as it was";

    // A plain focus, as a tap gives, plays nothing.
    const std::string tapped = all[all.size() / 2 + 3];
    list().FocusOn(tapped, false);
    // A fixed time and not a wait for a condition, because what is checked is that nothing happens
    // even after the list has come to rest.
    RunFor(6.);
    ASSERT_TRUE(Pill(tapped));
    EXPECT_LT(Pill(tapped)->colorFX()->brightness(), 0.f);
}

TEST_F(PetsScreenTest, TheRightStandRisesWithItsStarToHoldTheTenEggsButton) {
    // Gives null when the post is missing, so that the assertions report it before anything is
    // read from it.
    const auto stand = [](const SceneObject& screenObject) {
        const Ptr<SceneObject> post = screenObject.Find("RightAction/Bg_hud_bottom");
        return post ? RectTransform::Of(*post) : nullptr;
    };
    const auto star = [](const SceneObject& screenObject) { return screenObject.Find("RightAction/Ornament_top"); };
    // The template holds the stand as it is without the China edition's steps.
    const Ptr<SceneObject> shipped = Resources::LoadTemplate("UI/Menu/Screens/PF_PetsScreen");
    ASSERT_TRUE(stand(*shipped));
    ASSERT_TRUE(star(*shipped));
    // Guards the checks further down: if the template already had these values, they would pass
    // without any step having been taken.
    EXPECT_NE(stand(*shipped)->offsetMax(), Vec2(150.f, 250.f));
    EXPECT_NE(star(*shipped)->transform().localPosition().y, 530.f);

    const SceneObject& shown = screen().object();
    ASSERT_TRUE(stand(shown));
    EXPECT_EQ(stand(shown)->offsetMax(), Vec2(150.f, 250.f));
    // The lower corner stays where the template has it, so the stand grows and is not moved.
    EXPECT_EQ(stand(shown)->offsetMin(), stand(*shipped)->offsetMin());
    const Vec3 crest = star(shown)->transform().localPosition();
    EXPECT_EQ(crest.y, 530.f);
    // The star goes up without moving sideways.
    EXPECT_EQ(crest.x, star(*shipped)->transform().localPosition().x);
    // The ending in the name shows that the button was instantiated from its template and is not
    // part of the screen's own.
    const Ptr<SceneObject> button = shown.Find("RightAction/PF_BtnBuyTenEggs(Clone)");
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(button->transform().localPosition(), Vec3(-50.f, 270.f, 0.f));
    EXPECT_EQ(button->transform().localScale(), Vec3::one);
}

TEST_F(PetsScreenTest, ACategoryTabRowsItsOwnedPetsFirstAndScrollsToAPetToUnlockIt) {
    // The content starts with two children that are not pills, so that their removal can be seen.
    PackageTemplate("Tests/PF_PetCategoryTab",
                    "{'rect': {'size': [1000, 460]}, 'components': {'PetCategoryTab': {'scrollList': 'list',"
                    " 'pillPrefab': {'template': 'UI/Metagame/Pets/PF_PetPill'}}},"
                    " 'children': {'list': {'rect': 'fill', 'components': {'ScrollView': {'content': 'content',"
                    " 'horizontal': true, 'vertical': false}, 'RectMask': {}}, 'children': {'content': {"
                    " 'rect': 'left-edge', 'components': {'HorizontalLayout': {'spacing': 20},"
                    " 'SizeFitter': {'horizontal': 'Preferred'}}, 'children': {'placeholder': {}, 'another': {}}}}}}}");
    SceneObject& holder = menu().GetScreenData(MenuScreen::PETS)->ui->object();
    const Ptr<PetCategoryTab> tab =
        Resources::LoadTemplate("Tests/PF_PetCategoryTab")->Instantiate(&holder)->GetComponent<PetCategoryTab>();
    RunFrames(1);
    SceneObject& content = tab->scrollList()->content()->object();
    EXPECT_TRUE(content.children().empty()) << "the layout's placeholders go";

    // A second owned pet of the "eat" category besides pet_0, so that the order among the owned
    // can be checked too.
    user().petCollection()->UnlockPet("pet_24");
    const std::shared_ptr<IDragonData> dragon = DragonManager::GetDragonData(user().CurrentDragon);
    // Hidden pills are left out, as the tab may hold more pills than the category needs.
    const auto shown = [&] {
        std::vector<std::string> skus;
        for (const Ref<PetPill>& pill : tab->pills())
            if (pill->object().activeSelf()) skus.push_back(pill->def()->sku());
        return skus;
    };
    tab->Init("eat", dragon);
    EXPECT_EQ(tab->category(), "eat");
    // Owned first, each part by the rules' order.
    EXPECT_EQ(shown(), (std::vector<std::string>{"pet_0", "pet_24", "pet_34", "pet_8", "pet_14", "pet_17", "pet_68"}));
    EXPECT_EQ(content.children().size(), tab->pills().size());
    // A copy of the references, so the comparison after the refill tells whether the pills are the
    // very same objects.
    const std::vector<Ref<PetPill>> first = tab->pills();
    // Now owned, pet_17 moves from sixth place to third, behind the other owned pets, and the rest
    // keep their order.
    user().petCollection()->UnlockPet("pet_17");
    tab->Init("eat", dragon);
    EXPECT_EQ(shown(), (std::vector<std::string>{"pet_0", "pet_24", "pet_17", "pet_34", "pet_8", "pet_14", "pet_68"}));
    EXPECT_EQ(tab->pills(), first) << "the pills are filled again, not made again";
    EXPECT_EQ(tab->GetPill("pet_8")->def()->sku(), "pet_8");
    EXPECT_FALSE(tab->GetPill("pet_1")) << "a pet of another category";
    RunFrames(2);

    // The locked pet_8, fifth of seven: its effect is put down at once and launched once the row stands at 4/7.
    const Ptr<PetPill> pill = tab->GetPill("pet_8");
    ASSERT_TRUE(pill->colorFX());
    EXPECT_LT(pill->colorFX()->brightness(), 0.f) << "shadowed while locked";
    // The effect is put on the pill as a child, so one more child shows that it is there.
    const size_t parts = pill->object().children().size();
    tab->ScrollToPet("pet_8", 0.3f);
    EXPECT_EQ(pill->object().children().size(), parts + 1);
    // Still within the delay of 0.3 s, so the row must not have moved.
    RunFor(0.2);
    EXPECT_FLOAT_EQ(tab->scrollList()->horizontalNormalizedPosition(), 0.f) << "not before its delay";
    // At 0.6 s the delay and the scroll are both over. The position is the pill's index over the
    // number of pills, 4 over 7, and the shadow has lifted.
    RunFor(0.4);
    EXPECT_NEAR(tab->scrollList()->horizontalNormalizedPosition(), 4.f / 7.f, 1e-3f);
    EXPECT_EQ(pill->colorFX()->brightness(), 0.f);

    // A scroll under way gives way to the next, which alone ends where it goes.
    tab->ScrollToPet("pet_68", 0.f);
    // Far too short for the first scroll to arrive, so the next one interrupts it.
    RunFor(0.05);
    tab->ScrollToPill(tab->GetPill("pet_0").get(), 0.f);
    RunFor(0.5);
    EXPECT_NEAR(tab->scrollList()->horizontalNormalizedPosition(), 0.f, 1e-3f);
    // The unlocking belongs to the end of its own scroll, so pet_68 stays shadowed when that
    // scroll is cut off.
    EXPECT_LT(tab->GetPill("pet_68")->colorFX()->brightness(), 0.f) << "the scroll that gave way launches nothing";
    // A pet without a pill, or a pill of another list, moves nothing.
    tab->ScrollToPet("pet_1", 0.f);
    tab->ScrollToPill(list().petPillList().front().get(), 0.f);
    RunFor(0.3);
    EXPECT_NEAR(tab->scrollList()->horizontalNormalizedPosition(), 0.f, 1e-3f);

    // Back at the start of the row for each fill.
    tab->scrollList()->setHorizontalNormalizedPosition(1.f);
    // The row was put at its far end just before, so a position of 0 can only come from this call.
    tab->Init("eat", dragon);
    EXPECT_EQ(tab->scrollList()->horizontalNormalizedPosition(), 0.f);
}

/// The same screen, drawn, so that the pills can be given their portraits.
class DrawnPetsScreenTest : public StartedGameFixture {
protected:
    DrawnPetsScreenTest() : StartedGameFixture(Start::AtOnce, {.display = EngineOptions::Display::OffScreen}) {
        PetPortraits::Clear();
    }
    // Runs before the base fixture is destroyed, so the portraits are dropped while the game still
    // stands.
    ~DrawnPetsScreenTest() override { PetPortraits::Clear(); }
};

TEST_F(DrawnPetsScreenTest, EveryPillOfTheScreenShowsItsPetsPortraitAFewFramesAfterItOpens) {
    // A static setting, so it outlives the test. It is put back before the loop below, whose
    // assertions can end the test early.
    PetPill::m_useAsycLoading = false;
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    menu.SetSelectedDragon(UsersManager::currentUser()->CurrentDragon);
    menu.GoToScreen(MenuScreen::PETS, true);
    PetScrollRect& list =
        *menu.GetScreenData(MenuScreen::PETS)->ui->GetComponent<PetsScreenController>()->petScrollRect();
    const auto shown = [&] {
        std::vector<Ptr<PetPill>> pills;
        for (const Ref<PetPill>& pill : list.petPillList())
            if (pill && pill->def() && pill->object().activeInHierarchy()) pills.push_back(pill.get());
        return pills;
    };
    // Waits for a few pills to stand, as the portraits can only be given to pills that are there.
    ASSERT_TRUE(RunUntil([&] { return shown().size() >= 4; }, 60));
    // Patient callers get one new portrait a frame, so a frame for each pill is needed; the other
    // 30 are to spare.
    RunFrames(static_cast<int>(shown().size()) + 30);
    PetPill::m_useAsycLoading = true;
    for (const Ptr<PetPill>& pill : shown()) {
        SCOPED_TRACE(pill->def()->sku());
        // Gives the portrait already kept for this pet. A pill still showing its icon would hold a
        // different sprite and fail the comparison.
        const std::shared_ptr<Sprite> portrait = PetPortraits::Of(pill->def());
        ASSERT_TRUE(portrait) << "every shipped pet has a menu model";
        ASSERT_TRUE(pill->preview());
        EXPECT_EQ(pill->preview()->sprite(), portrait) << "the portrait, not the icon";
        EXPECT_TRUE(pill->preview()->enabled());
    }
}

// Ten eggs' pills come one after another; a tap on the popup shows the rest at once, and then the buttons for ten more.
TEST_F(PetsScreenTest, ATapShowsTheRestOfTheTenEggsPillsAtOnceAndThenTheButtons) {
    // Common pets, some twice, so that none is cheered on the reward screen.
    std::vector<std::string> common;
    for (const Definition& pet : DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::PETS))
        if (pet->Get("rarity") == "common") common.push_back(pet->sku());
    ASSERT_FALSE(common.empty());
    std::vector<PetDrawResult> results;
    for (int egg = 0; egg < TenEggDraw::EGGS; ++egg) {
        // Goes round the list when there are fewer than ten common pets: with four of them, the
        // egg at index 9 takes the pet at index 1.
        const std::string& sku = common[egg % common.size()];
        results.push_back({.Pet_Sku = sku, .Pet_Number = TenEggDraw::GetPetNumber(sku)});
    }
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupTenEggs::PATH);
    ASSERT_TRUE(popup);
    // The results are given before the popup opens, since the reveal starts from them.
    popup->GetComponent<PopupTenEggs>()->Init(results);
    popup->Open();
    // Asks the animator and not the object's active flag, because a pill exists before its turn
    // comes to be shown.
    const auto shown = [&](std::string_view path) {
        return popup->object().Find(path)->GetComponent<ShowHideAnimator>()->visible();
    };
    // The reveal under way: the first pill is out, the last not yet.
    ASSERT_TRUE(RunUntil([&] { return shown("window/grid/p0") && !shown("window/grid/p9"); }));
    // A little later the last pill is still hidden, so its showing after the tap is the tap's
    // doing and not the reveal's normal end.
    RunFor(0.3);
    EXPECT_FALSE(shown("window/grid/p9"));
    // The tap goes through the click event of the popup's big button, as a player's would.
    popup->object().Find("window/BigButton")->GetComponent<Button>()->onClick().Invoke();
    RunFor(1.5);
    for (int pill = 0; pill < TenEggDraw::EGGS; ++pill)
        EXPECT_TRUE(shown(fmt::format("window/grid/p{}", pill))) << pill;
    // The buttons come after the pills, so the time run above has to cover both.
    EXPECT_TRUE(shown("window/ButtonGroup"));
}

}  // namespace
}  // namespace game
