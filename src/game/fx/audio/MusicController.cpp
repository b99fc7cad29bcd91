/*
 * Picks the wanted music each frame and moves the playing track towards it. Requests, fury and
 * super size only change lists and flags; OnFrame runs Music_Update, which asks ChooseMusic for a
 * key and a fade, then keeps the track, fades it out or calls StartMusic. The timer
 * secondsToSwitchMusic holds back ordinary changes after each start. Ambient effects and mixer
 * snapshots are handled at once, outside that choice.
 */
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

// Erases only the last match, so of A, B, A the call for A leaves A, B. A reverse iterator's base
// is one element further on, hence the step before taking it.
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
    if (const auto& mixer = InstanceManager::masterMixer())
        m_defaultAudioSnapshot = mixer->FindSnapshot("Default").get();
    Messenger::AddListener<MessengerEvents::SCENE_PREUNLOAD>({this, [this](const std::string&) { Reset(); }});
    Messenger::AddListener<MessengerEvents::SUPER_SIZE_TOGGLE>({this, &MusicController::OnSuperSizeToggle});
    Broadcaster::AddListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::AddListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
    // Reset drops the track lengths, so it has to come before Music_Init fills them.
    Reset();
    Music_Init();
}

void MusicController::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::RemoveListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
    // Another controller may have registered itself by now, and it must stay registered.
    if (InstanceManager::musicController().get() == this) InstanceManager::setMusicController(nullptr);
}

void MusicController::Music_Init() {
    m_musicLengths.emplace();
    for (const AudioItem* item : AudioController::ItemsOf(AMBIENCE_CATEGORY_MUSIC))
        if (item && !item->clips.empty()) (*m_musicLengths)[item->id] = item->length();
}

void MusicController::Music_StopCurrent() {
    // A track that has only just begun plays on, until the next scene starts its own.
    if (m_currentKey.empty() || secondsToSwitchMusic > 0.f) return;
    AudioController::StopMusic(m_musicFadeOut);
    m_currentAudio = nullptr;
    m_lastKey = std::exchange(m_currentKey, {});
}

// If Music_StopCurrent leaves a recent track playing, m_currentAudio still holds it. With the key
// cleared and the timer at 0, a later Music_Update can fade it out for the next track.
void MusicController::Reset() {
    Music_StopCurrent();
    m_currentKey.clear();
    m_lastKey.clear();
    m_musicsPlaying.clear();
    m_priorityMusicsPlaying.clear();
    m_musicOffsetAccummulated = 0.f;
    m_musicLengths.reset();
    secondsToSwitchMusic = 0.f;
    m_isEnabled = false;
}

void MusicController::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) {
    if (eventType == BroadcastEventType::GAME_LEVEL_LOADED) {
        m_isEnabled = true;
        return;
    }
    // The payload is read only here because a level-loaded signal, which returned above, carries
    // no fury data.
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
    // The key is kept while this is false, so after switching on again Music_Update leaves that
    // same track silent until another key is chosen.
    m_currentStarted = false;
    m_isEnabled = false;
}

void MusicController::Music_Pause(float fade) {
    if (std::exchange(m_musicPaused, true)) return;
    if (m_currentAudio) m_currentAudio->Pause(fade);
}

void MusicController::Music_Resume(float fade) {
    if (!std::exchange(m_musicPaused, false) || !m_currentAudio) return;
    // This is read before Resume, which ends the pause; a track that was not paused gets no fade
    // in.
    const bool wasPaused = m_currentAudio->paused();
    m_currentAudio->Resume();
    if (wasPaused) m_currentAudio->FadeIn(fade);
}

void MusicController::OnFrame() {
    if (m_isEnabled && !m_musicPaused) Music_Update();
    // This runs even while music is off or paused, so queued sounds are still cut loose.
    ReleaseDelayedSounds();
}

std::optional<MusicController::Choice> MusicController::ChooseMusic() {
    // A cut has the default fade of 0 and clears the timer. As super size and fury do this every
    // frame, the usual music may return as soon as they end.
    const auto cutTo = [this](const std::string& key) {
        secondsToSwitchMusic = 0.f;
        return Choice{{.music_key = key}};
    };
    if (m_useSuperSizeMusic) return cutTo(m_superSizeMusic);
    // The flag is spent by this one choice. StartMusic then sets the timer, and that is what keeps
    // the intro playing: with the default of 20 seconds, ordinary music has to wait that long.
    if (std::exchange(m_useIntroMusic, false)) {
        m_introMusicUsed = true;
        return cutTo(m_introMusic);
    }
    if (m_useFireRushMusic) return cutTo(m_fireRushType == BreathType::Mega ? m_megaFireRushMusic : m_fireRushMusic);

    if (secondsToSwitchMusic > 0.f) return std::nullopt;
    // Naming the current key again leaves a track that must play through undisturbed until
    // OnMusicCompleted.
    if (m_waitingMusicToFinish) return Choice{{.music_key = m_currentKey}, m_musicFadeOut};
    const MusicPlaying* request = Ambience_ToPlay();
    // The request is copied into the choice, so StartMusic can erase it from its list without
    // losing the key.
    return Choice{request ? *request : MusicPlaying{.music_key = m_mainMusicKey}, m_musicFadeOut};
}

void MusicController::Music_Update() {
    if (secondsToSwitchMusic > 0.f) secondsToSwitchMusic -= Time::Delta();
    const std::optional<Choice> choice = ChooseMusic();
    if (!choice) return;

    // A track that could not start is not tried again until another has been wanted.
    const bool playing = m_currentAudio && m_currentAudio->playing();
    // A track that did start but has since ended passes this test and is started again.
    if (choice->music.music_key == m_currentKey && (playing || !m_currentStarted)) return;

    if (!playing || choice->fade <= 0.f) return StartMusic(*choice);
    // The new track waits until this one has faded away.
    if (!m_currentAudio->fadingOut()) AudioController::StopMusic(choice->fade);
}

void MusicController::StartMusic(const Choice& choice) {
    // This is read before m_currentStarted is overwritten below; the first track has nothing to
    // replace and gets no fade in.
    const bool replacesAnother = m_currentStarted;
    if (m_currentAudio) m_currentAudio->Stop();
    m_currentKey = choice.music.music_key;
    m_currentAudio = AudioController::PlayMusic(m_currentKey, {.volume = m_musicVolume});
    m_currentStarted = m_currentAudio;
    // The timer stays unset after a failed start, so a different key can be tried on the next
    // frame.
    if (!m_currentAudio) return;

    m_waitingMusicToFinish = choice.music.wait_to_finish;
    if (m_waitingMusicToFinish) {
        // A one-shot is taken off the lists as it starts, or it would be chosen again after
        // completing.
        Ambience_Stop(m_currentKey, choice.music.game_object);
        m_currentAudio->setOnCompleted({this, &MusicController::OnMusicCompleted});
    }
    // The intro has a fade of 0 and skips this. Its flag is spent by the next faded start, which
    // then comes in with a fade of 0.
    if (replacesAnother && choice.fade > 0.f)
        m_currentAudio->FadeIn(std::exchange(m_introMusicUsed, false) ? 0.f : choice.fade);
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
        // Stopping first keeps a repeated request from the same object from leaving its earlier
        // sound playing with no record of it.
        Ambience_Stop(key, from);
        m_ambienceSfxPlaying[key][from] = AudioController::PlayAmbience(key);
    } else if (item->category == AMBIENCE_CATEGORY_MUSIC && item->loop) {
        // Music requests are not merged: an object that asks twice has two entries and needs two
        // stops.
        m_musicsPlaying.push_back({from, key, false});
    } else if (item->category == AMBIENCE_CATEGORY_MUSIC && !item->playedTooRecently()) {
        m_priorityMusicsPlaying.push_back({from, key, true});
    }
}

void MusicController::Ambience_Stop(const std::string& key, SceneObject* from) {
    const AudioItem* item = AudioController::FindItem(key);
    if (!item) return;
    if (IsEffect(*item)) {
        const auto sounds = m_ambienceSfxPlaying.find(key);
        if (sounds == m_ambienceSfxPlaying.end()) return;
        const auto record = sounds->second.extract(from);
        if (record && record.mapped()) record.mapped()->Stop();
        if (sounds->second.empty()) m_ambienceSfxPlaying.erase(sounds);
    } else if (item->category == AMBIENCE_CATEGORY_MUSIC) {
        // Requests are matched by the asking object alone; the key serves only to find the
        // category.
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
    // With A then B registered, removing A leaves B in use and starts no transition; removing B as
    // well goes back to the default.
    UseSnapshot(m_currentSnapshots.empty() ? m_defaultAudioSnapshot.get() : m_currentSnapshots.back().get());
}

void MusicController::UseSnapshot(const MixerSnapshot* snapshot) {
    if (snapshot && std::exchange(m_usingSnapshot, snapshot).get() != snapshot)
        snapshot->TransitionTo(SNAPSHOT_TRANSITION_SECONDS);
}

void MusicController::OnMusicCompleted(AudioObject&) {
    m_waitingMusicToFinish = false;
}

void MusicController::DelayedRemoveAudioParent(AudioObject* sound) {
    m_delayedReturnObjects.emplace_back(sound);
}

void MusicController::ReleaseDelayedSounds() {
    // The list is emptied before the loop, so a sound queued meanwhile waits for the next frame
    // and does not disturb the iteration.
    for (AudioObject* sound : std::exchange(m_delayedReturnObjects, {})) {
        if (!sound) continue;
        sound->object().SetParent(nullptr);
        // The callback is cleared before Stop, so stopping a loop here cannot report a completion.
        sound->setOnCompleted(nullptr);
        if (sound->playing() && sound->item().loop) sound->Stop();
    }
}

}  // namespace game
