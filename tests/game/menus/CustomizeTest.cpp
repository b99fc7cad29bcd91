/*
 * Checks what the player sees around customising: the trial badge and lock of a fire, a season's
 * sparkles, the skins screen, and the panel, popups and tooltips that come with a reward. A test
 * reaches the dragons, seasons, definitions and user through their shared managers, changes a row
 * or a state there, then builds a template or opens a screen and reads the scene objects that
 * result. Where the interface animates or fills itself in later, frames are run before anything is
 * read. The season and the pet souls are put back at the end of the tests that change them,
 * because their managers are shared instances.
 */
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/pets/PetSoulManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/values/Colors.h"
#include "game/live/seasons/SeasonManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/customize/DisguisesScreen.h"
#include "game/menus/customize/FireShopScreen.h"
#include "game/menus/info/ModifierIcon.h"
#include "game/menus/info/PowerIcon.h"
#include "game/menus/info/PowerTooltips.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/popups/PopupInfoGoldenFragments.h"
#include "game/menus/popups/PopupInfoPet.h"
#include "game/menus/rewards/RewardInfoUI.h"
#include "game/menus/selection/MenuDragonSelector.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/FireCollection.h"
#include "game/meta/roster/IDragonData.h"
#include "game/ui/UIConstants.h"
#include "game/ui/fx/UIColorFX.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

class CustomizeTest : public RewardsFixture {
protected:
    // Goes through the game's own localiser, so an expected text is put together from its key just
    // as a screen's would be, and no wording of any one language is fixed in these tests.
    static std::string Localized(std::string_view tid, const std::vector<std::string>& parameters = {}) {
        return LocalizationManager::SharedInstance()->Localize(tid, parameters);
    }
};

TEST_F(CustomizeTest, AFireTrialTellsItsRunsAndCannotBeBoughtAgainWhileItLasts) {
    const Definition ice = Row("fire_ice");
    ASSERT_TRUE(ice);
    FireCollection& fires = *user().fireCollection();
    // With no trial running, the badge offers a whole new one: "3" and the plural word for runs.
    fires.SetTrialRunsLeft("fire_ice", 0);
    EXPECT_EQ(FireShopScreenController::GetTrialBadgeText(ice),
              Localized("TID_GEN_TRY_RUNS", {"3", Localized("TID_GEN_RUN_PL")}));
    // The lock that the fire has with no trial running is noted first. After the trial the test
    // expects this same value back, so it holds whichever way the tier rule falls for this fire.
    const bool lockedByTier = FireShopScreenController::IsTrialLocked(ice);
    fires.SetTrialRunsLeft("fire_ice", 2);
    EXPECT_TRUE(FireShopScreenController::IsTrialLocked(ice));
    // Only the digit is looked for, since the wording around the runs left is not what matters
    // here. It does tell the running trial from the fresh offer, whose number is 3.
    EXPECT_NE(FireShopScreenController::GetTrialBadgeText(ice).find('2'), std::string::npos);
    fires.SetTrialRunsLeft("fire_ice", 0);
    EXPECT_EQ(FireShopScreenController::IsTrialLocked(ice), lockedByTier);
    // The venom trial waits for a dragon of the second tier, and the royal one for the third; the message says so.
    const Definition venom = Row("fire_venom");
    // The required tier counts from zero, as the tiers do: 1 is met by TIER_1, the second tier,
    // and 2 by the third. The asserts below pin both rows and the starting dragon, so that a
    // change in the content stops the test here instead of confusing the checks after it.
    const Definition royal = Row("fire_royal");
    ASSERT_EQ(venom->GetAsInt("trialTierRequired"), 1);
    ASSERT_EQ(royal->GetAsInt("trialTierRequired"), 2);
    ASSERT_EQ(DragonManager::biggestOwnedDragon()->tier(), DragonTier::TIER_0);
    EXPECT_TRUE(FireShopScreenController::IsTrialLocked(venom));
    EXPECT_FALSE(FireShopScreenController::GetTrialLockMessage(venom).empty());
    EXPECT_TRUE(FireShopScreenController::IsTrialLocked(royal));
    // Owning the crocodile lifts the biggest dragon from TIER_0 to TIER_1. That meets venom's 1
    // and still falls short of royal's 2, so exactly one of the two locks may open.
    DragonManager::GetDragonData("dragon_crocodile")->Acquire(false);
    ASSERT_EQ(DragonManager::biggestOwnedDragon()->tier(), DragonTier::TIER_1);
    EXPECT_FALSE(FireShopScreenController::IsTrialLocked(venom));
    EXPECT_TRUE(FireShopScreenController::IsTrialLocked(royal));
    // An owned fire has nothing left to try, so its badge text is empty.
    fires.SetFireState("fire_ice", FireState::OWNED);
    EXPECT_EQ(FireShopScreenController::GetTrialBadgeText(ice), "");
    // A trial that waits for a dragon waits until one as big is owned, and names it meanwhile.
    ice->SetValue("trialDragonRequired", "dragon_bug");
    const auto bug = DragonManager::GetDragonData("dragon_bug");
    // Dragons are compared by their order in the roster. Were the biggest owned one already as far
    // along as this one, the lock below could not be seen at all.
    ASSERT_LT(DragonManager::biggestOwnedDragon()->GetOrder(), bug->GetOrder());
    EXPECT_TRUE(FireShopScreenController::IsTrialLocked(ice));
    EXPECT_EQ(FireShopScreenController::GetTrialLockMessage(ice),
              Localized("TID_SELECT_DRAGON_KNOWN_MESSAGE_TRY_FIRE",
                        {Colors::ToHexString(UIConstants::GetDragonTierColor(bug->tier())),
                         Localized(bug->def()->Get("tidName")), Colors::ToHexString(Colors::orange)}));
    // Acquiring the very dragon that is required is enough: its order then equals the one asked
    // for, and the message goes away together with the lock.
    bug->Acquire(false);
    EXPECT_FALSE(FireShopScreenController::IsTrialLocked(ice));
    EXPECT_EQ(FireShopScreenController::GetTrialLockMessage(ice), "");
    // The dragon condition is cleared before the season one is set, so that the next lock can have
    // only the season as its cause.
    ice->SetValue("trialDragonRequired", "");
    // And one of a season waits for that season, and names it meanwhile.
    ice->SetValue("trialSeason", "halloween");
    // Off comes first, so the fire is seen locked and then opening. Editing the row is not enough
    // by itself: the season manager has to refresh before the lock is read.
    for (const bool on : {false, true}) {
        Row("halloween")->SetValue("active", on ? "true" : "false");
        SeasonManager::instance()->RefreshActiveSeason();
        EXPECT_EQ(FireShopScreenController::IsTrialLocked(ice), !on) << on;
        EXPECT_EQ(
            FireShopScreenController::GetTrialLockMessage(ice),
            on ? "" : Localized("TID_DISGUISES_UNLOCK_INFO_SEASON", {Localized(Row("halloween")->Get("tidName"))}))
            << on;
    }
    // The season is switched off and the manager refreshed once more, so the last pass of the loop
    // does not leave it running.
    Row("halloween")->SetValue("active", "false");
    SeasonManager::instance()->RefreshActiveSeason();
    ice->SetValue("trialSeason", "");
}

TEST_F(CustomizeTest, AFireOfASeasonSparklesOnItsPillOnlyWhileThatSeasonIsOn) {
    const Definition ice = Row("fire_ice");
    ice->SetValue("season", "halloween");
    // An empty template will do for the sparkles, as the test counts the badge's children and does
    // not look at what they draw.
    PackageTemplate("UI/FX/Seasons/PF_PillSparkles", "{'components': {}}");
    Row("halloween")->SetValue("pillParticles", "PF_PillSparkles");
    const Ptr<FirePill> pill = Resources::LoadTemplate(UIConstants::FIRE_ICONS_PATH() + "PF_FirePill")
                                   ->Instantiate()
                                   ->GetComponent<FirePill>();
    ASSERT_TRUE(pill);
    // One pill is loaded three times. The second pass shows that the sparkles of the first are
    // taken away, and the third that they come back as one child and do not pile up: 2, then 1,
    // then 2.
    for (const bool on : {true, false, true}) {
        Row("halloween")->SetValue("active", on ? "true" : "false");
        SeasonManager::instance()->RefreshActiveSeason();
        pill->Load(ice, FireState::NEW);
        // The pill gets two frames to settle after each load, before the children of its badge are
        // counted.
        RunFrames(2);
        SceneObject& badge = *pill->object().Find("season");
        // The badge itself stays on in every pass, because it marks the fire as one of a season.
        // Only the sparkles depend on whether that season is running.
        EXPECT_TRUE(badge.activeSelf()) << on;
        EXPECT_EQ(badge.children().size(), on ? 2u : 1u) << "the badge's icon, and its sparkles while the season is on";
    }
    Row("halloween")->SetValue("active", "false");
    SeasonManager::instance()->RefreshActiveSeason();
}

TEST_F(CustomizeTest, ADragonWithTwelveSkinsShowsTheFirstNineInShopOrder) {
    // Twelve skins of other dragons made the first dragon's, the shop's order the reverse of the definitions' own.
    std::vector<std::string> inShopOrder;
    for (const Definition& skin :
         DefinitionsManager::SharedInstance()->GetDefinitions(DefinitionsCategory::DISGUISES)->values()) {
        if (inShopOrder.size() == 12) break;
        if (!skin->Get("unlockSeason").empty()) {
            skin->SetValue("dragonSku", "dragon_crocodile");  // a season's skin is left out: its pill would hide
            continue;
        }
        skin->SetValue("dragonSku", "dragon_baby");
        // All twelve skins get the same unlock level, so that it cannot account for the order in
        // which the pills appear.
        skin->SetValue("unlockLevel", "0");
        // The count before the insertion gives the order: the first skin gets 11 - 0 = 11 and the
        // twelfth 11 - 11 = 0. Each is then put at the front of the list, so inShopOrder[0] has
        // shop order 0 and the list reads in ascending order.
        skin->SetValue("shopOrder", std::to_string(11 - std::ssize(inShopOrder)));
        inShopOrder.insert(inShopOrder.begin(), skin->sku());
    }
    // With fewer than twelve skins the limit of nine would not be put to the test as the name
    // promises.
    ASSERT_EQ(inShopOrder.size(), 12u);
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    menu.SetSelectedDragon("dragon_baby");
    menu.GoToScreen(MenuScreen::SKINS, true);
    // The screen gets time to come in and fill its pills before they are read.
    RunFor(1.5);
    const auto& screen = *menu.GetScreenData(MenuScreen::SKINS)->ui->GetComponent<DisguisesScreenController>();
    // Twelve skins meet nine pills, so the three with shop orders 9, 10 and 11 get none. The loop
    // below compares by name, which is how a pill shows the skin it stands for.
    ASSERT_EQ(screen.pills().size(), 9u);
    for (int i = 0; i < 9; ++i) {
        const DisguisePill& pill = *screen.pills()[i];
        EXPECT_TRUE(pill.object().activeSelf()) << i;
        EXPECT_EQ(pill.object().name(), inShopOrder[i]);
    }
}

TEST_F(CustomizeTest, AnEggsRepeatTellsOfGoldenFragmentsOnce) {
    const RewardPtr pet = Metagame::Reward::CreateTypePet("pet_0", "test");
    // A pet that was not replaced by fragments gives no reason to explain them.
    EXPECT_FALSE(PopupInfoGoldenFragments::Check(pet));
    pet->SetReplacement(Metagame::Reward::CreateTypeGoldenFragments(5, EEconomyGroup::PET_DUPLICATED));
    // The explanation is due only while this tutorial step is open, so the step is reopened by
    // hand. Showing the popup completes it, which is why the last check on the very same reward is
    // false.
    user().SetTutorialStepCompleted(TutorialStep::GOLDEN_FRAGMENTS_INFO, false);
    EXPECT_TRUE(PopupInfoGoldenFragments::Check(pet));
    PopupInfoGoldenFragments::CheckAndShow(pet, 0.5f, PopupLauncher::TrackingAction::INFO_POPUP_AUTO);
    // The popup need not be open as soon as the call returns, so a second is run before the open
    // ones are counted.
    RunFor(1);
    EXPECT_EQ(PopupManager::openedPopups().size(), 1u);
    EXPECT_TRUE(user().IsTutorialStepCompleted(TutorialStep::GOLDEN_FRAGMENTS_INFO));
    EXPECT_FALSE(PopupInfoGoldenFragments::Check(pet));
}

TEST_F(CustomizeTest, ARewardedPetShowsTheTitleOfItsOwnRarityAlone) {
    const Ptr<SceneObject> screen = Resources::LoadTemplate("UI/Menu/Screens/PF_PendingRewardScreen")
                                        ->Instantiate(InstanceManager::menuSceneController()->GetUICanvasGO().get());
    // The search includes inactive objects, since the panel may be off until a reward is shown on
    // it.
    const Ptr<RewardInfoUI> found = screen->GetComponentInChildren<RewardInfoUI>(true);
    ASSERT_TRUE(found);
    RewardInfoUI& ui = *found;
    SceneObject& info = ui.object();
    // Both pets go through one panel, so the second round would also catch a title left on from
    // the first.
    for (const std::string_view sku : {"pet_0", "pet_7"}) {
        const Definition pet = Row(sku);
        ASSERT_TRUE(pet);
        const std::string rarity = pet->Get("rarity");
        ui.InitAndAnimate(Metagame::Reward::CreateTypePet(std::string(sku), "test"), "");
        const RarityTitleGroup& group = *info.Find("pet/rarity")->GetComponent<RarityTitleGroup>();
        ASSERT_TRUE(group.activeTitle()) << sku;
        EXPECT_EQ(group.activeTitle()->rarity(), rarity);
        // The title's text comes from the row named after the rarity: a pet of rarity "rare" takes
        // the name of row "pet_rare". The loop below then wants "pet/rarity/rare" on and the other
        // three off.
        EXPECT_EQ(group.activeTitle()->text()->text(), Localized(Row("pet_" + rarity)->Get("tidName")));
        for (const std::string_view other : {"common", "rare", "epic", "baby"})
            EXPECT_EQ(info.Find("pet/rarity/" + std::string(other))->activeSelf(), other == rarity) << other;
    }
}

TEST_F(CustomizeTest, ARewardedPetWithSoulsHoldsTheExtraLineOpenForTheSoulHint) {
    const Ptr<SceneObject> screen = Resources::LoadTemplate("UI/Menu/Screens/PF_PendingRewardScreen")
                                        ->Instantiate(InstanceManager::menuSceneController()->GetUICanvasGO().get());
    RewardInfoUI& ui = *screen->GetComponentInChildren<RewardInfoUI>(true);
    const Text& extra = *ui.object().Find("extra")->GetComponent<Text>();
    // Without soul data for this pet the line would stay closed in both halves, and the first
    // check would prove nothing.
    ASSERT_TRUE(PetSoulManager::instance()->GetPetSoulDataWithSku("pet_0"));
    ui.InitAndAnimate(Metagame::Reward::CreateTypePet("pet_0", "test"), "");
    EXPECT_FALSE(extra.object().activeSelf()) << "no souls yet";
    // The reward has to be shown again after the soul is added, because the panel decides on the
    // line when it is initialised.
    PetSoulManager::instance()->AddSoulForPet("pet_0", 1, false);
    ui.InitAndAnimate(Metagame::Reward::CreateTypePet("pet_0", "test"), "");
    EXPECT_TRUE(extra.object().activeSelf());
    // The two spaces keep the line switched on and taking up its place without any visible words.
    EXPECT_EQ(extra.text(), "  ");
    // The souls live in a shared manager, so they are cleared here and do not reach the tests that
    // follow.
    PetSoulManager::instance()->Reset();
}

TEST_F(CustomizeTest, ARewardedDragonShowsItsHealthEnergyAndTenTimesItsSpeed) {
    const Ptr<SceneObject> screen = Resources::LoadTemplate("UI/Menu/Screens/PF_PendingRewardScreen")
                                        ->Instantiate(InstanceManager::menuSceneController()->GetUICanvasGO().get());
    RewardInfoUI& ui = *screen->GetComponentInChildren<RewardInfoUI>(true);
    const Shared<IDragonData> dragon = DragonManager::GetDragonData("dragon_crocodile");
    ASSERT_TRUE(dragon);
    ui.InitAndAnimate(Metagame::Reward::CreateTypeDragon("dragon_crocodile", "test"), "");
    // Builds the path of a label from the name of the stat, so "speed" reads
    // "dragon/stats/speed/label". It looks the label up on each call and thus gives the text as it
    // is now.
    const auto shown = [&](std::string_view stat) {
        return ui.object().Find("dragon/stats/" + std::string(stat) + "/label")->GetComponent<Text>()->text();
    };
    const std::pair<std::string_view, float> stats[] = {
        {"health", dragon->maxHealth()}, {"energy", dragon->baseEnergy()}, {"speed", dragon->maxSpeed() * 10.f}};
    for (const auto& [stat, value] : stats) {
        // The expected text is a bare std::to_string, without a thousands separator. A stat of
        // 1000 or more would fail by its formatting alone, so the test stops with that reason
        // instead.
        ASSERT_LT(value, 1000.f) << stat << " would take a separator";
        // Values are rounded to the nearest whole number and not cut off: a top speed of 15.26
        // becomes 152.6 after the tenfold and has to read "153".
        EXPECT_EQ(shown(stat), std::to_string(std::lround(value))) << stat;
    }
}

TEST_F(CustomizeTest, ARewardedSkinOrFireShowsItsPowerBesideItsName) {
    RewardInfoUI& ui = *Resources::LoadTemplate("UI/Menu/Screens/PF_PendingRewardScreen")
                            ->Instantiate(InstanceManager::menuSceneController()->GetUICanvasGO().get())
                            ->GetComponentInChildren<RewardInfoUI>(true);
    const Definition skin = Row("dragon_crocodile_1");
    const Definition fire = Row("fire_ice");
    ASSERT_TRUE(skin && fire);
    // What counts as the power differs by kind. A skin names a separate row in its "powerup"
    // field, while a fire is its own power, so there the power and its source are the same row.
    const struct {
        RewardPtr reward;
        std::string_view group;
        Definition power;
        Definition source;
    } cases[] = {
        {Metagame::Reward::CreateTypeSkin(skin->sku(), "test"), "skin", Row(skin->Get("powerup")), skin},
        {Metagame::Reward::CreateTypeFire(fire->sku(), "test"), "fire", fire, fire},
    };
    for (const auto& shown : cases) {
        ASSERT_TRUE(shown.power) << shown.group;
        ui.InitAndAnimate(shown.reward, "");
        RunFor(1.0);
        const Ptr<SceneObject> icon = ui.object().Find(std::string(shown.group) + "/power");
        ASSERT_TRUE(icon) << shown.group;
        // Asks for the whole chain of parents to be on, so the check also fails if the icon is
        // active inside a group that stays hidden.
        EXPECT_TRUE(icon->activeInHierarchy()) << shown.group;
        const PowerIcon& power = *icon->GetComponent<PowerIcon>();
        EXPECT_EQ(power.powerDef(), shown.power) << shown.group;
        EXPECT_EQ(power.sourceDef(), shown.source) << shown.group;
    }
}

TEST_F(CustomizeTest, ARewardedDragonTurnsTheMenuToItselfAndTellsOfNewPreyOnlyWithANewTier) {
    RewardInfoUI& ui = *Resources::LoadTemplate("UI/Menu/Screens/PF_PendingRewardScreen")
                            ->Instantiate(InstanceManager::menuSceneController()->GetUICanvasGO().get())
                            ->GetComponentInChildren<RewardInfoUI>(true);
    const Ptr<MenuDragonSelector> selector = InstanceManager::menuSceneController()->dragonSelector();
    ASSERT_TRUE(selector);
    // The crocodile is the first of the next tier; the reptile shares the crocodile's.
    for (const auto& [sku, newPrey] : {std::pair{"dragon_crocodile", true}, std::pair{"dragon_reptile", false}}) {
        ui.InitAndAnimate(Metagame::Reward::CreateTypeDragon(sku, "test"), "");
        // The menu and the notice are read only after a second, as both follow the reward with
        // some movement.
        RunFor(1.0);
        ASSERT_TRUE(selector->selectedItem()) << sku;
        EXPECT_EQ(selector->selectedItem()->sku(), sku);
        // The second dragon is shown on the panel where the notice has just been visible, so this
        // also proves that the notice is taken away again.
        EXPECT_EQ(ui.object().Find("dragon/newPrey")->GetComponent<ShowHideAnimator>()->visible(), newPrey) << sku;
    }
}

TEST_F(CustomizeTest, ARewardedPetTellsItsPowerAsAPreviewUnlessItGivesWayToAReplacement) {
    RewardInfoUI& ui = *Resources::LoadTemplate("UI/Menu/Screens/PF_OpenEggScreen")
                            ->Instantiate(InstanceManager::menuSceneController()->GetUICanvasGO().get())
                            ->GetComponentInChildren<RewardInfoUI>(true);
    PowerTooltipTrigger& trigger = *ui.object().Find("pet/power")->GetComponent<PowerTooltipTrigger>();
    // The trigger may have no tooltip yet, which counts as not shown. The order of the two
    // conditions matters, since the second one goes through the pointer.
    const auto tipShown = [&trigger] { return trigger.tooltip() && trigger.tooltip()->animator()->visible(); };
    // Makes a new duplicate on each call: a pet reward whose replacement is 100 of the soft
    // currency. The replacement is what keeps the power from being told.
    const auto duplicateOf = [](std::string_view sku) {
        const RewardPtr duplicate = Metagame::Reward::CreateTypePet(std::string(sku), "test");
        duplicate->SetReplacement(Metagame::Reward::CreateTypeSoftCurrency(100, EEconomyGroup::REWARD_CHEST));
        return duplicate;
    };

    // A duplicate shown first opens nothing.
    ui.InitAndAnimate(duplicateOf("pet_0"), "");
    RunFor(1.0);
    EXPECT_FALSE(tipShown());

    // The baby pet's mother is not the dragon flying: only a preview shows her bonus in full colour and names her.
    const Definition baby = Row("pet_baby_0");
    ASSERT_TRUE(baby);
    // Another dragon is made the current one on purpose. If the mother were flying, her bonus
    // would be in full colour anyway and the preview could not be told apart.
    user().CurrentDragon = "dragon_crocodile";
    ASSERT_NE(DragonManager::CurrentDragon()->sku(), baby->Get("motherDragonSKU"));
    for (const Definition& pet : {Row("pet_0"), baby}) {
        ASSERT_TRUE(pet);
        ui.InitAndAnimate(Metagame::Reward::CreateTypePet(pet->sku(), "test"), "");
        RunFor(1.0);
        ASSERT_TRUE(tipShown()) << pet->sku();
        // The two pets open different kinds of tooltip, so the power and its source are first
        // checked through the interface that both share.
        const auto* shown = dynamic_cast<const IPowerTooltip*>(trigger.tooltip().get());
        ASSERT_TRUE(shown) << pet->sku();
        EXPECT_EQ(shown->powerDef(), Row(pet->Get("powerup"))) << pet->sku();
        EXPECT_EQ(shown->sourceDef(), pet) << pet->sku();
        // Only the ordinary pet may get the generic tooltip. The rest of the loop is about the
        // family power, so it is skipped for this one.
        if (const auto* generic = dynamic_cast<const PowerTooltip_Generic*>(shown)) {
            EXPECT_EQ(pet, Row("pet_0"));
            EXPECT_EQ(generic->powerIcon()->powerDef(), Row(pet->Get("powerup")));
            continue;
        }
        const auto* family = dynamic_cast<const PowerTooltip_BabyPet*>(shown);
        ASSERT_TRUE(family) << pet->sku();
        // Saturation 0 leaves the icon's colours as they are; a greyed family power has -1.
        EXPECT_EQ(family->object().Find("family/icon")->GetComponent<UIColorFX>()->saturation(), 0.f);
        const std::string mother = Localized(Row(baby->Get("motherDragonSKU"))->Get("tidName"));
        EXPECT_NE(family->familyPower().powerDescText()->text().find(mother), std::string::npos);
        EXPECT_EQ(family->familyPower().powerNameText()->text(),
                  Localized(family->familyPower().powerDef->Get("tidName")));
    }

    // One that gives way to its replacement puts the telling away.
    ui.InitAndAnimate(duplicateOf("pet_baby_0"), "");
    RunFor(1.0);
    EXPECT_FALSE(tipShown());
}

TEST_F(CustomizeTest, TheHalloweenPetWonOpensItsOwnInformationOverAHiddenMenu) {
    // The event's pet, which this edition's events never give: a pet of the roster under its sku.
    auto pet = std::make_shared<DefinitionNode>(Row("pet_1")->properties());
    // The copy takes the event's sku, and a second node is then built from the changed properties,
    // so that anything a node works out on construction fits the new sku. It must be in the
    // definitions before the reward is made, as the reward names its pet only by sku.
    pet->SetValue("sku", std::string(PopupHalloweenPetInfo::PET_SKU));
    pet = std::make_shared<DefinitionNode>(pet->properties());
    DefinitionsManager::SharedInstance()->GetDefinitions(DefinitionsCategory::PETS)->insert_or_assign(pet->sku(), pet);
    SceneObject& menuScreens = *InstanceManager::menuSceneController()->GetUICanvasGO();
    const Ptr<SceneObject> screen =
        Resources::LoadTemplate("UI/Menu/Screens/PF_PendingRewardScreen")->Instantiate(&menuScreens);
    RewardInfoUI& ui = *screen->GetComponentInChildren<RewardInfoUI>(true);
    ui.InitAndAnimate(Metagame::Reward::CreateTypePet(pet->sku(), "test"), "");
    // Once the reward has shown itself.
    ASSERT_TRUE(RunUntil([] { return PopupManager::openedPopups().size() == 1; }, 600));
    PopupController& popup = *PopupManager::openedPopups().front();
    const Ptr<PopupHalloweenPetInfo> info = popup.GetComponent<PopupHalloweenPetInfo>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->petDef(), pet);
    // The popup hides the whole menu canvas, with the reward screen under it, and closing has to
    // bring it back. A canvas left inactive would leave the player without a menu.
    EXPECT_FALSE(menuScreens.activeSelf());
    popup.Close(true);
    RunFor(1.0);
    EXPECT_TRUE(menuScreens.activeSelf());
    EXPECT_TRUE(PopupManager::openedPopups().empty());
}

TEST_F(CustomizeTest, ABabyPetsTooltipTellsItsThreePowersAndGreysTheFamilyOneAwayFromItsMother) {
    const Definition baby = Row("pet_baby_0");
    ASSERT_TRUE(baby);
    SceneObject& row = *MakeTemplate("{'rect': {'size': 800}}")
                            .Instantiate(InstanceManager::menuSceneController()->GetUICanvasGO().get());
    SceneObject& made = *Resources::LoadTemplate("UI/Menu/Common/PF_PowerIcon")->Instantiate(&row);
    PowerIcon& icon = *made.GetComponent<PowerIcon>();
    // The icon gets the stat power to show and the pet as its source. The tooltip that opens from
    // it finds the other powers of the pet through that source.
    icon.InitFromDefinition(Row(baby->Get("statPower")), baby, false, false, PowerIcon::Mode::PET);
    icon.trigger()->OpenTooltip();
    RunFor(0.5);
    const auto* tooltip = dynamic_cast<PowerTooltip_BabyPet*>(icon.trigger()->tooltip().get());
    ASSERT_TRUE(tooltip);
    EXPECT_EQ(tooltip->familyPower().powerDef, Row(baby->Get("statPower")));
    EXPECT_TRUE(tooltip->collectionPower().powerDef);
    EXPECT_EQ(tooltip->object().Find("collection/counter")->GetComponent<Text>()->text(), "x0");
    // The first dragon is its mother here, so the family power keeps its colour only while she is the one chosen.
    const bool motherFlies = user().CurrentDragon == baby->Get("motherDragonSKU");
    // The expected colour is worked out from the current dragon and not assumed: 0 while the
    // mother is the one chosen, -1 for grey with any other.
    EXPECT_FLOAT_EQ(tooltip->object().Find("family/icon")->GetComponent<UIColorFX>()->saturation(),
                    motherFlies ? 0.f : -1.f);
    // At least the baby pet used here has to be counted.
    EXPECT_GE(PowerTooltip_BabyPet::BABY_PETS_TOTAL_COUNT(), 1);
}

}  // namespace
}  // namespace game
