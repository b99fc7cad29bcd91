/*
 * Checks when components hear their hooks, by comparing the trace that probes leave. Each entry is
 * the object's name and the hook, and TakeTrace hands over what has gathered since the last call,
 * so tests often call it once just to drop the entries of the setup. An entry in Probe::actions
 * runs inside the hook it names and is then removed, which lets a test act in the middle of a
 * frame and afterwards see whether the hook was reached. The step, frame, late and drawn hooks are
 * traced only while traceFrames is set.
 */
#include "engine/base/Files.h"
#include "engine/base/FrameStep.h"
#include "engine/base/Preferences.h"
#include "engine/base/Time.h"
#include "engine/scene/Probe.h"

namespace engine {
namespace {

/// When set, told of each frame's input.
std::function<void()> onInput;
// Registered once for the whole program, so it also runs in the frames of other tests and must do
// nothing while onInput is empty.
FRAME_STEP(Phase::Input, [] {
    if (onInput) onInput();
})

class LifecycleTest : public EngineTest {
protected:
    /// Objects "a" and, below it, "b", each with a probe.
    SceneObject& Family(std::string childComponents = "'Probe': {}") {
        // The child's components are pasted into the template, so a caller can give "b" another
        // kind of probe. The copy is renamed before its hooks run, which is why the traces begin
        // with "a" from the first create.
        return *MakeTemplate("{'components': {'Probe': {}}, 'children': {'b': {'components': {" + childComponents +
                             "}}}}")
                    .Instantiate(nullptr, [](SceneObject& copy) { copy.setName("a"); });
    }
};

TEST_F(LifecycleTest, RunsTheHooksOfALifeInOrder) {
    Probe::traceFrames = true;
    SceneObject& a = Make<Probe>("a")->object();
    EXPECT_EQ(Probe::TakeTrace(), "a.create a.enable");
    RunFrames();
    EXPECT_EQ(Probe::TakeTrace(), "a.start a.step a.frame a.late a.drawn");
    a.Destroy();
    // A second call changes nothing: the object still lives through the next frame and is then
    // disabled and destroyed once.
    a.Destroy();
    RunFrames();
    EXPECT_EQ(Probe::TakeTrace(), "a.step a.step a.frame a.late a.disable a.destroy");
}

TEST_F(LifecycleTest, CreatesBeforeEnablingAndByStatedOrder) {
    Family();
    EXPECT_EQ(Probe::TakeTrace(), "a.create b.create a.enable b.enable");
    // EarlyProbe's stated order puts the child through both create and enable before its parent is
    // created.
    Family("'EarlyProbe': {}");
    EXPECT_EQ(Probe::TakeTrace(), "b.create b.enable a.create a.enable");
}

TEST_F(LifecycleTest, WaitsForActivationToCreateAndForEnablingToStart) {
    SceneObject& object = *SceneObject::Create("a");
    object.SetActive(false);
    // The callback runs before the component joins the object, so it is disabled from the
    // beginning.
    Probe& probe = *object.AddComponent<Probe>([](Probe& p) { p.setEnabled(false); });
    RunFrames();
    EXPECT_EQ(Probe::TakeTrace(), "");

    object.SetActive(true);
    RunFrames();
    // Activation creates even a disabled component, while enable and start wait for it to be
    // enabled.
    EXPECT_EQ(Probe::TakeTrace(), "a.create");

    probe.setEnabled(true);
    probe.setEnabled(true);
    RunFrames();
    object.SetActive(false);
    EXPECT_TRUE(probe.enabled());
    object.SetActive(true);
    RunFrames();
    // Enabling twice is heard once, and start does not come again when the object is activated
    // anew.
    EXPECT_EQ(Probe::TakeTrace(), "a.enable a.start a.disable a.enable");
}

TEST_F(LifecycleTest, DeactivatingInCreateLeavesTheRestForTheNextActivation) {
    Probe::actions["a.create"] = [](Probe& probe) { probe.object().SetActive(false); };
    SceneObject& a = Family();
    EXPECT_EQ(Probe::TakeTrace(), "a.create");
    a.SetActive(true);
    // The parent is not created a second time: the activation goes on from where the first one
    // stopped.
    EXPECT_EQ(Probe::TakeTrace(), "b.create a.enable b.enable");
}

TEST_F(LifecycleTest, ToggledBeforeItsTurnAComponentStillTicksOnce) {
    SceneObject& b = *Family().Find("b");
    RunFrames();
    Probe::actions["a.frame"] = [&](Probe&) {
        b.SetActive(false);
        b.SetActive(true);
    };
    // No time passes for physics, so no step entries get into the trace.
    Time::setScale(0.f);
    Probe::traceFrames = true;
    Probe::TakeTrace();
    RunFrames();
    EXPECT_EQ(Probe::TakeTrace(), "a.frame b.disable b.enable b.frame a.late b.late a.drawn b.drawn");
}

TEST_F(LifecycleTest, AnythingMayBeDestroyedInAnyHook) {
    const std::vector<std::function<void(Probe&)>> deeds{
        [](Probe& p) { p.object().Destroy(); },
        [](Probe& p) { p.object().DestroyNow(); },
        [](Probe& p) { p.object().root().DestroyNow(); },
        [](Probe& p) { p.Destroy(); },
        [](Probe& p) { p.DestroyNow(); },
        [](Probe& p) { p.object().SetActive(false); },
    };
    // Searches on from one past each find, and gives 0 when there is none.
    const auto count = [](const std::string& trace, const std::string& entry) {
        int found = 0;
        for (size_t at = trace.find(entry); at != std::string::npos; at = trace.find(entry, at + 1)) ++found;
        return found;
    };

    // Nine hooks, two objects and six deeds make 108 lives, each with a fresh family.
    for (const char* hook : {"create", "enable", "start", "step", "frame", "late", "drawn", "disable", "destroy"}) {
        for (const std::string name : {"a.", "b."}) {
            for (const auto& deed : deeds) {
                Probe::actions[name + hook] = [&](Probe& probe) {
                    deed(probe);
                    ++probe.number;  // its memory is still good
                };
                const Ref<SceneObject> a = &Family();
                RunFrames(2);
                if (a) a->Destroy();
                RunFrames();

                const std::string trace = Probe::TakeTrace();
                SCOPED_TRACE(name + hook + ": " + trace);
                // An action left over would mean that its hook was never reached and its deed not
                // tried.
                EXPECT_TRUE(Probe::actions.empty());
                EXPECT_FALSE(a);
                for (const std::string each : {"a.", "b."}) {
                    // Holds at 0 and 0 as well: a child whose parent goes before the child is
                    // created must not hear destroy.
                    EXPECT_EQ(count(trace, each + "create"), count(trace, each + "destroy"));
                    EXPECT_EQ(count(trace, each + "enable"), count(trace, each + "disable"));
                }
            }
        }
    }
}

TEST_F(LifecycleTest, ABranchDestroyedAtOnceIsSwitchedOffWholeAndThenDestroyedFromTheTopDown) {
    SceneObject& a = *MakeTemplate(R"({'components': {'Probe': {}}, 'children': {
        'b': {'components': {'Probe': {}}, 'children': {'c': {'components': {'Probe': {}}}}},
        'd': {'components': {'Probe': {}}}}})")
                          .Instantiate(nullptr, [](SceneObject& copy) { copy.setName("a"); });
    // Drops the create and enable entries.
    Probe::TakeTrace();
    a.DestroyNow();
    EXPECT_EQ(Probe::TakeTrace(), "a.disable b.disable c.disable d.disable a.destroy b.destroy c.destroy d.destroy");
}

TEST_F(LifecycleTest, ReferencesWorkInDestroyHooksAndNotAfter) {
    SceneObject& a = Family();
    const Ref<Probe> parent = a.GetComponent<Probe>();
    // Even one that destroys itself again in its own hook stays until all the hooks have run.
    Probe::actions["a.destroy"] = [](Probe& probe) { probe.DestroyNow(); };
    // The parent's destroy hook has already run by now, and the reference to its probe must still
    // work.
    Probe::actions["b.destroy"] = [&](Probe&) { parent->number = 1; };
    // Due after 0.5 seconds: still there at 0.4, gone by 0.6.
    a.Destroy(0.5f);
    RunFor(0.4);
    EXPECT_TRUE(parent);
    RunFor(0.2);
    EXPECT_FALSE(parent);
}

TEST_F(LifecycleTest, AFailingHookIsLoggedByPathAndTheFrameGoesOn) {
    Family();
    Probe::actions["a.frame"] = [](Probe& probe) { probe.friendly->setEnabled(false); };
    // Does nothing itself. That it has been removed at the end shows the frame went on to "b"
    // after the hook of "a" failed.
    Probe::actions["b.frame"] = [](Probe&) {};
    RunFrames();
    EXPECT_TRUE(TakeError("a:Probe: used a Component that is none"));
    EXPECT_TRUE(Probe::actions.empty());
}

TEST_F(LifecycleTest, LosingFocusPausesAndClosingPausesThenQuitsThenDestroys) {
    Make<Probe>("a")->object().KeepAcrossScenes();
    Probe::TakeTrace();
    // The game is paused while it is out of focus or paused by call. Getting the focus back
    // therefore brings no resume yet; only the last SetPaused(false) does.
    Engine::SetFocused(false);
    Engine::SetFocused(false);
    Engine::SetPaused(true);
    Engine::SetFocused(true);
    Engine::SetPaused(false);
    StopEngine();
    EXPECT_EQ(Probe::TakeTrace(), "a.pause a.resume a.pause a.quit a.disable a.destroy") << "each change heard once";
}

TEST_F(LifecycleTest, ARestartedEngineReadsItsPreferencesAgain) {
    Preferences::SetInt("kept", 1);
    StopEngine();
    // Written while the engine is stopped, so the 5 read later can come only from the file and not
    // from the 1 set before.
    ASSERT_TRUE(Files::Write(Files::UserFolder() / "preferences.json", R"({"ints": {"kept": 5}})"));
    RestartEngine();
    EXPECT_EQ(Preferences::GetInt("kept"), 5);
}

TEST_F(LifecycleTest, WhatIsMadeBetweenFramesStartsBeforeTheNextFramesInput) {
    Make<Probe>("a");
    Probe::TakeTrace();
    std::string seen = "none";
    onInput = [&] { seen = Probe::TakeTrace(); };
    RunFrames();
    // The function refers to a local string, so it must be cleared before the test ends or later
    // frames would write to memory that is gone.
    onInput = nullptr;
    EXPECT_EQ(seen, "a.start");
}

TEST_F(LifecycleTest, APauseWritesThePreferencesAndTheResumeWritesNothing) {
    const auto written = [] { return Files::Read(Files::UserFolder() / "preferences.json").value_or(""); };
    Preferences::SetInt("before", 1);
    Engine::SetPaused(true);
    EXPECT_NE(written().find("before"), std::string::npos);
    Preferences::SetInt("after", 2);
    Engine::SetPaused(false);
    EXPECT_EQ(written().find("after"), std::string::npos);
}

TEST_F(LifecycleTest, PhysicsStepsKeepPaceWithScaledTime) {
    int steps = 0;
    // An action is removed when it runs, so this one puts itself back to be called on each step.
    // It captures itself by reference and must outlive the frames below.
    std::function<void(Probe&)> onStep = [&](Probe&) {
        ++steps;
        EXPECT_EQ(Time::Delta(), Time::physicsStep());
        Probe::actions["a.step"] = onStep;
    };
    Probe::actions["a.step"] = onStep;
    Make<Probe>("a");
    RunFor(1);
    EXPECT_EQ(steps, 50);
    Time::setScale(0.5f);
    RunFor(1);
    // 50 steps in a second make a step 0.02 seconds. At half speed a second adds 25, giving 75,
    // and at a scale of 0 it adds none.
    EXPECT_EQ(steps, 75);
    Time::setScale(0.f);
    RunFor(1);
    EXPECT_EQ(steps, 75);
}

}  // namespace
}  // namespace engine
