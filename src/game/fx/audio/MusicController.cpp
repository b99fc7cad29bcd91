#include "game/fx/audio/MusicController.h"

#include "engine/audio/AudioController.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioObject.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/PlayerEvents.h"

namespace game {
namespace {

constexpr float SNAPSHOT_TRANSITION_SECONDS = 0.1f;

template <class T, class Test>
void EraseNewest(std::vector<T>& list, Test test) {
    const auto found = std::find_if(list.rbegin(), list.rend(), test);
    if (found != list.rend()) list.erase(std::next(found).base());
}

bool IsEffect(const AudioItem& item) {
    return item.category == MusicController::AMBIENCE_CATEGORY_SFX ||
           item.category == MusicController::AMBIENCE_CATEGORY_SFX_2D;
}

}  // namespace

DESCRIBE(MusicController, m_mainMusicKey, m_fireRushMusic, m_megaFireRushMusic, m_superSizeMusic, m_superSizeStartSFX,
         m_introMusic, m_useIntroMusic, m_musicFadeOut, m_musicVolume, minSecondsToSwitchMusic)

void MusicController::OnCreate() {
    InstanceManager::setMusicController(this);
    Messenger::AddListener<MessengerEvents::SCENE_PREUNLOAD>({this, [this](const std::string&) { Reset(); }});
    Messenger::AddListener<MessengerEvents::SUPER_SIZE_TOGGLE>({this, &MusicController::OnSuperSizeToggle});
    Broadcaster::AddListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::AddListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
}

void MusicController::Reset() {
    // A track that has only just begun plays on, until the next scene starts its own.
    if (!m_currentKey.empty() && secondsToSwitchMusic <= 0.f) {
        AudioController::StopMusic(m_musicFadeOut);
        m_currentAudio = nullptr;
    }
    m_currentKey.clear();
    m_lastKey.clear();
    m_musicsPlaying.clear();
    m_priorityMusicsPlaying.clear();
    secondsToSwitchMusic = 0.f;
    m_isEnabled = false;
}

void MusicController::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) {
    if (eventType == BroadcastEventType::GAME_LEVEL_LOADED) {
        m_isEnabled = true;
        return;
    }
    const FuryRushToggled& fury = Broadcaster::Payload<BroadcastEventType::FURY_RUSH_TOGGLED>(info);
    m_useFireRushMusic = fury.activated;
    m_fireRushType = fury.type;
}

void MusicController::OnSuperSizeToggle(bool activated, SuperSizeSource) {
    m_useSuperSizeMusic = activated;
    if (activated) AudioController::Play(m_superSizeStartSFX);
}

void MusicController::Music_ForceStop(float fadeOut) {
    if (m_currentKey.empty()) return;
    AudioController::StopAll(fadeOut);
    m_lastKey = m_currentKey;
    m_currentAudio = nullptr;
    m_currentStarted = false;
    m_isEnabled = false;
}

void MusicController::OnFrame() {
    if (m_isEnabled) Music_Update();
    ReleaseDelayedSounds();
}

std::optional<MusicController::Choice> MusicController::ChooseMusic() {
    const auto cutTo = [this](const std::string& key) {
        secondsToSwitchMusic = 0.f;
        return Choice{{.music_key = key}};
    };
    if (m_useSuperSizeMusic) return cutTo(m_superSizeMusic);
    if (std::exchange(m_useIntroMusic, false)) return cutTo(m_introMusic);
    if (m_useFireRushMusic) return cutTo(m_fireRushType == BreathType::Mega ? m_megaFireRushMusic : m_fireRushMusic);

    if (secondsToSwitchMusic > 0.f || (m_waitingMusicToFinish && m_currentAudio)) return std::nullopt;
    const MusicPlaying* request = Ambience_ToPlay();
    return Choice{request ? *request : MusicPlaying{.music_key = m_mainMusicKey}, m_musicFadeOut};
}

void MusicController::Music_Update() {
    if (secondsToSwitchMusic > 0.f) secondsToSwitchMusic -= Time::Delta();
    const std::optional<Choice> choice = ChooseMusic();
    if (!choice) return;

    // A track that could not start is not tried again until another has been wanted.
    const bool playing = m_currentAudio && m_currentAudio->playing();
    if (choice->music.music_key == m_currentKey && (playing || !m_currentStarted)) return;

    if (!playing || choice->fade <= 0.f) return StartMusic(*choice);
    // The new track waits until this one has faded away.
    if (!m_currentAudio->fadingOut()) AudioController::StopMusic(choice->fade);
}

void MusicController::StartMusic(const Choice& choice) {
    const bool replacesAnother = m_currentStarted;
    if (m_currentAudio) m_currentAudio->Stop();
    m_currentKey = choice.music.music_key;
    m_currentAudio = AudioController::PlayMusic(m_currentKey, {.volume = m_musicVolume});
    m_currentStarted = m_currentAudio;
    if (!m_currentAudio) return;

    m_waitingMusicToFinish = choice.music.wait_to_finish;
    if (m_waitingMusicToFinish) Ambience_Stop(m_currentKey, choice.music.game_object);
    if (replacesAnother && choice.fade > 0.f) m_currentAudio->FadeIn(choice.fade);
    secondsToSwitchMusic = minSecondsToSwitchMusic;
}

const MusicController::MusicPlaying* MusicController::Ambience_ToPlay() const {
    if (!m_priorityMusicsPlaying.empty()) return &m_priorityMusicsPlaying.back();
    return m_musicsPlaying.empty() ? nullptr : &m_musicsPlaying.back();
}

void MusicController::Ambience_Play(const std::string& key, SceneObject* from) {
    const AudioItem* item = AudioController::FindItem(key);
    if (!item) return;
    if (IsEffect(*item)) {
        Ambience_Stop(key, from);
        m_ambienceSfxPlaying[{key, from}] = AudioController::PlayAmbience(key);
    } else if (item->category == AMBIENCE_CATEGORY_MUSIC && item->loop) {
        m_musicsPlaying.push_back({from, key, false});
    } else if (item->category == AMBIENCE_CATEGORY_MUSIC && !item->playedTooRecently()) {
        m_priorityMusicsPlaying.push_back({from, key, true});
    }
}

void MusicController::Ambience_Stop(const std::string& key, SceneObject* from) {
    const AudioItem* item = AudioController::FindItem(key);
    if (!item) return;
    if (IsEffect(*item)) {
        const auto record = m_ambienceSfxPlaying.extract({key, from});
        if (record && record.mapped()) record.mapped()->Stop();
    } else if (item->category == AMBIENCE_CATEGORY_MUSIC) {
        const auto isFrom = [from](const MusicPlaying& request) { return request.game_object.get() == from; };
        EraseNewest(m_musicsPlaying, isFrom);
        EraseNewest(m_priorityMusicsPlaying, isFrom);
    }
}

void MusicController::RegisterSnapshot(const MixerSnapshot* snapshot) {
    m_currentSnapshots.emplace_back(snapshot);
    UseSnapshot(snapshot);
}

void MusicController::UnregisterSnapshot(const MixerSnapshot* snapshot) {
    EraseNewest(m_currentSnapshots, [snapshot](const MixerSnapshot* registered) { return registered == snapshot; });
    UseSnapshot(m_currentSnapshots.empty() ? InstanceManager::masterMixer()->FindSnapshot("Default").get()
                                           : m_currentSnapshots.back().get());
}

void MusicController::UseSnapshot(const MixerSnapshot* snapshot) {
    if (snapshot && std::exchange(m_usingSnapshot, snapshot).get() != snapshot)
        snapshot->TransitionTo(SNAPSHOT_TRANSITION_SECONDS);
}

void MusicController::DelayedRemoveAudioParent(AudioObject* sound) {
    m_delayedReturnObjects.emplace_back(sound);
}

void MusicController::ReleaseDelayedSounds() {
    for (AudioObject* sound : std::exchange(m_delayedReturnObjects, {})) {
        if (!sound) continue;
        sound->object().SetParent(nullptr);
        sound->setOnCompleted(nullptr);
        if (sound->playing() && sound->item().loop) sound->Stop();
    }
}

}  // namespace game
