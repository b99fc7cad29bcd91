/*
 * Reads a score written as lines of text and works out its notes in seconds. Tracks come first,
 * then the sections in the order of the form. Each section replaces `m_chords`, lets the tracks
 * that have a line add their notes, and then moves `m_score.seconds` on, so that during a section
 * this value is its start. A line splits into bars at '|', a bar into steps, a step into words at
 * '+', and a word becomes one or more keys.
 */
#include "bake/sound/Score.h"

#include "bake/sound/Synthesiser.h"
#include "engine/base/Strings.h"

namespace bake {
namespace {

// MIDI has 16 channels, and `Perform` gives each track one of its own.
constexpr size_t MOST_TRACKS = 16;
// With both accents a note reaches 86 + 8 + 24 = 118, and a softened one falls to 62. This stays
// within 1..127, where 0 would mean a release.
constexpr int PLAIN_VELOCITY = 86;
constexpr int DOWNBEAT_ACCENT = 8;
constexpr int MARKED_ACCENT = 24;

const std::map<std::string_view, int> DRUMS = {
    {"kick", 36},  {"rim", 37},   {"snare", 38},  {"clap", 39},  {"floor", 41}, {"hat", 42},      {"low", 45},
    {"open", 46},  {"tom", 47},   {"crash", 49},  {"high", 50},  {"ride", 51},  {"tamb", 54},     {"cowbell", 56},
    {"bongo", 60}, {"conga", 63}, {"shaker", 70}, {"clave", 75}, {"block", 76}, {"triangle", 81},
};

/// Semitones above the root.
const std::map<std::string_view, std::vector<int>> CHORD_KINDS = {
    {"", {0, 4, 7}},         {"m", {0, 3, 7}},   {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
    {"maj7", {0, 4, 7, 11}}, {"dim", {0, 3, 6}}, {"sus4", {0, 5, 7}},  {"sus2", {0, 2, 7}},
};

using Bars = std::vector<std::vector<std::string>>;

struct Chord {
    int root;  // 0 is C
    std::vector<int> intervals;
};

/// The lowest key of that pitch class from `floor` up.
int KeyFrom(int floor, int pitchClass) {
    // C++ gives a negative remainder for a negative number, hence the added 12. For floor 55 and
    // pitch class 0, -55 % 12 is -7, which becomes 5, so the key is 60.
    return floor + ((pitchClass - floor) % 12 + 12) % 12;
}

class Reader {
public:
    // With the defaults, a bar lasts 60 / 120 * 4 = 2 seconds.
    Reader(const Job& job, const Json& data)
        : m_job(job),
          m_data(data),
          m_barSeconds(60. / ReadNumber(job, data, "tempo", 120.f, 20.f, 400.f) *
                       ReadNumber(job, data, "beats", 4.f, 1.f, 16.f)) {}

    Score Read() {
        // Tracks keep the order of the source, because later steps use a track's index to find its
        // name and settings there.
        for (const auto& [name, track] : m_data["tracks"].members()) ReadTrack(track);
        if (m_score.tracks.size() > MOST_TRACKS)
            m_job.Fail(m_data["tracks"], "a score has at most {} tracks", MOST_TRACKS);
        for (const Json& name : m_data["form"].items()) AddSection(PartsOf(name, 0), name);
        // This empties `m_score`, so a reader can be used only once.
        return std::move(m_score);
    }

private:
    void ReadTrack(const Json& track) {
        // "floor", "transpose" and "sustain" are not stored in the track. They are read from the
        // source again when its lines are turned into notes.
        m_job.AllowKeys(track, {"instrument", "drums", "volume", "pan", "reverb", "floor", "transpose", "sustain"});
        m_score.tracks.push_back({
            .drums = track["drums"].AsBool(),
            .instrument = static_cast<int>(ReadNumber(m_job, track, "instrument", 1.f, 1.f, 128.f)) - 1,
            .volume = ReadNumber(m_job, track, "volume", 0.8f, 0.f, 1.f),
            .pan = ReadNumber(m_job, track, "pan", 0.f, -1.f, 1.f),
            .reverb = ReadNumber(m_job, track, "reverb", 0.35f, 0.f, 1.f),
        });
    }

    /// A section's lines, laid over those of the one that it is `like`.
    std::map<std::string, Json> PartsOf(const Json& name, size_t depth) const {
        const Json section = m_data["sections"][name.AsString()];
        if (!section.isObject()) m_job.Fail(name, "there is no section \"{}\"", name.AsString());
        // A chain of n sections without a repeat gets no deeper than n - 1, so a greater depth
        // than n proves a circle and ends the recursion.
        if (depth > m_data["sections"].size()) m_job.Fail(name, "these sections are like each other in a circle");

        std::map<std::string, Json> parts;
        if (section.Has("like")) parts = PartsOf(section["like"], depth + 1);
        // The section's own lines go in last and so replace the inherited ones.
        for (const auto& [key, line] : section.members()) {
            if (key != "like" && key != "chords" && !m_data["tracks"].Has(key))
                m_job.Fail(line, "there is no track \"{}\"", key);
            parts[key] = line;
        }
        return parts;
    }

    void AddSection(std::map<std::string, Json> parts, const Json& name) {
        if (!parts.contains("chords")) m_job.Fail(name, "the section \"{}\" has no chords", name.AsString());
        m_chords.clear();
        for (const auto& bar : BarsOf(parts["chords"])) {
            m_chords.emplace_back();
            for (const std::string& chord : bar) m_chords.back().push_back(ReadChord(chord, parts["chords"]));
        }
        // A track without a line in this section stays silent.
        for (size_t track = 0; track < m_score.tracks.size(); ++track) {
            const auto line = parts.find(m_data["tracks"].members()[track].first);
            if (line != parts.end()) AddLine(track, line->second);
        }
        // The chords alone set a section's length. This has to follow the lines, which use the old
        // value as their start.
        m_score.seconds += m_barSeconds * static_cast<double>(m_chords.size());
    }

    // Each bar returned has at least one word, so `AddLine` can divide by the number of steps.
    Bars BarsOf(const Json& line) const {
        Bars bars;
        for (const std::string& bar : Strings::Split(line.AsString(), '|')) {
            if (bars.emplace_back(Strings::Words(bar)).empty()) m_job.Fail(line, "bar {} is empty", bars.size());
        }
        return bars;
    }

    // "F#m7" splits into the root "F#" and the kind "m7". The added "0" completes the root to a
    // note with an octave, which the remainder by 12 drops again, leaving 6.
    Chord ReadChord(const std::string& name, const Json& line) const {
        const size_t rootLength = name.size() > 1 && (name[1] == '#' || name[1] == 'b') ? 2 : 1;
        const std::optional<int> root = ParseNote(name.substr(0, rootLength) + "0");
        const auto kind = CHORD_KINDS.find(name.substr(rootLength));
        if (!root || kind == CHORD_KINDS.end()) m_job.Fail(line, "\"{}\" is not a chord", name);
        return {*root % 12, kind->second};
    }

    void AddLine(size_t track, const Json& line) {
        const Json settings = m_data["tracks"][track];
        const Bars bars = BarsOf(line);
        // A shorter line repeats to fill the section: 2 bars under 8 bars of chords are played 4
        // times.
        if (m_chords.size() % bars.size() != 0) {
            m_job.Fail(line, "{} bars do not go evenly into the section's {}", bars.size(), m_chords.size());
        }

        const size_t first = m_score.notes.size();
        size_t held = first;  // the notes from here on are still sounding
        for (size_t bar = 0; bar < m_chords.size(); ++bar) {
            const std::vector<std::string>& steps = bars[bar % bars.size()];
            const double stepSeconds = m_barSeconds / static_cast<double>(steps.size());
            for (size_t step = 0; step < steps.size(); ++step) {
                const double start =
                    m_score.seconds + m_barSeconds * static_cast<double>(bar) + stepSeconds * static_cast<double>(step);
                // A "-" leaves `held` alone, so the last notes grow longer, even across a bar
                // line. A "." moves it past them, which makes a rest. In a 2 second bar, "C4 - .
                // E4" sounds C4 from 0 to 1 and E4 from 1.5 to 2, before sustain.
                if (steps[step] != "-") held = m_score.notes.size();
                if (steps[step] != "-" && steps[step] != ".") {
                    // Shares the steps out evenly among the bar's chords: with 2 chords and 8
                    // steps, steps 0 to 3 take the first and 4 to 7 the second.
                    const Chord& chord = m_chords[bar][step * m_chords[bar].size() / steps.size()];
                    AddStep(steps[step], {track, 0, PLAIN_VELOCITY + (step == 0 ? DOWNBEAT_ACCENT : 0), start}, chord,
                            line);
                }
                for (Score::Note& note : std::span(m_score.notes).subspan(held)) note.end = start + stepSeconds;
            }
        }

        // Applied once the full lengths are known, since each "-" sets the end anew. At 0.95 a
        // note of 0.5 seconds lasts 0.475; above 1 it overlaps what follows.
        const float sustain = ReadNumber(m_job, settings, "sustain", 0.95f, 0.05f, 4.f);
        for (Score::Note& note : std::span(m_score.notes).subspan(first))
            note.end = std::lerp(note.start, note.end, sustain);
    }

    // Words joined by '+' start together, and a mark counts for its own word only. On the first
    // step of a bar, "C4+E4!" has velocities 94 and 118.
    void AddStep(const std::string& step, const Score::Note& plain, const Chord& chord, const Json& line) {
        const auto transpose =
            static_cast<int>(ReadNumber(m_job, m_data["tracks"][plain.track], "transpose", 0.f, -48.f, 48.f));
        for (std::string word : Strings::Split(step, '+')) {
            Score::Note note = plain;
            if (word.ends_with('!') || word.ends_with('?')) {
                note.velocity += word.back() == '!' ? MARKED_ACCENT : -MARKED_ACCENT;
                word.pop_back();
            }
            for (const int key : KeysOf(word, plain.track, chord, line)) {
                note.key = std::clamp(key + transpose, 0, 127);
                m_score.notes.push_back(note);
            }
        }
    }

    // A drum track takes only names of drums. Elsewhere a written note is used as it is, whatever
    // the chord, and only "x" and degrees depend on the chord and the floor.
    std::vector<int> KeysOf(const std::string& word, size_t track, const Chord& chord, const Json& line) const {
        if (m_score.tracks[track].drums) {
            if (!DRUMS.contains(word)) m_job.Fail(line, "\"{}\" is not a drum", word);
            return {DRUMS.at(word)};
        }
        if (const std::optional<int> key = ParseNote(word)) return {*key};

        const Json floorName = m_data["tracks"][track]["floor"];
        const std::optional<int> floor = ParseNote(floorName.AsString("G3"));
        if (!floor) m_job.Fail(floorName, "the floor is a note such as G3");
        if (word == "x") {
            // Keeping every chord within one octave moves each voice by the least step.
            std::vector<int> keys;
            // With the floor at 55, a C major chord gives 60, 64 and 55, so its root need not be
            // the lowest key.
            for (const int interval : chord.intervals) keys.push_back(KeyFrom(*floor, chord.root + interval));
            return keys;
        }

        static constexpr std::string_view DEGREES[] = {"1", "3", "5", "8", "10", "12", "15"};
        // The position in the list encodes both parts: the remainder by 3 picks the interval and
        // the quotient the octave. "10" is at 4, so in a major chord it lies 4 + 12 = 16 semitones
        // above the root. A seventh is out of reach here and sounds only through "x".
        const auto degree = static_cast<int>(std::ranges::find(DEGREES, word) - std::begin(DEGREES));
        if (degree == std::ssize(DEGREES)) m_job.Fail(line, "\"{}\" is neither a note nor a degree of the chord", word);
        return {KeyFrom(*floor, chord.root) + chord.intervals[degree % 3] + 12 * (degree / 3)};
    }

    const Job& m_job;
    Json m_data;
    double m_barSeconds;
    Score m_score;
    std::vector<std::vector<Chord>> m_chords;  // of the section at hand, by bar
};

}  // namespace

Score Score::Read(const Job& job, const Json& data) {
    return Reader(job, data).Read();
}

}  // namespace bake
