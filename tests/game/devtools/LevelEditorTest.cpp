/*
 * Runs the level editor's test runs, the spawn points of ordinary runs and the transform locks.
 * The editor's tests load its scene and wait until its controller has started, then play, kill and
 * revive the dragon while watching profile, files, camera and time scale. The spawn point tests
 * steer a run through debug settings or a tournament set before StartRun, and go back to the menu
 * before another run. Settings and the tournament are shared static state, so their order around a
 * start matters.
 */
#include "engine/base/Files.h"
#include "engine/base/Preferences.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "game/StartedGameFixture.h"
#include "game/app/FlowManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/ActiveTournament.h"
#include "game/app/run/GameSceneController.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/devtools/DebugSettings.h"
#include "game/devtools/editor/LevelEditor.h"
#include "game/devtools/editor/LevelEditorSceneController.h"
#include "game/dragon/DragonPlayer.h"
#include "game/fx/camera/GameCamera.h"
#include "game/hud/popups/PopupInGame.h"
#include "game/meta/rewards/chests/ChestManager.h"
#include "game/meta/rewards/eggs/EggManager.h"
#include "game/meta/rewards/missions/MissionManager.h"
#include "game/meta/rewards/missions/UserMissions.h"
#include "game/meta/roster/PetCollection.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/profile/storage/PersistenceLocalDriver.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spawners/Spawner.h"
#include "launcher/StandIns.h"

namespace game {
namespace {

/// The files of a folder by name, with what each holds.
std::map<std::string, std::string> FilesIn(const Files::Path& folder) {
    std::map<std::string, std::string> files;
    // Keyed by file name and holding whole contents, so comparing two maps shows a file added,
    // removed or changed. Every listed file must be readable, as the result of Read is used
    // unchecked.
    for (const Files::Path& path : Files::ListFiles(folder)) files[path.filename().string()] = *Files::Read(path);
    return files;
}

class LevelEditorTest : public StartedGameFixture {
protected:
    LevelEditorTest() : StartedGameFixture(Start::Later) {
        launcher::StandIns::SelectEnvironment("dev");
        StartGame();
    }

    // Press and release go into separate frames, so that the game sees the key down for a while
    // before it comes up.
    void PressKey(Key key) {
        Input::Inject({input::KeyChange{key}});
        RunFrames();
        Input::Inject({input::KeyChange{key, false}});
        RunFrames();
    }
};

TEST_F(LevelEditorTest, ATestRunRespawnsOnItsKeyRevivesFromItsSummaryAndLeavesThePlayersFilesAlone) {
    // Saves and preferences still waiting are written out before the snapshot; written later, the
    // player's own data would look like a change made by the editor.
    PersistenceFacade::instance()->LocalDriver()->FinishWriting();
    Preferences::Flush();
    const Files::Path playersFolder = Files::UserFolder();
    const std::map<std::string, std::string> before = FilesIn(playersFolder);
    // Makes sure the snapshot holds the save itself, since two empty folders would also compare
    // equal.
    ASSERT_TRUE(before.contains("Default_0.sav"));
    const Ptr<UserProfile> players = UsersManager::currentUser();
    // Taken now as a plain number, to compare with the editor's profile later.
    const int playersPets = players->petCollection()->unlockedPetsCount();

    Scenes::LoadNow(LevelEditorSceneController::NAME);
    // From the moment the editor opens, its eggs and missions are those of its own profile, not the player's; so are
    // its chests, once that profile is loaded.
    const auto ownProfile = [](bool loaded) {
        UserProfile& user = *UsersManager::currentUser();
        const Shared<Mission> mission = MissionManager::GetMission(MissionDifficulty::EASY);
        // Compares addresses and not contents: the egg manager must work on this profile's own
        // inventory, and a copy with equal eggs would not do.
        EXPECT_EQ(&EggManager::inventory(), &user.eggsInventory);
        EXPECT_TRUE(mission && mission == user.userMissions()->GetMission(MissionDifficulty::EASY));
        if (loaded) EXPECT_EQ(ChestManager::dailyChests().data(), user.dailyChests.data());
    };
    EXPECT_NE(UsersManager::currentUser(), players);
    // Asked at once after the scene is loaded, with no frame in between, so the chests are left
    // out until the editor has started.
    ownProfile(false);
    ASSERT_TRUE(RunUntil([] {
        const auto editor = Scenes::FindComponent<LevelEditorSceneController>();
        return editor && editor->started();
    }));
    ownProfile(true);
    // The editor's own profile: every lesson learnt, every pet, the test dragon in its test skin with its pet.
    UserProfile& user = *UsersManager::currentUser();
    EXPECT_NE(&user, players.get());
    EXPECT_EQ(user.gamesPlayed(), 25);
    EXPECT_EQ(user.CurrentDragon, "dragon_baby");
    EXPECT_EQ(user.GetEquipedDisguise("dragon_baby"), "dragon_baby_1");
    EXPECT_EQ(user.GetPetSlot("dragon_baby", "pet_0"), 0);
    EXPECT_GT(user.petCollection()->unlockedPetsCount(), playersPets);

    const Ptr<DragonPlayer> dragon = InstanceManager::player();
    ASSERT_TRUE(dragon);
    EXPECT_EQ(dragon->sku(), "dragon_baby");
    RunFor(4.0);
    // I sends the dragon back to its spawn point and the intro's creatures out there once more.
    const Ptr<LevelTypeSpawners> layer = Scenes::FindComponent<LevelTypeSpawners>();
    ASSERT_TRUE(layer);
    const Ptr<SceneObject> point = Scenes::FindObject("DragonSpawn");
    ASSERT_TRUE(point);
    // Kept to tell the creatures of the first intro from those that the key brings out.
    const Ptr<SceneObject> firstIntro = layer->spawnerRoot();
    const Vec3 spawn = point->transform().position();
    // About 63 units away (60 along, 20 up), well beyond the 20 allowed below, so the dragon
    // passes that check only if it was sent back.
    dragon->transform().setPosition(spawn + Vec3{60.f, 20.f, 0.f});
    PressKey(Key::I);
    // The root may be missing between the old set and the new one, so the wait asks for one that
    // exists and differs from the first.
    ASSERT_TRUE(RunUntil([&] { return layer->spawnerRoot() && layer->spawnerRoot() != firstIntro; }, 600));
    const Ptr<SceneObject> intro = layer->spawnerRoot();
    EXPECT_EQ(intro->transform().parent().get(), &point->transform());
    const std::vector<Spawner*> spawners = intro->GetComponentsInChildren<Spawner>(true);
    ASSERT_EQ(spawners.size(), 1u);
    // The reference goes empty if the spawner is destroyed, so the wait below can test it before
    // use.
    const Ref<Spawner> finches(spawners[0]);
    EXPECT_TRUE(RunUntil([&] { return finches && finches->entitiesAlive() > 0; }, 60));
    RunFor(3.0);
    EXPECT_LT(Vec3::Distance(dragon->transform().position(), spawn), 20.f);

    // Another popup closed in the run is none of the summary's business.
    const Ptr<PopupController> other = PopupManager::OpenPopupInstant(PopupInGameSettings::PATH);
    ASSERT_TRUE(other);
    // Closing any popup could be mistaken for the end of the summary, which would make the editor
    // act on a dragon that has not died.
    other->Close(true);
    RunFrames(5);
    EXPECT_TRUE(dragon->IsAlive());

    // Takes the whole health and 1000 more: with 200 left, the dragon loses 1200.
    dragon->AddLife(-dragon->health() - 1000.f, DamageType::NORMAL, nullptr);
    ASSERT_TRUE(RunUntil([] { return Scenes::FindComponent<PopupLevelEditorSummary>() != nullptr; }, 300));
    // The run stands still while the summary is open; frames go on, which is why the wait before
    // the button is counted in frames.
    EXPECT_EQ(Time::scale(), 0.f);
    const Ptr<PopupLevelEditorSummary> summary = Scenes::FindComponent<PopupLevelEditorSummary>();
    ASSERT_TRUE(summary);
    RunFrames(30);
    summary->OnReviveButton();
    ASSERT_TRUE(RunUntil([] { return !Scenes::FindComponent<PopupLevelEditorSummary>(); }, 120));
    EXPECT_EQ(Time::scale(), 1.f);
    EXPECT_TRUE(dragon->IsAlive());
    // The revive has to last, so the dragon is checked again after two seconds of running time.
    RunFor(2.0);
    EXPECT_TRUE(dragon->IsAlive());

    // The engine stops first, so that whatever is written on the way out is on disk when the
    // folders are compared.
    StopEngine();
    // The editor's folder is still the one in use at the end, so the closing writes went there and
    // not to the player's.
    EXPECT_NE(Files::UserFolder(), playersFolder);
    EXPECT_EQ(FilesIn(playersFolder), before);
}

using LevelEditorInProductionTest = StartedGameFixture;

// Opened in the shipped game all the same, the editor takes neither the player's folder nor the profile.
TEST_F(LevelEditorInProductionTest, TheEditorsSceneDoesNothingOfItsOwn) {
    const Files::Path playersFolder = Files::UserFolder();
    const Ptr<UserProfile> players = UsersManager::currentUser();
    Scenes::LoadNow(LevelEditorSceneController::NAME);
    RunFrames(3);
    // The argument makes the search take in inactive objects; the editor's object is switched off
    // here and would otherwise not be found.
    const Ptr<LevelEditorSceneController> editor = Scenes::FindComponent<LevelEditorSceneController>(true);
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->object().activeInHierarchy());
    EXPECT_FALSE(editor->started());
    EXPECT_EQ(Files::UserFolder(), playersFolder);
    EXPECT_EQ(UsersManager::currentUser(), players);
}

TEST_F(LevelEditorTest, ATestRunsCameraFliesItsIntroOnlyWithTheIntroOnAndTheDragonAtItsSpawnPoint) {
    // The camera flies the intro only for {true, false}. With the intro off, or with the dragon
    // put at the camera, it goes straight to PLAY.
    struct Case {
        bool useIntro;
        bool spawnAtCameraPos;
        GameCamera::State camera;
    };
    // A reference to the settings that the editor itself reads, so a change made here takes effect
    // at the next load of the scene.
    LevelEditorSettings& settings = LevelEditor::settings();
    const bool intro = settings.useIntro, atCamera = settings.spawnAtCameraPos;
    for (const Case& c : {Case{true, false, GameCamera::State::INTRO}, Case{false, false, GameCamera::State::PLAY},
                          Case{true, true, GameCamera::State::PLAY}}) {
        SCOPED_TRACE(fmt::format("intro {}, at the camera {}", c.useIntro, c.spawnAtCameraPos));
        settings.useIntro = c.useIntro;
        settings.spawnAtCameraPos = c.spawnAtCameraPos;
        Scenes::LoadNow(LevelEditorSceneController::NAME);
        const bool started = RunUntil([] {
            const auto editor = Scenes::FindComponent<LevelEditorSceneController>();
            return editor && editor->started();
        });
        // Put back before the assertion, because a failed ASSERT leaves the test at once and would
        // leave the changed settings behind.
        settings.useIntro = intro;
        settings.spawnAtCameraPos = atCamera;
        ASSERT_TRUE(started);
        const Ptr<GameCamera> camera = InstanceManager::gameCamera();
        ASSERT_TRUE(camera);
        EXPECT_EQ(camera->state(), c.camera);
        // The dragon can be steered only when no intro is flying, so the two states must agree.
        EXPECT_EQ(InstanceManager::player()->playable(), c.camera == GameCamera::State::PLAY);
    }
}

TEST_F(LevelEditorTest, APetsFreeReviveClosesTheSummaryAndLeavesTheDragonToThePet) {
    Scenes::LoadNow(LevelEditorSceneController::NAME);
    ASSERT_TRUE(RunUntil([] {
        const auto editor = Scenes::FindComponent<LevelEditorSceneController>();
        return editor && editor->started();
    }));
    const Ptr<DragonPlayer> dragon = InstanceManager::player();
    ASSERT_TRUE(dragon);
    RunFor(2.0);
    dragon->AddLife(-dragon->health() - 1000.f, DamageType::NORMAL, nullptr);
    ASSERT_TRUE(RunUntil([] { return Scenes::FindComponent<PopupLevelEditorSummary>() != nullptr; }, 300));
    // Goes empty when the popup is destroyed, which is how the wait below learns that it has
    // closed.
    const Ref<PopupLevelEditorSummary> summary(Scenes::FindComponent<PopupLevelEditorSummary>().get());
    RunFrames(30);
    EXPECT_EQ(Time::scale(), 0.f);

    // Stands in for the pet, which announces its revive before carrying it out. Time must run
    // again at once: no frame passes before the check.
    Messenger::Broadcast<MessengerEvents::PLAYER_PET_PRE_FREE_REVIVE>();
    EXPECT_EQ(Time::scale(), 1.f);
    ASSERT_TRUE(RunUntil([&] { return !summary; }, 120));
    // The summary's result stayed NONE, so the editor did not revive the dragon itself: that is the pet's to do.
    RunFrames(10);
    // No pet is there to do the reviving, so a living dragon here would mean that the editor had
    // done it.
    EXPECT_FALSE(dragon->IsAlive());
    EXPECT_EQ(Time::scale(), 1.f);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class SpawnPointsTest : public StartedGameFixture {};

TEST_F(SpawnPointsTest, ARunBeginsAtTheSpawnPointItIsSentToAndEveryPointNamesAnAreaOfTheLevel) {
    const std::vector<Definition> points =
        DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::LEVEL_SPAWN_POINTS);
    ASSERT_FALSE(points.empty());
    // The three settings are read when a run begins, so they are set before StartRun.
    DebugSettings::overrideSpawnPoint = true;
    DebugSettings::spawnArea = "area2";
    DebugSettings::spawnPoint = "fen";
    StartRun();
    const Ptr<SceneObject> fen = Scenes::FindObject("DragonSpawn_fen");
    ASSERT_TRUE(fen);
    RunFor(3.0);
    // The dragon has been loose for three seconds, hence the wide margin of 25.
    EXPECT_LT(Vec3::Distance(InstanceManager::player()->transform().position(), fen->transform().position()), 25.f);
    for (const Definition& point : points) {
        EXPECT_TRUE(point->Get("area") == "area1" || point->Get("area") == "area2" || point->Get("area") == "area3");
    }
}

/// Every start of the level, the usual one and each spawn point: at "GO!" the dragon hangs where the point says, in
/// open air, and stays there rather than being thrown out of rock or flung off by a current that its glide in crossed;
/// the finches that wait where runs begin are in view about it.
TEST_F(SpawnPointsTest, EveryStartLeavesTheDragonWhereItsPointSaysWithFinchesInView) {
    // The first entry, with an empty sku, stands for the usual start; the points of the level
    // follow.
    std::vector<std::pair<std::string, std::string>> starts{{"", ""}};
    for (const Definition& point :
         DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::LEVEL_SPAWN_POINTS))
        starts.emplace_back(point->sku(), point->Get("area"));
    for (const auto& [sku, area] : starts) {
        SCOPED_TRACE(sku.empty() ? "the usual start" : sku);
        // Off for the usual start, since an override would send the run to a named point.
        DebugSettings::overrideSpawnPoint = !sku.empty();
        DebugSettings::spawnArea = area;
        DebugSettings::spawnPoint = sku;
        StartRun();
        // The object's name is made from the sku: fen gives DragonSpawn_fen.
        const Ptr<SceneObject> point = Scenes::FindObject(sku.empty() ? "DragonSpawn" : "DragonSpawn_" + sku);
        ASSERT_TRUE(point);
        const Vec3 at = point->transform().position();
        // Belongs to this run's dragon, so it is taken afresh in each round and not used after the
        // return to the menu.
        const Transform& dragon = InstanceManager::player()->transform();
        EXPECT_LT(Vec3::Distance(dragon.position(), at), 0.5f);
        const Camera& camera = *InstanceManager::gameCamera()->GetComponent<Camera>();
        int finchesInView = 0;
        for (const Ref<Entity>& entity : EntityManager::instance()->entities()) {
            // An entity's reference may have gone empty, and inactive ones are not on show, so
            // both are passed over before the sku is read.
            if (!entity || !entity->object().activeInHierarchy() || entity->sku() != "Finch") continue;
            const Vec3 v = camera.WorldToViewportPoint(entity->transform().position());
            // Viewport positions run from 0 to 1 across and up, and z is the distance ahead of the
            // camera. A finch at (0.5, 0.5, 12) is in view; with z at -12 it would be behind.
            const bool inView = v.z > 0.f && v.x > 0.f && v.x < 1.f && v.y > 0.f && v.y < 1.f;
            // Finches seen far off do not count: they must be within 10 units of the start.
            if (inView && Vec3::Distance(entity->transform().position(), at) < 10.f) ++finchesInView;
        }
        EXPECT_GE(finchesInView, 3);
        RunFor(1.0);
        // One second later the margin widens from 0.5 to 1.5, enough for the dragon to hover but
        // not to be carried off.
        EXPECT_LT(Vec3::Distance(dragon.position(), at), 1.5f);
        // The run must be over and the menu back before the next round starts another.
        FlowManager::GoToMenu();
        WaitForMenu();
    }
    DebugSettings::overrideSpawnPoint = false;
}

/// A tournament of a dragon that begins in the first area, whose goal names a spawn point that the level lacks, still
/// begins, with the goal's offsets: at the dragon's own spawn point when the level has one, else at the level's usual
/// start.
TEST_F(SpawnPointsTest, ATournamentSentToAMissingSpawnPointStartsAtTheDragonsOwnPointElseTheUsualStart) {
    GVTournamentManager& cup = GVLiveDataManager::tournament();
    // The definition is parsed and the tournament activated before the run starts, as the run
    // takes its dragon, spawn point and offsets from it.
    cup.data().definition().ParseInfo(
        TestJson("{'code': 7, 'goal': {'type': 'kill', 'gameMode': {'type': 'time_limit', 'seconds': 120}, "
                 "'area': {'spawnPoint': 'nowhere', 'xp': 600, 'time': 90}}, "
                 "'build': {'dragon': 'dragon_crocodile', 'skin': 'dragon_crocodile_1'}}"));
    cup.Activate();
    ASSERT_TRUE(ActiveTournament());
    const GameSceneController& run = StartRun();
    // The offsets come from the goal's area, xp 600 and time 90, and hold although its spawn point
    // was not found.
    EXPECT_EQ(run.progressionOffsetXP(), 600);
    EXPECT_EQ(run.progressionOffsetSeconds(), 90.f);
    const Ptr<SceneObject> usual = Scenes::FindObject("DragonSpawn");
    ASSERT_TRUE(usual);
    EXPECT_LT(Vec3::Distance(InstanceManager::player()->transform().position(), usual->transform().position()), 0.5f);
    // The same lookup is asked directly: with no point named after the dragon, it falls back to
    // the usual one.
    EXPECT_EQ(GameSceneControllerBase::FindSpawnPoint("dragon_crocodile", false), usual);

    // Once an object with the dragon's name in it exists, the same call must prefer it.
    const Ptr<SceneObject> own = SceneObject::Create("DragonSpawn_dragon_crocodile");
    EXPECT_EQ(GameSceneControllerBase::FindSpawnPoint("dragon_crocodile", false), own);
    own->Destroy();
    FlowManager::GoToMenu();
    WaitForMenu();
    // The tournament outlives the test, so it is ended and its definition cleared.
    cup.Deactivate();
    cup.data().definition().Clean();
}

/// Whose locks are kept as the level editor's files would hold them.
class TransformLockTest : public EngineTest {
protected:
    // Saves the whole lock through its class description and picks out one field as text, so the
    // checks see the values as they would be stored.
    static std::string Saved(TransformLock& lock, std::string_view field) {
        const Instance instance = lock.described();
        return instance.type->Save(instance.address)[field].ToString();
    }
};

TEST_F(TransformLockTest, EachAxisLockIsKeptInItsOwnSetAndTheTemplatesHoldUntilChanged) {
    TransformLock& lock = *MakeTemplate(
                               "{'components': {'TransformLock': {'positionLock': [false, true, false], "
                               "'ignoreLock': true}}}")
                               .Instantiate()
                               ->GetComponent<TransformLock>();
    EXPECT_EQ(Saved(lock, "positionLock"), "[false,true,false]");
    EXPECT_TRUE(lock.ignoreLock());

    // Rotation and scale get different patterns from position, so a setter that wrote to the wrong
    // set would show up in the saved fields.
    lock.SetRotationLock(true, false, true);
    lock.SetScaleLock(false, false, true);
    lock.setIgnoreLock(false);
    EXPECT_EQ(Saved(lock, "positionLock"), "[false,true,false]");
    EXPECT_EQ(Saved(lock, "rotationLock"), "[true,false,true]");
    EXPECT_EQ(Saved(lock, "scaleLock"), "[false,false,true]");
    EXPECT_FALSE(lock.ignoreLock());
    // Changed last and alone: the rotation set must come through untouched.
    lock.SetPositionLock(true, true, false);
    EXPECT_EQ(Saved(lock, "positionLock"), "[true,true,false]");
    EXPECT_EQ(Saved(lock, "rotationLock"), "[true,false,true]");
}

}  // namespace
}  // namespace game
