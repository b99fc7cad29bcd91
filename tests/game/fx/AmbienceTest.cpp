#include "engine/audio/AudioController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundClip.h"
#include "engine/physics/Collider.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"
#include "game/fx/ambience/FogArea.h"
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
        const std::string node = fmt::format("{{'components': {{'{}': {{{}}}}}}}", T::StaticClass().name(), fields);
        return *MakeTemplate(node).Instantiate()->template GetComponent<T>();
    }

    static void SetFury(bool on) {
        Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>({on, BreathType::Standard});
    }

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
    RunFor(19);
    EXPECT_EQ(music.Music_CurrentKey(), RUN_THEME);
    RunFor(2);
    EXPECT_TRUE(AudioController::IsPlaying(OTHER_THEME));

    SetFury(true);
    RunFrames(2);
    EXPECT_TRUE(AudioController::IsPlaying(RUN_THEME) && !AudioController::IsPlaying(OTHER_THEME));
    SetFury(false);
    RunFor(1);
    EXPECT_EQ(music.Music_CurrentKey(), OTHER_THEME);
}

TEST_F(AmbienceTest, AChannelCrossFadesAndResumesThePausedClip) {
    const auto clipOf = [](const char* id) {
        return Resources::Load<SoundClip>(AudioController::FindItem(id)->clips[0]);
    };
    AudioSource& source = *Make<AudioSource>();
    MusicChannel channel(source);
    channel.PlayMusic(clipOf(RUN_THEME), true, 5.f);
    channel.MusicCrossFade(clipOf(OTHER_THEME), 2.f, true, true);
    channel.Update(0.5f);
    EXPECT_EQ(std::pair(source.clip(), source.volume()), std::pair(clipOf(RUN_THEME), 0.5f));
    channel.Update(0.5f);
    channel.Update(0.25f);
    EXPECT_EQ(std::pair(source.clip(), source.volume()), std::pair(clipOf(OTHER_THEME), 0.25f));

    channel.PauseMusic();
    channel.UnpauseMusic(clipOf(RUN_THEME));
    EXPECT_EQ(source.time(), 5.f);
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

    cave.OnTriggerEnter(dragon);
    fire.OnTriggerEnter(dragon);
    RunFor(0.5);
    EXPECT_NEAR(FogEnd(), 60.f, 0.1f);
    for (const bool fury : {true, false}) {
        SetFury(fury);
        RunFor(0.15);
        EXPECT_EQ(FogEnd(), fury ? 5.f : 20.f);
    }

    const FogAttributes results{.m_fogEnd = 300.f};
    manager.ForceAttributes(&results);
    cave.OnTriggerExit(dragon);
    RunFor(1);
    EXPECT_EQ(FogEnd(), 300.f);
    manager.ForceAttributes(nullptr);
    RunFor(1);
    EXPECT_NEAR(FogEnd(), 200.f, 0.1f);
}

}  // namespace
}  // namespace game
