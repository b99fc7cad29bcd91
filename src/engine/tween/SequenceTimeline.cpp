#include "engine/tween/SequenceTimeline.h"

#include "engine/base/Log.h"
#include "engine/tween/ValueTimeline.h"

namespace engine {
namespace {

/// Times nearer than this are one moment: 0.1f + 0.2f is not quite 0.3f.
constexpr double SLACK = 1e-6;

}  // namespace

SequenceTimeline::SequenceTimeline(const Trackable* owner) : Timeline(owner, 0.) {
    settings.ease = Ease::Linear;
}

bool SequenceTimeline::Adopt(Timeline& timeline) {
    if (&timeline == this || nested() || !timeline.Nest()) {
        Log::Error("A tween can be put into one sequence only, and a sequence must be filled before it is nested");
        return false;
    }
    if (auto* value = dynamic_cast<ValueTimeline*>(&timeline)) value->SettleLength();
    return true;
}

void SequenceTimeline::Insert(double time, Timeline& timeline) {
    if (!Adopt(timeline)) return;
    m_lastStart = std::max(time, 0.);
    const double start = m_lastStart + timeline.settings.delay;
    const double end = start + timeline.duration();
    m_entries.insert(std::ranges::upper_bound(m_entries, start + SLACK, {}, &Entry::start), {start, end, &timeline});
    m_loopSeconds = std::max(m_loopSeconds, end);
}

void SequenceTimeline::Prepend(Timeline& timeline) {
    if (!Adopt(timeline)) return;
    const double end = timeline.settings.delay + timeline.duration();
    PrependInterval(end);
    m_entries.insert(m_entries.begin(), {timeline.settings.delay, end, &timeline});
    m_lastStart = 0.;
}

void SequenceTimeline::AppendInterval(double seconds) {
    m_lastStart = m_loopSeconds;
    m_loopSeconds += std::max(seconds, 0.);
}

void SequenceTimeline::PrependInterval(double seconds) {
    seconds = std::max(seconds, 0.);
    for (Entry& entry : m_entries) {
        entry.start += seconds;
        entry.end += seconds;
    }
    m_lastStart += seconds;
    m_loopSeconds += seconds;
}

void SequenceTimeline::Kill() {
    if (!alive()) return;
    Timeline::Kill();
    for (const Entry& entry : m_entries) {
        if (entry.timeline) entry.timeline->Kill();
    }
}

// The playhead halts wherever an entry starts or ends, so that callbacks fire in the order of their times, see every
// value as it is at that time, and can pause the sequence right there.
bool SequenceTimeline::Show(double time, bool forwards, const Move& move) {
    const bool eased = settings.ease != Ease::Linear || settings.curve;
    const double target = eased ? std::clamp(EasedShare(time, forwards), 0., 1.) * m_loopSeconds : time;
    if (std::abs(target - m_shown) > SLACK) forwards = target > m_shown;

    // What is left at the present time comes first: a pause may have cut it off, and one there again holds it there.
    if (!eased) StopAt(m_shown);
    if (!PlaceEntries(forwards, move)) return false;
    while (m_shown != target) {
        m_shown = NextStop(target, forwards);
        if (!eased) StopAt(m_shown);
        if (!PlaceEntries(forwards, move)) return false;
    }
    return true;
}

double SequenceTimeline::NextStop(double target, bool forwards) const {
    double stop = target;
    for (const Entry& entry : m_entries) {
        for (const double time : {entry.start, entry.end}) {
            if (forwards ? time > m_shown && time < stop : time < m_shown && time > stop) stop = time;
        }
    }
    return stop;
}

bool SequenceTimeline::PlaceEntries(bool forwards, const Move& move) {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry entry = m_entries[forwards ? i : m_entries.size() - 1 - i];
        Timeline* timeline = entry.timeline;
        if (!timeline) continue;
        const bool due = forwards ? entry.start <= m_shown + SLACK && !timeline->complete()
                                  : entry.end >= m_shown - SLACK && !timeline->atStart();
        if (due && !timeline->Seek(m_shown - entry.start, forwards, move)) return false;
    }
    return true;
}

CallTimeline::CallTimeline(Callback<> call) : Timeline(nullptr, 0.) {
    settings.onComplete = call;
    settings.onRewind = std::move(call);
}

}  // namespace engine
