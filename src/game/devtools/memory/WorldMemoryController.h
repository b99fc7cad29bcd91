#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"
#include "game/devtools/memory/MemorySample.h"

namespace engine {
class Button;
class Dropdown;
class Slider;
class Text;
}  // namespace engine

namespace game {

class GVMemoryProfiler;

/// A screen of what the running level holds in memory, by the categories of a set of the game's memory profiler and,
/// in each, by kind: a row of sliders per category against its budget for the chosen class of device, and one of the
/// whole set against the sum of the budgets.
class WorldMemoryController : public Component, public IBroadcastListener {
    CLASS(WorldMemoryController, Component)

public:
    /// What one category's row shows, in megabytes.
    struct MemoryData {
        explicit MemoryData(std::string label) : label(std::move(label)) {}
        void Reset() { all = mesh = texture = animations = particles = audio = other = 0.f; }
        std::string ToString() const;

        std::string label;
        float all = 0.f, mesh = 0.f, texture = 0.f, animations = 0.f, particles = 0.f, audio = 0.f, other = 0.f;
    };

    /// One row of the screen, found by its children's names.
    struct UIContainers {
        RECORD(UIContainers)

        void Setup(const std::string& name, float maxValue);
        void Update(const MemoryData& data);
        void SetIsVisible(bool visible);

        Ref<SceneObject> root;
        Ref<Text> nameText;
        Ref<Slider> allSlider;
        Ref<Text> allText;
        std::array<Ref<Slider>, 6> groupSliders;  // mesh, texture, animations, particles, audio, other
        std::array<Ref<Text>, 6> groupTexts;
        float maxMem = 0.f;
    };

    void TakeASample();
    void OnLevelLoaded() { OnReset(true); }
    void OnBroadcastSignal(BroadcastEventType type, const BroadcastEventInfo& info) override;

    const std::vector<MemoryData>& memoryDatas() const { return m_memoryDatas; }
    const MemoryData& totalMemoryData() const { return m_totalMemoryData; }
    const GVMemoryProfiler* profiler() const { return m_memoryProfiler.get(); }
    void CategorySet_SetName(const std::string& name);
    void SizeStrategy_SetValue(EMemorySizeStrategy strategy);

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void TakeASampleInternal(bool reuseAnalysis);
    void OnReset(bool clearAnalysis);
    void Setup(const std::string& setName);
    void SampleToData(MemorySample* sample, MemoryData& data);
    void UpdateUI();
    void UpdateUIWithSample(const MemorySampleCollection* collection);
    void CategorySet_OnValueChanged(int index);
    void SizeStrategy_OnValueChanged(int index);

    Ref<Slider> m_timerUI;
    UIContainers m_memoryTotal;
    std::vector<UIContainers> m_containers;
    Ref<Button> m_takeSampleButton;
    Ref<Dropdown> m_categorySet;
    Ref<Dropdown> m_sizeStrategy;

    MemoryData m_totalMemoryData{"all"};
    std::vector<MemoryData> m_memoryDatas;
    float m_timer = 0.f;
    std::shared_ptr<GVMemoryProfiler> m_memoryProfiler;
    std::shared_ptr<MemorySampleCollection> m_sample;
    std::optional<std::string> m_categorySetName;
    std::vector<std::string> m_categorySetNames;
    std::vector<EMemorySizeStrategy> m_sizeStrategyValues;
};

}  // namespace game
