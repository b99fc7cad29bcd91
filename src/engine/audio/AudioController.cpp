/*
 * Keeps the sound items, categories and mixer, and the sounds that were started from them, in one
 * state that is built at first use and dropped at shutdown. Each way of playing goes through
 * Start, which picks a clip, makes room among the sounds of the same item, and builds a scene
 * object with a source and an AudioObject. Music and ambience are ordinary sounds that are also
 * remembered separately, so stopping by id reaches them too. The sounds are held by Ref and
 * checked before use, as they may end or vanish with their scene.
 */
#include "engine/audio/AudioController.h"

#include <random>

#include "engine/base/FrameStep.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

/// How quickly a sound makes way for a newer one of its item.
constexpr float CROWDED_FADE_SECONDS = 0.05f;

struct State {
    State() {
        if (const auto settings = Resources::Load<AudioSettings>("AudioSettings")) {
            mixer = settings->mixer();
            categories = settings->categories();
        }
        for (AudioCategory& category : categories)
            category.group = mixer ? mixer->FindGroup(category.groupName) : nullptr;
        for (const auto& bank : Resources::LoadAll<SoundBank>("Sounds")) {
            for (const AudioItem& item : bank->items()) {
                // An entry that exists is not replaced: the first item read keeps the id, and
                // later ones are only reported.
                if (!items.emplace(item.id, item).second)
                    Log::Error("{}: there are two sounds \"{}\"", bank->path(), item.id);
            }
        }
    }

    std::shared_ptr<AudioMixer> mixer;
    std::vector<AudioCategory> categories;
    // Copies of the banks' items, so the time of the last play is kept here. Entries of a map stay
    // in place, so pointers to them hold until shutdown.
    std::map<std::string, AudioItem, std::less<>> items;
    std::vector<Ref<AudioObject>> sounds;
    std::vector<Ref<AudioObject>> ambience;
    Ref<AudioObject> music;
    /// Not the game's generator, so that adding a sound never changes how a run goes.
    std::minstd_rand chance;
};

std::optional<State> s_state;

State& state() {
    return s_state ? *s_state : s_state.emplace();
}

// Paused sounds count, as they can go on; none at all does not.
bool IsSounding(const AudioObject* sound) {
    return sound && (sound->playing() || sound->paused());
}

void MakeRoomFor(const AudioItem& item) {
    std::vector<AudioObject*> others = AudioController::Sounding(item.id);
    // Sounds already on their way out do not count, or the same one would be stopped again while a
    // newer one stayed.
    std::erase_if(others, [](const AudioObject* other) { return other->fadingOut(); });
    // The new sound is not in the list yet, hence "at least": with a limit of 4 and 4 sounding,
    // the oldest goes. The check for none covers a limit of 0.
    if (!item.loop && !others.empty() && std::ssize(others) >= item.maxAtOnce)
        others.front()->Stop(CROWDED_FADE_SECONDS);
}

Ptr<AudioObject> Start(std::string_view id, std::optional<Vec3> position, SceneObject* parent, PlayOptions options) {
    const auto found = state().items.find(id);
    if (found == state().items.end() || found->second.clips.empty() || found->second.playedTooRecently())
        return nullptr;
    AudioItem& item = found->second;
    const auto clip = Resources::Load<SoundClip>(item.clips[state().chance() % item.clips.size()]);
    if (!clip) return nullptr;
    // Set only once there is a clip, so a play that fails does not hold up the next.
    item.lastPlayedAt = Time::Real();
    MakeRoomFor(item);

    SceneObject& object = *SceneObject::Create("Sound " + item.id, parent);
    // A position given along with a parent is not set here; it still marks the sound as placed,
    // for the range and the scene it belongs to.
    if (position && !parent) object.transform().setPosition(*position);
    if (!position && !item.loop) object.KeepAcrossScenes();

    AudioSource& source = *object.AddComponent<AudioSource>();
    source.setClip(clip);
    source.setTime(options.startTime);
    source.setLoop(item.loop);
    // Semitones become a factor, 12 of them doubling the pitch: a spread of 2 and a draw of 0.5
    // make 1 semitone, about 1.059.
    source.setPitch(std::exp2(item.pitchSpread * std::uniform_real_distribution(-1.f, 1.f)(state().chance) / 12.f));
    if (const AudioCategory* category = AudioController::FindCategory(item.category)) {
        source.setGroup(category->group);
        if (position && category->placed) source.setRange(category->range);
    }

    const Ptr<AudioObject> sound = object.AddComponent<AudioObject>();
    sound->Begin(item, source, options.volume, options.delay);
    // Ended sounds are cleared before the new one joins, so it is not tested itself. Adding at the
    // end keeps the oldest first, which MakeRoomFor relies on.
    std::erase_if(state().sounds, std::not_fn(IsSounding));
    state().sounds.emplace_back(sound);
    return sound;
}

}  // namespace

FRAME_STEP(Phase::Shutdown, [] { s_state.reset(); })

Ptr<AudioObject> AudioController::Play(std::string_view id, PlayOptions options) {
    return Start(id, std::nullopt, nullptr, options);
}

Ptr<AudioObject> AudioController::Play(std::string_view id, Vec3 position, PlayOptions options) {
    return Start(id, position, nullptr, options);
}

Ptr<AudioObject> AudioController::Play(std::string_view id, const Transform& parent, PlayOptions options) {
    // Below an inactive object it would end unheard, so it stays where that is.
    return Start(id, parent.position(), parent.object().activeInHierarchy() ? &parent.object() : nullptr, options);
}

void AudioController::Stop(std::string_view id, float fadeSeconds) {
    // To Sounding an empty id means all sounds, so without this it would stop everything.
    if (id.empty()) return;
    for (AudioObject* sound : Sounding(id)) sound->Stop(fadeSeconds);
}

void AudioController::StopAll(float fadeSeconds) {
    for (AudioObject* sound : Sounding()) sound->Stop(fadeSeconds);
}

bool AudioController::IsPlaying(std::string_view id) {
    return !id.empty() && std::ranges::any_of(Sounding(id), &AudioObject::playing);
}

std::vector<AudioObject*> AudioController::Sounding(std::string_view id) {
    std::vector<AudioObject*> found;
    for (AudioObject* sound : state().sounds) {
        if (IsSounding(sound) && (id.empty() || sound->item().id == id)) found.push_back(sound);
    }
    return found;
}

Ptr<AudioObject> AudioController::PlayMusic(std::string_view id, PlayOptions options, float crossFadeSeconds) {
    const Ptr<AudioObject> track = Play(id, options);
    // If the new track cannot start, the present one plays on.
    if (!track) return nullptr;
    track->object().KeepAcrossScenes();
    // Fades in only if there is a track to cross with; otherwise it starts at once.
    if (music()) track->FadeIn(crossFadeSeconds);
    // Must come before the new track is stored, or it would stop that one instead.
    StopMusic(crossFadeSeconds);
    state().music = track;
    return track;
}

void AudioController::StopMusic(float fadeSeconds) {
    if (music()) music()->Stop(fadeSeconds);
}

Ptr<AudioObject> AudioController::music() {
    return IsSounding(state().music) ? state().music.get() : nullptr;
}

Ptr<AudioObject> AudioController::PlayAmbience(std::string_view id, PlayOptions options) {
    const Ptr<AudioObject> sound = Play(id, options);
    // Cleared at each call, even if nothing new started, so the list does not pile up ended
    // sounds.
    std::erase_if(state().ambience, std::not_fn(IsSounding));
    if (sound) state().ambience.emplace_back(sound);
    return sound;
}

void AudioController::StopAmbience(float fadeSeconds) {
    for (AudioObject* sound : state().ambience) {
        if (sound) sound->Stop(fadeSeconds);
    }
}

const AudioItem* AudioController::FindItem(std::string_view id) {
    const auto found = state().items.find(id);
    return found != state().items.end() ? &found->second : nullptr;
}

AudioCategory* AudioController::FindCategory(std::string_view name) {
    const auto found = std::ranges::find(state().categories, name, &AudioCategory::name);
    return found != state().categories.end() ? &*found : nullptr;
}

std::vector<const AudioItem*> AudioController::ItemsOf(std::string_view category) {
    std::vector<const AudioItem*> found;
    for (const auto& [id, item] : state().items) {
        // The result is in order of id, as the map is.
        if (item.category == category) found.push_back(&item);
    }
    return found;
}

std::span<AudioCategory> AudioController::categories() {
    return state().categories;
}

const std::shared_ptr<AudioMixer>& AudioController::mixer() {
    return state().mixer;
}

}  // namespace engine
