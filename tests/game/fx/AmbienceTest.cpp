/*
 * Tests what surrounds the dragon in a level: music and mixer snapshots, fog, water, sky and rain,
 * and areas with a sound of their own. Place builds an object with a single component from a JSON
 * template, and the tests then act as the game would, by broadcasting events, calling trigger
 * handlers with a collider tagged Player and running frames. Results are read from shared places,
 * such as the audio controller and the shader globals, as well as from the components. Much of the
 * checking is about time, so a wait is often chosen to fall just short of a bound or just past it.
 */
#include "engine/audio/AudioController.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundClip.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/view/Lighting.h"
#include "engine/resources/Resources.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/fx/ambience/AmbientManager.h"
#include "game/fx/ambience/FogArea.h"
#include "game/fx/ambience/WaterMesh.h"
#include "game/fx/audio/MusicChannel.h"
#include "game/fx/audio/MusicController.h"
#include "support/EngineTest.h"

namespace game {
namespace {

constexpr const char* RUN_THEME = "amb_bed";
constexpr const char* OTHER_THEME = "gv_menu_music";

class AmbienceTest : public EngineTest {
protected:
    template <class T>
    T& Place(const std::string& fields) {
        // The doubled braces are how fmt writes a single one. With T as FogArea and the fields
        // 'insideScale': 3, the text is {'components': {'FogArea': {'insideScale': 3}}}.
        const std::string node = fmt::format("{{'components': {{'{}': {{{}}}}}}}", T::StaticClass().name(), fields);
        return *MakeTemplate(node).Instantiate()->template GetComponent<T>();
    }

    static void SetFury(bool on) {
        Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>({on, BreathType::Standard});
    }

    // The global is read without a check for null, so it can be called only once a fog manager has
    // set it.
    static float FogEnd() { return Shader::globals().FindVector("_FogEnd")->x; }
};

TEST_F(AmbienceTest, AreaMusicWaitsItsTurnWhileFuryCutsInAtOnce) {
    MusicController& music = Place<MusicController>("'fireRushMusic': 'amb_bed'");
    SceneObject* cave = SceneObject::Create("cave");
    RunFrames();
    EXPECT_FALSE(AudioController::music());
    Broadcaster::Broadcast<BroadcastEventType::GAME_LEVEL_LOADED>();
    RunFrames();

    music.Ambience_Play(OTHER_THEME, cave);
    // The 19 s and the 2 s after them stand on either side of the 20 s that a track plays before
    // area music may replace it. The request made at the start has to be kept all that while.
    RunFor(19);
    EXPECT_EQ(music.Music_CurrentKey(), RUN_THEME);
    RunFor(2);
    EXPECT_TRUE(AudioController::IsPlaying(OTHER_THEME));

    SetFury(true);
    RunFrames(2);
    EXPECT_TRUE(AudioController::IsPlaying(RUN_THEME) && !AudioController::IsPlaying(OTHER_THEME));
    SetFury(false);
    RunFor(1);
    // The area's request outlives the fury, so its track returns and not the run's theme.
    EXPECT_EQ(music.Music_CurrentKey(), OTHER_THEME);
}

TEST_F(AmbienceTest, AOneShotAreaTrackPlaysThroughOnceBeforeTheMusicChangesAgain) {
    // With no minimum time between changes, what holds the music back below is the one-shot rule
    // alone.
    MusicController& music = Place<MusicController>("'minSecondsToSwitchMusic': 0");
    SceneObject* shrine = SceneObject::Create("shrine");
    SceneObject* woods = SceneObject::Create("woods");
    Broadcaster::Broadcast<BroadcastEventType::GAME_LEVEL_LOADED>();
    RunFor(1);
    ASSERT_EQ(music.Music_CurrentKey(), RUN_THEME);

    music.Ambience_Play("test_music_b", shrine);  // one second long, and not looping
    RunFrames(2);
    EXPECT_EQ(music.Music_CurrentKey(), RUN_THEME) << "the run's theme fades out first, over 0.3 s";
    RunFor(0.5);
    EXPECT_EQ(music.Music_CurrentKey(), "test_music_b");
    // Asked for while the one-shot is still sounding. Since the fade took 0.3 s of the wait
    // before, the track has played well under its one second when it is checked again.
    music.Ambience_Play("test_music_a", woods);
    RunFor(0.3);
    EXPECT_EQ(music.Music_CurrentKey(), "test_music_b") << "a one-shot is not cut short";
    RunFor(1.5);
    EXPECT_EQ(music.Music_CurrentKey(), "test_music_a");

    // A request is taken back by its key and the object that made it. Had the shrine's request
    // stayed behind, its track would be the one to come back here.
    music.Ambience_Stop("test_music_a", woods);
    RunFor(1);
    EXPECT_EQ(music.Music_CurrentKey(), RUN_THEME) << "the one-shot left the requests when it began";
}

TEST_F(AmbienceTest, AOneShotAreaTrackComesBackOnlyOnceItsMinimumTimeBetweenPlaysHasPassed) {
    MusicController& music = Place<MusicController>("'minSecondsToSwitchMusic': 0");
    SceneObject* shrine = SceneObject::Create("shrine");
    Broadcaster::Broadcast<BroadcastEventType::GAME_LEVEL_LOADED>();
    RunFor(1);
    // One visit to the shrine: it returns the key heard at the end of the stay, then leaves and
    // gives the run's theme 2 s to return, so that the next visit starts from the same state.
    const auto visit = [&](double stay) {
        music.Ambience_Play("test_music_c", shrine);  // one second long, at most once in five
        RunFor(stay);
        const std::string heard = music.Music_CurrentKey();
        music.Ambience_Stop("test_music_c", shrine);
        RunFor(2);
        return heard;
    };
    // The first visit takes 2.5 s with its wait. The second lasts from 2.5 to 6.5 s, past the five
    // seconds but begun too early, so it hears the run's theme throughout. The third begins at 8.5
    // s and gets the track again.
    EXPECT_EQ(visit(0.5), "test_music_c");
    // Back too soon, and staying on past the five seconds: the track is not held over until it may play again.
    EXPECT_EQ(visit(4), RUN_THEME);
    EXPECT_TRUE(AudioController::IsPlaying(RUN_THEME));
    EXPECT_EQ(visit(0.5), "test_music_c");
}

TEST_F(AmbienceTest, APauseHoldsTheTrackAndTheMusicWhileItLastsAndOneBeforeAnyTrackEndsQuietly) {
    MusicController& music = Place<MusicController>("");
    Broadcaster::Broadcast<BroadcastEventType::GAME_LEVEL_LOADED>();
    // Paused and resumed before the first track has begun.
    music.Music_Pause(0.5f);
    EXPECT_TRUE(music.Music_Paused());
    RunFor(0.5);
    EXPECT_FALSE(music.Music_CurrentAudioObject());
    music.Music_Resume(0.5f);
    EXPECT_FALSE(music.Music_Paused());
    RunFor(0.5);
    const Ptr<AudioObject> track = music.Music_CurrentAudioObject();
    ASSERT_TRUE(track);
    EXPECT_EQ(music.Music_CurrentKey(), RUN_THEME);

    music.Music_Pause(0.2f);
    RunFor(0.5);
    EXPECT_TRUE(track->paused());
    // Fury, which otherwise cuts in at once, is the strongest request to try against a pause.
    SetFury(true);
    RunFor(0.5);
    EXPECT_EQ(music.Music_CurrentAudioObject(), track) << "no change of music while paused";
    music.Music_Resume(0.2f);
    EXPECT_TRUE(track->playing());
}

TEST_F(AmbienceTest, TheMixerFollowsTheNewestSnapshotAndReturnsToDefaultWhenNoneIsLeft) {
    const Ptr<AudioMixer> mixer = InstanceManager::masterMixer();
    ASSERT_TRUE(mixer);
    MusicController& music = Place<MusicController>("");
    const MixerSnapshot* water = mixer->FindSnapshot("Underwater").get();
    const MixerSnapshot* clear = mixer->FindSnapshot("Default").get();
    // Waits 0.2 s for the change of snapshot to come through, then judges it by how muffled the
    // Music group is.
    const auto muffled = [&] {
        RunFor(0.2);
        return mixer->FindGroup("Music")->muffle() > 0.5f;
    };
    music.RegisterSnapshot(water);
    EXPECT_TRUE(muffled());
    music.RegisterSnapshot(clear);
    EXPECT_FALSE(muffled());
    music.RegisterSnapshot(water);
    // The registrations now read water, clear, water. Removing the last water leaves clear as the
    // newest; removing the first instead would leave water on top and the mix muffled. The order
    // of removal is therefore what this step checks.
    music.UnregisterSnapshot(water);  // the newer of the two goes
    EXPECT_FALSE(muffled()) << "the newest left is the clear one";
    music.UnregisterSnapshot(clear);
    EXPECT_TRUE(muffled());
    music.UnregisterSnapshot(water);
    EXPECT_FALSE(muffled()) << "none left: back to Default";
}

TEST_F(AmbienceTest, TheControllerKnowsHowLongEachTrackIsUntilItsSceneGoes) {
    MusicController& music = Place<MusicController>("");
    ASSERT_TRUE(music.Music_Lengths());
    EXPECT_EQ(music.Music_Lengths()->size(), AudioController::ItemsOf("MUSIC").size());
    EXPECT_GT(music.Music_Lengths()->at(RUN_THEME), 10.f);
    // The controller drops the lengths and switches itself off within the broadcast, before
    // another frame is run.
    Messenger::Broadcast<MessengerEvents::SCENE_PREUNLOAD>(std::string("SC_Game"));
    EXPECT_FALSE(music.Music_Lengths());
    EXPECT_FALSE(music.IsEnabled());
}

TEST_F(AmbienceTest, ATrackThatHasOnlyJustBegunPlaysOnWhenItsSceneGoes) {
    // Seconds that the track has played of its 20 before it may change, and whether it outlasts its scene.
    for (const auto& [played, playsOn] : {std::pair{19.5, true}, {20.5, false}}) {
        MusicController& music = Place<MusicController>("");
        Broadcaster::Broadcast<BroadcastEventType::GAME_LEVEL_LOADED>();
        RunFrames();
        ASSERT_EQ(music.Music_CurrentKey(), RUN_THEME);
        RunFor(played);
        Messenger::Broadcast<MessengerEvents::SCENE_PREUNLOAD>(std::string("SC_Game"));
        RunFor(1);
        EXPECT_EQ(AudioController::IsPlaying(RUN_THEME), playsOn) << "after " << played << " s";
        // A track that outlasts its scene would still be playing when the next case starts, so it
        // is stopped by hand.
        AudioController::StopMusic();
        music.object().DestroyNow();
        RunFrames();
    }
}

TEST_F(AmbienceTest, AChannelCrossFadesAndResumesThePausedClip) {
    const auto clipOf = [](const char* id) {
        return Resources::Load<SoundClip>(AudioController::FindItem(id)->clips[0]);
    };
    AudioSource& source = *Make<AudioSource>();
    MusicChannel channel(source);
    // Starts 5 s into the clip. No frames are run in this test, so the source's time stays where
    // the channel puts it and can be compared exactly at the end.
    channel.PlayMusic(clipOf(RUN_THEME), true, 5.f);
    EXPECT_TRUE(source.loop());
    channel.MusicCrossFade(clipOf(OTHER_THEME), 2.f, true, true);
    // Of the 2 s fade, the first half takes the old clip out and the second brings the new one in.
    // At 0.5 s the old clip is at half volume; at 1 s it is silent and the clips change over; a
    // quarter of a second later the new one is at 0.25.
    channel.Update(0.5f);
    EXPECT_EQ(std::pair(source.clip(), source.volume()), std::pair(clipOf(RUN_THEME), 0.5f));
    channel.Update(0.5f);
    channel.Update(0.25f);
    EXPECT_EQ(std::pair(source.clip(), source.volume()), std::pair(clipOf(OTHER_THEME), 0.25f));

    channel.PauseMusic();
    // The clip that the cross fade replaced was kept with its place, so it comes back at 5 s and
    // not from its start.
    channel.UnpauseMusic(clipOf(RUN_THEME));
    EXPECT_EQ(source.time(), 5.f);

    // With nothing playing, the clip comes in at once, from silence, over half the time given.
    AudioSource& quiet = *Make<AudioSource>();
    MusicChannel fresh(quiet);
    const float full = quiet.volume();
    ASSERT_GT(full, 0.f);
    fresh.MusicCrossFade(clipOf(OTHER_THEME), 2.f, true, false);
    EXPECT_EQ(std::pair(quiet.clip(), quiet.volume()), std::pair(clipOf(OTHER_THEME), 0.f));
    fresh.Update(0.25f);
    EXPECT_FLOAT_EQ(quiet.volume(), full * 0.25f);
    fresh.Update(1.f);
    EXPECT_FLOAT_EQ(quiet.volume(), full);
    EXPECT_TRUE(quiet.loop());
    // A clip asked for once plays once.
    fresh.MusicCrossFade(clipOf(RUN_THEME), 2.f, false, false);
    fresh.Update(1.f);
    fresh.Update(0.1f);
    EXPECT_EQ(quiet.clip(), clipOf(RUN_THEME));
    EXPECT_FALSE(quiet.loop());
}

TEST_F(AmbienceTest, FogEasesToTheLastAreaEnteredAndJumpsForFuryAndWhenForced) {
    FogManager& manager = Place<FogManager>("'defaultAreaFog': {'fogEnd': 100}");
    FogArea& cave =
        Place<FogArea>("'attributes': {'fogEnd': 20}, 'enterTransitionDuration': 1, 'exitTransitionDuration': 2");
    FogArea& fire = Place<FogArea>("'attributes': {'fogEnd': 5}, 'isFireFog': true");
    Collider& dragon = *Make<SphereCollider>();
    dragon.object().setTag("Player");
    RunFrames();
    EXPECT_EQ(FogEnd(), 100.f);
    // The shaders read the colour by depth from one row, a pixel for each step of the ramp.
    const std::shared_ptr<Texture>* ramp = Shader::globals().FindTexture("_FogTexture");
    ASSERT_TRUE(ramp && *ramp);
    EXPECT_EQ(std::pair((*ramp)->width(), (*ramp)->height()), std::pair(FogManager::FogAttributes::TEXTURE_SIZE, 1));

    cave.OnTriggerEnter(dragon);
    // The fire area is entered last but is set aside until fury begins, so the fog goes on easing
    // towards the cave's.
    fire.OnTriggerEnter(dragon);
    RunFor(0.5);
    // Halfway through the cave's one second, from 100 to 20: 100 - 80 / 2 = 60.
    EXPECT_NEAR(FogEnd(), 60.f, 0.1f);
    // Neither turn eases over the cave's one second: 0.15 s is enough for the fog to stand at the
    // fire's 5, and then at the cave's own 20 again.
    for (const bool fury : {true, false}) {
        SetFury(fury);
        RunFor(0.15);
        EXPECT_EQ(FogEnd(), fury ? 5.f : 20.f);
    }

    const FogAttributes results{.m_fogEnd = 300.f};
    // Passed by pointer, so `results` has to live until the null below lets the fog go.
    manager.ForceAttributes(&results);
    cave.OnTriggerExit(dragon);
    RunFor(1);
    EXPECT_EQ(FogEnd(), 300.f);
    manager.ForceAttributes(nullptr);
    RunFor(1);
    // The exit made while the fog was forced is not lost. Once released, the fog eases from the
    // forced 300 to the default 100 over the cave's exit time of 2 s, and stands at 200 after one.
    EXPECT_NEAR(FogEnd(), 200.f, 0.1f);
}

TEST_F(AmbienceTest, FogAreasInASceneWithoutAFogManagerStillTrackTheDragonAndHarmNothing) {
    // The three areas cover the three ways in: with the level load, by an event carrying the
    // area's id, and by the dragon's own collider. Each has to cope with there being no manager to
    // tell.
    FogArea& fromStart = Place<FogArea>("'activateOnLevelLoaded': true, 'insideScale': 2");
    Place<FogArea>("'canReceiveFogAreaEvents': true, 'fogAreaId': 7");
    FogArea& walkedInto = Place<FogArea>("'insideScale': 3");
    Collider& dragon = *Make<SphereCollider>();
    dragon.object().setTag("Player");
    RunFrames();
    ASSERT_FALSE(InstanceManager::fogManager());

    Broadcaster::Broadcast<BroadcastEventType::GAME_LEVEL_LOADED>();
    Messenger::Broadcast<MessengerEvents::FOG_AREA_CHANGE>(7);
    walkedInto.OnTriggerEnter(dragon);
    RunFrames();
    EXPECT_EQ(walkedInto.transform().localScale(), Vec3::one * 3.f) << "the volume grows as the dragon enters";
    walkedInto.OnTriggerExit(dragon);
    EXPECT_EQ(walkedInto.transform().localScale(), Vec3::one);
    fromStart.object().SetActive(false);
}

TEST_F(AmbienceTest, WaterBuildsItsSurfaceFromItsBoxAndLeavesABoxTooSmallForAGridAsItWas) {
    // A box of 20 x 10 x 15 as a unit box scaled, which the grid takes over.
    const auto water = [&](Vec3 size) -> SceneObject& {
        // The scale and position are set on the template, so the instance has them before
        // WaterMesh builds anything from its box.
        SceneObject& made = MakeTemplate(
            "{'components': {'BoxCollider': {'trigger': true}, 'MeshRenderer': {'shape': 'Cube'}, 'WaterMesh': {}}}");
        made.transform().setLocalScale(size);
        made.transform().setPosition({100.f, -5.f, 0.f});
        return *made.Instantiate();
    };
    SceneObject& pool = water({20.f, 10.f, 15.f});
    RunFrames();
    const WaterMesh& mesh = *pool.GetComponent<WaterMesh>();
    // Four columns by three rows make 3 x 2 cells, so 12 triangles for the surface. The face has 3
    // cells in one row, so 6 triangles, which are the 18 indices of the second part.
    EXPECT_EQ(std::tuple(mesh.numVertices(), mesh.numTriangles(), mesh.numTriangles2()), std::tuple(20, 12, 6));
    const Mesh& built = *pool.GetComponent<MeshRenderer>()->mesh();
    EXPECT_TRUE(built.valid());
    EXPECT_EQ(built.submeshCount(), 2);
    EXPECT_EQ(built.submesh(1).indexCount, 18u);
    // The second part hangs from the near row of the surface (8 to 11) down to the bottom edge (12 to 15): each of its
    // triangles has a corner on each.
    for (uint32_t i = 0; i < 18; i += 3) {
        const auto corner = [&](uint32_t k) { return built.indices()[built.submesh(1).firstIndex + i + k]; };
        const std::array corners{corner(0), corner(1), corner(2)};
        EXPECT_TRUE(std::ranges::all_of(corners, [](uint32_t v) { return v >= 8 && v < 16; })) << i;
        EXPECT_TRUE(std::ranges::any_of(corners, [](uint32_t v) { return v < 12; })) << i;
        EXPECT_TRUE(std::ranges::any_of(corners, [](uint32_t v) { return v >= 12; })) << i;
    }
    // Four columns by three rows: the surface's two triangles to a cell, row by row, then the face's two to a column.
    const std::vector<uint32_t> surface{0, 4, 5, 0, 5, 1, 1, 5, 6,  1, 6,  2, 2, 6,  7,  2, 7,  3,
                                        4, 8, 9, 4, 9, 5, 5, 9, 10, 5, 10, 6, 6, 10, 11, 6, 11, 7};
    const std::vector<uint32_t> face{8, 9, 12, 9, 13, 12, 9, 10, 13, 10, 14, 13, 10, 11, 14, 11, 15, 14};
    // Copies one part's stretch of the index list, so that it can be compared whole and in order.
    const auto run = [&](int part) {
        const auto from = built.indices().begin() + built.submesh(part).firstIndex;
        return std::vector<uint32_t>(from, from + built.submesh(part).indexCount);
    };
    EXPECT_EQ(run(0), surface);
    EXPECT_EQ(run(1), face);
    const Bounds box = pool.GetComponent<BoxCollider>()->bounds();
    EXPECT_EQ(box.size(), Vec3(20.f, 10.f, 15.f));
    // The grid is built at full size, so the scale goes back to one. The collider has to take over
    // the 20 x 10 x 15 itself, or it would shrink to a unit box.
    EXPECT_EQ(pool.transform().localScale(), Vec3::one);
    EXPECT_FLOAT_EQ(built.bounds().max().y, 5.f);  // the top of the box, half its height above its centre
    // Its picture repeats twice over a cell of 5, back from the far row and across: the second row's second vertex.
    EXPECT_FLOAT_EQ(built.vertices()[5].uv.x, -0.8f);
    EXPECT_FLOAT_EQ(built.vertices()[5].uv.y, 0.4f);

    // 9 across, then 9 deep: falling short in either direction is enough to leave the box, its
    // scale and its cube as they were.
    for (const Vec3 size : {Vec3(9.f, 10.f, 15.f), Vec3(20.f, 10.f, 9.f)}) {
        SceneObject& puddle = water(size);
        RunFrames();
        EXPECT_FALSE(puddle.GetComponent<WaterMesh>()->built());
        EXPECT_EQ(puddle.GetComponent<BoxCollider>()->bounds().size(), size);
        EXPECT_EQ(puddle.GetComponent<MeshRenderer>()->mesh(), Mesh::Of(MeshShape::Cube));
    }
}

TEST_F(AmbienceTest, WaterRipplesFromTheModelBelowItOnEveryDiveAndSurfacing) {
    // A model's renderer on a node below the volume, which keeps its own shape.
    SceneObject& pool = *MakeTemplate(
                             "{'components': {'WaterMesh': {'generateMesh': false}}, 'children': {'Mesh': "
                             "{'components': {'MeshRenderer': {'shape': 'Cube', 'materials': ['World/Water']}}}}}")
                             .Instantiate();
    RunFrames();
    const Ptr<MeshRenderer> renderer = pool.GetComponentInChildren<MeshRenderer>();
    EXPECT_EQ(renderer->mesh(), Mesh::Of(MeshShape::Cube));
    ASSERT_TRUE(renderer->material());
    const Material& material = *renderer->material();
    const PropertyId startTime("_StartTime");
    for (const bool entered : {true, false}) {
        // Half a second passes before each event, so a start time left over from the event before
        // would not match `now`. No frame runs between reading the clock and the event, which
        // keeps the two equal.
        RunFor(0.5);
        const float now = static_cast<float>(Time::SinceLevelLoad());
        Messenger::Broadcast<MessengerEvents::UNDERWATER_TOGGLED>(entered);
        EXPECT_FLOAT_EQ(material.GetFloat(startTime), now) << entered;
    }
}

TEST_F(AmbienceTest, TheWaterModelIsDrawnFarPaneSurfaceAndNearPaneEachWithItsOwnShading) {
    // The unit of water, its panes listed near first, and the far pane's corners shared by its two triangles.
    const auto corner = [](Vec3 position, Vec3 normal) { return Vertex{.position = position, .normal = normal}; };
    std::vector<Vertex> vertices;
    // Vertices 0 to 3 are the near pane at z = 0 and 4 to 7 the far one at z = 1. Both have the
    // same normal, so only their depth can tell them apart; the surface, 8 to 11, is told by its
    // normal pointing up.
    for (const float z : {0.f, 1.f}) {
        for (const Vec2 xy : {Vec2(-.5f, -1.f), Vec2(.5f, -1.f), Vec2(.5f, 0.f), Vec2(-.5f, 0.f)})
            vertices.push_back(corner({xy.x, xy.y, z}, -Vec3::forward));
    }
    for (const Vec2 xz : {Vec2(-.5f, 0.f), Vec2(.5f, 0.f), Vec2(.5f, 1.f), Vec2(-.5f, 1.f)})
        vertices.push_back(corner({xz.x, 0.f, xz.y}, Vec3::up));
    // The triangles come as near, far, surface and then the same again, so no part is one unbroken
    // run. The split has to sort them one by one and cannot simply cut the list in three.
    const auto model = std::make_shared<Mesh>(
        std::move(vertices), std::vector<uint32_t>{0, 1, 2, 4, 5, 6, 8, 9, 10, 0, 2, 3, 4, 6, 7, 8, 10, 11});

    SceneObject& water = MakeTemplate(
        "{'components': {'WaterMesh': {'generateMesh': false}}, 'children': {'Mesh': "
        "{'components': {'MeshRenderer': {'materials': ['World/Water']}}}}}");
    // Set on the template, so the mesh is in place before the instance's WaterMesh looks for it.
    water.GetComponentInChildren<MeshRenderer>()->setMesh(model);
    SceneObject& pool = *water.Instantiate();
    RunFrames();

    const Ptr<MeshRenderer> renderer = pool.GetComponentInChildren<MeshRenderer>();
    const Mesh& drawn = *renderer->mesh();
    // The parts are checked in drawing order, from back to front: far pane, surface, near pane.
    ASSERT_EQ(drawn.submeshCount(), 3);
    ASSERT_EQ(renderer->sharedMaterials().size(), 3u);
    const std::array<std::string_view, 3> keywords{"FAR_PANE", "SURFACE", "NEAR_PANE"};
    const std::array<bool (*)(const Vertex&), 3> belongs{
        [](const Vertex& vertex) { return vertex.position.z == 1.f && vertex.normal.y == 0.f; },
        [](const Vertex& vertex) { return vertex.normal.y == 1.f; },
        [](const Vertex& vertex) { return vertex.position.z == 0.f && vertex.normal.y == 0.f; }};
    for (int part = 0; part < 3; ++part) {
        const Submesh run = drawn.submesh(part);
        EXPECT_EQ(run.indexCount, 6u) << part;
        for (uint32_t i = run.firstIndex; i < run.firstIndex + run.indexCount; ++i)
            EXPECT_TRUE(belongs[part](drawn.vertices()[drawn.indices()[i]])) << part;
        // Each part needs a material of its own, as the three keywords have to differ at the same
        // time on one renderer.
        const Material& material = *renderer->sharedMaterials()[part];
        for (int other = 0; other < 3; ++other)
            EXPECT_EQ(material.IsKeywordEnabled(keywords[other]), other == part) << part << other;
    }

    // The ripple of a dive reaches every part.
    RunFor(0.5);
    Messenger::Broadcast<MessengerEvents::UNDERWATER_TOGGLED>(true);
    // Reading the clock after the event is as good as before it, since no frame runs between them.
    const auto now = static_cast<float>(Time::SinceLevelLoad());
    for (const auto& material : renderer->sharedMaterials()) EXPECT_FLOAT_EQ(material->GetFloat("_StartTime"), now);
}

TEST_F(AmbienceTest, TheSkyBlendsTheTwoNearestNodesByDistanceAndTheRainFollows) {
    const auto node = [&](float x, const char* sky, int rain) {
        Place<AmbientNode>(fmt::format("'skyColor': '{}', 'rainIntensity': {}, 'ambientIntensity': 1", sky, rain))
            .transform()
            .setPosition({x, 0.f, 0.f});
    };
    node(0.f, "#FF0000", 0);
    node(10.f, "#0000FF", 30);
    node(400.f, "#00FF00", 0);  // too far to count
    SceneObject& dragon = *SceneObject::Create("dragon");
    dragon.transform().setPosition({1.f, 0.f, 0.f});
    AmbientManager& manager = *Make<AmbientManager>("camera");
    manager.setFollowTransform(&dragon.transform());
    RunFrames(2);

    // Squared distances 1 and 81: the nearer weighs 81/82, and the start shows the blend at once.
    EXPECT_NEAR(manager.resultNodes()[0].m_weight + manager.resultNodes()[1].m_weight, 1.f, 1e-5f);
    const Color start = manager.skyColor();
    EXPECT_NEAR(start.r, 81.f / 82.f, 0.005f);
    EXPECT_NEAR(start.b, 1.f / 82.f, 0.005f);
    EXPECT_EQ(Lighting::Current().sky, manager.skybox());
    EXPECT_EQ(manager.skybox()->GetColor("_SkyColor").r, start.r);
    ASSERT_TRUE(manager.rainController());
    // The dry node takes nearly all the weight, so the wet one's 30 comes to about 0.37, under the
    // one drop a second from which it rains.
    EXPECT_FALSE(manager.rainController()->GetComponent<ParticleEmitter>()->emission);  // 30/82 drops a second

    dragon.transform().setPosition({10.f, 0.f, 0.f});  // on the wet node: it takes the whole blend
    // A single frame tells the two colours apart: the target jumps to the node's pure blue, while
    // the colour shown has barely started to follow.
    RunFrames();
    EXPECT_EQ(manager.targetSkyColor(), Color(0.f, 0.f, 1.f, 1.f));
    EXPECT_LT(manager.skyColor().b, 0.2f);  // eased, not jumped
    RunFor(6);
    EXPECT_GT(manager.skyColor().b, 0.95f);
    EXPECT_TRUE(manager.rainController()->GetComponent<ParticleEmitter>()->emission);
    // After 6 s the easing has brought the rain close to the node's 30 but not onto it.
    EXPECT_EQ(manager.rainController()->lastIntensity(), 29);

    // One drop a second already rains.
    RainController& rain = *manager.rainController();
    // The values go up and then down, so the emitter is seen to switch on at exactly 1 and off
    // again afterwards.
    for (const auto [intensity, raining] : {std::pair{0.99f, false}, {1.f, true}, {0.f, false}}) {
        rain.SetIntensity(intensity);
        EXPECT_EQ(rain.GetComponent<ParticleEmitter>()->emission, raining) << intensity;
    }
}

TEST_F(AmbienceTest, TheTwoSlotsTakeTheNearestNodesInTheirOrderAndTheirWeightsAreTheOthersDistance) {
    struct Case {
        std::vector<float> nodes;   // along x, in the order the level lists them; the dragon at 0
        std::pair<int, int> slots;  // which of them each slot holds
        std::pair<float, float> weights;
    };
    // A slot's weight is the other slot's squared distance over the sum of both. In the first case
    // the slots hold the nodes at 2 and 1, squared 4 and 1, so the weights are 1/5 and 4/5. With
    // both nodes at 0 the sum is 0 and cannot be divided by, so each gets half. In the last case 4
    // gives way to 1, and 3 comes too late to replace either.
    const std::vector<Case> cases = {
        // The third replaces the farther of the first two, in whichever slot it is.
        {{3.f, 1.f, 2.f}, {2, 1}, {1.f / 5, 4.f / 5}},
        {{1.f, 3.f, 2.f}, {0, 2}, {4.f / 5, 1.f / 5}},
        // At equal distances the first slot gives way.
        {{2.f, 2.f, 1.f}, {2, 1}, {4.f / 5, 1.f / 5}},
        // Nothing moves a node at the dragon's place, and two of them share the blend alike.
        {{0.f, 0.f, 1.f}, {0, 1}, {0.5f, 0.5f}},
        {{0.f, 4.f, 1.f, 3.f}, {0, 2}, {1.f, 0.f}},
    };
    for (const Case& c : cases) {
        std::vector<AmbientNode*> nodes;
        for (const float x : c.nodes) {
            AmbientNode& node = Place<AmbientNode>("");
            node.transform().setPosition({x, 0.f, 0.f});
            nodes.push_back(&node);
        }
        SceneObject& dragon = *SceneObject::Create("dragon");
        AmbientManager& manager = *Make<AmbientManager>("camera");
        manager.setFollowTransform(&dragon.transform());
        RunFrames();
        manager.RefreshCloserNodes();
        const auto& slots = manager.resultNodes();
        const std::string where = ::testing::PrintToString(c.nodes);
        EXPECT_EQ(std::pair(slots[0].m_node.get(), slots[1].m_node.get()),
                  std::pair(nodes[c.slots.first], nodes[c.slots.second]))
            << where;
        EXPECT_NEAR(slots[0].m_weight, c.weights.first, 1e-6f) << where;
        EXPECT_NEAR(slots[1].m_weight, c.weights.second, 1e-6f) << where;
        // Exactly the two nodes in the slots may be marked as used; one that was pushed out has to
        // lose its mark.
        for (size_t i = 0; i < nodes.size(); ++i) {
            EXPECT_EQ(nodes[i]->m_isUsed, static_cast<int>(i) == c.slots.first || static_cast<int>(i) == c.slots.second)
                << where << " " << i;
        }
        // Nodes left over from one case would compete for the slots in the next, so they go at
        // once, together with the manager and the dragon.
        for (AmbientNode* node : nodes) node->object().DestroyNow();
        manager.object().DestroyNow();
        dragon.DestroyNow();
        RunFrames();
    }
}

TEST_F(AmbienceTest, AnAmbienceAreaPlaysItsSoundOnceWhileTheDragonIsInside) {
    Place<MusicController>("");
    AmbientSoundArea& area = Place<AmbientSoundArea>("'ambientSound': 'amb_wind'");
    Collider& dragon = *Make<SphereCollider>();
    dragon.object().setTag("Player");
    // Leaving without having entered has to do nothing. The second entry must not start a second
    // sound, and the entries are not counted: the single exit further down is enough to silence
    // the area.
    area.OnTriggerExit(dragon);
    area.OnTriggerEnter(dragon);
    area.OnTriggerEnter(dragon);
    RunFrames();
    EXPECT_EQ(AudioController::Sounding("amb_wind").size(), 1u);
    area.OnTriggerExit(dragon);
    RunFrames();
    EXPECT_EQ(AudioController::Sounding("amb_wind").size(), 0u);
}

}  // namespace
}  // namespace game
