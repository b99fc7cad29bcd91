/*
 * Keeps the timelines in one list that owns them, and passes calls on a handle to the timeline
 * behind it. Settings go through `With`, which reaches a live timeline even inside a sequence and
 * logs an error if it is of the wrong kind. Playback goes through `Control`, which leaves nested
 * timelines to their sequence. Once a frame `AdvanceAll` frees the killed timelines and moves the
 * playing ones, oldest first. A killed timeline stays in memory until then, though its handles are
 * stale at once.
 */
#include "engine/tween/Tween.h"

#include "engine/base/FrameStep.h"
#include "engine/base/Guard.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/tween/SequenceTimeline.h"
#include "engine/tween/ValueTimeline.h"

namespace engine {
namespace {

/// Every timeline, oldest first. A killed one stays until the next advance, as it may be in the middle of a call.
std::vector<std::unique_ptr<Timeline>> s_timelines;

// The list holds pointers, so the returned reference stays good when the vector grows, even if a
// callback makes a tween while another timeline is being moved.
template <class Kind, class... Arguments>
Kind& Make(Arguments&&... arguments) {
    auto timeline = std::make_unique<Kind>(std::forward<Arguments>(arguments)...);
    Kind& made = *timeline;
    s_timelines.push_back(std::move(timeline));
    return made;
}

}  // namespace

// The second step empties the list at shutdown, so that timelines and whatever their callbacks
// captured go then, not when static objects are destroyed.
FRAME_STEP(Phase::Tweens, [] { Tween::AdvanceAll(Time::Delta(), Time::UnscaledDelta()); })
FRAME_STEP(Phase::Shutdown, [] { s_timelines.clear(); })

Tween::Tween(Timeline& timeline) : m_timeline(&timeline) {}

template <class Kind, class Action>
Tween Tween::With(Action action) const {
    // A copy, since a callback may assign to the handle that this was called on.
    const Tween self = *this;
    Timeline* timeline = m_timeline;
    if (!timeline) return self;
    // With the default `Kind` the cast always succeeds, so the error below comes only from calls
    // meant for a value or a sequence. The handle is returned all the same, and the chain goes on.
    if (auto* kind = dynamic_cast<Kind*>(timeline)) {
        action(*kind);
    } else {
        Log::Error("Only a {} can do that", std::is_same_v<Kind, ValueTimeline> ? "tween of a value" : "sequence");
    }
    return self;
}

template <class Action>
Tween Tween::Control(Action action) const {
    return With([&](Timeline& timeline) {
        // A nested timeline takes its playhead from its sequence, so moving it from here would set
        // the two at odds. The call is dropped without a log entry.
        if (!timeline.nested()) action(timeline);
    });
}

Tween Tween::Of(const Trackable* owner, TweenProperty property, TweenValue end, float seconds) {
    return Tween(Make<ValueTimeline>(owner, std::move(property), end, seconds));
}

Tween Tween::Over(const Trackable* owner, float seconds, std::function<void(float)> apply) {
    // The getter is fixed at 0 and the end at 1, so what `apply` receives is the eased share
    // itself. An ease that overshoots hands it values outside 0 to 1.
    return To(owner, [] { return 0.f; }, std::move(apply), 1.f, seconds);
}

Tween Tween::After(const Trackable* owner, float seconds, Callback<> call) {
    // An empty stretch of time whose completion makes the call. The call takes the `onComplete`
    // slot, so a later `OnComplete` on the returned handle replaces it.
    return Sequence(owner).AppendInterval(seconds).OnComplete(std::move(call));
}

Tween Tween::Sequence(const Trackable* owner) {
    return Tween(Make<SequenceTimeline>(owner));
}

Tween Tween::Ease(engine::Ease ease, EaseTuning tuning) const {
    return With([&](Timeline& timeline) {
        timeline.settings.ease = ease;
        timeline.settings.tuning = tuning;
        // Drops a curve given earlier, so that it does not stay beside the newer ease.
        timeline.settings.curve.reset();
    });
}

Tween Tween::Ease(const Curve& curve) const {
    return With([&](Timeline& timeline) { timeline.settings.curve = curve; });
}

Tween Tween::Delay(float seconds) const {
    // A negative delay counts as none: -2 is stored as 0.
    return With([&](Timeline& timeline) { timeline.settings.delay = std::max(seconds, 0.f); });
}

Tween Tween::Loops(int count, TweenLoop kind) const {
    return With([&](Timeline& timeline) {
        // Stored as given. A negative count loops forever if a loop has any length; for the
        // duration, 0 counts as one loop.
        timeline.settings.loops = count;
        timeline.settings.loopKind = kind;
    });
}

Tween Tween::SpeedBased() const {
    return With<ValueTimeline>([&](ValueTimeline& value) { value.MakeSpeedBased(); });
}

Tween Tween::Unscaled(bool unscaled) const {
    return With([&](Timeline& timeline) { timeline.settings.unscaled = unscaled; });
}

Tween Tween::TimeScale(float scale) const {
    // A scale cannot turn playback round: -1 is stored as 0. The direction is set by the play
    // calls instead.
    return With([&](Timeline& timeline) { timeline.settings.timeScale = std::max(scale, 0.f); });
}

Tween Tween::From() const {
    return With<ValueTimeline>([&](ValueTimeline& value) { value.MakeFrom(std::nullopt); });
}

Tween Tween::From(TweenValue start) const {
    return With<ValueTimeline>([&](ValueTimeline& value) { value.MakeFrom(start); });
}

Tween Tween::Relative() const {
    return With<ValueTimeline>([&](ValueTimeline& value) { value.MakeRelative(); });
}

Tween Tween::Id(std::string id) const {
    return With([&](Timeline& timeline) { timeline.settings.id = std::move(id); });
}

Tween Tween::OwnedBy(const Trackable* owner) const {
    // There is one slot for this besides the owner given at creation, so a second call replaces
    // the owner set by the first.
    return With([&](Timeline& timeline) { timeline.setSecondOwner(owner); });
}

Tween Tween::KeepAlive(bool keep) const {
    return With([&](Timeline& timeline) { timeline.settings.keepAlive = keep; });
}

Tween Tween::OnStart(Callback<> call) const {
    // Like the other callback setters, this replaces the callback given before; they do not add
    // up.
    return With([&](Timeline& timeline) { timeline.settings.onStart = std::move(call); });
}

Tween Tween::OnUpdate(Callback<> call) const {
    return With([&](Timeline& timeline) { timeline.settings.onUpdate = std::move(call); });
}

Tween Tween::OnLoop(Callback<> call) const {
    return With([&](Timeline& timeline) { timeline.settings.onLoop = std::move(call); });
}

Tween Tween::OnComplete(Callback<> call) const {
    return With([&](Timeline& timeline) { timeline.settings.onComplete = std::move(call); });
}

Tween Tween::OnRewind(Callback<> call) const {
    return With([&](Timeline& timeline) { timeline.settings.onRewind = std::move(call); });
}

Tween Tween::OnKill(Callback<> call) const {
    return With([&](Timeline& timeline) { timeline.settings.onKill = std::move(call); });
}

Tween Tween::Append(Tween tween) const {
    return With<SequenceTimeline>([&](SequenceTimeline& sequence) {
        // An empty or killed tween is skipped, so a shortcut that found no target can be appended
        // without a check. `Join`, `Insert` and `Prepend` do the same.
        if (tween) sequence.Append(*tween.m_timeline);
    });
}

Tween Tween::Join(Tween tween) const {
    return With<SequenceTimeline>([&](SequenceTimeline& sequence) {
        if (tween) sequence.Join(*tween.m_timeline);
    });
}

Tween Tween::Insert(float time, Tween tween) const {
    return With<SequenceTimeline>([&](SequenceTimeline& sequence) {
        if (tween) sequence.Insert(time, *tween.m_timeline);
    });
}

Tween Tween::Prepend(Tween tween) const {
    return With<SequenceTimeline>([&](SequenceTimeline& sequence) {
        if (tween) sequence.Prepend(*tween.m_timeline);
    });
}

Tween Tween::AppendInterval(float seconds) const {
    return With<SequenceTimeline>([&](SequenceTimeline& sequence) { sequence.AppendInterval(seconds); });
}

Tween Tween::PrependInterval(float seconds) const {
    return With<SequenceTimeline>([&](SequenceTimeline& sequence) { sequence.PrependInterval(seconds); });
}

Tween Tween::AppendCall(Callback<> call) const {
    // The call becomes a timeline of its own in the list. It is made inside the action, so a stale
    // handle or one to a plain tween leaves no stray call behind to play by itself.
    return With<SequenceTimeline>(
        [&](SequenceTimeline& sequence) { sequence.Append(Make<CallTimeline>(std::move(call))); });
}

Tween Tween::InsertCall(float time, Callback<> call) const {
    return With<SequenceTimeline>(
        [&](SequenceTimeline& sequence) { sequence.Insert(time, Make<CallTimeline>(std::move(call))); });
}

Tween Tween::PrependCall(Callback<> call) const {
    return With<SequenceTimeline>(
        [&](SequenceTimeline& sequence) { sequence.Prepend(Make<CallTimeline>(std::move(call))); });
}

Tween Tween::Play() const {
    // Passing the present direction back in resumes without turning round: a tween paused while
    // running backwards goes on backwards.
    return Control([](Timeline& timeline) { timeline.Play(timeline.backwards()); });
}

Tween Tween::PlayForwards() const {
    return Control([&](Timeline& timeline) { timeline.Play(false); });
}

Tween Tween::PlayBackwards() const {
    return Control([](Timeline& timeline) { timeline.Play(true); });
}

Tween Tween::Pause() const {
    return Control([&](Timeline& timeline) { timeline.Pause(); });
}

Tween Tween::Rewind(bool withDelay) const {
    return Control([&](Timeline& timeline) { timeline.Rewind(withDelay, true); });
}

Tween Tween::Restart(bool withDelay) const {
    return Control([&](Timeline& timeline) {
        // Passes false for `notify`, unlike `Rewind` above, as going back is only a step here.
        // `Play` has to come second, since a rewind leaves the timeline paused, and it also turns
        // a backwards tween forwards.
        timeline.Rewind(withDelay, false);
        timeline.Play(false);
    });
}

Tween Tween::GoTo(float time, bool play) const {
    return Control([&](Timeline& timeline) {
        timeline.GoTo(time, false);
        if (play) timeline.Play(timeline.backwards());
    });
}

Tween Tween::Complete() const {
    return Control([&](Timeline& timeline) { timeline.Complete(); });
}

Tween Tween::Retarget(TweenValue end, std::optional<float> seconds) const {
    // `Restart` gets false, so the new run begins at once instead of waiting for the delay again.
    return With<ValueTimeline>([&](ValueTimeline& value) { value.Retarget(end, seconds); }).Restart(false);
}

void Tween::Kill(bool complete) const {
    Control([&](Timeline& timeline) {
        // Completing comes first, as a killed timeline can no longer be moved to its end. Going
        // through `Control` means that a tween inside a sequence cannot be killed by its handle.
        if (complete) timeline.Complete();
        timeline.Kill();
    });
}

bool Tween::playing() const {
    return alive() && m_timeline->playing();
}

bool Tween::backwards() const {
    return alive() && m_timeline->backwards();
}

bool Tween::complete() const {
    return alive() && m_timeline->complete();
}

float Tween::duration() const {
    return alive() ? static_cast<float>(m_timeline->duration()) : 0.f;
}

float Tween::elapsed() const {
    return alive() ? static_cast<float>(m_timeline->elapsed()) : 0.f;
}

float Tween::progress() const {
    // Checked first because a tween without length has a duration of 0 and would report 0 even
    // when done. Otherwise, 1.5 s into the second of two 3 s loops gives 4.5 / 6 = 0.75. For an
    // endless tween both numbers cover one loop, so the share starts over with each.
    if (complete()) return 1.f;
    return duration() > 0.f ? elapsed() / duration() : 0.f;
}

int Tween::completedLoops() const {
    return alive() ? m_timeline->completedLoops() : 0;
}

template <class Test>
std::vector<Tween> Tween::Find(Test test) {
    std::vector<Tween> found;
    for (const auto& timeline : s_timelines) {
        // The list still holds timelines killed since the last advance, so they are left out here.
        if (timeline->alive() && !timeline->nested() && test(*timeline)) found.push_back(Tween(*timeline));
    }
    return found;
}

std::vector<Tween> Tween::OfOwner(const Trackable* owner) {
    // No owner finds nothing, rather than the tweens that have none.
    return Find([&](const Timeline& timeline) { return owner && timeline.OwnedBy(*owner); });
}

std::vector<Tween> Tween::WithId(std::string_view id) {
    // An id is empty unless set, so an empty one finds nothing instead of every unnamed tween.
    return Find([&](const Timeline& timeline) { return !id.empty() && timeline.settings.id == id; });
}

void Tween::KillAll(const Trackable* owner, bool complete) {
    // Works on a list of handles collected beforehand, since callbacks may make new tweens and
    // grow `s_timelines`. If one of them kills a tween further on, its handle is stale and the
    // call does nothing.
    for (const Tween& tween : OfOwner(owner)) tween.Kill(complete);
}

void Tween::KillAll(std::string_view id, bool complete) {
    for (const Tween& tween : WithId(id)) tween.Kill(complete);
}

void Tween::RestartAll(std::string_view id) {
    for (const Tween& tween : WithId(id)) tween.Restart();
}

void Tween::AdvanceAll(float scaledSeconds, float realSeconds) {
    // The one place where single timelines are freed. It runs before any of them moves, so no
    // index shifts during the loop below.
    std::erase_if(s_timelines, [](const auto& timeline) { return !timeline->alive(); });

    // Those that callbacks make on the way first move in the next frame.
    for (size_t i = 0, count = s_timelines.size(); i < count; ++i) {
        Timeline& timeline = *s_timelines[i];
        if (!timeline.alive() || timeline.nested()) continue;
        try {
            // Comes before the check for playing, so that paused tweens of a dead owner go too,
            // and before any move, as getters and setters may capture that owner.
            if (timeline.orphaned()) {
                timeline.Kill();
            } else if (timeline.playing()) {
                timeline.Advance(timeline.settings.unscaled ? realSeconds : scaledSeconds);
            }
        } catch (const std::exception& error) {
            // One failing callback or setter must not keep the other tweens from moving. Its tween
            // is killed so that it does not fail again every frame.
            ReportError(timeline.owner(), error);
            timeline.Kill();
        }
    }
}

}  // namespace engine
