#pragma once

#include "engine/reflect/BoundEvent.h"
#include "support/EngineTest.h"

namespace engine {

/// Writes each hook that it gets into a shared trace, as "object.hook", and then runs the test's action for it.
class Probe : public Component {
    CLASS(Probe, Component)

public:
    /// The trace so far, which is then forgotten. Frame hooks are left out unless `traceFrames` is set.
    static std::string TakeTrace();
    static inline bool traceFrames = false;
    /// By "object.hook". Each runs once.
    static inline std::map<std::string, std::function<void(Probe&)>> actions;

    void Note(const std::string& hook);

    int number = 0;
    Ref<Component> friendly;
    std::vector<Ref<SceneObject>> others;
    BoundEvent<int> onPoke;

private:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnAppPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnAppQuit() override { Note("quit"); }
    void OnPhysicsStep() override { NoteFrameHook("step"); }
    void OnFrame() override { NoteFrameHook("frame"); }
    void OnAfterFrame() override { NoteFrameHook("late"); }
    void OnAfterDrawing() override { NoteFrameHook("drawn"); }

    void NoteFrameHook(const std::string& hook);
    void Act(const std::string& hook);
    void SetNumber(int value) { number = value; }
    void ClearNumber() { number = 0; }
    void Befriend(Probe* other) { friendly = other; }
};

class EarlyProbe : public Probe {
    CLASS(EarlyProbe, Probe)

public:
    static constexpr int ORDER = -5;
};

}  // namespace engine
