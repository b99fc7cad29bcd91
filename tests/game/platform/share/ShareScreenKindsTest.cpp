/*
 * Exercises the share screens, the share button and the photo screen against a save and the menu.
 * The first tests fetch a screen by its location, fill it through Init and read back what its
 * scene objects show. One screen object is filled several times in a test, so the checks also
 * catch anything left over from the Init before. Data such as pets or the tournament rank is
 * changed in place ahead of the call that should show it. The later tests move the menu from
 * screen to screen and let time run before they read its state.
 */
#include "engine/animation/Animator.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/fx/rendering/GodRays.h"
#include "game/live/GVLiveDataManager.h"
#include "game/live/events/GVTournamentManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/info/PowerIcon.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/rewards/RewardSceneController.h"
#include "game/menus/selection/MenuDragonLoader.h"
#include "game/menus/selection/MenuDragonPreview.h"
#include "game/menus/selection/MenuDragonScroller.h"
#include "game/meta/rewards/Reward.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/platform/share/PhotoScreenController.h"
#include "game/platform/share/ShareButton.h"
#include "game/platform/share/ShareScreenDragon.h"
#include "game/platform/share/ShareScreenHighScore.h"
#include "game/platform/share/ShareScreenPet.h"
#include "game/platform/share/ShareScreenTournament.h"
#include "game/platform/share/ShareScreensManager.h"
#include "game/profile/SaveFixture.h"
#include "game/ui/widgets/Buttons.h"
#include "game/ui/widgets/DragControl.h"
#include "game/ui/widgets/DragControlZoom.h"
#include "standin/phone/Phone.h"

namespace game {
namespace {

// Fetches the screen for a location as its concrete type. The cast gives null when the location
// has a screen of another type, so a wrong pairing shows up as a null pointer.
template <class T>
Ptr<T> Kind(std::string_view location) {
    return dynamic_cast<T*>(ShareScreensManager::GetShareScreen(location).get());
}

class ShareScreenKinds : public SaveFixture {};

TEST_F(ShareScreenKinds, ADragonTakesTheLastPoseListedForItOrTheDefaultOne) {
    const Ptr<ShareScreenDragon> screen = Kind<ShareScreenDragon>("dragon");
    ASSERT_TRUE(screen);
    // The sku tells a listed entry from the default pose, and this entry's values are what the
    // model is measured against after Init.
    const ShareScreenDragon::DragonPoseData listed = screen->PoseFor("dragon_baby");
    EXPECT_EQ(listed.sku, "dragon_baby");
    const ShareScreenDragon::DragonPoseData fallback = screen->PoseFor("dragon_balrog");
    EXPECT_EQ(fallback.offset, Vec3::zero);
    EXPECT_EQ(fallback.scale, 1.f);
    EXPECT_EQ(fallback.animationFrame, 1);

    // With the fourth argument true the screen holds a model of its own. The pose's scale and
    // offset are looked for on the loader's transform, not on the model's.
    screen->Init("dragon", nullptr, DragonManager::GetDragonData("dragon_baby"), true, nullptr);
    EXPECT_EQ(screen->dragonLoader()->transform().localScale(), Vec3::one * listed.scale);
    EXPECT_EQ(screen->dragonLoader()->transform().localPosition(), listed.offset);
    // The model stands still at the pose's frame of the clip it plays, counted at thirty frames a second.
    const Ptr<MenuDragonPreview> preview = screen->dragonLoader()->dragonInstance();
    ASSERT_TRUE(preview && preview->animator());
    const engine::StateInfo pose = preview->animator()->CurrentState(0);
    // normalizedTime is a fraction of the clip, so the pose's frame has to be divided by the
    // clip's length in frames. A clip of 2 seconds has 60, and frame 15 of it stands at 0.25. The
    // cast drops a partial frame at the end.
    const int frames = static_cast<int>(pose.length * 30.f);
    // The pose's frame must lie inside the clip, or the fraction below would reach 1 or more.
    ASSERT_GT(frames, listed.animationFrame);
    EXPECT_NEAR(pose.normalizedTime, static_cast<float>(listed.animationFrame) / frames, 1e-5f);
    // Drawing the scene's own dragon instead, the screen lets the scene's layers through and holds no model.
    screen->Init("dragon", nullptr, DragonManager::GetDragonData("dragon_baby"), false, nullptr);
    // The same screen held a model until this Init, so the check also shows that the earlier one
    // is let go.
    EXPECT_FALSE(screen->dragonLoader()->dragonInstance());
    EXPECT_EQ(screen->GetBackgroundCullingMask(), LayerMask::Named({"Ground", "Default", "Player"}));
}

TEST_F(ShareScreenKinds, ASkinShowsItsPowerAndHidesTheDescriptionWhileASpecialDragonShowsItsDescription) {
    const Ptr<ShareScreenDragon> screen = Kind<ShareScreenDragon>("skin_acquired");
    const Ptr<SceneObject> description = screen->object().Find("canvas/description");
    const Ptr<SceneObject> power = screen->object().Find("canvas/power");

    screen->Init("skin_acquired", nullptr, IDragonData::CreateFromSkin("dragon_baby_1"), true, nullptr);
    EXPECT_TRUE(power->activeSelf());
    EXPECT_FALSE(description->activeSelf());
    // The skin's own power, under the skin's name.
    const Definition skin =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DISGUISES, "dragon_baby_1");
    ASSERT_TRUE(skin);
    const PowerIcon& icon = *power->Find("icon")->GetComponent<PowerIcon>();
    // The definition is checked before the next line reads its sku through it.
    ASSERT_TRUE(icon.powerDef());
    EXPECT_EQ(icon.powerDef()->sku(), skin->Get("powerup"));
    EXPECT_EQ(icon.mode(), PowerIcon::Mode::SKIN);
    EXPECT_EQ(power->Find("name")->GetComponent<Text>()->text(),
              LocalizationManager::SharedInstance()->Localize(skin->Get("tidName")));

    // This goes to the screen that has just shown a skin, so power is still on and description
    // off. Init has to set both flags anew, not just switch on the one it needs.
    screen->Init("dragon_acquired", nullptr, DragonManager::GetDragonData("dragon_baby"), true, nullptr);
    EXPECT_FALSE(power->activeSelf());
    EXPECT_TRUE(description->activeSelf());

    screen->Init("dragon_acquired", nullptr, DragonManager::GetDragonData("dragon_dino"), true, nullptr);
    EXPECT_FALSE(power->activeSelf());
    EXPECT_TRUE(description->activeSelf());

    // A skin the rules do not know makes no dragon, and the screen is left as it was.
    screen->Init("skin_acquired", nullptr, IDragonData::CreateFromSkin("no_such_skin"), true, nullptr);
    // Both flags stand as the Init for dragon_dino left them. Had the skin branch run in part,
    // power would be on or description off.
    EXPECT_FALSE(power->activeSelf());
    EXPECT_TRUE(description->activeSelf());
}

TEST_F(ShareScreenKinds, AHighScoreShowsTheEquippedPetsOrSaysThereWereNone) {
    const Ptr<ShareScreenHighScore> screen = Kind<ShareScreenHighScore>("high_score");
    const Shared<IDragonData> dragon = DragonManager::GetDragonData("dragon_baby");
    const Ptr<SceneObject> board = screen->object().Find("canvas/board");
    // Pets are set on the dragon itself, through the shared pointer that Init is given, so every
    // change has to come before the Init that should show it.
    dragon->pets() = {};
    screen->Init("high_score", nullptr, 1234567, dragon);
    EXPECT_EQ(board->Find("score")->GetComponent<Text>()->text(), "1,234,567");
    // The dragon in the skin it flew in, here its default one.
    const Definition skin = IDragonData::GetDefaultDisguise("dragon_baby");
    ASSERT_TRUE(skin);
    EXPECT_EQ(board->Find("dragon/icon")->GetComponent<Image>()->sprite(),
              GVAddressablesManager::Instance()->LoadAsset<Sprite>(skin->Get("icon")));
    EXPECT_TRUE(board->Find("noPets")->activeSelf());
    EXPECT_FALSE(board->Find("pets/a")->activeSelf());

    // An empty slot and an unknown pet count for nothing.
    dragon->pets() = {"", "pet_0", "no_such_pet"};
    screen->Init("high_score", nullptr, 10, dragon);
    EXPECT_FALSE(board->Find("noPets")->activeSelf());
    // The slots a, b and c follow positions in the list, not the count of valid pets: pet_0 comes
    // second, so b lights up and a stays dark. That one pet is enough to put the noPets notice
    // away.
    EXPECT_FALSE(board->Find("pets/a")->activeSelf());
    EXPECT_TRUE(board->Find("pets/b")->activeSelf());
    EXPECT_FALSE(board->Find("pets/c")->activeSelf());

    // Without a dragon the score still shows, with no pets, and the picture stays the last one.
    const std::shared_ptr<Sprite> shown = board->Find("dragon/icon")->GetComponent<Image>()->sprite();
    screen->Init("high_score", nullptr, 42, nullptr);
    EXPECT_EQ(board->Find("score")->GetComponent<Text>()->text(), "42");
    EXPECT_EQ(board->Find("dragon/icon")->GetComponent<Image>()->sprite(), shown);
    EXPECT_TRUE(board->Find("noPets")->activeSelf());
    // Slot b was lit by the Init before, so a screen without a dragon must clear the slots and not
    // merely skip them.
    EXPECT_FALSE(board->Find("pets/b")->activeSelf());
}

TEST_F(ShareScreenKinds, APetShowsItsOwnPowerAndATitleThatFollowsItsRarity) {
    // The pet's own power, of a pet.
    const Ptr<ShareScreenPet> screen = Kind<ShareScreenPet>("pet_acquired");
    ASSERT_TRUE(screen);
    screen->Init("pet_acquired", nullptr, "pet_0", nullptr);
    const Definition pet = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::PETS, "pet_0");
    const PowerIcon& power = *screen->object().Find("canvas/power")->GetComponent<PowerIcon>();
    ASSERT_TRUE(power.powerDef());
    EXPECT_EQ(power.powerDef()->sku(), pet->Get("powerup"));
    EXPECT_EQ(power.mode(), PowerIcon::Mode::PET);

    EXPECT_EQ(ShareScreenPet::TitleForRarity("common"), "TID_EGG_REWARD_PET_COMMON_NAME");
    EXPECT_EQ(ShareScreenPet::TitleForRarity("rare"), "TID_EGG_REWARD_PET_RARE_NAME");
    EXPECT_EQ(ShareScreenPet::TitleForRarity("epic"), "TID_EGG_REWARD_PET_EPIC_NAME");
    // A special pet gets the general title, where the three rarities above have keys of their own.
    EXPECT_EQ(ShareScreenPet::TitleForRarity("special"), "TID_PET");
}

TEST_F(ShareScreenKinds, TheTournamentShowsThePlacesAroundThePlayerUpToTheLeaderboardsEnd) {
    // Init takes no tournament, so the screen finds it through the live data manager. Holding a
    // reference lets the test change the rank and the leaderboard that the screen will read.
    GVTournamentData& data = GVLiveDataManager::tournament().data();
    data.m_leaderboard.assign(120, {});
    // Names carry the index counted from zero, as m_rank does, so rank 5 belongs to "p5". With 120
    // entries the list runs past the 99 that may be shown.
    for (size_t i = 0; i < data.m_leaderboard.size(); ++i) data.m_leaderboard[i].m_name = "p" + std::to_string(i);
    const Ptr<ShareScreenTournament> screen = Kind<ShareScreenTournament>("tournament");
    const auto shownRanks = [&] {
        std::vector<std::string> names;
        const Ptr<SceneObject> pills = screen->object().Find("canvas/board/pills");
        // Pills are kept and switched off when not needed, so only the active ones count as shown.
        // Their child order gives the order of the places.
        for (const SceneObject* pill : pills->children()) {
            if (pill->activeSelf()) names.push_back(pill->Find("name")->GetComponent<Text>()->text());
        }
        return names;
    };

    // The window takes up to three places above the player and two below. At rank 0 there is
    // nobody above, which leaves indices 0 to 2 and puts the player's pill first.
    data.m_rank = 0;
    screen->Init("tournament", nullptr);
    EXPECT_EQ(shownRanks(), (std::vector<std::string>{"p0", "p1", "p2"}));
    EXPECT_TRUE(screen->playerPill()->object().activeSelf());
    EXPECT_EQ(screen->playerPill()->object().siblingIndex(), 0);
    const Ptr<TournamentLeaderboardPlayerPill> playersPill = screen->playerPill();

    data.m_rank = 5;
    screen->Init("tournament", nullptr);
    // Rank 5 has room on both sides: 5 - 3 = 2 up to 5 + 2 = 7, six lines with the player's.
    EXPECT_EQ(shownRanks(), (std::vector<std::string>{"p2", "p3", "p4", "p5", "p6", "p7"}));

    // The leaderboard shows no more than the first 99.
    data.m_rank = 97;
    screen->Init("tournament", nullptr);
    // The window would run from 94 to 99, but 98 is the last index of the first 99 places, so five
    // lines remain.
    EXPECT_EQ(shownRanks(), (std::vector<std::string>{"p94", "p95", "p96", "p97", "p98"}));
    // The pills are made once and kept: the player's one, and one for each other line of the most shown at once.
    EXPECT_EQ(screen->playerPill(), playersPill);
    // The count takes in inactive children: five pills show at rank 97, and the sixth is kept for
    // a fuller window.
    EXPECT_EQ(screen->object().Find("canvas/board/pills")->children().size(), 6u);

    // The caption of the podium differs from the rest.
    data.m_rank = 2;
    // Ranks count from zero, so 2 is third place, the last on the podium, and 3 is the first place
    // off it. No Init comes between the two calls, so the caption has to follow the rank as it
    // stands when asked for.
    const std::string podium = screen->GetPrewrittenCaption();
    data.m_rank = 3;
    const std::string rest = screen->GetPrewrittenCaption();
    EXPECT_NE(podium, rest);
    EXPECT_NE(podium.find(screen->url()), std::string::npos);
    EXPECT_FALSE(rest.empty());
}

TEST_F(ShareScreenKinds, TheTournamentsSevenLinesFitInsideTheBoardWithEachLinesContentInsideIt) {
    GVTournamentData& data = GVLiveDataManager::tournament().data();
    data.m_leaderboard.assign(20, {});
    for (size_t i = 0; i < data.m_leaderboard.size(); ++i) data.m_leaderboard[i].m_name = "p" + std::to_string(i);
    data.m_rank = 5;
    const Ptr<ShareScreenTournament> screen = Kind<ShareScreenTournament>("tournament");
    screen->Init("tournament", nullptr);
    const Ptr<SceneObject> board = screen->object().Find("canvas/board");
    const Ptr<SceneObject> pills = board->Find("pills");
    // RectIn gives the pills' area in the board's own space, the space that the frame below is in.
    // Only then do the differences between their edges measure the margins.
    const Rect room = pills->GetComponent<RectTransform>()->RectIn(board->transform());
    const Rect frame = board->GetComponent<RectTransform>()->rect();
    // The lines stand clear of the board's frame.
    EXPECT_GE(room.xMin() - frame.xMin(), 60.f);
    EXPECT_GE(frame.xMax() - room.xMax(), 60.f);
    float height = 0;
    int lines = 0;
    for (const SceneObject* pill : pills->children()) {
        // Hidden pills would distort the mean height worked out at the end.
        if (!pill->activeSelf()) continue;
        ++lines;
        const RectTransform& line = *pill->GetComponent<RectTransform>();
        const Rect own = line.rect();
        height += own.height;
        EXPECT_LE(own.width, room.width);
        for (const std::string_view part : {"position", "name", "icon", "score"}) {
            // Each part is measured in the space of its own line. It must keep 8 units from the
            // left and right ends, but may touch the top and bottom.
            const Rect inside = pill->Find(part)->GetComponent<RectTransform>()->RectIn(line.transform());
            EXPECT_GE(inside.xMin(), own.xMin() + 8.f) << part;
            EXPECT_LE(inside.xMax(), own.xMax() - 8.f) << part;
            EXPECT_GE(inside.yMin(), own.yMin()) << part;
            EXPECT_LE(inside.yMax(), own.yMax()) << part;
        }
        // Names keep a height that reads.
        EXPECT_GE(pill->Find("name")->GetComponent<RectTransform>()->rect().height, 40.f);
    }
    // The player and three neighbours on each side fit, one under the other.
    ASSERT_GE(lines, 5);
    // Fewer than seven lines show at this rank, so the mean height of those shown stands for each
    // of the seven. Six lines of 90 give a mean of 90, and the room must then be at least 630
    // high. The assertion above keeps the divisor from being zero.
    EXPECT_LE(height / static_cast<float>(lines) * 7.f, room.height);
}

TEST_F(ShareScreenKinds, ShareButtonsShowFromTheSetNumberOfRuns) {
    // The limit itself counts as enough: with a setting of 3, two games played hide the buttons
    // and three show them.
    user().setGamesPlayed(GameSettings::ENABLE_SHARE_BUTTONS_AT_RUN() - 1);
    EXPECT_FALSE(ShareButton::CanBeDisplayed());
    user().setGamesPlayed(GameSettings::ENABLE_SHARE_BUTTONS_AT_RUN());
    EXPECT_TRUE(ShareButton::CanBeDisplayed());
}

TEST_F(ShareScreenKinds, ThePhotoButtonOpensThePhotoOfAnOwnedDragonOnly) {
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    const Ptr<SceneObject> holder = MakeTemplate("{'components': {'ShareButton': {}}}").Instantiate();
    ShareButton& button = *holder->GetComponent<ShareButton>();
    // Each pair holds a dragon and the screen expected after the press. The crocodile is not
    // owned, so the menu stays on the selection; the baby is, so the photo opens.
    for (const auto& [sku, screen] :
         {std::pair{"dragon_crocodile", MenuScreen::DRAGON_SELECTION}, std::pair{"dragon_baby", MenuScreen::PHOTO}}) {
        menu.GoToScreen(MenuScreen::DRAGON_SELECTION, true);
        RunFor(1);
        menu.SetSelectedDragon(sku);
        // Ties the expected screen to ownership in the save. If the save's dragons changed, the
        // test would stop here and not blame the button.
        ASSERT_EQ(DragonManager::GetDragonData(sku)->isOwned(), screen == MenuScreen::PHOTO) << sku;
        button.OnPhotoButton();
        RunFor(1);
        EXPECT_EQ(menu.currentScreen(), screen) << sku;
    }
}

TEST_F(ShareScreenKinds, ThePhotoScreenShowsTheRewardAfterAnEggAndTheDragonOtherwise) {
    // The answers are location names of the kind the share screens are initialised with, chosen by
    // the menu screen that is passed in.
    EXPECT_EQ(PhotoScreenController::LocationFor(MenuScreen::DRAGON_UNLOCK), "dragon_acquired");
    EXPECT_EQ(PhotoScreenController::LocationFor(MenuScreen::DRAGON_SELECTION), "dragon");

    const Ptr<PhotoScreenController> photo = PhotoScreenController::OfMenu();
    ASSERT_TRUE(photo);
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    const auto go = [&](MenuScreen screen) {
        menu.GoToScreen(screen, true);
        RunFor(1);
    };
    // The player spins the selected dragon, or the reward.
    const Transform* dragon = &menu.dragonScroller()->GetDragonPreview(menu.selectedDragon())->transform();
    // The drag control sits under the child named after the mode. Its target is compared by
    // address, so another object in the same pose would not pass for the selected dragon.
    const auto spun = [&](std::string_view mode) {
        return photo->object().Find(fmt::format("{}/Drag", mode))->GetComponent<DragControlRotation>()->target().get();
    };
    go(MenuScreen::OPEN_EGG);
    // The mode is already set on reaching the egg screen, before any photo is opened, and must
    // then survive the move to the photo.
    EXPECT_EQ(photo->mode(), PhotoScreenController::Mode::EGG_REWARD);
    go(MenuScreen::PHOTO);
    EXPECT_EQ(photo->mode(), PhotoScreenController::Mode::EGG_REWARD);
    EXPECT_NE(spun("Reward"), dragon);
    // A reward has no face to lend.
    EXPECT_FALSE(photo->isAnimojiAvailable());
    go(MenuScreen::OPEN_EGG);
    go(MenuScreen::DRAGON_SELECTION);
    // The egg screen was visited again just before, so it is the arrival at the selection that
    // turns the mode back to DRAGON.
    EXPECT_EQ(photo->mode(), PhotoScreenController::Mode::DRAGON);
    go(MenuScreen::PHOTO);
    EXPECT_EQ(spun("Dragon"), dragon);
    // Two fingers bring the menu's own camera nearer.
    EXPECT_EQ(photo->object().Find("Dragon/Drag")->GetComponent<DragControlZoom>()->camera(), menu.mainCamera());
    EXPECT_TRUE(photo->isAnimojiAvailable());
    // The animoji button pressed by a second finger as another button is pressed does nothing.
    ASSERT_TRUE(ButtonExtended::checkMultitouchAvailability());
    // The successful check above counts as the other button's press, so this call is turned away.
    // Once a second has run, the same call goes through.
    photo->OnAnimojiButton();
    RunFor(1);
    EXPECT_EQ(menu.currentScreen(), MenuScreen::PHOTO);
    photo->OnAnimojiButton();
    RunFor(1);
    EXPECT_EQ(menu.currentScreen(), MenuScreen::ANIMOJI);
    go(MenuScreen::PHOTO);
    // On a phone that cannot follow a face there is no animoji.
    go(MenuScreen::DRAGON_SELECTION);
    // The phone's answer is replaced while the photo screen is closed, and the screen is then
    // entered again before it is asked. The same dragon had the animoji available earlier, so the
    // change comes from the phone.
    standin::Phone::current()->Provide("KestioFaceTracking", "IsFaceTrackingSupported",
                                       [](const Json&) { return false; });
    go(MenuScreen::PHOTO);
    EXPECT_FALSE(photo->isAnimojiAvailable());
}

TEST_F(ShareScreenKinds, ThePhotoOfARewardHidesItsRaysUntilThePlayerGoesBackAndOneWithoutRaysIsTakenAsWell) {
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    const ScreenData* egg = menu.transitionManager()->GetScreenData(MenuScreen::OPEN_EGG);
    ASSERT_TRUE(egg && egg->scene3d);
    // A cast to a reference throws std::bad_cast if the egg screen's scene is of another type, so
    // no null check follows.
    auto& scene = dynamic_cast<RewardSceneController&>(*egg->scene3d);
    const auto go = [&](MenuScreen screen) {
        menu.GoToScreen(screen, true);
        RunFor(1);
    };
    // OpenReward takes no argument, so the reward has to be pushed to the user first. An ASSERT
    // returns only from the function it stands in, here the lambda, which must therefore return
    // void.
    const auto show = [&](const RewardPtr& reward) {
        ASSERT_TRUE(user().PushReward(reward));
        scene.OpenReward();
        RunFor(3);
        ASSERT_TRUE(scene.currentRewardSetup());
    };
    go(MenuScreen::OPEN_EGG);
    show(Metagame::Reward::CreateTypePet("pet_0", "test"));
    ASSERT_TRUE(scene.currentRewardSetup()->godrays);
    // Bound once to the pet's rays, so the checks before, during and after the photo look at the
    // same object. It is not used again after the next reward is shown.
    const SceneObject& rays = scene.currentRewardSetup()->godrays->object();
    // The rays must be on beforehand, or finding them off in the photo would prove nothing.
    ASSERT_TRUE(rays.activeSelf());
    go(MenuScreen::PHOTO);
    ASSERT_EQ(PhotoScreenController::OfMenu()->mode(), PhotoScreenController::Mode::EGG_REWARD);
    EXPECT_FALSE(rays.activeSelf());
    go(MenuScreen::OPEN_EGG);
    // Coming back has to undo the hiding, since the reward is still on show and no new setup is
    // made here.
    EXPECT_TRUE(rays.activeSelf());

    // Removing the ads stands in no rays; its photo comes and goes all the same.
    show(Metagame::Reward::CreateTypeRemoveAds());
    // A setup with null godrays is a valid one, so the photo must cope with it both on entering
    // and on leaving. Arriving at each of the two screens below is the proof.
    EXPECT_FALSE(scene.currentRewardSetup()->godrays);
    go(MenuScreen::PHOTO);
    EXPECT_EQ(menu.currentScreen(), MenuScreen::PHOTO);
    go(MenuScreen::OPEN_EGG);
    EXPECT_EQ(menu.currentScreen(), MenuScreen::OPEN_EGG);
}

}  // namespace
}  // namespace game
