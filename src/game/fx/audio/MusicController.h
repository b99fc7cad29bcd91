#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"
#include "game/fire/FuryRushToggled.h"

namespace engine {
class AudioObject;
class MixerSnapshot;
}  // namespace engine

namespace game {

enum class SuperSizeSource;

/// Chooses a scene's music. Super size, the intro and fury, in that order, cut in at once; otherwise it follows the
/// ambience area entered last, or the main theme, and fades between those no more often than it is allowed to.
class MusicController : public Component, public IBroadcastListener {
    CLASS(MusicController, Component)

public:
    static constexpr std::string_view AMBIENCE_CATEGORY_MUSIC = "MUSIC";
    static constexpr std::string_view AMBIENCE_CATEGORY_SFX = "SFX";
    static constexpr std::string_view AMBIENCE_CATEGORY_SFX_2D = "SFX 2D";

    /// While it is off, requests are kept but the music does not change. A level switches it on when it has loaded.
    bool IsEnabled() const { return m_isEnabled; }
    void setIsEnabled(bool enabled) { m_isEnabled = enabled; }
    const std::string& Music_CurrentKey() const { return m_currentKey; }
    /// The music played when no special theme or area asks for another; a change fades over to it.
    const std::string& mainMusicKey() const { return m_mainMusicKey; }
    void setMainMusicKey(std::string key) { m_mainMusicKey = std::move(key); }
    const std::string& Music_LastKey() const { return m_lastKey; }
    Ptr<AudioObject> Music_CurrentAudioObject() const { return m_currentAudio; }
    /// The seconds of each track, by id; none after a reset.
    const std::optional<std::map<std::string, float>>& Music_Lengths() const { return m_musicLengths; }
    float Music_OffsetAccummulated() const { return m_musicOffsetAccummulated; }
    /// The beds of sound that areas keep playing, by id and by the object that asked.
    const std::map<std::string, std::map<Ref<SceneObject>, Ref<AudioObject>>>& AmbienceSfx_Playing() const {
        return m_ambienceSfxPlaying;
    }
    /// If a track is playing, stops it and every other sound, and switches off.
    void Music_ForceStop(float fadeOut);
    /// Fades the track out and holds it where it was, changing nothing meanwhile; resuming fades it back in.
    void Music_Pause(float fade);
    void Music_Resume(float fade);
    bool Music_Paused() const { return m_musicPaused; }

    /// Music or a bed of sound for as long as `from` asks for it. An unknown id does nothing.
    void Ambience_Play(const std::string& key, SceneObject* from);
    void Ambience_Stop(const std::string& key, SceneObject* from);

    /// The mixer follows the newest snapshot that is registered.
    void RegisterSnapshot(const MixerSnapshot* snapshot);
    void UnregisterSnapshot(const MixerSnapshot* snapshot);

    /// Next frame, cuts a sound loose from its object; one that loops is stopped.
    void DelayedRemoveAudioParent(AudioObject* sound);
    /// A track that had to play through has ended.
    void OnMusicCompleted(AudioObject& audioObject);

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    struct MusicPlaying {
        Ref<SceneObject> game_object;
        std::string music_key;
        bool wait_to_finish = false;
    };

    struct Choice {
        MusicPlaying music;
        float fade = 0.f;
    };

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void Reset();
    void Music_Init();
    void Music_StopCurrent();
    void OnSuperSizeToggle(bool activated, SuperSizeSource source);

    void Music_Update();
    /// None while a change is being held back.
    std::optional<Choice> ChooseMusic();
    void StartMusic(const Choice& choice);
    /// The newest one-shot request, else the newest looping one; none without either.
    const MusicPlaying* Ambience_ToPlay() const;
    void UseSnapshot(const MixerSnapshot* snapshot);
    void ReleaseDelayedSounds();

    std::string m_mainMusicKey = "amb_bed";
    std::string m_fireRushMusic;
    std::string m_megaFireRushMusic;
    std::string m_superSizeMusic;
    std::string m_superSizeStartSFX;
    std::string m_introMusic = "music_boss_intro";
    bool m_useIntroMusic = false;
    bool m_introMusicUsed = false;  // the intro has just been chosen, and comes in at full volume
    float m_musicFadeOut = 0.3f;
    float m_musicVolume = 0.2f;
    float minSecondsToSwitchMusic = 20.f;

    bool m_isEnabled = false;
    bool m_useFireRushMusic = false;
    bool m_useSuperSizeMusic = false;
    BreathType m_fireRushType = BreathType::None;
    std::string m_currentKey;
    std::string m_lastKey;
    Ref<AudioObject> m_currentAudio;
    bool m_currentStarted = false;  // whether `m_currentKey` gave a sound at all
    bool m_waitingMusicToFinish = false;
    float secondsToSwitchMusic = 0.f;

    // Oldest first.
    std::vector<MusicPlaying> m_musicsPlaying;
    std::vector<MusicPlaying> m_priorityMusicsPlaying;
    std::map<std::string, std::map<Ref<SceneObject>, Ref<AudioObject>>> m_ambienceSfxPlaying;
    std::optional<std::map<std::string, float>> m_musicLengths;
    bool m_musicPaused = false;
    float m_musicOffsetAccummulated = 0.f;
    Ref<const MixerSnapshot> m_defaultAudioSnapshot;
    std::vector<Ref<AudioObject>> m_delayedReturnObjects;
    std::vector<Ref<const MixerSnapshot>> m_currentSnapshots;
    Ref<const MixerSnapshot> m_usingSnapshot;
};

}  // namespace game
