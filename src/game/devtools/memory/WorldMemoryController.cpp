/*
 * Drives a panel that shows memory use in megabytes, with one row per category of the chosen set
 * and one row for the total. Choosing a set labels the rows and gives them their maxima; taking a
 * sample then asks the profiler for a collection keyed by category name, and each row picks its
 * own entry from it. The last collection is kept, so that another size strategy can resize it
 * without sampling the scene again. The profiler is created on start, and the handlers that need
 * it do nothing while there is none.
 */
#include "game/devtools/memory/WorldMemoryController.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/Slider.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/devtools/DeveloperScene.h"
#include "game/devtools/memory/GVMemoryProfiler.h"

namespace game {
namespace {

constexpr float TIMER_SECONDS = 10.f;
const Color COLOR_NORMAL{1.f, 1.f, 1.f, 1.f};
const Color COLOR_OVERFLOW{1.f, 0.f, 0.f, 1.f};
constexpr std::string_view TOTAL_ROW_NAME = "memory usage";

// Names of child objects, looked up under each row's root. Both arrays and GroupsOf share one
// order (mesh, texture, animation, particles, audio, other), because the groups are matched by
// index alone; a change to one needs the same change in the other two.
constexpr std::array<std::string_view, 6> GROUP_SLIDERS{"MeshMemSlider",      "TextureMemSlider", "AnimationMemSlider",
                                                        "ParticlesMemSlider", "AudioMemSlider",   "OtherMemSlider"};
constexpr std::array<std::string_view, 6> GROUP_TEXTS{"MeshMemText",      "TextureMemText", "AnimationMemText",
                                                      "ParticlesMemText", "AudioMemText",   "OtherMemText"};

// Divides in double and narrows only the result, so large byte counts lose no precision before the
// division: 1572864 bytes give 1.5.
float MB(int64_t bytes) {
    return static_cast<float>(static_cast<double>(bytes) / 1048576.0);
}

std::array<float, 6> GroupsOf(const WorldMemoryController::MemoryData& data) {
    return {data.mesh, data.texture, data.animations, data.particles, data.audio, data.other};
}

}  // namespace

DESCRIBE(WorldMemoryController::UIContainers, root)
DESCRIBE(WorldMemoryController, m_timerUI, m_memoryTotal, m_containers, m_takeSampleButton, m_categorySet,
         m_sizeStrategy, TakeASample)

std::string WorldMemoryController::MemoryData::ToString() const {
    return fmt::format(
        "Label: {} mesh: {} texture = {} animations = {} particles = {} audio = {} other = {} TOTAL = {}", label, mesh,
        texture, animations, particles, audio, other, all);
}

// UIContainers

void WorldMemoryController::UIContainers::Setup(const std::string& name, float maxValue) {
    // The controls are searched for until the total slider has been found, so later calls for
    // another category reuse them and only change the name and range. Each control may be absent,
    // hence the null checks here and in Update.
    if (!allSlider && root) {
        nameText = SceneObjectExt::FindComponentRecursive<Text>(root.get(), "NameText");
        allSlider = SceneObjectExt::FindComponentRecursive<Slider>(root.get(), "AllMemSlider");
        allText = SceneObjectExt::FindComponentRecursive<Text>(root.get(), "AllMemText");
        for (size_t group = 0; group < GROUP_SLIDERS.size(); ++group) {
            groupSliders[group] = SceneObjectExt::FindComponentRecursive<Slider>(root.get(), GROUP_SLIDERS[group]);
            groupTexts[group] = SceneObjectExt::FindComponentRecursive<Text>(root.get(), GROUP_TEXTS[group]);
        }
    }
    maxMem = maxValue;
    if (allSlider) {
        allSlider->setMinValue(0.f);
        allSlider->setMaxValue(maxValue);
    }
    if (nameText) nameText->setText(name);
    for (const Ref<Slider>& slider : groupSliders) {
        if (!slider) continue;
        slider->setMinValue(0.f);
        slider->setMaxValue(maxValue);
    }
}

// Expects Setup to have run, since the colour and the "used/max" text depend on the maximum stored
// there.
void WorldMemoryController::UIContainers::Update(const MemoryData& data) {
    // Strictly greater: with a maximum of 350, a use of exactly 350 stays white and 350.5 turns
    // the name and the total red.
    const bool over = data.all > maxMem;
    const Color color = over ? COLOR_OVERFLOW : COLOR_NORMAL;
    if (nameText) nameText->setColor(color);
    if (allSlider) allSlider->setValue(data.all);
    if (allText) {
        // The use has two decimals, while the maximum drops trailing zeros: 12.5 of 350 reads
        // "12.50/350 MB".
        allText->setText(fmt::format("{:.2f}/{:.7g} MB", data.all, maxMem));
        allText->setColor(color);
    }
    const std::array<float, 6> values = GroupsOf(data);
    for (size_t group = 0; group < values.size(); ++group) {
        if (!groupSliders[group]) continue;
        groupSliders[group]->setValue(values[group]);
        if (groupTexts[group]) groupTexts[group]->setText(fmt::format("{:.2f} MB", values[group]));
    }
}

void WorldMemoryController::UIContainers::SetIsVisible(bool visible) {
    if (root) root->SetActive(visible);
}

// WorldMemoryController

void WorldMemoryController::OnStart() {
    // Leaving here keeps the profiler null, which turns the later sampling and selection calls
    // into no-ops.
    if (DeveloperScene::Refused(*this)) return;
    m_memoryProfiler = std::make_shared<GVMemoryProfiler>();
    if (m_timerUI) {
        m_timerUI->setMinValue(0.f);
        m_timerUI->setMaxValue(TIMER_SECONDS);
    }
    if (m_takeSampleButton) m_takeSampleButton->onClick().Add({this, &WorldMemoryController::TakeASample});
    // The names are stored in the order of the options, so a dropdown index can be used directly
    // as an index into them.
    if (m_categorySet) {
        m_categorySetNames = m_memoryProfiler->CategorySet_GetNames();
        m_categorySet->setOptions(m_categorySetNames);
        m_categorySet->onValueChanged().Add({this, &WorldMemoryController::CategorySet_OnValueChanged});
    }
    // Has to follow the creation of the profiler, without which the call returns at once, and the
    // filling of the names, in which it finds the index to select. It also creates the row data
    // that OnReset clears below.
    CategorySet_SetName(std::string(GVMemoryProfiler::CATEGORY_SET_NAME_GAME_1_LEVEL));
    if (m_sizeStrategy) {
        m_sizeStrategyValues = {EMemorySizeStrategy::Profiler, EMemorySizeStrategy::DeviceQuarter,
                                EMemorySizeStrategy::DeviceHalf, EMemorySizeStrategy::DeviceFull};
        std::vector<std::string> names;
        for (const EMemorySizeStrategy strategy : m_sizeStrategyValues)
            names.emplace_back(AbstractMemorySample::StrategyName(strategy));
        m_sizeStrategy->setOptions(names);
        m_sizeStrategy->onValueChanged().Add({this, &WorldMemoryController::SizeStrategy_OnValueChanged});
    }
    SizeStrategy_SetValue(EMemorySizeStrategy::DeviceFull);
    OnReset(true);
}

// The level signal is heard only while the component is enabled, whereas the control handlers stay
// attached from start to destruction.
void WorldMemoryController::OnEnable() {
    Broadcaster::AddListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
}

void WorldMemoryController::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
}

void WorldMemoryController::OnDestroy() {
    if (m_takeSampleButton) m_takeSampleButton->onClick().Remove({this, &WorldMemoryController::TakeASample});
    if (m_categorySet)
        m_categorySet->onValueChanged().Remove({this, &WorldMemoryController::CategorySet_OnValueChanged});
    if (m_sizeStrategy)
        m_sizeStrategy->onValueChanged().Remove({this, &WorldMemoryController::SizeStrategy_OnValueChanged});
}

// Figures and analysis belong to the level they were taken in, so a newly loaded one clears both.
void WorldMemoryController::OnBroadcastSignal(BroadcastEventType type, const BroadcastEventInfo&) {
    if (type == BroadcastEventType::GAME_LEVEL_LOADED) OnReset(true);
}

void WorldMemoryController::CategorySet_SetName(const std::string& name) {
    // The name is stored before the dropdown is moved. Should setValue raise onValueChanged, the
    // nested call finds the same name and returns here instead of setting up the rows twice.
    if (!m_memoryProfiler || m_categorySetName == name) return;
    m_categorySetName = name;
    if (m_categorySet) {
        const auto found = std::ranges::find(m_categorySetNames, name);
        if (found != m_categorySetNames.end())
            m_categorySet->setValue(static_cast<int>(found - m_categorySetNames.begin()));
    }
    Setup(name);
}

void WorldMemoryController::CategorySet_OnValueChanged(int index) {
    if (index < 0 || index >= static_cast<int>(m_categorySetNames.size())) return;
    CategorySet_SetName(m_categorySetNames[static_cast<size_t>(index)]);
    // Samples again only if a sample was taken before. The same analysis serves the new set, as
    // only the division into categories differs.
    if (m_sample) TakeASampleInternal(true);
}

void WorldMemoryController::Setup(const std::string& setName) {
    m_totalMemoryData = MemoryData("all");
    const EMemorySizeStrategy strategy = m_memoryProfiler->sizeStrategy();
    const MemoryProfiler::CategorySet* set = m_memoryProfiler->CategorySet_Get(setName);
    if (set && m_containers.size() >= set->CategoryConfigs.size()) {
        // Data and rows are paired by index, which UpdateUI relies on, so the data list is rebuilt
        // in the order of the categories. The label is the category name, later used as the key
        // into the sampled collection.
        m_memoryDatas.clear();
        for (size_t i = 0; i < set->CategoryConfigs.size(); ++i) {
            const MemoryProfiler::CategoryConfig& category = set->CategoryConfigs[i];
            m_memoryDatas.emplace_back(category.Name);
            m_containers[i].Setup(category.Name, MB(category.GetMaxMemory(strategy)));
            m_containers[i].SetIsVisible(true);
        }
        // Rows beyond the set are hidden: with 8 rows and 5 categories, rows 5 to 7 disappear.
        for (size_t i = set->CategoryConfigs.size(); i < m_containers.size(); ++i) m_containers[i].SetIsVisible(false);
    }
    if (set && m_memoryTotal.root) {
        m_memoryTotal.Setup(std::string(TOTAL_ROW_NAME), set->GetTotalMaxMemory(strategy) / 1048576.f);
        m_memoryTotal.SetIsVisible(true);
    }
}

void WorldMemoryController::SizeStrategy_SetValue(EMemorySizeStrategy strategy) {
    if (!m_memoryProfiler || strategy == m_memoryProfiler->sizeStrategy()) return;
    if (m_sizeStrategy && !m_sizeStrategyValues.empty()) {
        const auto found = std::ranges::find(m_sizeStrategyValues, strategy);
        // Set before the dropdown moves, so that a change event raised by setValue meets the
        // equality check at the top and stops.
        m_memoryProfiler->setSizeStrategy(strategy);
        if (found != m_sizeStrategyValues.end())
            m_sizeStrategy->setValue(static_cast<int>(found - m_sizeStrategyValues.begin()));
    }
    m_memoryProfiler->setSizeStrategy(strategy);
    // The recorded objects are sized again under the new strategy and the rows refilled, with no
    // new pass over the scene.
    if (m_sample) {
        m_sample->setSizeStrategy(strategy);
        UpdateUIWithSample(m_sample.get());
    }
}

void WorldMemoryController::SizeStrategy_OnValueChanged(int index) {
    if (index < 0 || index >= static_cast<int>(m_sizeStrategyValues.size())) return;
    SizeStrategy_SetValue(m_sizeStrategyValues[static_cast<size_t>(index)]);
}

// Zeroes the rows on screen as well as the data. With clearAnalysis false the profiler is told to
// keep its analysis for the next sample.
void WorldMemoryController::OnReset(bool clearAnalysis) {
    for (MemoryData& data : m_memoryDatas) data.Reset();
    UpdateUI();
    m_timer = TIMER_SECONDS;
    if (m_timerUI) m_timerUI->setValue(TIMER_SECONDS);
    if (m_memoryProfiler) m_memoryProfiler->Clear(clearAnalysis);
}

void WorldMemoryController::TakeASample() {
    TakeASampleInternal(false);
}

void WorldMemoryController::TakeASampleInternal(bool reuseAnalysis) {
    if (!m_memoryProfiler) return;
    if (m_takeSampleButton) m_takeSampleButton->setInteractable(false);
    // The old figures go first, so a category that the new sample lacks does not keep them.
    // Reusing the analysis means it must survive this reset, hence the negation.
    OnReset(!reuseAnalysis);
    // Without row data there is nothing to fill, so the scene is not sampled.
    if (!m_memoryDatas.empty()) {
        // A result that is not a collection becomes null; UpdateUIWithSample then returns and the
        // rows stay reset.
        m_sample = std::dynamic_pointer_cast<MemorySampleCollection>(
            m_memoryProfiler->Scene_TakeAGameSampleWithCategories(reuseAnalysis, m_categorySetName));
        UpdateUIWithSample(m_sample.get());
    }
    if (m_takeSampleButton) m_takeSampleButton->setInteractable(true);
}

void WorldMemoryController::SampleToData(MemorySample* sample, MemoryData& data) {
    if (!sample) return;
    // The groups are applied first because the reads below are per group. The total comes from the
    // sample itself, not from adding up the six values.
    sample->TypeGroups_Apply(&m_memoryProfiler->GameTypeGroups());
    data.mesh = MB(sample->GetMemorySizePerTypeGroup(GVMemoryProfiler::GAME_TYPE_GROUPS_MESHES));
    data.animations = MB(sample->GetMemorySizePerTypeGroup(GVMemoryProfiler::GAME_TYPE_GROUPS_ANIMATIONS));
    data.texture = MB(sample->GetMemorySizePerTypeGroup(GVMemoryProfiler::GAME_TYPE_GROUPS_TEXTURES));
    data.particles = MB(sample->GetMemorySizePerTypeGroup(GVMemoryProfiler::GAME_TYPE_GROUPS_PARTICLES));
    data.audio = MB(sample->GetMemorySizePerTypeGroup(GVMemoryProfiler::GAME_TYPE_GROUPS_AUDIO));
    data.other = MB(sample->GetMemorySizePerTypeGroup(MemorySample::TYPE_GROUPS_OTHER));
    data.all = MB(sample->GetTotalMemorySize());
}

void WorldMemoryController::UpdateUIWithSample(const MemorySampleCollection* collection) {
    if (!collection || m_memoryDatas.empty()) return;
    for (MemoryData& data : m_memoryDatas) {
        // The cast gives null for a null entry or one that is not a plain sample, and SampleToData
        // then leaves that row's data alone.
        SampleToData(dynamic_cast<MemorySample*>(collection->GetSample(data.label).get()), data);
    }
    m_totalMemoryData.all = MB(collection->GetTotalMemorySize());
    UpdateUI();
}

void WorldMemoryController::UpdateUI() {
    if (m_memoryTotal.root) m_memoryTotal.Update(m_totalMemoryData);
    // Bounded by both lists, as there may be more rows than categories.
    for (size_t i = 0; i < m_memoryDatas.size() && i < m_containers.size(); ++i)
        m_containers[i].Update(m_memoryDatas[i]);
}

}  // namespace game
