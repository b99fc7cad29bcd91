#pragma once

#include "engine/scene/Component.h"

namespace game {

class MemoryProfiler;

/// The controller of the memory profiler's scene: each tap loads the next template of a catalogue of the game's
/// creatures, dragons and a pet, stripped of the game's own components so that only its assets stay, and the next
/// tap unloads it again. What nothing holds any more is let go of every second.
class ProfilerMemoryController : public Component {
    CLASS(ProfilerMemoryController, Component)

public:
    static constexpr std::string_view NAME = "SC_ProfilerMemory";
    static const std::span<const std::string_view> sm_templatesCatalog;

    int Templates_CurrentIndex() const { return mTemplatesCurrentIndex; }
    bool MemoryProfiler_NeedsToTakeASample() const { return m_memoryProfilerNeedsToTakeASample; }
    Ptr<SceneObject> loaded() const { return m_gosGo; }
    const MemoryProfiler* memoryProfiler() const { return m_memoryProfilerExtra.get(); }

    void Gos_Load(std::string_view path);
    void Gos_Unload();
    void Templates_AdvanceCurrentIndex();
    void MemoryProfiler_TakeASample();
    void Quality_ApplyIndex(int) {}
    static float BytesToMegaBytes(int64_t bytes) { return static_cast<float>(bytes) / 1048576.f; }

private:
    void OnCreate() override;
    void OnFrame() override;

    double m_timeToGC = 0.;  // seconds
    int mTemplatesCurrentIndex = -1;
    Ref<SceneObject> m_gosGo;
    std::shared_ptr<MemoryProfiler> m_memoryProfilerExtra;
    bool m_memoryProfilerNeedsToTakeASample = false;
    bool m_refused = false;
};

}  // namespace game
