/*
 * Exercises timed hazards, and the fire traps whose nozzles can be turned aside, by building them
 * from inline templates or shipped ones and checking state, collider, sound, effects and push on
 * the dragon. A hazard's cycle starts with the area-enter broadcast, so most tests instantiate
 * first, then enter the area, then step time. Ambient hazards advance through Tick, which updates
 * one hazard by hand and runs a frame after each step, while fire traps advance through RunFor
 * alone. Breaking a trap's switch opens its emitters one after another and sends their opening
 * time as a message, which the second fixture collects.
 */
#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/audio/AudioObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/dragon/DragonFixture.h"
#include "game/fx/particles/ParticleControl.h"
#include "game/world/decorations/BreakableBehaviour.h"
#include "game/world/hazards/AmbientHazard.h"
#include "game/world/hazards/FireTrap.h"

namespace game {
namespace {

using State = AmbientHazard::State;

/// Hazards in the menu's scene, with the player's dragon flying at the origin.
class AmbientHazardTest : public DragonFixture {
protected:
    /// A box of poison that the dragon can fly into, cycling by these durations.
    AmbientHazard& Vent(Vec3 at, const std::string& values) {
        // The values are spliced in as the hazard's whole JSON object, so callers pass the braces
        // too. The box is 3 units wide, so a dragon at the vent's own position is inside it.
        SceneObject& source = MakeTemplate(R"({'layer': 'Triggers', 'components': {'BoxCollider': {'trigger': true,
            'size': [3, 3, 3]}, 'AmbientHazard': )" +
                                           values + "}}");
        SceneObject& vent = *source.Instantiate(at, Quat::identity);
        RunFrames();
        return *vent.GetComponent<AmbientHazard>();
    }

    // Besides starting the cycle, a second broadcast sends a hazard back to its initial state, so
    // tests call this after the hazard exists.
    static void EnterArea() { Broadcaster::Broadcast<BroadcastEventType::GAME_AREA_ENTER>(); }
    static bool ColliderOn(const AmbientHazard& hazard) { return hazard.GetComponent<Collider>()->enabled(); }

    /// Steps the hazard as the decoration manager does, frame by frame.
    void Tick(AmbientHazard& hazard, double seconds) {
        // The small tolerance absorbs rounding in the repeated subtraction, which could otherwise
        // leave a tiny remainder and cost one extra frame. Only the hazard passed in is updated
        // here, so two hazards in one test keep separate clocks.
        for (double left = seconds; left > 1e-6; left -= Time::Delta()) {
            hazard.CustomUpdate(Time::Delta());
            RunFrames();
        }
    }
};

TEST_F(AmbientHazardTest, AVentIdlesOpensAndHurtsOnlyWhileOpen) {
    Spawn("dragon_baby", {0.f, 50.f, 0.f});
    AmbientHazard& vent = Vent({0.f, 50.f, 0.f},
                               "{'idleDuration': 1, 'activationDuration': 1, 'activeDuration': 1, "
                               "'damageBase': 30, 'damageDuration': 0.1}");
    EXPECT_EQ(vent.GetState(), State::IDLE) << "nothing happens before the level has loaded";
    // Two seconds is twice the idle duration, so a cycle that was already running would have left
    // IDLE by now.
    Tick(vent, 2.0);
    EXPECT_EQ(vent.GetState(), State::IDLE);

    EnterArea();
    EXPECT_FALSE(ColliderOn(vent));
    const float full = InstanceManager::player()->health();
    // From entering the area the vent idles until 1 s, opens until 2 s and is active until 3 s.
    // This stop at 1.5 s falls halfway through the opening.
    Tick(vent, 1.5);
    EXPECT_EQ(vent.GetState(), State::ACTIVATING);
    EXPECT_FALSE(ColliderOn(vent)) << "opening does no harm yet";
    EXPECT_GT(InstanceManager::player()->health(), full - 2.5f) << "only hunger, about a unit a second";

    // Now 2.2 s into the cycle, 0.2 s after the vent became active and longer than the 0.1 s
    // damage duration.
    Tick(vent, 0.7);
    EXPECT_EQ(vent.GetState(), State::ACTIVE);
    EXPECT_TRUE(ColliderOn(vent));
    const float hurt = InstanceManager::player()->health();
    EXPECT_LT(hurt, full - 2.f) << "far more than hunger alone";
    EXPECT_NE(InstanceManager::player()->dragonMotion()->state(), DragonMotion::State::Stunned)
        << "a vent with no push of its own does not knock the dragon about";

    // At 3.2 s the active second is over and the cycle has wrapped round to idle.
    Tick(vent, 1.0);
    EXPECT_EQ(vent.GetState(), State::IDLE);
    EXPECT_FALSE(ColliderOn(vent));
}

TEST_F(AmbientHazardTest, ItsSoundIsPlayedOnlyWhileItOpensOrIsOpenAndStoppedWhenAsked) {
    AmbientHazard& vent = Vent({0.f, 50.f, 0.f}, "{'onActiveSound': 'vent_hiss'}");
    // Counts the sounds playing at the moment of the call, so it must be called anew for each
    // check.
    const auto hissing = [] { return AudioController::Sounding("vent_hiss").size(); };
    vent.ActivateSound(true);
    EXPECT_EQ(hissing(), 0u) << "not before it opens";
    // Called directly, with no area entered, because the sound depends on the state and not on how
    // the hazard got there.
    vent.Activate();
    vent.ActivateSound(true);
    EXPECT_EQ(hissing(), 1u);
    vent.ActivateSound(false);
    // A second passes before counting, so the test does not demand that the sound ends in the very
    // frame it is stopped.
    RunFor(1.0);
    EXPECT_EQ(hissing(), 0u);
}

TEST_F(AmbientHazardTest, DurationsOfNothingHoldAStateAndAnAreaEnteredAgainStartsOver) {
    // An active duration of 0 means no time limit here, not an active phase that ends at once.
    AmbientHazard& always = Vent({}, "{'initialState': 'ACTIVE', 'activeDuration': 0}");
    AmbientHazard& late = Vent({}, "{'initialDelay': 2, 'idleDuration': 1}");
    EnterArea();
    EXPECT_EQ(always.GetState(), State::ACTIVE);
    EXPECT_EQ(late.GetState(), State::INITIAL_DELAY);
    // These 3 s do not count for the other hazard, which still has its full 2 s delay ahead of it.
    Tick(always, 3.0);
    EXPECT_EQ(always.GetState(), State::ACTIVE) << "once active, it stays for the visit";

    // The delay ends at 2 s, so 2.5 s lands halfway through the one-second idle.
    Tick(late, 2.5);
    EXPECT_EQ(late.GetState(), State::IDLE);
    Broadcaster::Broadcast<BroadcastEventType::GAME_AREA_EXIT>();
    // Only half a second of idle was left, so 5 s would carry a running cycle well past it.
    Tick(late, 5.0);
    EXPECT_EQ(late.GetState(), State::IDLE) << "the cycle stands still between areas";
    EnterArea();
    EXPECT_EQ(late.GetState(), State::INITIAL_DELAY);
}

TEST_F(AmbientHazardTest, AFarDragonSeesNoEffectWhileTheCycleRunsOn) {
    Spawn("dragon_baby", {0.f, 50.f, 0.f});
    AmbientHazard& near = Vent({10.f, 50.f, 0.f}, "{'initialState': 'ACTIVE', 'activeDuration': 0}");
    AmbientHazard& far = Vent({70.f, 50.f, 0.f}, "{'initialState': 'ACTIVE', 'activeDuration': 0}");
    EnterArea();
    Tick(near, 0.3);
    // The far vent's clock stands at 0.1 s, short of its first distance check, so it still counts
    // as visible. The next 0.2 s brings it to 0.3 s and past that check.
    Tick(far, 0.1);
    EXPECT_TRUE(far.visible()) << "the distance is looked at only every fifth of a second";
    Tick(far, 0.2);
    EXPECT_TRUE(near.visible());
    EXPECT_FALSE(far.visible()) << "60 units or more away";
    // Distance hides the effect but leaves the collider on, so what a hazard can touch does not
    // depend on whether it is seen.
    EXPECT_TRUE(ColliderOn(far));
}

TEST_F(AmbientHazardTest, TheCaveVentLiftsItsSlabAndItsFumeRisesOnlyAtTheOpenFrame) {
    Spawn("dragon_baby", {0.f, 50.f, 0.f});
    SceneObject& vent = *Resources::LoadTemplate("Levels/Hazards/PF_PoisonVent")->Instantiate({4.f, 48.f, 0.f}, {});
    AmbientHazard& hazard = *vent.GetComponent<AmbientHazard>();
    Animator& slab = *vent.transform().Find("view")->GetComponent<Animator>();
    RunFrames();
    EnterArea();
    // The fume is recognised by a particle component somewhere below the vent, so this turns false
    // once the effect is detached or destroyed, not when it merely thins out.
    const auto fume = [&] { return vent.GetComponentInChildren<ParticleControl>() != nullptr; };
    Tick(hazard, 3.1);  // its idle
    ASSERT_EQ(hazard.GetState(), State::ACTIVATING);
    // The checks follow the clock from area entry: 3.1 s opening, 3.4 s slab lifting, 4.1 s
    // active, 4.6 s slab at rest in its open state, 7.3 s idle again with the slab closing.
    // Changing a duration or the clip in the shipped template shifts these points.
    Tick(hazard, 0.3);
    EXPECT_TRUE(slab.CurrentState().Is("ACTIVATE"));
    EXPECT_FALSE(fume()) << "the slab is still lifting";
    Tick(hazard, 0.7);
    EXPECT_TRUE(fume()) << "the clip's open frame lets it out";
    EXPECT_EQ(hazard.GetState(), State::ACTIVE);
    Tick(hazard, 0.5);
    EXPECT_TRUE(slab.CurrentState().Is("OPEN"));
    Tick(hazard, 2.7);
    EXPECT_EQ(hazard.GetState(), State::IDLE);
    EXPECT_TRUE(slab.CurrentState().Is("DEACTIVATE"));
}

TEST_F(AmbientHazardTest, AnOpenVentsFumeGoesWhenTheDragonFliesFarAndComesBackWithIt) {
    Spawn("dragon_baby", {0.f, 50.f, 0.f});
    SceneObject& vent = *Resources::LoadTemplate("Levels/Hazards/PF_PoisonVent")->Instantiate({4.f, 48.f, 0.f}, {});
    AmbientHazard& hazard = *vent.GetComponent<AmbientHazard>();
    RunFrames();
    EnterArea();
    const auto fume = [&] { return vent.GetComponentInChildren<ParticleControl>() != nullptr; };
    // The same 4.1 s as in the slab test, by which time the vent is active and its fume is out.
    Tick(hazard, 4.1);
    ASSERT_EQ(hazard.GetState(), State::ACTIVE);
    ASSERT_TRUE(fume());
    // The vent stands at x = 4, so the dragon is now about 76 units away, beyond the 60 at which
    // effects are hidden. The 0.3 s that follows is long enough to include a distance check.
    InstanceManager::player()->transform().setPosition({80.f, 50.f, 0.f});
    Tick(hazard, 0.3);
    EXPECT_FALSE(hazard.visible());
    EXPECT_FALSE(fume()) << "no fume rises out of sight";
    InstanceManager::player()->transform().setPosition({0.f, 50.f, 0.f});
    Tick(hazard, 0.3);
    EXPECT_TRUE(fume()) << "an open vent fumes again once seen";
    EXPECT_EQ(hazard.GetState(), State::ACTIVE);
}

TEST_F(AmbientHazardTest, AnOpenVentAndAFireJetPushTheDragonAwayFromThemByTheirOwnStrength) {
    struct Case {
        const char* hazard;
        // Path of the child that carries the hazard; empty when the hazard sits on the template's
        // root.
        std::string_view trigger;
        Vec3 at;
        float strength;
    };
    for (const auto& [name, trigger, at, strength] :
         {Case{"PF_PoisonVent", "", {0.5f, 48.f, 0.f}, 2.f}, Case{"PF_FireNozzle", "Jet", {0.3f, 46.f, 0.f}, 6.f}}) {
        SCOPED_TRACE(name);
        const DragonPlayer& dragon = Spawn("dragon_baby", {0.f, 50.f, 0.f});
        SceneObject& source = *Resources::LoadTemplate(std::string("Levels/Hazards/") + name)->Instantiate(at, {});
        Transform& place = trigger.empty() ? source.transform() : *source.transform().Find(trigger);
        AmbientHazard& hazard = *place.GetComponent<AmbientHazard>();
        RunFrames();
        EnterArea();
        // Waits for the state instead of a fixed time, since the two templates need not share
        // durations. The cap of 600 frames turns a hazard that never opens into a failed assertion
        // rather than an endless loop.
        for (int frames = 0; hazard.GetState() != State::ACTIVE && frames < 600; ++frames) Tick(hazard, Time::Delta());
        ASSERT_EQ(hazard.GetState(), State::ACTIVE);
        // A dragon already moving would blur the next measurement, which takes its whole speed to
        // be the hazard's push.
        EXPECT_LT(dragon.dragonMotion()->velocity().length(), 1.f) << "still before the hazard opens";

        Tick(hazard, 2 * Time::Delta());
        const DragonMotion& motion = *dragon.dragonMotion();
        ASSERT_EQ(motion.state(), DragonMotion::State::Stunned);
        EXPECT_NEAR(motion.velocity().length(), strength, 0.01f);
        // Measured from the hazard's own transform, which for the nozzle is the child and not the
        // root. For the vent at (0.5, 48) and a dragon near (0, 50) this is about (-0.24, 0.97),
        // mostly upwards. A dot product above 0.99 allows roughly 8 degrees of deviation.
        const Vec3 away = (motion.position() - place.position()).normalized();
        EXPECT_GT(Vec3::Dot(motion.velocity().normalized(), away), 0.99f) << "straight away from the hazard";

        // Both go before the next case, which spawns its own dragon at the same place; a leftover
        // hazard or dragon could disturb its speed and direction. The frames afterwards let the
        // destruction take effect.
        source.Destroy();
        InstanceManager::player()->object().Destroy();
        RunFrames(2);
    }
}

TEST_F(AmbientHazardTest, TheFireTrapsCrystalGlowsGreenWhileItIsSpentAndRedOnceArmedAgain) {
    SceneObject& trap = *Resources::LoadTemplate("Levels/Hazards/PF_FireTrap")->Instantiate();
    RunFrames();
    const Ptr<Renderer> crystal = trap.transform().Find("Switch/view/Mesh")->GetComponent<Renderer>();
    ASSERT_TRUE(crystal);
    // Reads the material at each call, so the same lambda sees the colour before and after the
    // fade.
    const auto glow = [&] { return crystal->material()->GetColor(PropertyId("_InnerLightColor")); };
    EXPECT_EQ(crystal->material()->shader()->displayName(), "Gorvland/InnerGlow");
    // Raises the event alone, without a real hit on the crystal, which is enough to set off the
    // trap's listeners.
    trap.transform().Find("Switch")->GetComponent<BreakableBehaviour>()->onBreak().Invoke();
    // Slightly longer than the one-second fade, so the colour is read near its end value.
    RunFor(1.1);
    EXPECT_GT(glow().g, 0.8f);
    EXPECT_LT(glow().r, 0.5f);
    RunFor(13.0);  // it grows back 12 s after the last nozzle turned, and fades in a second
    EXPECT_GT(glow().r, 0.9f);
    EXPECT_LT(glow().g, 0.3f);
}

/// Emitters of a fire trap and the switch that opens them.
class FireTrapTest : public AmbientHazardTest {
protected:
    // Subscribes before any trap is built, so no message from a test's own traps is missed.
    FireTrapTest() {
        Messenger::AddListener<MessengerEvents::BONUS_LASER_TRAP>(
            {&m_ear, [this](int seconds) { told.push_back(seconds); }});
    }

    SceneObject& Trap(float openingTime, float respawnTime) {
        const std::string emitter =
            "{'components': {'BoxCollider': {'trigger': true}, 'AmbientHazard': {}, "
            "'fireTrap': {'time': " +
            std::to_string(openingTime) + ", 'fireTrap': '.'}}}";
        // The switch keeps its object when broken, because the same one is armed again after the
        // respawn time and tests look it up by name afterwards.
        SceneObject& source = MakeTemplate(R"({'components': {'fireTrapDeactivation': {'fireTrap': ['E1', 'E2', 'E3'],
            'breakableTrigger': 'Switch', 'respawnTime': )" +
                                           std::to_string(respawnTime) + R"(}},
            'children': {'Switch': {'components': {'BoxCollider': {}, 'BreakableBehaviour': {'destroyOnBreak': false}}},
              'E1': )" + emitter +
                                           ", 'E2': " + emitter + ", 'E3': " + emitter + "}}");
        SceneObject& trap = *source.Instantiate();
        RunFrames();
        return trap;
    }
    static fireTrap& Emitter(SceneObject& trap, std::string_view name) {
        // Both lookups are dereferenced unchecked, so the name must be a direct path to an object
        // with this component, such as E1.
        return *trap.transform().Find(name)->GetComponent<fireTrap>();
    }
    static void Break(SceneObject& trap) {
        trap.transform().Find("Switch")->GetComponent<BreakableBehaviour>()->onBreak().Invoke();
    }

    // Opening times in the order they were announced, so tests can check both how many messages
    // came and what they said.
    std::vector<int> told;

protected:
    Trackable m_ear;
};

TEST_F(FireTrapTest, TheSwitchOpensTheEmittersInTurnAndArmsThemAgainLater) {
    SceneObject& trap = Trap(1.f, 10.f);
    fireTrapDeactivation& control = *trap.GetComponent<fireTrapDeactivation>();
    Break(trap);
    EXPECT_EQ(Emitter(trap, "E1").state(), fireTrap::State::OPENING);
    EXPECT_EQ(Emitter(trap, "E3").state(), fireTrap::State::IDLE);
    // The emitters start 0.1 s apart, at 0, 0.1 and 0.2 s. At 0.15 s the second has begun and the
    // third has not; at 0.25 s the third has too.
    RunFor(0.15);
    EXPECT_EQ(Emitter(trap, "E2").state(), fireTrap::State::OPENING);
    EXPECT_EQ(Emitter(trap, "E3").state(), fireTrap::State::IDLE);
    RunFor(0.1);
    EXPECT_EQ(Emitter(trap, "E3").state(), fireTrap::State::OPENING) << "0.2 s after the first";
    // One message for the whole trap, not one for each of its three emitters.
    EXPECT_EQ(told, std::vector<int>{1});

    // Time is now 1.25 s. The last emitter began at 0.2 s and needs 1 s, so the whole row has
    // finished opening.
    RunFor(1.0);
    EXPECT_TRUE(Emitter(trap, "E1").isOpen());
    EXPECT_EQ(control.state(), fireTrapDeactivation::State::DISABLED);
    Emitter(trap, "E1").Open();
    EXPECT_TRUE(Emitter(trap, "E1").isOpen()) << "only an idle emitter opens";
    Break(trap);
    EXPECT_EQ(told.size(), 1u) << "a break before the respawn does nothing";

    // This reaches 10.15 s after the first break, and the next step 10.45 s, so the two checks
    // bracket the moment of rearming. They also show that the second break did not restart the
    // wait.
    RunFor(8.9);
    EXPECT_EQ(control.state(), fireTrapDeactivation::State::DISABLED) << "10.3 s after the break, not sooner";
    RunFor(0.3);
    EXPECT_EQ(control.state(), fireTrapDeactivation::State::IDLE);
    EXPECT_EQ(Emitter(trap, "E2").state(), fireTrap::State::IDLE);
    EXPECT_TRUE(trap.transform().Find("Switch")->object().activeSelf());
}

TEST_F(FireTrapTest, ADragonBumpingIntoAnArmedNozzleIsToldToBreakSomething) {
    // Hides the fixture's list of the same name; this test counts a different message.
    int told = 0;
    Messenger::AddListener<MessengerEvents::BREAK_OBJECT_TO_OPEN>({&m_ear, [&told] { ++told; }});
    Spawn("dragon_baby", {0.f, 50.f, 0.f});
    // Built 30 units from the dragon and moved onto it later, so that the contact begins at a
    // known moment.
    SceneObject& nozzle = *MakeTemplate("{'components': {'BoxCollider': {'size': [2, 2, 2]}, 'fireTrap': {'time': 1}}}")
                               .Instantiate({30.f, 50.f, 0.f}, Quat::identity);
    RunFrames();
    nozzle.transform().setPosition({0.f, 50.f, 0.f});
    RunFrames(3);
    // At least one, because a contact lasting several frames may be reported more than once.
    EXPECT_GE(told, 1);

    const int before = told;
    // Moving the nozzle away ends the old contact, so bringing it back makes a fresh one that
    // would be reported if the nozzle were still armed.
    nozzle.transform().setPosition({30.f, 50.f, 0.f});
    RunFrames(2);
    nozzle.GetComponent<fireTrap>()->Open();
    nozzle.transform().setPosition({0.f, 50.f, 0.f});
    RunFrames(3);
    EXPECT_EQ(told, before) << "not while it turns aside";
}

TEST_F(FireTrapTest, TheHudIsToldTheOpeningTimeToTheEvenSecond) {
    // Both values lie exactly between two whole seconds. Rounding halves up would give 5 and 6,
    // and cutting off the fraction 4 and 5; only rounding halves to even gives 4 and 6.
    for (const float time : {4.5f, 5.5f}) Break(Trap(time, 0.f));
    RunFor(0.5);
    EXPECT_EQ(told, (std::vector<int>{4, 6}));
}

TEST_F(FireTrapTest, TheShippedTrapsSoundPlaysOnWhileItsBrokenCrystalIsPutAway) {
    SceneObject& trap =
        *Resources::LoadTemplate("Levels/Hazards/PF_FireTrap")->Instantiate({0.f, 80.f, 0.f}, Quat::identity);
    RunFrames();
    const Ptr<SceneObject> crystal = trap.FindDescendant("Switch");
    // A real break rather than the bare event, since this test needs the crystal itself to be put
    // away.
    crystal->GetComponent<BreakableBehaviour>()->Break({});
    RunFor(0.5);
    // Checked first, because a sound that plays on proves nothing unless the crystal has really
    // been switched off.
    ASSERT_FALSE(crystal->activeSelf());
    const std::vector<AudioObject*> roars = AudioController::Sounding("fire_jet_roar");
    ASSERT_EQ(roars.size(), 1u) << "the crystal's sound is not cut short when the crystal goes";
    EXPECT_LT(Vec3::Distance(roars.front()->transform().position(), crystal->transform().position()), 0.01f)
        << "it sounds where the crystal was";
}

TEST_F(FireTrapTest, AnOpeningEmitterHoldsItsFireOff) {
    SceneObject& trap = Trap(2.f, 0.f);
    EnterArea();
    AmbientHazard& fire = *trap.transform().Find("E1")->GetComponent<AmbientHazard>();
    // Sets the fire going before the break, so that the idle state seen below comes from the
    // emitter's opening and not from a hazard that had never started.
    fire.Activate();
    Break(trap);
    RunFrames(2);
    EXPECT_EQ(fire.GetState(), State::IDLE);
    EXPECT_NE(Emitter(trap, "E1").transform().localEuler().y, 0.f) << "turned aside while it opens";
    // Past the 2 s opening time, after which the emitter counts as open and has swung back to its
    // starting angle.
    RunFor(2.5);
    EXPECT_TRUE(Emitter(trap, "E1").isOpen());
    EXPECT_NEAR(Emitter(trap, "E1").transform().localEuler().y, 0.f, 0.01f);
}

}  // namespace
}  // namespace game
