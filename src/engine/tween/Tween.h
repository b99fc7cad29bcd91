#pragma once

#include "engine/base/Curve.h"
#include "engine/base/Delegate.h"
#include "engine/base/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenProperty.h"

namespace engine {

class Timeline;

enum class TweenLoop {
    Restart,      ///< jumps back to the start
    Yoyo,         ///< every second loop runs backwards
    Incremental,  ///< goes on from where the last loop ended; a sequence restarts instead
};

/// A handle to a value that moves over time, or to a sequence of such tweens.
///
///     Tween::To(this, m_speed, 0.f, 3.f).Ease(Ease::OutQuad).OnComplete({this, &Windmill::OnStopped});
///
/// A tween plays as soon as it is made, after the frame hooks, and takes its start value when it first moves. It is
/// killed when it completes, unless kept alive, and silently when its owner dies; its getter and setter may therefore
/// capture the owner. Every call on a stale or empty handle does nothing. Shortcuts are in Tweens.h.
class Tween {
public:
    static constexpr int FOREVER = -1;

    Tween() = default;

    /// Moves `field`, which lives as long as `owner` does.
    template <class T>
    static Tween To(const Trackable* owner, T& field, std::type_identity_t<T> end, float seconds) {
        return To(owner, [&field] { return field; }, [&field](T value) { field = value; }, end, seconds);
    }
    /// Moves a number, vector or colour by its getter and setter. `owner` may be none.
    template <class Get, class Set, class T = std::decay_t<std::invoke_result_t<Get>>>
    static Tween To(const Trackable* owner, Get get, Set set, std::type_identity_t<T> end, float seconds) {
        const auto kind = std::is_integral_v<T> ? TweenProperty::Kind::Whole : TweenProperty::Kind::Continuous;
        const auto write = [set](const TweenValue& value) { set(value.As<T>()); };
        return Of(owner, {std::move(get), write, kind}, end, seconds);
    }
    static Tween Of(const Trackable* owner, TweenProperty property, TweenValue end, float seconds);
    /// Hands `apply` the eased progress from 0 to 1.
    static Tween Over(const Trackable* owner, float seconds, std::function<void(float)> apply);
    /// Calls `call` in `seconds`.
    static Tween After(const Trackable* owner, float seconds, Callback<> call);
    /// An empty sequence. Its ease is linear; that of any other tween starts as `OutQuad`.
    static Tween Sequence(const Trackable* owner);

    // Settings. Give them before the tween first moves or is put into a sequence.

    Tween Ease(engine::Ease ease, EaseTuning tuning = {}) const;
    /// The curve is played from 0 to its last key.
    Tween Ease(const Curve& curve) const;
    Tween Delay(float seconds) const;
    Tween Loops(int count, TweenLoop kind = TweenLoop::Restart) const;
    /// Takes the "seconds" as units per second.
    Tween SpeedBased() const;
    /// Plays in real time, whatever the game's time scale.
    Tween Unscaled(bool unscaled = true) const;
    Tween TimeScale(float scale) const;
    /// Runs from the given end value to the present one, and jumps to that start now.
    Tween From() const;
    /// Runs from `start` to the given end value, and jumps to that start now.
    Tween From(TweenValue start) const;
    /// Takes the end value as an offset. Relative tweens of one value add up.
    Tween Relative() const;
    Tween Id(std::string id) const;
    /// Gives it a second owner: it dies with either, and is found by both.
    Tween OwnedBy(const Trackable* owner) const;
    /// Lets it outlive its completion, so that it can be played again.
    Tween KeepAlive(bool keep = true) const;

    /// Whenever it leaves its start, after the delay.
    Tween OnStart(Callback<> call) const;
    Tween OnUpdate(Callback<> call) const;
    /// At the end of every loop, the last one too.
    Tween OnLoop(Callback<> call) const;
    Tween OnComplete(Callback<> call) const;
    /// When it is back at its start, rewound or played backwards.
    Tween OnRewind(Callback<> call) const;
    Tween OnKill(Callback<> call) const;

    // Filling a sequence. A tween put into one is driven by it alone. Calls fire in both directions of play.

    Tween Append(Tween tween) const;
    /// Starts `tween` together with the one added last.
    Tween Join(Tween tween) const;
    Tween Insert(float time, Tween tween) const;
    Tween Prepend(Tween tween) const;
    Tween AppendInterval(float seconds) const;
    Tween PrependInterval(float seconds) const;
    Tween AppendCall(Callback<> call) const;
    Tween InsertCall(float time, Callback<> call) const;
    Tween PrependCall(Callback<> call) const;

    // Control.

    /// Goes on in its present direction.
    Tween Play() const;
    Tween PlayForwards() const;
    Tween PlayBackwards() const;
    Tween Pause() const;
    /// Back to the start, paused.
    Tween Rewind(bool withDelay = true) const;
    Tween Restart(bool withDelay = true) const;
    /// Jumps to `time`, counted over all loops. Its own callbacks fire, those inside a sequence do not.
    Tween GoTo(float time, bool play = false) const;
    /// Jumps to the end, firing what a sequence skips in order. One that loops forever is left alone.
    Tween Complete() const;
    /// Restarts from the present value towards `end`; with new `seconds`, if given.
    Tween Retarget(TweenValue end, std::optional<float> seconds = {}) const;
    void Kill(bool complete = false) const;

    /// False once killed.
    bool alive() const { return m_timeline.id().alive(); }
    explicit operator bool() const { return alive(); }
    bool playing() const;
    bool backwards() const;
    bool complete() const;
    /// Seconds, over all loops; of one loop if it loops forever. Without the delay.
    float duration() const;
    float elapsed() const;
    /// `elapsed()` as a share of `duration()`.
    float progress() const;
    int completedLoops() const;
    bool operator==(const Tween& other) const { return m_timeline.id() == other.m_timeline.id(); }

    /// The live tweens of an owner or with an id, leaving out those inside sequences.
    static std::vector<Tween> OfOwner(const Trackable* owner);
    static std::vector<Tween> WithId(std::string_view id);
    static void KillAll(const Trackable* owner, bool complete = false);
    static void KillAll(std::string_view id, bool complete = false);
    static void RestartAll(std::string_view id);

    /// Moves every playing tween on. The loop calls it once a frame.
    static void AdvanceAll(float scaledSeconds, float realSeconds);

private:
    explicit Tween(Timeline& timeline);
    /// Does `action` to the timeline, if it lives.
    template <class Kind = Timeline, class Action>
    Tween With(Action action) const;
    /// The same, unless a sequence drives it.
    template <class Action>
    Tween Control(Action action) const;
    template <class Test>
    static std::vector<Tween> Find(Test test);

    Ref<Timeline> m_timeline;
};

}  // namespace engine
