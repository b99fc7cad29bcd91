// Recipes and scores become clips under "SoundClips", and banks of items under "Sounds".
#include "bake/frame/Baker.h"
#include "bake/sound/Orchestra.h"
#include "bake/sound/Synthesiser.h"
#include "engine/audio/SoundClip.h"

namespace bake {
namespace {

/// A longer sound is compressed.
constexpr double LONGEST_WAV_SECONDS = 8.;

/// The fields that the source passes on to the `AudioItem` as they are.
Json StartItem(const std::string& id, const Json& source, std::string_view usualCategory) {
    // The usual category stands only if the source has none, as the loop below replaces it.
    Json item = Json::Object({{"id", id}, {"category", usualCategory}});
    for (const char* key : {"category", "volume", "pitchSpread", "minGap", "maxAtOnce"}) {
        if (source.Has(key)) item.Set(key, source[key]);
    }
    return item;
}

// Returns the path without its extension, so a bank names a clip the same way whether it became a
// WAV or an Ogg file.
std::string WriteClip(Job& job, const std::string& name, Waveform sound, const Json& source) {
    sound.Level(job, source);
    const std::string path = fmt::format("SoundClips/{}/{}", job.kind(), name);
    // A sound of exactly 8 seconds is still written as WAV.
    if (sound.frames() > sound.FramesIn(LONGEST_WAV_SECONDS)) {
        job.Write(path + ".ogg", sound.EncodeOgg());
    } else {
        job.Write(path + ".wav", sound.EncodeWav());
    }
    return path;
}

void WriteBank(Job& job, const Json& items) {
    job.WriteAsset(fmt::format("Sounds/{}/{}", job.kind(), job.resourcePath()),
                   Json::Object({{"class", "SoundBank"}, {"items", items}}));
}

Waveform ReadRecording(Job& job, const Json& file) {
    const std::optional<SoundSamples> samples = SoundSamples::Decode(job.Read(job.kind() + "/" + file.AsString()));
    if (!samples) job.Fail(file, "{} is not a mono or stereo WAV, Ogg or FLAC file", file.AsString());
    Waveform sound{.rate = samples->rate, .channels = samples->channels};
    // Maps the 16-bit range to -1 up to just under 1; -16384 becomes -0.5.
    for (const int16_t value : samples->values) sound.samples.push_back(static_cast<float>(value) / 32768.f);
    // Looked for in the samples as recorded, before `WriteClip` changes their level.
    if (sound.HasFlatTops()) job.Fail(file, "this sound clips; record it more quietly");
    return sound;
}

void BakeEffects(Job& job) {
    const Json recipes = job.ReadYaml(job.source());
    const auto clipName = [&job](const std::string& id) { return job.resourcePath() + "/" + id; };
    Json items = Json::Array();
    for (const auto& [id, recipe] : recipes.members()) {
        job.AllowKeys(recipe, {"category", "volume", "pitchSpread", "minGap", "maxAtOnce", "loop", "layers", "echo",
                               "file", "oneOf"});
        Json clips = Json::Array();
        // Such a sound writes no clip and lists those of other recipes in this file. The ones it
        // names may not use "oneOf" themselves, because no clip would exist under their name.
        for (const Json& other : recipe["oneOf"].items()) {
            if (!recipes.Has(other.text()) || recipes[other.text()].Has("oneOf")) {
                job.Fail(other, "this file has no sound \"{}\" with a clip of its own", other.AsString());
            }
            clips.Add(fmt::format("SoundClips/{}/{}", job.kind(), clipName(other.text())));
        }
        if (clips.empty()) {
            Waveform sound = recipe.Has("file") ? ReadRecording(job, recipe["file"]) : Synthesise(job, recipe);
            clips.Add(WriteClip(job, clipName(id), std::move(sound), recipe));
        }
        // In an effect "loop" is a length in seconds, which `Synthesise` uses, so here only its
        // presence counts. A recording is marked as looping but not folded.
        items.Add(StartItem(id, recipe, "SFX").Set("clips", clips).Set("loop", recipe.Has("loop")));
    }
    WriteBank(job, items);
}

void BakeMusic(Job& job) {
    const Json source = job.ReadInherited(job.source());
    job.AllowKeys(source, {"category", "volume", "minGap", "maxAtOnce", "loop", "tempo", "beats", "tracks", "sections",
                           "form", "file"});
    // Music loops unless the source says otherwise, and here "loop" is a yes or no.
    const bool loop = source["loop"].AsBool(true);

    Waveform music;
    if (source.Has("file")) {
        music = ReadRecording(job, source["file"]);
    } else {
        const Score score = Score::Read(job, source);
        music = Perform(job, score);
        // `Perform` renders past the end of the score, so the loop's length comes from the score
        // and not from the number of samples. Recordings skip this step.
        loop ? music.FoldIntoLoop(music.FramesIn(score.seconds)) : music.TrimTail();
    }

    const std::string path = job.resourcePath();
    const Json clips = Json::Array({WriteClip(job, path, std::move(music), source)});
    // The id is the last part of the path: "town/night" gives "night". Without a slash, `rfind`
    // returns `npos`, and adding 1 wraps to 0, which keeps the whole path.
    Json item = StartItem(path.substr(path.rfind('/') + 1), source, "MUSIC");
    WriteBank(job, Json::Array({item.Set("clips", clips).Set("loop", loop)}));
}

}  // namespace

BAKER("sounds", ".yaml", BakeEffects)
BAKER("music", ".yaml", BakeMusic)

}  // namespace bake
