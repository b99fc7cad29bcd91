/*
 * Builds particle emitters from short snippets of node text, moves them forward in time and
 * compares the resulting particles, bounds and vertices with numbers worked out by hand. Time
 * passes in two ways: whole engine frames, which follow the time scale, or Simulate calls on one
 * emitter, which work even at a scale of zero. Particles are read through particles() and altered
 * through EditParticles() to set up exact states. The drawing checks submit a renderer to a
 * private draw list and read its vertices, while the last two tests look at real pixels.
 */
#include "engine/base/Time.h"
#include "engine/device/Screen.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "support/Allocations.h"
#include "support/DrawnTest.h"

namespace engine {
namespace {

// Adds the emitter helper to whichever fixture it derives from, so the plain engine tests and the
// ones that capture the screen share it. The base depends on the template parameter, which is why
// its members are reached through this-> and the member template call needs the word template.
template <class Base>
class WithEmitters : public Base {
protected:
    // Both arguments are the inside of a JSON object, without its braces: fields for the emitter,
    // look for the renderer. The reference returned owns nothing, so it must not be used after a
    // test destroys the object.
    ParticleEmitter& Emitter(std::string_view fields, std::string_view look = "") {
        // Doubled braces come out of fmt as single ones and the two {} take the arguments, so
        // fields of "'rate': 10" end up as {'ParticleEmitter': {'rate': 10}, 'ParticleRenderer':
        // {}}.
        const std::string node =
            fmt::format("{{'components': {{'ParticleEmitter': {{{}}}, 'ParticleRenderer': {{{}}}}}}}", fields, look);
        return *this->MakeTemplate(node).Instantiate()->template GetComponent<ParticleEmitter>();
    }
};

using Particles = WithEmitters<EngineTest>;
using DrawnParticles = WithEmitters<DrawnTest>;

TEST_F(Particles, RatesAndBurstsEmitAsManyAsTheySay) {
    // The counts follow from frames of 1/30 s: 77 of them are about 2.57 s. A rate of 10 gives 25
    // whole particles, 15 after a delay of 1 s, and 51 at double speed (5.13 s). Without looping,
    // 10.5 a second for one cycle of 1 s gives 10. The burst of 4 comes at 0, 1 and 2 s, which
    // makes 12.
    const std::pair<const char*, int> cases[] = {
        {"'rate': 10", 25},
        {"'rate': 10.5, 'loop': false", 10},
        {"'rate': 10, 'startDelay': 1", 15},
        {"'rate': 10, 'simulationSpeed': 2", 51},
        {"'rate': 1000, 'maxParticles': 7", 7},
        {"'rate': 10, 'emission': false", 0},
        {"'rate': 10, 'playOnEnable': false", 0},
        {"'bursts': [{'count': 4}]", 12},
        {"'bursts': [{'time': 0.2, 'count': 2, 'cycles': 3}], 'loop': false", 6},
    };
    for (const auto& [fields, count] : cases) {
        // A life of 99 s outlasts the run, so no particle dies and the count equals the number
        // emitted.
        const ParticleEmitter& emitter = Emitter(fmt::format("'startLifetime': 99, {}", fields));
        RunFrames(77);
        // The fields are printed on failure, as the cases share one line and could not be told
        // apart otherwise.
        EXPECT_EQ(emitter.particleCount(), count) << fields;
    }
}

TEST_F(Particles, StoppedOnesDieOutPausedOnesWaitAndChildrenCount) {
    ParticleEmitter& parent = Emitter("'rate': 30, 'startLifetime': 0.5");
    ParticleEmitter& child = Emitter("'rate': 30, 'startLifetime': 2");
    // Pause, Play, Stop and IsAlive include emitters on child objects unless Children::Without is
    // passed, so this link is what the checks below depend on.
    child.object().SetParent(&parent.object());
    RunFor(1);
    parent.Pause();
    const int count = child.particleCount();
    // The child has about 30 particles after its first second and would climb towards 60 at this
    // rate and life. An unchanged count therefore shows that pausing the parent held the child
    // too.
    RunFor(5);
    EXPECT_EQ(child.particleCount(), count);

    parent.Play();
    parent.Stop();
    // Longer than the parent's particle life of 0.5 s but shorter than the child's 2 s. What keeps
    // the parent alive at this point is the child's particles.
    RunFor(0.6);
    EXPECT_TRUE(parent.stopped());
    EXPECT_TRUE(parent.IsAlive());
    // Brings the time since the stop to 2.1 s, past the child's particle life as well.
    RunFor(1.5);
    EXPECT_FALSE(parent.IsAlive());

    parent.Play(Children::Without);
    // The child was stopped along with the parent above and has to stay so, since this call leaves
    // children out.
    RunFrames(3);
    EXPECT_GT(parent.particleCount(), 0);
    EXPECT_TRUE(child.stopped());
    // Switching the object off ends its particles at once, without waiting out their lives.
    parent.object().SetActive(false);
    EXPECT_FALSE(parent.IsAlive());

    // Told to play while switched off, it starts once it is switched on, though it would not play by itself.
    ParticleEmitter& later = Emitter("'rate': 30, 'startLifetime': 2, 'playOnEnable': false");
    later.object().SetActive(false);
    later.Play();
    RunFrames(3);
    EXPECT_EQ(later.particleCount(), 0);
    later.object().SetActive(true);
    // A second at 30 a second makes about 30, so the bound of 20 leaves room for the frame in
    // which it starts.
    RunFor(1);
    EXPECT_GT(later.particleCount(), 20);
    // Stopped while paused, what it made dies out.
    later.Pause();
    RunFrames(3);
    // A stop has to lift the pause as well: particles that stayed frozen would not age, and the
    // emitter would still be alive after the 2.5 s that follow.
    later.Stop();
    RunFor(2.5);
    EXPECT_FALSE(later.IsAlive());
}

TEST_F(Particles, PlayStartsACycleUnlessOneRunsOrAPausedOneCanResumeAndClearEmptiesThem) {
    // One burst of 5 at the start of a single 1 s cycle, with no steady rate and a life beyond the
    // test, so the count is 5 times the number of cycles begun.
    ParticleEmitter& parent =
        Emitter("'rate': 0, 'loop': false, 'duration': 1, 'startLifetime': 99, 'bursts': [{'count': 5}]");
    ParticleEmitter& child = Emitter("'rate': 0, 'loop': false, 'startLifetime': 99, 'bursts': [{'count': 2}]");
    child.object().SetParent(&parent.object());
    RunFor(0.5);
    EXPECT_EQ(parent.particleCount(), 5);
    // At 0.5 s the cycle is still running, so this call changes nothing. A restart would show both
    // as 10 particles and as a time near 0.2 instead of 0.7.
    parent.Play(Children::Without);
    RunFor(0.2);
    EXPECT_EQ(parent.particleCount(), 5) << "its cycle runs on, not again";
    EXPECT_NEAR(parent.time(), 0.7f, 0.05f);
    // Takes the time to about 1.2 s, past the duration of 1 s. An emitter whose cycle is over does
    // not count as stopped while it has particles left.
    RunFor(0.5);
    ASSERT_FALSE(parent.stopped()) << "its cycle is over but its particles live";
    parent.Play(Children::Without);
    RunFor(0.2);
    EXPECT_EQ(parent.particleCount(), 10) << "a cycle over, it starts another";

    // The second cycle ends during this second, so the pause comes when no cycle is running. Play
    // without a pause would begin a third one here, as it began the second above; after a pause
    // with particles alive it resumes instead, and the count stays at 10.
    RunFor(1);
    parent.Pause(Children::Without);
    RunFor(0.5);
    parent.Play(Children::Without);
    RunFor(0.2);
    EXPECT_EQ(parent.particleCount(), 10) << "paused with its particles alive, it goes on where it was";

    // Without children the parent alone is emptied, and the child keeps the 2 of its own burst.
    parent.Clear(Children::Without);
    EXPECT_EQ(parent.particleCount(), 0);
    EXPECT_EQ(child.particleCount(), 2);
    // Gives the parent something to lose again, so that the next Clear, which includes children,
    // is tested on both emitters.
    parent.Emit(1);
    parent.Clear();
    EXPECT_EQ(parent.particleCount(), 0);
    EXPECT_EQ(child.particleCount(), 0);
    EXPECT_FALSE(parent.IsAlive());
    // Paused with nothing left, it plays from the start.
    parent.Pause(Children::Without);
    parent.Play(Children::Without);
    RunFor(0.2);
    EXPECT_EQ(parent.particleCount(), 5);
}

TEST_F(Particles, ACycleRunToItsVeryEndIsOverThere) {
    // At a scale of zero the engine's frames add no time, so the emitters move by the Simulate
    // calls alone.
    Time::setScale(0.f);
    // 1/32 of a second: one step of the simulation, in numbers that add up exactly.
    ParticleEmitter& once = Emitter("'rate': 0, 'loop': false, 'duration': 0.03125");
    // The step ends exactly on the duration. With no particles and no further cycle, nothing keeps
    // the emitter alive.
    once.Simulate(0.03125f);
    EXPECT_FALSE(once.IsAlive());
    ParticleEmitter& looping = Emitter("'rate': 0, 'duration': 0.03125, 'startLifetime': 99, 'bursts': [{'count': 1}]");
    // The same step with looping: the burst at time 0 goes off once and the time wraps to 0. The
    // burst of the next cycle waits for the next step, otherwise the count would already be 2.
    looping.Simulate(0.03125f);
    EXPECT_EQ(looping.time(), 0.f) << "the next cycle begins";
    EXPECT_EQ(looping.particleCount(), 1);
    // 1/64 s, half a cycle and again exact in binary, which is why the times can be compared for
    // equality.
    looping.Simulate(0.015625f);
    EXPECT_EQ(looping.time(), 0.015625f);
    EXPECT_EQ(looping.particleCount(), 2);
}

TEST_F(Particles, WhileTimeStandsStillTheyStayAsTheyAreEvenWhenEditedPastTheirLife) {
    ParticleEmitter& emitter = Emitter("'rate': 0, 'startLifetime': 9, 'startSpeed': 0");
    // The floor stays at the origin, and the second particle is placed below it and moving down,
    // so any update that handled collisions would change it.
    emitter.collision.plane = &SceneObject::Create("floor")->transform();
    emitter.collision.lifeLoss = 0.5f;
    emitter.Emit(2);
    // With no life at all this particle is due to die at the first update that counts.
    emitter.EditParticles()[0].lifetime = 0.f;
    Particle& below = emitter.EditParticles()[1];
    below.position = {0.f, -1.f, 0.f};
    below.velocity = {0.f, -2.f, 0.f};
    Time::setScale(0.f);
    // Frames of zero length must neither remove the expired particle nor lift, bounce or age the
    // one under the floor.
    RunFrames(3);
    ASSERT_EQ(emitter.particleCount(), 2);
    EXPECT_EQ(emitter.particles()[1].position, Vec3(0, -1, 0));
    EXPECT_EQ(emitter.particles()[1].velocity, Vec3(0, -2, 0));
    EXPECT_EQ(emitter.particles()[1].age, 0.f);
    Time::setScale(1.f);
    // One frame of real time applies everything that was held back. The expired particle goes, so
    // the survivor moves to index 0. It turns upwards, and the hit costs half its life of 9 s,
    // hence an age of at least 4.5.
    RunFrames(1);
    ASSERT_EQ(emitter.particleCount(), 1);
    EXPECT_GT(emitter.particles()[0].velocity.y, 0.f);
    EXPECT_GE(emitter.particles()[0].age, 4.5f);
}

TEST_F(Particles, TheyCanBeSteppedByHandWhileTimeStandsStill) {
    Time::setScale(0.f);
    ParticleEmitter& emitter = Emitter("'rate': 10, 'startLifetime': 9");
    // Prewarming fills it as if it had already been running: 10 a second living 2 s each settle at
    // 20, though no time passes in this test.
    const ParticleEmitter& warm = Emitter("'rate': 10, 'startLifetime': 2, 'prewarm': true");
    RunFrames(5);
    EXPECT_EQ(emitter.particleCount(), 0);
    EXPECT_NEAR(warm.particleCount(), 20, 1);

    // 0.55 s at 10 a second is 5.5, so 5 are out and half a particle is carried over. The Play
    // that follows must keep this progress and not begin again.
    emitter.Simulate(0.55f);
    emitter.Play();
    EXPECT_EQ(emitter.particleCount(), 5);
    EXPECT_NEAR(emitter.time(), 0.55f, 1e-4f);
    emitter.Emit(3);
    // Of the 5 + 3 particles one is made to expire. The next 0.01 s brings the emission to 5.6,
    // which adds no whole particle, so 8 - 1 = 7 remain.
    emitter.EditParticles().front().lifetime = 0.f;
    emitter.Simulate(0.01f);
    EXPECT_EQ(emitter.particleCount(), 7);
    // Restarted, it begins its cycle again from nothing.
    emitter.Simulate(0.35f, Children::With, true);
    EXPECT_EQ(emitter.particleCount(), 3);
    EXPECT_NEAR(emitter.time(), 0.35f, 1e-4f);

    // One is gone as soon as its age reaches its lifetime (steps that add up exactly).
    ParticleEmitter& brief = Emitter("'rate': 0, 'startLifetime': 0.0625");
    brief.Emit(1);
    // Two steps of 1/32 s make exactly the life of 1/16 s. After the first the age is half the
    // life; after the second the two are equal, which already counts as dead.
    brief.Simulate(0.03125f);
    EXPECT_EQ(brief.particleCount(), 1);
    brief.Simulate(0.03125f);
    EXPECT_EQ(brief.particleCount(), 0);
}

TEST_F(Particles, EachBurstOfACycleComesAtItsTimeAndEachParticleIsBornAsTheEmitterSays) {
    Time::setScale(0.f);
    // The repeating burst is due at 0.1, 0.6 and 1.1 s, the single one at 4.9 s.
    ParticleEmitter& bursts = Emitter(
        "'rate': 0, 'loop': false, 'duration': 5, 'startLifetime': 99, "
        "'bursts': [{'time': 0.1, 'count': 2, 'cycles': 3, 'interval': 0.5}, {'time': 4.9, 'count': 1}]");
    // The steps are summed: they stop at 0.09, 0.11, 0.59, 0.61, 1.11, 4.11, 5.11 and 10.11 s,
    // just before or just after a burst. The step to 5.11 passes the end of the cycle and must
    // still let out the burst at 4.9. The last one shows that nothing repeats without looping.
    for (const auto& [step, count] :
         {std::pair{0.09f, 0}, {0.02f, 2}, {0.48f, 2}, {0.02f, 4}, {0.5f, 6}, {3.f, 6}, {1.f, 7}, {5.f, 7}}) {
        bursts.Simulate(step);
        EXPECT_EQ(bursts.particleCount(), count) << bursts.time();
    }

    // A delay along a curve takes its value at the start of the cycle.
    ParticleEmitter& delayed =
        Emitter("'rate': 100, 'startLifetime': 99, 'startDelay': {'curve': [[0, 1], [1, 3]]}, 'duration': 5");
    delayed.Simulate(0.95f);
    EXPECT_EQ(delayed.particleCount(), 0);
    // The curve starts at 1, so the delay is 1 s. At 1.05 s there have been 0.05 s of emission,
    // and 100 a second makes 5.
    delayed.Simulate(0.1f);
    EXPECT_EQ(delayed.particleCount(), 5);

    // A box of no size puts the birth exactly at the origin, so the position can be compared for
    // equality. No step is simulated, so the age is still 0.
    ParticleEmitter& born = Emitter(
        "'rate': 0, 'startLifetime': 3, 'startSize': 2, 'startRotation': 30, 'spin': 10, 'startColor': '#FF0000', "
        "'startSpeed': 4, 'shape': {'type': 'Box', 'size': [0, 0, 0]}");
    born.Emit(1);
    const Particle& particle = born.particles().front();
    EXPECT_FLOAT_EQ(particle.lifetime, 3.f);
    EXPECT_EQ(particle.startSize, Vec3::one * 2.f);
    EXPECT_FLOAT_EQ(particle.startRotation, 30.f);
    EXPECT_FLOAT_EQ(particle.spin, 10.f);
    EXPECT_EQ(particle.startColor, Color32(255, 0, 0, 255));
    EXPECT_NEAR(particle.velocity.length(), 4.f, 1e-4f);
    EXPECT_EQ(particle.age, 0.f);
    EXPECT_EQ(particle.position, Vec3::zero);

    // A colour given as its numbers is one colour, not a choice between its first two.
    for (const auto& [color, made] : {std::pair("[1, 0, 0, 1]", Color32(255, 0, 0, 255)),
                                      {"[0, 0, 1]", Color32(0, 0, 255, 255)},
                                      {"['#00FF00', '#00FF00']", Color32(0, 255, 0, 255)},
                                      {"{'color': '#FF00FF'}", Color32(255, 0, 255, 255)}}) {
        ParticleEmitter& colored = Emitter(fmt::format("'rate': 0, 'startColor': {}", color));
        colored.Emit(1);
        EXPECT_EQ(colored.particles().front().startColor, made) << color;
    }
    // Loaded over a choice of two, one colour leaves no choice.
    ParticleColor loaded;
    LoadContext context;
    // Two colours form a choice, and Evaluate(0.5) lies half-way between red and blue. The same
    // object is loaded again below to show that the second colour does not linger.
    LoadValue(loaded, TestJson("['#FF0000', '#0000FF']"), context);
    EXPECT_EQ(loaded.Evaluate(0.5f), Color(0.5f, 0.f, 0.5f, 1.f));
    LoadValue(loaded, TestJson("'#00FF00'"), context);
    EXPECT_EQ(loaded.Evaluate(0.5f), Color::green);
    // A value is a number or the two ends of a range; three numbers are neither.
    Emitter("'startLifetime': [1, 2, 3]");
    EXPECT_TRUE(TakeError("expected a number"));

    // A life of 0 is raised to something above 0 at birth, while the three sizes are taken axis by
    // axis.
    ParticleEmitter& sized = Emitter("'rate': 0, 'startSizes': {'x': 1, 'y': 2, 'z': 3}, 'startLifetime': 0");
    sized.Emit(1);
    EXPECT_EQ(sized.particles().front().startSize, Vec3(1, 2, 3));
    EXPECT_GT(sized.particles().front().lifetime, 0.f) << "never none at all";
}

TEST_F(Particles, EachInfluenceMovesThemAsItShouldInASecond) {
    // The emitter is twice its size, and its +z points along the world's +x. Half-way it is moved up by 10.
    const std::pair<const char*, Vec3> cases[] = {
        {"'startSpeed': 3", {6, 10, 0}},
        {"'startSpeed': 3, 'space': 'World'", {6, 0, 0}},
        {"'startSpeed': 3, 'scaling': 'Shape', 'shape': {'position': [0, 1, 0]}", {3, 12, 0}},
        {"'gravity': 0.1", {0, 9, 0}},
        {"'force': {'z': 2}, 'space': 'World'", {2, 0, 0}},
        {"'velocity': {'z': 1}, 'velocitySpace': 'World', 'speedMultiplier': 2", {0, 10, 4}},
        {"'startSpeed': 30, 'limit': 1", {2, 10, 0}},
        {"'startSpeed': 1, 'drag': 1", {1.25f, 10, 0}},
        {"'velocity': {'y': {'curve': [[0, 0], [1, 1]], 'multiplier': 4}}", {0, 12, 0}},
    };
    for (const auto& [fields, expected] : cases) {
        ParticleEmitter& emitter = Emitter(fmt::format("'startLifetime': 2, {}", fields));
        // Placed before the particle is emitted, because a particle in world space keeps the place
        // and direction of its birth.
        emitter.transform().SetLocal(Vec3::zero, Quat::Euler(0.f, 90.f, 0.f), Vec3::one * 2.f);
        emitter.Emit(1);
        RunFor(0.5);
        // The jump tells the two spaces apart: particles in the emitter's space are carried up by
        // 10, those in world space stay behind.
        emitter.transform().setPosition({0.f, 10.f, 0.f});
        RunFor(0.5);
        // Brings the position into the world for either space, so one expected value serves both.
        // The life of 2 s outlasts the run, so the first particle is still the one emitted by
        // hand.
        const Vec3 at = emitter.particlesToWorld().TransformPoint(emitter.particles().front().position);
        EXPECT_LT(Vec3::Distance(at, expected), 0.1f) << fmt::format("{}: {} {} {}", fields, at.x, at.y, at.z);
    }
}

TEST_F(Particles, ALimitBetweenTwoConstantsHoldsEachParticleWhereItsOwnPicksPutIt) {
    Time::setScale(0.f);
    // The last byte of a seed places a particle's single values, the first three its values for each axis.
    const char* const axes = "'limits': {'x': [1, 3], 'y': [2, 4], 'z': 5}";
    // Bytes count from the low end. With 'limit', a top byte of 0xFF picks 3 and 0x00 picks 1,
    // whatever the lower three hold. With 'limits', 0x0000FF00 has x at 0x00 and y at 0xFF, so x
    // takes 1 and y takes 4. A limit bounds the size and keeps the sign, so -30 becomes -4, and
    // values under their limit, such as 0.5 or 1, pass unchanged.
    const std::tuple<const char*, uint32_t, Vec3, Vec3> cases[] = {
        {"'limit': [1, 3]", 0xFF000000, {0, 30, 0}, {0, 3, 0}},
        {"'limit': [1, 3]", 0x00FFFFFF, {0, 30, 0}, {0, 1, 0}},
        {"'limit': [1, 3]", 0x80000000, {0, 0.5f, 0}, {0, 0.5f, 0}},
        {axes, 0x0000FF00, {30, -30, 30}, {1, -4, 5}},
        {axes, 0xFFFF00FF, {30, -30, 30}, {3, -2, 5}},
        {axes, 0xFFFF00FF, {-30, 1, -0.5f}, {-3, 1, -0.5f}},
    };
    for (const auto& [fields, seed, start, expected] : cases) {
        ParticleEmitter& emitter = Emitter(fmt::format("'rate': 0, 'startLifetime': 99, {}", fields));
        emitter.Emit(1);
        // The seed and velocity are overwritten after birth, which takes the chance out of the
        // outcome.
        Particle& particle = emitter.EditParticles().front();
        particle.seed = seed;
        particle.velocity = start;
        emitter.Simulate(0.1f);
        const Vec3 velocity = emitter.particles().front().velocity;
        EXPECT_LT(Vec3::Distance(velocity, expected), 1e-4f)
            << fmt::format("{} {:#x}: {} {} {}", fields, seed, velocity.x, velocity.y, velocity.z);
    }
}

TEST_F(Particles, GravityAndASpeedMultiplierBetweenTwoConstantsTakeEachParticlesLastPick) {
    Time::setScale(0.f);
    // In a tenth of a second from rest, or from one unit a second up.
    const std::tuple<const char*, uint32_t, Vec3, Vec3> cases[] = {
        {"'gravity': [0, 2]", 0xFF000000, {}, {0, -9.81f * 2.f * 0.1f, 0}},
        {"'gravity': [0, 2]", 0x00FFFFFF, {}, {}},
        {"'speedMultiplier': [1, 3]", 0xFF000000, {0, 1, 0}, {0, 0.3f, 0}},
        {"'speedMultiplier': [1, 3]", 0x00FFFFFF, {0, 1, 0}, {0, 0.1f, 0}},
    };
    for (const auto& [fields, seed, start, expected] : cases) {
        ParticleEmitter& emitter = Emitter(
            fmt::format("'rate': 0, 'startLifetime': 99, 'shape': {{'type': 'Box', 'size': [0, 0, 0]}}, {}", fields));
        emitter.Emit(1);
        Particle& particle = emitter.EditParticles().front();
        particle.seed = seed;
        particle.velocity = start;
        particle.position = Vec3::zero;
        emitter.Simulate(0.1f);
        const Particle& moved = emitter.particles().front();
        // Gravity is read from the velocity it builds up. The speed multiplier is read from the
        // distance covered, so those cases begin with a speed and are measured by position.
        const Vec3 change = start == Vec3::zero ? moved.velocity : moved.position;
        EXPECT_LT(Vec3::Distance(change, expected), 1e-3f)
            << fmt::format("{} {:#x}: {} {} {}", fields, seed, change.x, change.y, change.z);
    }
}

TEST_F(Particles, TheirPlaceIsScaledByTheEmitterAloneOrByItsWholeHierarchy) {
    // An emitter twice its size under a parent three times its own, ten along x.
    const Ptr<SceneObject> parent = SceneObject::Create("parent");
    parent->transform().SetLocal({10, 0, 0}, Quat::identity, Vec3::one * 3.f);
    struct Case {
        const char* scaling;
        float local;  // where a particle one unit out along x is, in the emitter's space
        float shape;  // how far out its shape reaches, in the world's
    };
    // The emitter's own scale is 2 and the parent's 3, so 'Local' gives 2 and 'Hierarchy' 2 * 3 =
    // 6. 'Shape' leaves the particles' own places unscaled, at 1, yet spreads the births by the
    // full 6. The box is 2 wide and so reaches 1 to each side before scaling.
    for (const Case& c : {Case{"Local", 2.f, 2.f}, {"Hierarchy", 6.f, 6.f}, {"Shape", 1.f, 6.f}}) {
        ParticleEmitter& local = Emitter(fmt::format("'rate': 0, 'scaling': '{}'", c.scaling));
        ParticleEmitter& world = Emitter(fmt::format(
            "'rate': 0, 'space': 'World', 'scaling': '{}', 'shape': {{'type': 'Box', 'size': [2, 0, 0]}}", c.scaling));
        float widest = 0.f;
        for (ParticleEmitter* emitter : {&local, &world}) {
            emitter->object().SetParent(parent.get());
            // Set after parenting, so the values are relative to the parent whatever the change of
            // parent did to them. The emitter ends up at x = 10.
            emitter->transform().SetLocal(Vec3::zero, Quat::identity, Vec3::one * 2.f);
        }
        EXPECT_NEAR(local.particlesToWorld().TransformPoint(Vec3::right).x, 10.f + c.local, 1e-4f) << c.scaling;
        world.Emit(200);
        for (const Particle& particle : world.particles())
            widest = std::max(widest, std::abs(particle.position.x - 10.f));
        // Births are random, so the widest comes close to the edge without having to touch it. For
        // an even spread, the odds of all 200 staying within 80% are 0.8 to the 200th power.
        EXPECT_GT(widest, 0.8f * c.shape) << c.scaling;
        EXPECT_LE(widest, c.shape + 1e-4f) << c.scaling;
        local.object().DestroyNow();
        world.object().DestroyNow();
    }
}

TEST_F(Particles, AMovingEmitterLeavesAnEvenStreamThatInheritsItsVelocity) {
    ParticleEmitter& emitter = Emitter("'space': 'World', 'rateOverDistance': 1");
    ParticleEmitter& carried = Emitter("'space': 'World', 'rate': 60, 'inheritVelocity': 0.5");
    // This frame fixes the starting place, from which the next frame measures the movement.
    RunFrames();
    emitter.transform().setPosition({4.f, 0.f, 0.f});
    carried.transform().setPosition({4.f, 0.f, 0.f});
    RunFrames();
    // Four units at one particle per unit, spread along the path at x = 1, 2, 3 and 4 and not
    // heaped where the emitter ended up.
    ASSERT_EQ(emitter.particleCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(emitter.particles()[i].position.x, i + 1.f, 1e-3f);
    // 4 units in a frame of 1/30 s is a speed of 120, of which half is inherited.
    EXPECT_NEAR(carried.particles().back().velocity.x, 60.f, 0.1f);
}

TEST_F(Particles, TheyBounceOffAPlane) {
    ParticleEmitter& emitter = Emitter("'startSpeed': 4, 'startLifetime': 9, 'shape': {'rotation': [90, 0, 0]}");
    emitter.collision.plane = &SceneObject::Create("floor")->transform();
    emitter.collision.lifeLoss = 0.25f;
    emitter.transform().setPosition({0.f, 2.f, 0.f});
    emitter.Emit(1);
    // Falling at 4 from a height of 2, it hits after 0.5 s and leaves with half its speed. Another
    // 0.5 s at 2 takes it to a height of 1, which is -1 seen from the emitter at 2. The hit adds
    // 0.25 * 9 = 2.25 to its age.
    RunFor(1);
    EXPECT_NEAR(emitter.particles().front().velocity.y, 2.f, 1e-3f);
    EXPECT_NEAR(emitter.particles().front().position.y, -1.f, 0.1f);
    EXPECT_NEAR(emitter.particles().front().age, 1.f + 0.25f * 9, 0.05f) << "the hit took a quarter of its life";

    // One born under the plane on its way up is lifted onto it and goes on as it was.
    ParticleEmitter& under = Emitter("'startSpeed': 4, 'startLifetime': 9, 'shape': {'rotation': [-90, 0, 0]}");
    under.collision = emitter.collision;
    under.transform().setPosition({0.f, -2.f, 0.f});
    under.Emit(1);
    RunFor(1);
    // The full speed and an age of 1 show that being lifted onto the plane does not count as a
    // hit.
    EXPECT_NEAR(under.particles().front().velocity.y, 4.f, 1e-3f);
    EXPECT_NEAR(under.particles().front().position.y, 2.f + 4.f, 0.2f) << "above the emitter, from the floor";
    EXPECT_NEAR(under.particles().front().age, 1.f, 0.05f);
}

TEST_F(Particles, ShapesFillTheirVolumeAndLeaveTheGamesChanceAlone) {
    // The second value is a centre and half-sizes for shapes of radius 1 unless given. The half
    // ball covers z from 0 to 1, hence 0.5 and 0.5; the cone with no angle is a cylinder with z
    // from 0 to 4; the cube of half-size 0.5 times 4 reaches 2.
    const std::pair<const char*, Bounds> cases[] = {
        {"'type': 'Sphere', 'radius': 2", {{}, {2, 2, 2}}},
        {"'type': 'Hemisphere', 'thickness': 0", {{0, 0, 0.5f}, {1, 1, 0.5f}}},
        {"'type': 'Cone', 'angle': 0, 'length': 4", {{0, 0, 2}, {1, 1, 2}}},
        {"'type': 'Circle'", {{}, {1, 1, 0}}},
        {"'type': 'Edge', 'radius': 3", {{}, {3, 0, 0}}},
        {"'type': 'Box', 'size': [2, 4, 6]", {{}, {1, 2, 3}}},
        {"'type': 'Mesh', 'meshScale': 4", {{}, {2, 2, 2}}},
    };
    // Emission must not draw from the shared random sequence, so the state is kept here and
    // compared after all the shapes below have emitted.
    const RandomState before = Random::State();
    // Adds the distance between the lower corners to the distance between the upper ones, so 0 is
    // a perfect fit. No time passes, so the particles are still where they were born.
    const auto gap = [](ParticleEmitter& emitter, const Bounds& expected) {
        emitter.Emit(1000);
        // Begins at a particle and not at the origin, which would otherwise be counted in even for
        // a shape that lies away from it.
        Bounds filled{emitter.particles().front().position, {}};
        for (const Particle& particle : emitter.particles()) filled.Encapsulate(particle.position);
        return Vec3::Distance(filled.min(), expected.min()) + Vec3::Distance(filled.max(), expected.max());
    };
    for (const auto& [shape, expected] : cases) {
        ParticleEmitter& emitter = Emitter(fmt::format("'shape': {{{}}}", shape));
        emitter.shape.mesh = Mesh::Of(MeshShape::Cube);
        // Random points come near the edges of a volume without reaching its corners, hence the
        // wide margin.
        EXPECT_LT(gap(emitter, expected), 0.6f) << shape;
    }
    // A mesh shape with no mesh, or one without vertices, gives the emitter's own place and its forward.
    for (const std::shared_ptr<Mesh>& mesh : {std::shared_ptr<Mesh>(), std::make_shared<Mesh>()}) {
        ParticleEmitter& emitter = Emitter("'startSpeed': 1, 'shape': {'type': 'Mesh'}");
        emitter.shape.mesh = mesh;
        emitter.Emit(3);
        for (const Particle& particle : emitter.particles()) {
            EXPECT_EQ(particle.position, Vec3::zero) << !!mesh;
            EXPECT_EQ(particle.velocity, Vec3::forward) << !!mesh;
        }
    }
    // Evenly: a quarter of a disc lies within half its radius, an eighth of a ball.
    for (const auto& [shape, share] : {std::pair("'type': 'Circle'", 0.25f), {"'type': 'Sphere'", 0.125f}}) {
        ParticleEmitter& emitter = Emitter(fmt::format("'shape': {{{}}}", shape));
        emitter.Emit(1000);
        // With a radius of 1, half of it encloses 0.5 squared = 0.25 of the disc and 0.5 cubed =
        // 0.125 of the ball. Picking the distance evenly would crowd the middle and give 0.5 for
        // both.
        const auto inner = std::ranges::count_if(
            emitter.particles(), [](const Particle& particle) { return particle.position.length() < 0.5f; });
        EXPECT_NEAR(static_cast<float>(inner) / static_cast<float>(emitter.particles().size()), share, 0.05f) << shape;
    }
    // A cone's particles lean out from its axis by its angle in the share of its radius that they lie out from its
    // middle.
    ParticleEmitter& cone =
        Emitter("'startSpeed': 1, 'shape': {'type': 'Cone', 'angle': 40, 'radius': 2, 'length': 0}");
    cone.Emit(200);
    for (const Particle& particle : cone.particles()) {
        // The cone has no length, so births lie on its base and x and y give the distance from the
        // axis. One born 1 out has a reach of 0.5 and leans by 20 degrees.
        const float reach = std::hypot(particle.position.x, particle.position.y) / 2.f;
        const float tilt = std::acos(particle.velocity.normalized().z) * Math::RadToDeg;
        EXPECT_NEAR(tilt, 40.f * reach, 0.05f) << reach;
    }

    // A renderer's mesh as it is placed, seen from the emitter: a cube twice the size, 2 above the emitter.
    const Ptr<MeshRenderer> posed = Make<MeshRenderer>();
    posed->setMesh(Mesh::Of(MeshShape::Cube));
    posed->transform().SetLocal({0.f, 3.f, 0.f}, Quat::identity, Vec3::one * 2.f);
    ParticleEmitter& emitter = Emitter("'shape': {'type': 'Mesh', 'meshScale': 4}");
    emitter.transform().setPosition({0.f, 1.f, 0.f});
    emitter.shape.renderer = posed.get();
    // Seen from the emitter the cube is centred at 2 and reaches 1 to each side; times the mesh
    // scale of 4 that is 8 and 4. The narrow margin holds because particles are born at the very
    // corners.
    EXPECT_LT(gap(emitter, {{0, 8, 0}, {4, 4, 4}}), 0.01f);
    EXPECT_EQ(Random::State(), before);
}

TEST_F(Particles, TheirBoundsReachAsFarAsTheyAreDrawn) {
    // One particle of size 1, at rest where the emitter is.
    const std::tuple<const char*, const char*, float> cases[] = {
        {"", "'look': 'Billboard', 'shape': 'Cube'", 1.f},  // only the mesh look draws the mesh
        {"", "'look': 'Stretched', 'lengthScale': 2", 3.f},
        {"", "'look': 'Mesh', 'shape': 'Cube'", std::sqrt(3.f) / 2.f},
        // As large as it grows at the peak of its curve, times the curve's multiplier.
        {"'sizeOverLife': {'curve': [[0, 1], [0.5, 1.5], [1, 0]], 'multiplier': 2}", "", 3.f},
    };
    for (const auto& [fields, look, reach] : cases) {
        ParticleEmitter& emitter = Emitter(fields, look);
        emitter.transform().setPosition({5.f, 0.f, 0.f});
        // No frame runs in this test, so this is the one particle that the bounds have to cover.
        emitter.Emit(1);
        const Bounds bounds = emitter.GetComponent<ParticleRenderer>()->bounds();
        EXPECT_LT(Vec3::Distance(bounds.center, {5.f, 0.f, 0.f}), 1e-4f) << look;
        // The reach is the same along all three axes, even for a flat quad. For the curve it is
        // the peak of 1.5 times the multiplier of 2, so 3 times the reach of 1 that a plain
        // billboard of size 1 has.
        EXPECT_LT(Vec3::Distance(bounds.extents, Vec3::one * reach), 1e-4f) << look;
        emitter.object().DestroyNow();
    }
    // With none alive, they reach nothing beyond the emitter's place.
    ParticleEmitter& none = Emitter("'rate': 0");
    none.transform().setPosition({5.f, 0.f, 0.f});
    EXPECT_EQ(none.GetComponent<ParticleRenderer>()->bounds(), Bounds({5.f, 0.f, 0.f}, Vec3::zero));
}

/// The loose vertices that the emitter's renderer hands a camera that looks along +z, or none.
std::vector<Vertex> Drawn(const ParticleEmitter& emitter) {
    DrawList list;
    list.Begin({});
    emitter.GetComponent<ParticleRenderer>()->Submit(list);
    const auto entries = list.Sort();
    // A renderer with nothing to draw submits no entry, and reading the first one would then be
    // invalid.
    if (entries.empty()) return {};
    // Copied out, so that the result outlives the list and can be kept while the emitter is drawn
    // again.
    return {entries.front()->draw.vertices.begin(), entries.front()->draw.vertices.end()};
}

/// A new particle of the given size at the emitter, at rest, a quarter of the way through its life of 4 s.
Particle& AddParticle(ParticleEmitter& emitter, Vec3 size = Vec3::one) {
    emitter.Emit(1);
    Particle& particle = emitter.EditParticles().back();
    // Kept aside because the assignment below replaces the whole particle. Fields not named there
    // fall back to their defaults, and the fixed seed makes the picks repeatable.
    const Color32 color = particle.startColor;
    particle = {.age = 1.f, .lifetime = 4.f, .startSize = size, .startColor = color, .seed = 0x40'C0'80'FF};
    // Points into the emitter's own list, so it should be fetched again once more particles have
    // been added.
    return particle;
}

TEST_F(Particles, EachIsDrawnAsAQuadFacingTheCameraTurnedByItsRotation) {
    struct Case {
        const char* look;
        float rotation;
        Vec3 velocity;
        Vec3 right;  // of the quad's drawn width
        Vec3 up;     // of its drawn height
    };
    // For a size of 2 by 1. A turn of 90 swings the width from +x to -y, clockwise as the camera
    // sees it. A stretched one moving at (0, 4, 7) has a speed of 4 in the picture, so its length
    // is 2 * 3 + 4 * 0.5 = 8 along y, and its rotation of 90 is ignored. At rest it is 2 * 3 = 6
    // long along x.
    const Case cases[] = {
        {"'look': 'Billboard'", 0.f, {}, {2, 0, 0}, {0, 1, 0}},
        {"'look': 'Billboard'", 90.f, {}, {0, -2, 0}, {1, 0, 0}},
        {"'look': 'Billboard'", 180.f, {}, {-2, 0, 0}, {0, -1, 0}},
        {"'look': 'Horizontal'", 0.f, {}, {2, 0, 0}, {0, 0, 1}},
        {"'look': 'Horizontal'", 90.f, {}, {0, 0, -2}, {1, 0, 0}},
        // As long as its size times 3, plus its speed in the picture times a half; its width points where it goes.
        {"'look': 'Stretched', 'lengthScale': 3, 'speedScale': 0.5", 90.f, {0, 4, 7}, {0, 8, 0}, {-1, 0, 0}},
        {"'look': 'Stretched', 'lengthScale': 3, 'speedScale': 0.5", 0.f, {}, {6, 0, 0}, {0, 1, 0}},
    };
    for (const Case& test : cases) {
        ParticleEmitter& emitter = Emitter("'rate': 0", test.look);
        emitter.transform().setPosition({5.f, 0.f, 0.f});
        Particle& particle = AddParticle(emitter, {2.f, 1.f, 1.f});
        particle.startRotation = test.rotation;
        particle.velocity = test.velocity;
        const std::vector<Vertex> quad = Drawn(emitter);
        ASSERT_EQ(quad.size(), 4u) << test.look;
        for (size_t i = 0; i < 4; ++i) {
            const Vec2 corner = QUAD_CORNERS[i];
            // The corners run from 0 to 1, so taking away 0.5 centres the quad on the particle,
            // which sits at the emitter.
            const Vec3 expected = Vec3(5, 0, 0) + test.right * (corner.x - 0.5f) + test.up * (corner.y - 0.5f);
            EXPECT_LT(Vec3::Distance(quad[i].position, expected), 1e-4f)
                << fmt::format("{} {}: {} {} {}", test.look, test.rotation, quad[i].position.x, quad[i].position.y,
                               quad[i].position.z);
            EXPECT_EQ(quad[i].uv, corner) << test.look;
        }
        emitter.object().DestroyNow();
    }
}

TEST_F(Particles, TheyTakeTheirSizeColourAndTileFromTheirAge) {
    ParticleEmitter& emitter = Emitter(
        "'rate': 0, 'startColor': '#FFFF00', 'colorOverLife': ['#FFFFFF', '#0000FF'], "
        "'sizeOverLife': {'curve': [[0, 2], [1, 6]]}",
        "'columns': 2, 'rows': 3");
    // The emitter's scale of 0.5 applies on top of the size curve. At a quarter of life the curve
    // gives 2 + 4 * 0.25 = 3, so the side is 1.5 and the corner lies 0.75 from the middle.
    emitter.transform().SetLocal({0.f, 0.f, 0.f}, Quat::identity, Vec3::one * 0.5f);
    Particle& particle = AddParticle(emitter);
    // A quarter through its life it is three times its size, and a quarter of the way to blue.
    std::vector<Vertex> quad = Drawn(emitter);
    ASSERT_EQ(quad.size(), 4u);
    EXPECT_LT(Vec3::Distance(quad[2].position, Vec3(0.75f, 0.75f, 0.f)), 1e-4f);
    // A quarter of the way from white to blue is (0.75, 0.75, 1). Multiplied by the yellow start
    // colour it loses its blue, and 0.75 * 255 is 191 when cut to a whole number.
    EXPECT_EQ(quad[0].color, Color32(191, 191, 0, 255));
    // The second value is 1 because the lowest byte of the fixed seed is 0xFF.
    EXPECT_EQ(quad[0].uv2, Vec4(0.25f, 1.f, 0.f, 0.f)) << "its progress and its own number";
    // Six tiles read like a page from the top left: the second of them at a quarter of its life.
    EXPECT_EQ(quad[0].uv, Vec2(0.5f, 2.f / 3.f));
    EXPECT_EQ(quad[2].uv, Vec2(1.f, 1.f));
    particle.age = 0.f;
    EXPECT_EQ(Drawn(emitter)[0].uv, Vec2(0.f, 2.f / 3.f));
    // 3.99 / 4 * 6 is 5.985, so tile 5, bottom right. At age 4 the product is 6, one past the last
    // tile, and has to be held at 5.
    particle.age = 3.99f;
    EXPECT_EQ(Drawn(emitter)[0].uv, Vec2(0.5f, 0.f));
    particle.age = 4.f;
    EXPECT_EQ(Drawn(emitter)[0].uv, Vec2(0.5f, 0.f)) << "the last tile at its very end";

    // Two tiles side by side: the right one for the second half of its life.
    ParticleEmitter& pair = Emitter("'rate': 0", "'columns': 2");
    AddParticle(pair).age = 3.f;
    // 3 / 4 * 2 = 1.5 falls in tile 1, which starts at half the width.
    EXPECT_EQ(Drawn(pair)[0].uv, Vec2(0.5f, 0.f));
}

TEST_F(Particles, AMeshParticleIsItsMeshSizedAndTumbled) {
    ParticleEmitter& emitter = Emitter("'rate': 0, 'startColor': '#FF0000'", "'look': 'Mesh', 'shape': 'Cube'");
    emitter.transform().setPosition({0.f, 3.f, 0.f});
    AddParticle(emitter, {2.f, 1.f, 1.f});
    AddParticle(emitter).position = {1.f, 0.f, 0.f};
    const std::shared_ptr<Mesh> cube = Mesh::Of(MeshShape::Cube);
    const std::vector<Vertex> drawn = Drawn(emitter);
    // Both particles share one run of vertices, the first particle's followed by the second's.
    ASSERT_EQ(drawn.size(), 2 * cube->vertices().size());
    for (size_t i = 0; i < cube->vertices().size(); ++i) {
        const Vertex& vertex = cube->vertices()[i];
        // The size stretches the mesh before it is moved to the particle's place.
        EXPECT_LT(Vec3::Distance(drawn[i].position, Vec3(0, 3, 0) + vertex.position * Vec3(2, 1, 1)), 1e-4f) << i;
        const Vec3 second = Vec3(1, 3, 0) + vertex.position;
        EXPECT_LT(Vec3::Distance(drawn[cube->vertices().size() + i].position, second), 1e-4f) << i;
        EXPECT_EQ(drawn[i].color, Color32(255, 0, 0, 255));
    }

    // Turned by its rotation about an axis of its own.
    Particle& turned = emitter.EditParticles().front();
    turned.startRotation = 90.f;
    // The picks come from the seed and lie between 0 and 1. Taking 0.5 from each lets the axis
    // point to any side, not just towards positive values.
    const Quat turn = Quat::AngleAxis(90.f, turned.picks() - Vec3::one * 0.5f);
    const Vertex& corner = cube->vertices()[0];
    EXPECT_LT(Vec3::Distance(Drawn(emitter)[0].position, Vec3(0, 3, 0) + turn * (corner.position * Vec3(2, 1, 1))),
              1e-4f);
    EXPECT_LT(Vec3::Distance(Drawn(emitter)[0].normal, turn * corner.normal), 1e-4f);

    // One more, once the first two were drawn: its corners follow theirs.
    AddParticle(emitter);
    // Submitted by hand here, because the helper returns vertices and this check needs the
    // indices.
    DrawList list;
    list.Begin({});
    emitter.GetComponent<ParticleRenderer>()->Submit(list);
    const auto entries = list.Sort();
    // All three particles go out in a single draw, so their indices count through one shared run
    // of vertices.
    ASSERT_EQ(entries.size(), 1u);
    const std::span<const uint32_t> indices = entries.front()->draw.indices;
    const size_t each = cube->indices().size();
    ASSERT_EQ(indices.size(), 3 * each);
    for (size_t i = 0; i < each; ++i)
        EXPECT_EQ(indices[2 * each + i], 2 * cube->vertices().size() + cube->indices()[i]);
}

TEST_F(Particles, ASteadyFrameAllocatesNothing) {
    // With a camera in the scene, the frames measured include drawing the particles as well as
    // moving them.
    Make<Camera>();
    Emitter("'rate': 300, 'maxParticles': 250, 'startSpeed': 2, 'gravity': 1, 'shape': {'type': 'Cone'}");
    // At 300 a second the cap of 250 can be reached in under a second, so buffers have grown to
    // their working size before the count begins.
    RunFor(2);
    EXPECT_EQ(CountAllocations([&] { RunFrames(30); }), 0);
}

TEST_F(DrawnParticles, TheyShowWithTheSizeAndColourOfTheirAge) {
    const Ptr<Camera> camera = Make<Camera>();
    // Without perspective, a particle's depth has no effect on where its edge appears on the
    // screen.
    camera->setOrthographic(true);
    camera->transform().setPosition({0.f, 0.f, -10.f});
    for (const char* look : {"'look': 'Billboard'", "'look': 'Mesh', 'shape': 'Cube'"}) {
        ParticleEmitter& emitter = Emitter(
            "'startColor': '#FFFF00', 'colorOverLife': ['#FFFFFF', '#FF00FF'], "
            "'sizeOverLife': {'curve': [[0, 0], [1, 8]]}",
            fmt::format("'materials': 'Unlit', {}", look));
        emitter.Emit(2);
        RunFor(0.5);
        // Half-way through life the size is 8 * 0.5 = 4 and the tint (1, 0.5, 1), which over
        // yellow gives (1, 0.5, 0). The two pixels lie just inside and just outside the right
        // edge.
        EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.67f, 0.5f, {1.f, 0.5f, 0.f})) << look;
        EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.73f, 0.5f, Color::black)) << look;
        // Removed so that the next look is not drawn over this one.
        emitter.object().DestroyNow();
    }
}

TEST_F(DrawnParticles, OnACanvasWithNoEmitterOrNoneAliveTheyDrawNothing) {
    Make<Camera>();
    // One renderer has no emitter beside it, the other has an emitter that makes nothing. This
    // text does not pass through fmt, so its braces are single.
    MakeTemplate(R"({'rect': 'fill', 'components': {'Canvas': {}}, 'children': {
        'spark': {'components': {'ParticleRenderer': {'materials': 'Unlit'}}},
        'idle': {'components': {'ParticleEmitter': {'rate': 0}, 'ParticleRenderer': {'materials': 'Unlit'}}}}})")
        .Instantiate();
    RunFrames(2);
    EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.5f, 0.5f, Color::black));
    // A black pixel alone could hide an empty or invisible draw; the count shows that none was
    // issued.
    EXPECT_EQ(Graphics::Statistics().draws, 0);
}

}  // namespace
}  // namespace engine
