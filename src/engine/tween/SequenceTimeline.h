#pragma once

#include "engine/tween/Timeline.h"

namespace engine {

/// Plays other timelines, each from its own time.
class SequenceTimeline : public Timeline {
public:
    explicit SequenceTimeline(const Trackable* owner);

    void Insert(double time, Timeline& timeline);
    void Append(Timeline& timeline) { Insert(m_loopSeconds, timeline); }
    void Join(Timeline& timeline) { Insert(m_lastStart, timeline); }
    void Prepend(Timeline& timeline);
    void AppendInterval(double seconds);
    void PrependInterval(double seconds);
    void Kill() override;

private:
    struct Entry {
        double start;
        double end;
        Ref<Timeline> timeline;
    };

    bool Adopt(Timeline& timeline);
    bool Show(double time, bool forwards, const Move& move) override;
    /// The next time on the way to `target` at which an entry starts or ends; else `target`.
    double NextStop(double target, bool forwards) const;
    bool PlaceEntries(bool forwards, const Move& move);

    std::vector<Entry> m_entries;  // by start
    double m_lastStart = 0.;
    double m_shown = 0.;
};

/// A moment in a sequence: calls back whenever the playhead passes it.
class CallTimeline : public Timeline {
public:
    explicit CallTimeline(Callback<> call);

private:
    bool Show(double, bool, const Move&) override { return true; }
};

}  // namespace engine
