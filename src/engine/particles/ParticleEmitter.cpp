/*
 * Births, ages and moves the particles of emitters, stepped once a frame from a shared list of
 * those awake. `UpdateAll` passes scaled time to `Run`, which cuts it into short steps; in each,
 * `ParticleMotion` moves the living before `EmitOver` works out how many are due and has `Spawn`
 * add them. Play, stop and the like only change flags, the clock or the particles, and `Wake` puts
 * an emitter back on the list. An emitter that stops playing or is disabled drops off it at the
 * next update.
 */
#include "engine/particles/ParticleEmitter.h"

#include "engine/base/FrameStep.h"
#include "engine/base/Time.h"
#include "engine/particles/ParticleMotion.h"
#include "engine/reflect/Describe.h"

namespace engine {
namespace {

constexpr float LONGEST_STEP = 0.05f;
// Bounds the steps of one `Run` and, in `EmitOver`, the cycles of one step. Up to 400 × 0.05 = 20
// seconds keep to the longest step; beyond that the steps grow longer instead of more numerous.
constexpr int MOST_STEPS = 400;
constexpr float SHORTEST_CYCLE = 0.01f;

/// The emitters that may have work to do. They drop out by themselves.
std::vector<Ref<ParticleEmitter>> awake;

}  // namespace

DESCRIBE(ParticleBurst, time, count, cycles, interval)
DESCRIBE(ParticleCollision, plane, bounce, dampen, lifeLoss)
DESCRIBE(ParticleEmitter, duration, loop, prewarm, playOnEnable, unscaledTime, startDelay, simulationSpeed, space,
         scaling, maxParticles, emission, rate, rateOverDistance, bursts, shape, startLifetime, startSpeed, startSize,
         startSizes, startRotation, spin, startColor, inheritVelocity, gravity, velocity, velocitySpace,
         speedMultiplier, force, forceSpace, drag, limit, limits, limitDampen, collision, sizeOverLife, colorOverLife,
         PlayAll, StopAll, Emit)
FRAME_STEP(Phase::Particles, ParticleEmitter::UpdateAll)

void ParticleEmitter::UpdateAll() {
    std::erase_if(awake, [](const Ref<ParticleEmitter>& emitter) {
        if (emitter && emitter->activeAndEnabled() && emitter->playing()) {
            emitter->Run((emitter->unscaledTime ? Time::UnscaledDelta() : Time::Delta()) * emitter->simulationSpeed);
            return false;
        }
        // Without this, `Wake` would take the emitter for listed and it would not be updated
        // again.
        if (emitter) emitter->m_listed = false;
        return true;
    });
}

void ParticleEmitter::OnEnable() {
    if (playOnEnable) Play(Children::Without);
    Wake();
}

// `m_listed` stays as it is, since the entry is still in `awake` until the next update; enabled
// again before then, the emitter is not listed twice.
void ParticleEmitter::OnDisable() {
    m_emitting = m_paused = false;
    m_particles.clear();
}

void ParticleEmitter::Wake() {
    if (!object().dormant() && !std::exchange(m_listed, true)) awake.emplace_back(this);
}

template <class Action>
void ParticleEmitter::Visit(Children children, Action action) const {
    // The cast lets the const `IsAlive` share this walk with the methods that change emitters.
    if (children == Children::Without) return action(const_cast<ParticleEmitter&>(*this));
    object().Walk(false, [&](SceneObject& below) {
        if (const Ptr<ParticleEmitter> emitter = below.GetComponent<ParticleEmitter>()) action(*emitter);
        return false;
    });
}

void ParticleEmitter::Play(Children children) {
    Visit(children, [](ParticleEmitter& emitter) {
        // The pause is lifted in either case, but only an emitter with something left to go on
        // with resumes; a paused one that has run dry starts a new cycle.
        const bool resumes = std::exchange(emitter.m_paused, false) && emitter.IsAlive(Children::Without);
        if (!resumes && !emitter.m_emitting) emitter.StartCycle();
        emitter.m_hasLastPosition = false;
        emitter.Wake();
    });
}

// Living particles stay and run out their time; `Clear` is what removes them.
void ParticleEmitter::Stop(Children children) {
    Visit(children, [](ParticleEmitter& emitter) {
        emitter.m_emitting = emitter.m_paused = false;
        emitter.Wake();
    });
}

void ParticleEmitter::Pause(Children children) {
    Visit(children, [](ParticleEmitter& emitter) { emitter.m_paused = true; });
}

void ParticleEmitter::Clear(Children children) {
    Visit(children, [](ParticleEmitter& emitter) { emitter.m_particles.clear(); });
}

void ParticleEmitter::Simulate(float seconds, Children children, bool restart) {
    Visit(children, [&](ParticleEmitter& emitter) {
        if (restart) {
            emitter.m_particles.clear();
            emitter.StartCycle();
        }
        emitter.Run(seconds * emitter.simulationSpeed);
        // Left paused, the emitter holds the simulated state until `Play` resumes it.
        emitter.m_paused = true;
    });
}

bool ParticleEmitter::IsAlive(Children children) const {
    bool any = false;
    Visit(children, [&](ParticleEmitter& emitter) { any = any || emitter.m_emitting || !emitter.m_particles.empty(); });
    return any;
}

void ParticleEmitter::Emit(int count) {
    Spawn(count, {}, false);
    Wake();
}

std::vector<Particle>& ParticleEmitter::EditParticles() {
    Wake();
    return m_particles;
}

void ParticleEmitter::StartCycle() {
    m_emitting = true;
    m_hasLastPosition = false;
    m_time = m_owed = 0.f;
    // The warming waits for the first step, by when a pooled effect stands where it belongs.
    m_needsWarming = prewarm && loop;
    m_delay = m_needsWarming ? 0.f : startDelay.Evaluate(0.f, m_random.Value());
}

// With `Shape` scaling, the scale spreads the points of birth but leaves the particles' own size
// and speed alone, so only `forShape` gets the full matrix.
Mat4 ParticleEmitter::Placement(bool forShape) const {
    const Transform& at = transform();
    if (scaling == ParticleScaling::Local) return Mat4::TRS(at.position(), at.rotation(), at.localScale());
    if (scaling == ParticleScaling::Hierarchy || forShape) return at.localToWorld();
    return Mat4::TRS(at.position(), at.rotation(), Vec3::one);
}

Mat4 ParticleEmitter::particlesToWorld() const {
    return space == ParticleSpace::World ? Mat4::identity : Placement(false);
}

void ParticleEmitter::Run(float seconds) {
    const Vec3 position = transform().position();
    const Vec3 moved = std::exchange(m_hasLastPosition, true) ? position - m_lastPosition : Vec3::zero;
    m_lastPosition = position;
    if (std::exchange(m_needsWarming, false)) seconds += std::max(duration, startLifetime.multiplier);
    // Written this way round, the test turns away NaN as well as zero and negative time.
    if (!(seconds > 0.f)) return;

    const int steps = std::clamp(Math::CeilToInt(seconds / LONGEST_STEP), 1, MOST_STEPS);
    for (int left = steps - 1; left >= 0; --left) {
        // `ahead` is how far the emitter still travels after this step. For 0.12 seconds there are
        // 3 steps of 0.04, with 2, 1 and 0 shares of the movement ahead.
        const Stretch stretch{.seconds = seconds / steps, .moved = moved / steps, .ahead = moved / steps * left};
        if (!m_particles.empty()) ParticleMotion(*this, Placement(false), stretch.seconds).Apply(m_particles);
        if (m_emitting) EmitOver(stretch);
    }
}

// Uses up the start delay, then walks the rest of the step cycle by cycle. With a duration of 1, a
// clock at 0.98 and a step of 0.05, it emits for 0.02, wraps to 0 and emits for 0.03.
void ParticleEmitter::EmitOver(const Stretch& stretch) {
    const float waited = std::min(m_delay, stretch.seconds);
    m_delay -= waited;
    const float cycle = std::max(duration, SHORTEST_CYCLE);
    for (float left = std::min(stretch.seconds - waited, cycle * MOST_STEPS); left > 0.f && m_emitting;) {
        const float from = m_time;
        const float taken = std::clamp(cycle - from, 0.f, left);
        const bool endsCycle = cycle - from <= left;
        left -= taken;
        // Set to `cycle` itself rather than summed, so that rounding cannot leave the clock just
        // short of the end.
        m_time = endsCycle ? cycle : from + taken;
        if (emission) {
            Spawn(CountByRate(taken, stretch.moved.length() * taken / stretch.seconds), stretch, true);
            Spawn(CountByBursts(from, m_time), stretch, false);
        }
        if (!endsCycle) continue;
        m_emitting = loop;
        if (loop) m_time = 0.f;
    }
}

float ParticleEmitter::Roll(const ParticleValue& value) {
    return value.Evaluate(m_time / std::max(duration, SHORTEST_CYCLE), m_random.Value());
}

// The fraction left over is carried in `m_owed`, or low rates would emit nothing: 30 a second over
// steps of 0.02 owes 0.6, then 1.2, which gives one particle and keeps 0.2.
int ParticleEmitter::CountByRate(float seconds, float distance) {
    m_owed += std::max(Roll(rate) * seconds + Roll(rateOverDistance) * distance, 0.f);
    const float whole = std::floor(m_owed);
    m_owed -= whole;
    return Math::ToInt(whole);
}

int ParticleEmitter::CountByBursts(float from, float to) {
    float count = 0.f;
    for (const ParticleBurst& burst : bursts) {
        for (int cycle = 0; cycle < burst.cycles; ++cycle) {
            const float due = burst.time + burst.interval * cycle;
            // Closed at the start and open at the end, so a burst due just where two steps meet
            // fires once.
            if (due >= from && due < to) count += Roll(burst.count);
        }
    }
    return Math::RoundToInt(count);
}

Particle ParticleEmitter::RollParticle() {
    // The floor keeps `Particle::progress` from dividing by zero.
    return {.lifetime = std::max(Roll(startLifetime), TinyLength),
            .startSize = startSizes ? Vec3{Roll(startSizes->x), Roll(startSizes->y), Roll(startSizes->z)}
                                    : Vec3::one * Roll(startSize),
            .startRotation = Roll(startRotation),
            .spin = Roll(spin),
            .startColor = startColor.Evaluate(m_random.Value()),
            .seed = m_random.Bits()};
}

void ParticleEmitter::Spawn(int count, const Stretch& stretch, bool spread) {
    // Particles beyond the room left are dropped, not owed to a later step.
    count = std::min(count, maxParticles - particleCount());
    if (count <= 0) return;
    const bool inWorld = space == ParticleSpace::World;
    const Mat4 placement = Placement(false);
    Mat4 fromShape;
    if (inWorld) {
        fromShape = Placement(true);
    } else if (scaling == ParticleScaling::Shape) {
        // `particlesToWorld` leaves the scale out in this mode, so the points of birth must take
        // it here.
        fromShape = Mat4::Scale(transform().worldScale());
    }

    for (int i = 0; i < count; ++i) {
        Particle& particle = m_particles.emplace_back(RollParticle());
        const Ray ray = shape.Sample(m_random, transform());
        particle.position = fromShape.TransformPoint(ray.origin);
        particle.velocity = ray.direction * Roll(startSpeed);
        // A stream is born all through the step, or it would leave in clumps.
        const float earlier = spread ? 1.f - static_cast<float>(i + 1) / count : 0.f;
        if (inWorld) {
            // The transform already stands at the end of the whole run, so the birth is moved back
            // to where the emitter was at that moment. In local space particles travel with the
            // emitter and need no shift.
            particle.position -= stretch.ahead + stretch.moved * earlier;
            particle.velocity = placement.TransformVector(particle.velocity);
            // `Emit` passes an empty stretch, which has no time to divide by.
            if (stretch.seconds > 0.f) particle.velocity += stretch.moved * (inheritVelocity / stretch.seconds);
            particle.startSize *= placement.AxisLengths();
        }
        particle.age = stretch.seconds * earlier;
        // Comes last, as it needs the final velocity: the living were moved before this birth, so
        // the newborn covers its own part of the step here.
        particle.position += particle.velocity * particle.age;
    }
}

}  // namespace engine
