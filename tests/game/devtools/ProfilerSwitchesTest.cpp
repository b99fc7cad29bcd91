/*
 * Drives the profiler's switches and scenes in a started game and checks what each one changes and
 * what it must put back. Some tests call the handlers on a bare panel component, while others
 * instantiate the full panel from its template and work its controls. The later tests take the
 * memory screen, the memory scene, the spawner and the creatures' scene through their own
 * controllers. Much of the state is shared through statics such as InstanceManager and
 * ProfilerSettingsManager, so objects are registered before a switch is used and changed settings
 * are reset afterwards.
 */
#include "engine/base/Files.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/view/Lighting.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "game/StartedGameFixture.h"
#include "game/ai/pilots/PilotKinds.h"
#include "game/app/ApplicationManager.h"
#include "game/app/GameSceneManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneController.h"
#include "game/bosses/BossCameraAffector.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/devtools/memory/GVMemoryProfiler.h"
#include "game/devtools/memory/WorldMemoryController.h"
#include "game/devtools/profiler/ProfilerControlPanelController.h"
#include "game/devtools/profiler/ProfilerMemoryController.h"
#include "game/devtools/profiler/ProfilerNPCSceneController.h"
#include "game/devtools/profiler/ProfilerSettingsManager.h"
#include "game/devtools/profiler/ProfilerSpawnerController.h"
#include "game/dragon/DragonPlayer.h"
#include "game/fx/camera/GameCamera.h"
#include "game/fx/particles/ParticleData.h"
#include "game/world/entities/Entity.h"
#include "game/world/spawners/ISpawner.h"
#include "launcher/StandIns.h"

namespace game {
namespace {

class ProfilerSwitchesTest : public StartedGameFixture {
protected:
    // The environment has to be selected before the game starts, hence the delayed start. The
    // panel component comes last and stands alone on its object, without the template's controls,
    // which is enough for tests that call its handlers directly.
    ProfilerSwitchesTest() : StartedGameFixture(Start::Later) {
        launcher::StandIns::SelectEnvironment("dev");
        StartGame();
        m_panel = SceneObject::Create("Panel")->AddComponent<ProfilerControlPanelController>();
    }

    static Ptr<MeshRenderer> Drawn(const std::string& name, std::string_view shader) {
        const Ptr<MeshRenderer> renderer = SceneObject::Create(name)->AddComponent<MeshRenderer>();
        renderer->setSharedMaterial(Material::OfShader(shader));
        return renderer;
    }

    /// The panel as its level has it, with all its controls.
    static Ptr<SceneObject> FullPanel() {
        return Resources::LoadTemplate("UI/Profiler/PF_ProfilerControlPanel")->Instantiate();
    }

    // Gives null for a row that the panel lacks, so callers assert on the result. A row that is
    // there must have a child named "box", which is used without a check.
    static Ptr<Toggle> Box(const SceneObject& panel, std::string_view row) {
        const Ptr<SceneObject> found = panel.FindDescendant(row);
        return found ? found->Find("box")->GetComponent<Toggle>() : nullptr;
    }

    /// Whether a point lies inside the level's ground: a line from the sky down to it enters more ground than a line
    /// from it back up leaves, as lines meet only the fronts of the ground's faces.
    static bool InsideGround(Vec3 at) {
        const Vec3 sky = at + Vec3::up * 500.f;
        const LayerMask ground = LayerMask::Named({"Ground"});
        // Only the two counts matter, the hits themselves are not read. Take a slab of ground:
        // from inside it, the line down meets its top and the line up meets nothing, 1 > 0, so the
        // point is inside. From the air below the slab, the line down meets the top and the line
        // up meets the underside, 1 against 1, so it is outside.
        std::array<RayHit, 32> hits;
        const int entered = Physics::LinecastAll(sky, at, hits, ground, Triggers::Ignore);
        const int left = Physics::LinecastAll(at, sky, hits, ground, Triggers::Ignore);
        return entered > left;
    }

    // The bare panel component, shared by the tests that need no controls.
    Ptr<ProfilerControlPanelController> m_panel;
};

TEST_F(ProfilerSwitchesTest, TheDrawingOrderComesBackToEachMaterialWhateverRenderersAreFoundAtTheRestore) {
    const Ptr<MeshRenderer> dragon = Drawn("dragon", "World/Dragon");
    const Ptr<MeshRenderer> creature = Drawn("creature", "World/Creature");
    // The queues are noted before the switch is touched, as they are what the restore has to give
    // back.
    const int dragonQueue = dragon->material()->renderQueue();
    const int creatureQueue = creature->material()->renderQueue();

    // False asks for the reordered queues and true for the materials' own.
    m_panel->Queues_OnQueuesValueChanged(false);
    EXPECT_EQ(dragon->material()->renderQueue(), 500);
    EXPECT_EQ(creature->material()->renderQueue(), 1000);

    // Renderers come and go between the two: a new one ahead of the others, and the dragon's object switched off.
    const Ptr<MeshRenderer> newcomer = Drawn("newcomer", "World/Creature");
    // Read after the reorder, so this material was never part of it, and the restore must leave
    // its queue alone although its shader is the same as the creature's.
    const int newcomerQueue = newcomer->material()->renderQueue();
    // With one renderer gone from the active ones and another added, a restore that paired saved
    // queues with renderers by position would hand them to the wrong materials. The dragon's must
    // come back even while its object is off.
    dragon->object().SetActive(false);
    m_panel->Queues_OnQueuesValueChanged(true);
    EXPECT_EQ(dragon->material()->renderQueue(), dragonQueue);
    EXPECT_EQ(creature->material()->renderQueue(), creatureQueue);
    EXPECT_EQ(newcomer->material()->renderQueue(), newcomerQueue);

    // A restore without a reorder changes nothing.
    creature->material()->setRenderQueue(1234);
    // The saved queues must be used up by the first restore. Were they kept, this call would
    // overwrite 1234 with the creature's earlier queue.
    m_panel->Queues_OnQueuesValueChanged(true);
    EXPECT_EQ(creature->material()->renderQueue(), 1234);
}

TEST_F(ProfilerSwitchesTest, TheOcclusionBoxTurnsTheRunCamerasLeavingOutOfWhatTheRockHidesOffAndOn) {
    const Ptr<SceneObject> panel = FullPanel();
    const Ptr<Toggle> box = Box(*panel, "occlusion");
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isOn());
    m_panel->Occlusion_OnChangedValue(false);  // without a run's camera there is nothing to switch

    const Ptr<SceneObject> object = SceneObject::Create("GameCamera");
    const Ptr<Camera> camera = object->AddComponent<Camera>();
    // The switch finds the run's camera through InstanceManager, so from here on the same call has
    // something to act on. The flag it changes is read from the Camera on the same object.
    InstanceManager::setGameCamera(object->AddComponent<GameCamera>());
    m_panel->Occlusion_OnChangedValue(false);
    EXPECT_FALSE(camera->useOcclusionCulling());
    m_panel->Occlusion_OnChangedValue(true);
    EXPECT_TRUE(camera->useOcclusionCulling());
}

TEST_F(ProfilerSwitchesTest, TheBakedLightsSwitchFollowsWhatItIsToldAndLeavesTheSunAlone) {
    const ApplicationManager& app = *ApplicationManager::instance();
    // The panel offers no box for it: the level's only lights are directional, which are never baked, so it would
    // change nothing that can be seen.
    const Ptr<SceneObject> panel = Resources::LoadTemplate("UI/Profiler/PF_ProfilerControlPanel")->Instantiate();
    EXPECT_FALSE(panel->FindDescendant("bakedLights"));
    const Ptr<Light> sun = SceneObject::Create("sun")->AddComponent<Light>();
    // A light and a mesh stand in the scene as witnesses: the switch has to do its work without
    // turning either object off.
    const Ptr<MeshRenderer> mesh = Drawn("house", "World/Creature");

    // The argument is the wanted state and not a request to flip: true disables the baked lights,
    // true again leaves them disabled, and false enables them.
    m_panel->Test_ToggleBakedLights(true);
    EXPECT_TRUE(app.Debug_IsBakedLightsDisabled());
    // Told the state it already has, the switch stays as it is.
    m_panel->Test_ToggleBakedLights(true);
    EXPECT_TRUE(app.Debug_IsBakedLightsDisabled());
    EXPECT_TRUE(sun->object().activeSelf());
    EXPECT_TRUE(mesh->object().activeSelf());
    m_panel->Test_ToggleBakedLights(false);
    EXPECT_FALSE(app.Debug_IsBakedLightsDisabled());
    EXPECT_TRUE(sun->object().activeSelf());
}

TEST_F(ProfilerSwitchesTest, TheBossCameraButtonWidensTheFrameFiveSecondsLaterAndPressedAgainNarrowsIt) {
    // The run has to be started first, as the test takes the game camera from InstanceManager and
    // asserts that it is there.
    StartRun();
    const Ptr<SceneObject> panel = FullPanel();
    const Ptr<Button> button = panel->FindDescendant("bossCameraTest")->GetComponent<Button>();
    const Ptr<BossCameraAffector> boss = panel->Find("bossCamera")->GetComponent<BossCameraAffector>();
    const Ptr<GameCamera> camera = InstanceManager::gameCamera();
    ASSERT_TRUE(button && boss && camera);
    EXPECT_FALSE(boss->enabled());

    // The press only starts a delay of five seconds. At 4.5 seconds the camera must not have a
    // boss yet; one second more makes 5.5, by when the affector is enabled and the camera has
    // taken it.
    button->Press();
    RunFor(4.5);
    EXPECT_FALSE(camera->HasBoss());
    RunFor(1.);
    EXPECT_TRUE(boss->enabled());
    EXPECT_TRUE(camera->HasBoss());
    button->Press();
    // The second press is also given 5.5 seconds, which covers the same delay. Nothing is checked
    // on the way, just that the boss is gone from the camera at the end.
    RunFor(5.5);
    EXPECT_FALSE(boss->enabled());
    EXPECT_FALSE(camera->HasBoss());
}

TEST_F(ProfilerSwitchesTest, ALevelScenesSwitchShowsOnlyWithItsSceneAndHidesItWholeAndShowsItAgain) {
    using Panel = ProfilerControlPanelController;
    // The first panel is built while none of the three scenes exists. Its rows must still be found
    // with their boxes, but switched off.
    const Ptr<SceneObject> bare = FullPanel();
    for (const std::string_view row : {"sky", "farLandscape", "fortress"}) {
        ASSERT_TRUE(Box(*bare, row)) << row;
        EXPECT_FALSE(bare->FindDescendant(row)->activeSelf()) << row << ": no level here has the scene";
    }
    bare->Destroy();

    for (const auto& [row, name] : {std::pair{"sky", Panel::BG_SKY_SCENE},
                                    {"farLandscape", Panel::BG_AREA_SCENE},
                                    {"fortress", Panel::FORTRESS_SCENE}}) {
        Scene& scene = Scenes::Create(std::string(name));
        Scene& before = Scenes::active();
        // New objects go into the active scene, so the scene is made active while its two objects
        // are created. The former scene is active again before the panel is built; otherwise the
        // panel would lie in the very scene that its box hides.
        Scenes::SetActive(scene);
        const Ptr<SceneObject> hills = SceneObject::Create("hills");
        // An object that was off before the scene was hidden. It must still be off when the scene
        // is shown again, so showing cannot simply activate every root.
        const Ptr<SceneObject> off = SceneObject::Create("off");
        off->SetActive(false);
        Scenes::SetActive(before);
        // Built after the scene, and checked with no frame in between: the row must already be
        // showing when Instantiate returns.
        const Ptr<SceneObject> panel = FullPanel();
        EXPECT_TRUE(panel->FindDescendant(row)->activeSelf()) << row;
        const Ptr<Toggle> box = Box(*panel, row);
        box->setIsOn(false);
        EXPECT_FALSE(hills->activeSelf()) << row;
        box->setIsOn(true);
        EXPECT_TRUE(hills->activeSelf()) << row;
        EXPECT_FALSE(off->activeSelf()) << row;
        // The panel goes before the scene that it switches, and the frame after the unload lets
        // both removals settle before the next row's scene is made.
        panel->Destroy();
        Scenes::UnloadNow(scene);
        RunFrames(1);
    }
}

TEST_F(ProfilerSwitchesTest, TheCheckpointsListTheLevelsPlacesEachInOpenAirInTheAreaItsNameGives) {
    StartRun();
    const Ptr<SceneObject> panel = FullPanel();
    RunFrames(1);
    const Ptr<Dropdown> list = panel->FindDescendant("checkpoint")->GetComponent<Dropdown>();
    const Ptr<DragonPlayer> dragon = InstanceManager::player();
    ASSERT_TRUE(list && dragon);
    // The later loops use an option's index for both the list and the table of positions, so the
    // size and three fixed names pin the order: the first place, the first one seen of the
    // castle's at index 16, and the last.
    ASSERT_EQ(list->options().size(), 31u);
    EXPECT_EQ(list->options().front(), "Village_StartingPoint");
    EXPECT_EQ(list->options()[16], "Castle_TunnelToVillage");
    EXPECT_EQ(list->options().back(), "Dark_WitchesTree");
    const auto places = ProfilerControlPanelController::checkpointsPositions();
    RunFor(4.);  // past the dragon's swoop in, once it keeps to the open air
    // The list starts at the first place, which a choice reaches only from another: it comes last.
    for (int step = 1; step <= ProfilerControlPanelController::CHECKPOINT_COUNT; ++step) {
        // With 31 places, steps 1 to 30 choose options 1 to 30, and step 31 wraps to option 0.
        // Starting at 0 would set the value that the list already has, which counts as no choice.
        const int option = step % ProfilerControlPanelController::CHECKPOINT_COUNT;
        list->setValue(option);
        const Vec3 at = places[static_cast<size_t>(option)];
        // Sent across ground, it stays where it was sent.
        RunFrames(2);
        // The dragon flies on during the two frames, so a distance of under 2 is accepted in place
        // of an exact match.
        EXPECT_LT(Vec3::Distance(dragon->transform().position(), at), 2.f)
            << list->options()[static_cast<size_t>(option)];
        // The highland is loaded: a place of it leaves the dragon room to fly.
        if (at.x < -268.f || at.x > 294.f) continue;
        // Places with x outside -268 to 294 were skipped just above, since their ground is not
        // loaded yet. They get the same check below, once their own area is in.
        EXPECT_FALSE(InsideGround(at)) << list->options()[static_cast<size_t>(option)];
    }
    // A choice that is no place of the list leaves the dragon where it is.
    const Ptr<ProfilerControlPanelController> control = panel->GetComponentInChildren<ProfilerControlPanelController>();
    ASSERT_TRUE(control);
    // The two values just outside the valid range, which runs from 0 to CHECKPOINT_COUNT - 1.
    for (const int option : {-1, ProfilerControlPanelController::CHECKPOINT_COUNT}) {
        const Vec3 before = dragon->transform().position();
        control->Checkpoints_SetOptionId(option);
        // An exact match is right here, because no frame runs between the two readings and the
        // dragon has had no time to move by itself.
        EXPECT_EQ(dragon->transform().position(), before) << option;
    }

    // Each place lies in the area that its name gives (the village's in the highland, the castle's in the fen, the
    // dark's in the frost), between the walls that keep the dragon there, in open air over ground once it is loaded.
    const std::vector<std::string> names = list->options();  // the panel goes with the first area's scenes
    GameSceneController& run = *InstanceManager::gameSceneController();
    for (const auto& [prefix, area, walls] : {std::tuple{"Village_", "area1", "CO_Level0_Area1"},
                                              {"Castle_", "area2", "CO_Level0_Area2"},
                                              {"Dark_", "area3", "CO_Level0_Area3"}}) {
        SCOPED_TRACE(area);
        // The run begins in area1, so a switch is asked for just for the other two. The wait for
        // its end comes before the walls' scene is looked up, as that scene has to be loaded to be
        // found.
        if (std::string_view(area) != "area1") {
            run.SwitchArea(area);
            ASSERT_TRUE(RunUntil([&] { return !run.isSwitchingArea(); }));
        }
        const Ptr<Scene> scene = Scenes::Find(walls);
        ASSERT_TRUE(scene && !scene->roots().empty());
        const Ptr<SceneObject> west = scene->roots().front()->FindDescendant("WestWall");
        const Ptr<SceneObject> east = scene->roots().front()->FindDescendant("EastWall");
        ASSERT_TRUE(west && east);
        for (size_t option = 0; option < places.size(); ++option) {
            const std::string& name = names[option];
            // The positions of all areas share one table, and the name's prefix picks those that
            // belong to the loaded area. The others could not be judged, as their ground is
            // absent.
            if (!name.starts_with(prefix)) continue;
            const Vec3 at = places[option];
            EXPECT_GT(at.x, west->transform().position().x) << name;
            EXPECT_LT(at.x, east->transform().position().x) << name;
            EXPECT_FALSE(InsideGround(at)) << name;
            EXPECT_TRUE(Physics::Linecast(at, at + Vec3::down * 500.f, LayerMask::Named({"Ground"}), Triggers::Ignore))
                << name << ": no ground below";
        }
    }
}

TEST_F(ProfilerSwitchesTest, AHiddenSceneShowsAgainAsItWasAndArtIsClassedByName) {
    // The active scene also holds the fixture's panel, so hiding it switches off the panel's own
    // object. The toggle is static and can still be called to bring everything back.
    Scene& menu = Scenes::active();
    const Ptr<SceneObject> off = SceneObject::Create("off");
    off->SetActive(false);
    ProfilerControlPanelController::GameScene_Toggle(menu.name());
    // Hiding acts on the roots: after the first call none of them is active.
    EXPECT_TRUE(std::ranges::none_of(menu.roots(), &SceneObject::activeSelf));
    ProfilerControlPanelController::GameScene_Toggle(menu.name());
    // The second call brings back the roots that were on before, such as the panel, and leaves
    // this one off.
    EXPECT_FALSE(off->activeSelf());
    EXPECT_TRUE(m_panel->object().activeSelf());
    // A name with no loaded scene must be passed over quietly. There is no state to compare, so it
    // is enough that the call returns.
    ProfilerControlPanelController::GameScene_Toggle("SC_NotLoaded");

    // The two kinds exclude each other: a background art scene is not foreground art, although
    // both names start with ART_. A name that starts with SP_ is not foreground art either.
    EXPECT_TRUE(ProfilerControlPanelController::IsBackgroundArtScene("ART_L1_Background_Castle"));
    EXPECT_FALSE(ProfilerControlPanelController::IsForegroundArtScene("ART_L1_Background_Castle"));
    EXPECT_TRUE(ProfilerControlPanelController::IsForegroundArtScene("ART_Level0_Area1"));
    EXPECT_FALSE(ProfilerControlPanelController::IsForegroundArtScene("SP_Level0_Area1"));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(ProfilerSpawnerCounts, CountOneByOneToNineThenByTensToTwoHundred) {
    // Options 0 to 8 give 1 to 9. From option 9 on the count is (option - 8) * 10, so 9 gives 10,
    // 10 gives 20 and 28 gives 200.
    for (const auto& [option, count] : {std::pair{0, 1}, {8, 9}, {9, 10}, {10, 20}, {28, 200}}) {
        EXPECT_EQ(ProfilerSpawnerController::CountOfOption(option), count) << option;
    }
}

TEST_F(ProfilerSwitchesTest, TheMemoryScreenWeighsAgainstTheClassOfDeviceChosenInItsList) {
    const Ptr<SceneObject> screen = Resources::LoadTemplate("UI/Profiler/PF_WorldMemoryScreen")->Instantiate();
    RunFrames(1);
    // Fetched once and read again after every choice, so a choice has to change the strategy of
    // this same profiler and not put a new one in its place.
    const GVMemoryProfiler* profiler = screen->GetComponent<WorldMemoryController>()->profiler();
    ASSERT_TRUE(profiler);
    Dropdown& list = *screen->Find("top/strategy")->GetComponent<Dropdown>();
    EXPECT_EQ(list.value(), 3);
    EXPECT_EQ(profiler->sizeStrategy(), EMemorySizeStrategy::DeviceFull);
    // The screen starts on option 3, the full device. Neither choice here equals the value before
    // it, so each one is a real change of the list.
    for (const auto [chosen, strategy] :
         {std::pair{1, EMemorySizeStrategy::DeviceQuarter}, {0, EMemorySizeStrategy::Profiler}}) {
        list.setValue(chosen);
        EXPECT_EQ(profiler->sizeStrategy(), strategy) << chosen;
    }
}

TEST_F(ProfilerSwitchesTest, TheMemoryScreensRowsSplitEachCategoryByKindOverBarsToItsBudget) {
    const Ptr<SceneObject> screen = Resources::LoadTemplate("UI/Profiler/PF_WorldMemoryScreen")->Instantiate();
    RunFrames(1);
    // The rows are read right after the sample with no frame in between, so their texts and bars
    // must be filled in by the call itself.
    screen->GetComponent<WorldMemoryController>()->TakeASample();
    // Takes the number before the first space, so "1.25 MB" gives 1.25. Text that does not start
    // with a number gives an empty result, which the loop asserts on.
    const auto megabytes = [](const Text& text) { return Numbers::ParseDouble(Strings::Split(text.text(), ' ')[0]); };
    constexpr std::string_view KINDS[] = {"Mesh", "Texture", "Animation", "Particles", "Audio", "Other"};
    int rows = 0, measured = 0;
    for (const char* name : {"r0", "r1", "r2", "r3", "r4", "r5"}) {
        SceneObject* row = screen->Find("rows")->Find(name);
        // A row that is switched off shows no category and is left out of both the checks and the
        // count.
        if (!row->activeSelf()) continue;
        ++rows;
        SCOPED_TRACE(name);
        const Slider& all = *SceneObjectExt::FindComponentRecursive<Slider>(row, "AllMemSlider");
        const Text& allText = *SceneObjectExt::FindComponentRecursive<Text>(row, "AllMemText");
        // The text holds the used amount, a slash and then more; just the part before the slash is
        // read. If it is no number, -1 stands in, which the sum of the kinds cannot match.
        const double whole = Numbers::ParseDouble(Strings::Split(allText.text(), '/')[0]).value_or(-1.);
        EXPECT_GT(all.maxValue(), 0.f);
        double kinds = 0.;
        for (const std::string_view kind : KINDS) {
            const Ptr<Slider> bar =
                SceneObjectExt::FindComponentRecursive<Slider>(row, fmt::format("{}MemSlider", kind));
            const Ptr<Text> text = SceneObjectExt::FindComponentRecursive<Text>(row, fmt::format("{}MemText", kind));
            ASSERT_TRUE(bar && text) << kind;
            EXPECT_EQ(bar->maxValue(), all.maxValue()) << kind << ": every bar of a row goes to its budget";
            const std::optional<double> shown = megabytes(*text);
            ASSERT_TRUE(shown && text->text().ends_with(" MB")) << kind << ": " << text->text();
            // A bar cannot go past its end: with 12 MB shown against a budget of 10, it must stand
            // at 10 while the text still says 12. The tolerance of 0.005 is the most that rounding
            // the text to two decimals can take away or add.
            EXPECT_NEAR(bar->value(), std::min(*shown, double(bar->maxValue())), 0.005) << kind;
            kinds += *shown;
        }
        // Six kinds and the whole are each read from rounded text. Seven roundings of up to 0.005
        // add up to 0.035, so a larger gap means that some memory is missing or counted twice.
        EXPECT_NEAR(kinds, whole, 0.035) << "the kinds make up the whole";
        measured += whole > 0.;
    }
    // These two keep the loop from passing on nothing: more than one row must be showing, and more
    // than one must have measured memory.
    EXPECT_GT(rows, 1);
    EXPECT_GT(measured, 1);
}

TEST_F(ProfilerSwitchesTest, TheMemorySceneShowsTheNextCreatureStrippedOnATapTakesItAwayOnTheNextAndFreesEachSecond) {
    ApplicationManager::Debug_ToggleProfilerMemoryScene();
    // The change of scene takes a while, so the controller is looked up only after the scene has
    // become the current one.
    ASSERT_TRUE(RunUntil([] { return GameSceneManager::currentScene() == ProfilerMemoryController::NAME; }, 600));
    const Ptr<SceneObject> holder = Scenes::FindObject("Controller");
    ASSERT_TRUE(holder);
    const Ptr<ProfilerMemoryController> controller = holder->GetComponent<ProfilerMemoryController>();
    ASSERT_TRUE(controller);
    RunFor(1.);
    const auto tap = [&] {
        // Finger down, a frame, finger up: the frame between them lets the press be seen before
        // the release. The spot is a little right of the middle of the screen, given as a share of
        // its size so that it holds at any resolution.
        Input::Inject(input::Finger{1, Screen::Size() * Vec2(0.6f, 0.5f), true});
        RunFrames(1);
        Input::Inject(input::Finger{1, Screen::Size() * Vec2(0.6f, 0.5f), false});
        RunFrames(2);
    };

    // The first tap shows the first of the list where the scene is, with what it is drawn with and none of the game's
    // own components, so that nothing of it starts; a sample of the memory is taken once.
    EXPECT_EQ(controller->Templates_CurrentIndex(), -1);
    tap();
    // Kept over the next tap, where it has to test false as the sign that the creature was really
    // destroyed and not just dropped by the controller.
    const Ref<SceneObject> finch = controller->loaded().get();
    ASSERT_TRUE(finch);
    EXPECT_EQ(controller->Templates_CurrentIndex(), 0);
    EXPECT_TRUE(finch->name().starts_with("PF_Finch")) << finch->name();
    // The creature hangs under the controller's object and stands at the world's origin.
    EXPECT_EQ(finch->parent(), &controller->object());
    EXPECT_EQ(finch->transform().position(), Vec3::zero);
    EXPECT_TRUE(finch->activeInHierarchy());
    EXPECT_TRUE(finch->GetComponentInChildren<Renderer>(true));
    EXPECT_FALSE(finch->GetComponentInChildren<Entity>(true));
    EXPECT_FALSE(finch->GetComponentInChildren<AirPilot>(true));
    EXPECT_TRUE(controller->memoryProfiler());
    EXPECT_FALSE(controller->MemoryProfiler_NeedsToTakeASample());

    // The next tap takes it away and shows nothing; the one after shows the second of the list.
    tap();
    EXPECT_FALSE(finch) << "gone";
    EXPECT_FALSE(controller->loaded());
    // Taking a creature away does not move the index; it advances when the next one is shown. That
    // makes -1, 0, 0, 1 over the three taps.
    EXPECT_EQ(controller->Templates_CurrentIndex(), 0);
    tap();
    ASSERT_TRUE(controller->loaded());
    EXPECT_TRUE(controller->loaded()->name().starts_with("PF_Bat")) << controller->loaded()->name();
    EXPECT_EQ(controller->Templates_CurrentIndex(), 1);

    // After the last of the list comes the first again.
    ProfilerMemoryController& list = *controller;
    // Steps the index forward directly, without loading each creature on the way. It ends on the
    // last entry, so the single step that follows has to wrap round to 0.
    while (list.Templates_CurrentIndex() < static_cast<int>(list.sm_templatesCatalog.size()) - 1)
        list.Templates_AdvanceCurrentIndex();
    EXPECT_EQ(list.sm_templatesCatalog[static_cast<size_t>(list.Templates_CurrentIndex())],
              "Game/Equipable/Pets/PF_PetAmor");
    list.Templates_AdvanceCurrentIndex();
    EXPECT_EQ(list.Templates_CurrentIndex(), 0);

    // What nothing holds any more is let go of within a second, without a tap.
    const auto unheld = [] {
        const std::vector<std::shared_ptr<Asset>> live = Resources::Live();
        for (const std::string& path : Resources::List("", Texture::StaticClass()))
            if (std::ranges::none_of(live, [&](const auto& asset) { return asset->path() == path; })) return path;
        return std::string();
    }();
    ASSERT_FALSE(unheld.empty());
    // A weak pointer, so that the test does not hold the texture itself. It is still alive after
    // the load because the resources keep it until their next release.
    std::weak_ptr<Texture> texture = Resources::Load<Texture>(unheld);
    ASSERT_FALSE(texture.expired()) << "kept until it is let go of";
    ASSERT_TRUE(RunUntil([&] { return texture.expired(); }, 32)) << unheld;
    // Once a second: loaded again just after, it is kept for most of a second.
    texture = Resources::Load<Texture>(unheld);
    // The texture went a moment ago, so a new period has just begun. It has to last through these
    // 25 frames and be gone soon after, which tells a release once a second from one in every
    // frame.
    RunFrames(25);
    EXPECT_FALSE(texture.expired());
    EXPECT_TRUE(RunUntil([&] { return texture.expired(); }, 8));
}

TEST_F(ProfilerSwitchesTest, TheParticlesSwitchHidesTheEffectsShownAndBringsBackOnlyThose) {
    const auto effect = [](std::string name, bool active) {
        const Ptr<SceneObject> object = SceneObject::Create(std::move(name));
        object->AddComponent<ParticleEmitter>();
        object->SetActive(active);
        return object;
    };
    // One effect is on and one is off before the switch is used, so that hiding and showing can be
    // told apart from setting them all alike.
    const Ptr<SceneObject> shown = effect("shown", true), off = effect("off", false);
    m_panel->Particles_VisibilityOnChangedValue(false);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    // Made while the effects are hidden and switched off by hand. The switch did not hide it, so
    // showing the effects again must not turn it on.
    const Ptr<SceneObject> later = effect("later", false);
    m_panel->Particles_VisibilityOnChangedValue(true);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(off->activeSelf()) << "it was off before";
    EXPECT_FALSE(later->activeSelf()) << "it was not hidden by the switch";
    // Hidden again, what is shown now is what goes, and what was hidden the time before and is off now stays off.
    later->SetActive(true);
    // The two effects change places: the one hidden in the first round is now off by its own
    // setting. The second hide has to start a fresh record, or the first round's entry would
    // wrongly switch this one on again.
    shown->SetActive(false);
    m_panel->Particles_VisibilityOnChangedValue(false);
    EXPECT_FALSE(later->activeSelf());
    m_panel->Particles_VisibilityOnChangedValue(true);
    EXPECT_TRUE(later->activeSelf());
    EXPECT_FALSE(shown->activeSelf());
}

TEST_F(ProfilerSwitchesTest, TheSpawnerTestPutsItsTemplateDownInARowAndTakesItAway) {
    const Ptr<ProfilerSpawnerController> spawner =
        SceneObject::Create("Spawner")->AddComponent<ProfilerSpawnerController>();
    RunFrames(1);
    ProfilerSettingsManager::Spawner_Template = "PF_Sheep";
    // The argument is an option of the list and not a count: option 2 stands for three entities.
    spawner->SetNumEntities(2);
    spawner->Spawn();
    ASSERT_EQ(spawner->spawned().size(), 3u);
    // The copies stand one unit apart along x, starting at the origin: x is 0, 1 and 2.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(spawner->spawned()[i]->transform().position(), Vec3(float(i), 0.f, 0.f));
    spawner->CleanUp();
    EXPECT_TRUE(spawner->spawned().empty());
    EXPECT_EQ(spawner->GetTemplate("PF_NoSuchThing"), nullptr);
    // The template's name and the count are static and outlive this test, so they are put back for
    // whatever runs next.
    ProfilerSettingsManager::Spawner_Template.clear();
    ProfilerSettingsManager::Spawner_NumEntities = 0;
}

TEST_F(ProfilerSwitchesTest, TheCreaturesSceneHoldsOneOfEachTemplateThatPlainSpawnersNameAndListsTheirComponents) {
    // The controller is given the names of its two child roots, one for the creatures and one for
    // the effects. The definitions' name is what its category is made from later on.
    PackageTemplate("Tests/PF_NPCScene",
                    "{'components': {'ProfilerNPCSceneController': {'npcRoot': 'npcs', 'particleSystemRoot': 'fx',"
                    " 'particleDefinitions': 'level_0_area1'}}, 'children': {'npcs': {}, 'fx': {}}}");
    PackageTemplate("Tests/PF_NPCSpawners",
                    "{'children': {"
                    " 'plain': {'components': {'Spawner': {'entityTemplateList': [{'name': 'PF_Sheep'}, {'name': "
                    "'PF_Goat'}, {'name': 'PF_Sheep'}]}}},"
                    " 'seasonal': {'components': {'SeasonalSpawner': {'entityTemplateList': [{'name': 'PF_Cow'}]}}},"
                    " 'backdrop': {'components': {'SpawnerBg': {'entityTemplateStr': 'PF_BgFinch'}}},"
                    " 'missing': {'components': {'Spawner': {'entityTemplateList': [{'name': 'PF_NoSuchThing'}]}}}}}");
    const Ptr<SceneObject> holder = Resources::LoadTemplate("Tests/PF_NPCScene")->Instantiate();
    const Ptr<ProfilerNPCSceneController> scene = holder->GetComponent<ProfilerNPCSceneController>();
    const Ptr<SceneObject> spawnerRoot = Resources::LoadTemplate("Tests/PF_NPCSpawners")->Instantiate();
    std::vector<ISpawner*> spawners;
    // Looked up by the interface, so the three kinds of spawner are gathered alike. The pointers
    // are plain ones, and spawnerRoot has to stay alive for as long as they are used.
    for (SceneObject* child : spawnerRoot->children()) spawners.push_back(child->GetComponent<ISpawner>().get());

    for (int build = 0; build < 2; ++build) {
        scene->Build(spawners);
        std::vector<std::string> names;
        // The names come in the order of the spawners and their lists. PF_Sheep is named twice by
        // the first spawner but is held once.
        for (const auto& [name, instance] : scene->npcs()) names.push_back(name);
        // A seasonal spawner's creatures are not its class's own; a template that does not load is passed over.
        EXPECT_EQ(names, (std::vector<std::string>{"PF_Sheep", "PF_Goat", "PF_BgFinch"}));
        // A second build replaces the first.
        EXPECT_EQ(holder->Find("npcs")->children().size(), 3u);
        for (const auto& [name, instance] : scene->npcs()) EXPECT_EQ(instance->transform().localPosition(), Vec3{});
    }
    // The definitions' name in capitals behind a fixed prefix: level_0_area1 becomes the ending
    // LEVEL_0_AREA1.
    EXPECT_EQ(scene->category(), "PARTICLE_MANAGER_SETTINGS_LEVEL_0_AREA1");
    // The build also writes the component types it met to a file. Transform comes first, and both
    // Entity and EntityBg must be in it, from the plain creatures and the backdrop one.
    const std::optional<std::string> dump = Files::Read(Files::Path(ProfilerNPCSceneController::DUMP_FILE));
    ASSERT_TRUE(dump);
    EXPECT_TRUE(dump->starts_with("Component: Transform\n")) << *dump;
    EXPECT_NE(dump->find("Component: Entity\n"), std::string::npos);
    EXPECT_NE(dump->find("Component: EntityBg\n"), std::string::npos);

    // An effect is put down once without settings of its own, under its path as a folder, and only the first time.
    scene->AddParticleData(ParticleData{});
    // The folder is given without its closing slash, and the entry must hold "Sub/". The next call
    // has the same name with another folder; since the name is already known, neither its path nor
    // its quantity may change.
    scene->AddParticleData(ParticleData{"FX_Test", "Sub"});
    scene->AddParticleData(ParticleData{"FX_Test", "Other/"});
    const ProfilerNPCSceneController::PS_DATA* effect = scene->particles().Find("FX_Test");
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->path, "Sub/");
    EXPECT_EQ(effect->quantity, 1);
    // The empty data passed in first has no name and must not leave an entry behind.
    EXPECT_FALSE(scene->particles().contains(""));

    // With settings of its own, an effect is put down as many times as they count, and not at all without a count.
    DefinitionsManager::SharedInstance()->InitializeWithContent({{"PARTICLE_MANAGER_SETTINGS_LEVEL_0_AREA1", {"rows"}}},
                                                                {{"rows", R"(<Definitions>
        <Definition sku="FX_Counted" count="3"/>
        <Definition sku="FX_Uncounted"/>
        </Definitions>)"}});
    // The definitions were set under the category that the scene uses, so the effect's name is now
    // matched with a sku: FX_Counted finds count="3".
    scene->AddParticleData(ParticleData{"FX_Counted", ""});
    scene->AddParticleData(ParticleData{"FX_Uncounted", ""});
    ASSERT_TRUE(scene->particles().Find("FX_Counted"));
    EXPECT_EQ(scene->particles().Find("FX_Counted")->quantity, 3);
    ASSERT_TRUE(scene->particles().Find("FX_Uncounted"));
    // A row without a count still makes an entry, with the quantity 0. This differs from an effect
    // with no row, such as FX_Test above, which gets 1.
    EXPECT_EQ(scene->particles().Find("FX_Uncounted")->quantity, 0);

    // An effect that a state of a creature's animation spawns is found through the animator.
    const Ptr<SceneObject> caster = Resources::LoadTemplate("fx/PF_Sparks")->Instantiate();
    scene->AnalizeSceneObject(*caster);
    EXPECT_TRUE(scene->particles().Find("FX_Dust"));
}

}  // namespace
}  // namespace game
