#pragma once

#include "engine/tween/Tween.h"

namespace engine {

/// What a `Tween` handle points at: a playhead with delay, loops and callbacks. A derived class says what one loop
/// shows. Private to this folder.
class Timeline : public Trackable {
public:
    struct Settings {
        Ease ease = Ease::OutQuad;
        EaseTuning tuning;
        std::optional<Curve> curve;
        float delay = 0.f;
        int loops = 1;
        TweenLoop loopKind = TweenLoop::Restart;
        float timeScale = 1.f;
        bool unscaled = false;
        bool keepAlive = false;
        std::string id;
        Callback<> onStart, onUpdate, onLoop, onComplete, onRewind, onKill;
    };

    /// One move of a playhead, and of all those nested in it. A callback that takes control of the outermost timeline
    /// cuts the move short.
    struct Move {
        const Timeline& outermost;
        uint32_t epoch;
        bool notifyOutermost;
        bool notifyNested;

        bool cutShort() const { return outermost.m_epoch != epoch || !outermost.alive(); }
    };

    Timeline(const Trackable* owner, double loopSeconds);

    Settings settings;

    void Advance(double seconds);
    void Play(bool backwards);
    void Pause();
    void Rewind(bool withDelay, bool notify);
    void GoTo(double time, bool notifyNested);
    void Complete();
    virtual void Kill();

    /// Moves to `time`, counted over all loops. False if the move was cut short.
    bool Seek(double time, bool forwards, const Move& move);
    /// Hands control to a sequence. False if it is in one already.
    bool Nest();

    const Trackable* owner() const { return m_owners[0]; }
    void setSecondOwner(const Trackable* owner) { m_owners[1] = owner; }
    bool OwnedBy(const Trackable& owner) const;
    bool orphaned() const;
    bool nested() const { return m_nested; }
    bool playing() const { return m_playing; }
    bool backwards() const { return m_backwards; }
    bool atStart() const { return m_place == Place::Start; }
    bool complete() const { return m_place == Place::End; }
    bool endless() const { return settings.loops < 0 && m_loopSeconds > 0.; }
    double duration() const { return m_loopSeconds * std::max(settings.loops, 1); }
    double elapsed() const { return endless() ? m_loopTime : position(); }
    int completedLoops() const { return static_cast<int>(m_loop) + complete(); }

protected:
    /// Called before every move, and may be the first to know the length.
    virtual void Prepare() {}
    /// Shows one loop at `time`. `forwards` tells the two ends of a loop without length apart.
    virtual bool Show(double time, bool forwards, const Move& move) = 0;
    /// Puts the playhead back where `Show` was cut short.
    void StopAt(double time);
    /// Forgets the playhead without showing anything.
    void ResetPlayhead();
    double EasedShare(double time, bool forwards) const;
    bool Notifies(const Move& move) const { return m_nested ? move.notifyNested : move.notifyOutermost; }
    int64_t loop() const { return m_loop; }

    double m_loopSeconds;

private:
    enum class Place { Start, Between, End };

    double position() const { return static_cast<double>(m_loop) * m_loopSeconds + m_loopTime; }
    bool mirrored() const { return settings.loopKind == TweenLoop::Yoyo && m_loop % 2 == 1; }
    bool ShowLoopAt(double time, bool forwards, const Move& move);
    bool CrossLoops(int64_t loop, bool forwards, const Move& move);
    bool Fire(const Callback<>& call, const Move& move) const;
    Move TakeControl(bool notifyOutermost, bool notifyNested);
    void KillIfDone();

    std::array<Ref<const Trackable>, 2> m_owners;
    Place m_place = Place::Start;
    int64_t m_loop = 0;
    double m_loopTime = 0.;
    double m_waited = 0.;  // of the delay
    uint32_t m_epoch = 0;  // counts the times that someone took control
    bool m_playing = true;
    bool m_backwards = false;
    bool m_nested = false;
};

}  // namespace engine
