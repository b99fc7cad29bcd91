/*
 * Moves a playhead through delay and loops, and fires callbacks on the way. `Advance`, `GoTo` and
 * `Rewind` lead to `Seek`, which crosses loop borders, has the virtual `Show` display a time
 * within the loop, and then records whether the start or end was reached. Each such call takes a
 * new epoch, because a callback may pause, turn or move the timeline again; the older move then
 * gives up, and false is passed up through the calls.
 */
#include "engine/tween/Timeline.h"

#include "engine/base/Guard.h"

namespace engine {
namespace {

/// Frame times are floats, so thirty frames of a thirtieth may fall short of a second by this much.
constexpr double SLACK = 1e-5;
/// A move over more loops than this plays only the last of them.
constexpr int64_t MOST_LOOPS_IN_A_MOVE = 1000;

}  // namespace

Timeline::Timeline(const Trackable* owner, double loopSeconds)
    : m_loopSeconds(loopSeconds > 0. ? loopSeconds : 0.), m_owners{owner, nullptr} {}

bool Timeline::OwnedBy(const Trackable& owner) const {
    return std::ranges::any_of(m_owners, [&](const auto& ref) { return ref.id() == owner.lifeId(); });
}

// One lost owner is enough; a slot that never had an owner does not count.
bool Timeline::orphaned() const {
    return std::ranges::any_of(m_owners, [](const auto& ref) { return ref.id() != LifeId{} && !ref; });
}

void Timeline::Advance(double seconds) {
    seconds *= settings.timeScale;
    // The delay is waited out only forwards, and in scaled time. With a delay of 0.5 and steps of
    // 0.3, the second step leaves 0.1 to play.
    if (!m_backwards && m_waited < settings.delay) {
        m_waited += seconds;
        if (m_waited < settings.delay - SLACK) return;
        seconds = std::max(m_waited - settings.delay, 0.);
        m_waited = settings.delay;
    }
    // A timeline without length goes on even with no time left, or it would never reach its end.
    if (seconds <= 0. && m_loopSeconds > 0.) return;

    Seek(position() + (m_backwards ? -seconds : seconds), !m_backwards, TakeControl(true, true));
    KillIfDone();
}

void Timeline::Play(bool backwards) {
    if (backwards != m_backwards) ++m_epoch;
    m_backwards = backwards;
    m_playing = backwards ? !atStart() : !complete();
}

void Timeline::Pause() {
    // Only a pause that stops something raises the epoch, so pausing within `GoTo`, which has
    // already cleared `m_playing`, does not cut the jump short.
    if (std::exchange(m_playing, false)) ++m_epoch;
}

void Timeline::Rewind(bool withDelay, bool notify) {
    m_playing = false;
    m_backwards = false;
    m_waited = withDelay ? 0. : settings.delay;
    // Control is taken even if there is nothing to seek, which ends a move still under way.
    const Move move = TakeControl(notify, false);
    if (!atStart()) Seek(0., false, move);
}

void Timeline::GoTo(double time, bool notifyNested) {
    m_playing = false;
    m_waited = settings.delay;
    Prepare();
    // Only a backward move can reach the start and only a forward one the end, so 0 counts as
    // backwards and the full duration or more as forwards.
    const bool forwards = time > 0. && (time >= position() || time >= duration());
    Seek(time, forwards, TakeControl(true, notifyNested));
    KillIfDone();
}

void Timeline::Complete() {
    if (!endless() && !complete()) GoTo(std::numeric_limits<double>::max(), true);
}

void Timeline::Kill() {
    if (!alive()) return;
    // Life ends before the callback, so a `Kill` from within it returns at once.
    EndLife();
    if (!orphaned()) Guard(owner(), settings.onKill);
}

bool Timeline::Nest() {
    if (m_nested) return false;
    m_nested = true;
    m_playing = false;
    // An endless timeline would give its sequence no end, so it plays once.
    settings.loops = std::max(settings.loops, 1);
    return true;
}

bool Timeline::Seek(double time, bool forwards, const Move& move) {
    Prepare();
    const Place before = m_place;
    Place after = Place::Between;
    if (forwards && !endless() && time >= duration() - SLACK) after = Place::End;
    if (!forwards && time <= SLACK) after = Place::Start;

    // Set before `onStart`, so that a `Rewind` from that callback sees a timeline under way and
    // seeks back.
    m_place = Place::Between;
    if (before == Place::Start && forwards && !Fire(settings.onStart, move)) return false;

    int64_t loop = 0;
    double loopTime = 0.;
    // Three loops of 2 seconds end in loop 2 at 2 seconds; dividing 6 by 2 would give a loop 3
    // that does not exist. Below, 5 seconds give loop 2 at 1 second.
    if (after == Place::End) {
        loop = std::max(settings.loops, 1) - 1;
        loopTime = m_loopSeconds;
    } else if (after == Place::Between && m_loopSeconds > 0.) {
        loop = static_cast<int64_t>(std::max(time, 0.) / m_loopSeconds);
        if (!endless()) loop = std::min<int64_t>(loop, std::max(settings.loops, 1) - 1);
        loopTime = std::clamp(time - static_cast<double>(loop) * m_loopSeconds, 0., m_loopSeconds);
    }
    if (!CrossLoops(loop, forwards, move) || !ShowLoopAt(loopTime, forwards, move)) return false;
    if (!Fire(settings.onUpdate, move)) return false;

    m_place = after;
    if (after == Place::Between) return true;
    // Cleared before the final callbacks, so that they can start the timeline again.
    m_playing = false;
    if (after == before) return true;
    if (after == Place::Start) return Fire(settings.onRewind, move);
    // `CrossLoops` reports only borders between loops, so the last loop is reported here.
    return Fire(settings.onLoop, move) && Fire(settings.onComplete, move);
}

bool Timeline::CrossLoops(int64_t loop, bool forwards, const Move& move) {
    const int64_t excess = std::abs(loop - m_loop) - MOST_LOOPS_IN_A_MOVE;
    // Skips an even number of loops to keep the direction of a yoyo: from 0 to 5000, 4000 are
    // skipped.
    if (excess > 0) m_loop += (loop > m_loop ? excess : -excess) / 2 * 2;

    while (m_loop != loop) {
        const bool onwards = loop > m_loop;
        if (!ShowLoopAt(onwards ? m_loopSeconds : 0., onwards, move)) return false;
        m_loop += onwards ? 1 : -1;
        m_loopTime = onwards ? 0. : m_loopSeconds;
        const Move silent{move.outermost, move.epoch, false, false};
        // Yoyo loops meet at the same value. Others jump to the far edge of the next loop, against
        // the direction of play and without callbacks.
        if (settings.loopKind != TweenLoop::Yoyo && !Show(m_loopTime, !onwards, silent)) return false;
        if (onwards && forwards && !Fire(settings.onLoop, move)) return false;
    }
    return true;
}

bool Timeline::ShowLoopAt(double time, bool forwards, const Move& move) {
    m_loopTime = time;
    // A mirrored loop flips both time and direction: 0.5 of 2 seconds is shown as 1.5, running the
    // other way.
    const bool shown = mirrored() ? Show(m_loopSeconds - time, !forwards, move) : Show(time, forwards, move);
    return shown && !move.cutShort();
}

// Takes a time as `Show` gets it and undoes the mirroring, so a `Show` that halts midway can leave
// the playhead there.
void Timeline::StopAt(double time) {
    m_loopTime = mirrored() ? m_loopSeconds - time : time;
}

void Timeline::ResetPlayhead() {
    ++m_epoch;
    m_place = Place::Start;
    m_loop = 0;
    m_loopTime = 0.;
}

double Timeline::EasedShare(double time, bool forwards) const {
    // Without length there is no share to compute, so forwards gives 1 and backwards 0.
    const double share = m_loopSeconds > 0. ? time / m_loopSeconds : forwards;
    if (settings.curve) return settings.curve->Evaluate(static_cast<float>(share) * settings.curve->endTime());
    return settings.ease == Ease::Linear ? share : Eased(settings.ease, static_cast<float>(share), settings.tuning);
}

bool Timeline::Fire(const Callback<>& call, const Move& move) const {
    if (call && Notifies(move) && !orphaned()) {
        // A copy, since the callback may replace itself.
        const Callback<> copy = call;
        copy();
    }
    return !move.cutShort();
}

Timeline::Move Timeline::TakeControl(bool notifyOutermost, bool notifyNested) {
    return {*this, ++m_epoch, notifyOutermost, notifyNested};
}

void Timeline::KillIfDone() {
    if (complete() && !settings.keepAlive) Kill();
}

}  // namespace engine
