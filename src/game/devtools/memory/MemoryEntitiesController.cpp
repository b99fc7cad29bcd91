/*
 * Keeps a countdown in game time and, when it runs out, zeroes the readings, measures the
 * creatures under the pools through a profiler and puts the new figures on the bars. Between
 * measurements only the countdown bar moves. A loaded level zeroes everything and restarts the
 * countdown, so the bars stand at 0 until the next measurement ten seconds later. The readings are
 * added to, not assigned, so a reset has to come before each measurement.
 */
#include "game/devtools/memory/MemoryEntitiesController.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Slider.h"
#include "game/core/pools/PoolManager.h"
#include "game/devtools/memory/AssetMemoryProfiler.h"
#include "game/world/entities/Entity.h"

namespace game {

DESCRIBE(MemoryEntitiesController, m_timerUI, m_memoryAll, m_memoryAllText, m_memoryMesh, m_memoryMeshText,
         m_memoryTextures, m_memoryTexturesText, m_memoryAnimations, m_memoryAnimationsText)

MemoryEntitiesController::MemoryEntitiesController() = default;
// Defined here, where AssetMemoryProfiler is a complete type: the header only declares it, and the
// std::unique_ptr member cannot be destroyed without its definition.
MemoryEntitiesController::~MemoryEntitiesController() = default;

// Divides as double, since a float holds whole bytes exactly only up to 16,777,216. 41,943,040
// bytes give 40, the end of the bars.
float MemoryEntitiesController::BytesToMegaBytes(int64_t bytes) {
    return static_cast<float>(static_cast<double>(bytes) / 1048576.0);
}

void MemoryEntitiesController::OnStart() {
    m_profiler = std::make_unique<AssetMemoryProfiler>();
    for (const Ref<Slider>& slider : {m_timerUI, m_memoryAll, m_memoryMesh, m_memoryTextures, m_memoryAnimations}) {
        if (slider) slider->setMinValue(0.f);
    }
    if (m_timerUI) m_timerUI->setMaxValue(UPDATE_INTERVAL);
    for (const Ref<Slider>& slider : {m_memoryAll, m_memoryMesh, m_memoryTextures, m_memoryAnimations}) {
        if (slider) slider->setMaxValue(MAX_MEMORY);
    }
    m_timer = UPDATE_INTERVAL;
}

void MemoryEntitiesController::OnEnable() {
    Broadcaster::AddListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
}

void MemoryEntitiesController::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
}

void MemoryEntitiesController::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::GAME_LEVEL_LOADED) OnReset();
}

void MemoryEntitiesController::OnFrame() {
    m_timer -= Time::Delta();
    // What the countdown overshot is dropped: at 0.01 s left, a frame of 0.03 s restarts it at the
    // full 10, and a very long frame gives one measurement, not several.
    if (m_timer <= 0.f) {
        OnReset();
        GetTemplatesFromScene();
    }
    if (m_timerUI) m_timerUI->SetWithoutNotify(m_timer);
}

void MemoryEntitiesController::OnReset() {
    m_memory = m_meshes = m_textures = m_animations = 0.f;
    UpdateUI();
    m_timer = UPDATE_INTERVAL;
    if (m_timerUI) m_timerUI->SetWithoutNotify(m_timer);
    // There is no profiler before OnStart; the readings and bars are still zeroed then.
    if (m_profiler) m_profiler->Reset();
}

void MemoryEntitiesController::GetTemplatesFromScene() {
    if (!m_profiler) return;
    // The pools hold every creature that the level has brought out, shown or waiting. A creature's meshes, clips and
    // textures sit on the objects of its view, below the entity, so each of those is measured with it.
    for (Entity* entity : PoolManager::instance()->object().GetComponentsInChildren<Entity>(true)) {
        entity->object().Walk(true, [&](SceneObject& part) {
            m_profiler->AddGo(&part, "NPCs", "");
            return false;
        });
    }
    // The total is asked of the profiler by itself, not summed from the three kinds below.
    m_memory += BytesToMegaBytes(m_profiler->GetSize());
    m_meshes += BytesToMegaBytes(m_profiler->GetSizePerType(EAssetType::Mesh));
    m_textures += BytesToMegaBytes(m_profiler->GetSizePerType(EAssetType::Texture));
    m_animations += BytesToMegaBytes(m_profiler->GetSizePerType(EAssetType::Animation));
    UpdateUI();
}

void MemoryEntitiesController::UpdateUI() {
    const auto show = [](const Ref<Slider>& slider, const Ref<Text>& label, float value, std::string text) {
        if (slider) slider->SetWithoutNotify(value);
        if (label) label->setText(std::move(text));
    };
    show(m_memoryAll, m_memoryAllText, m_memory, fmt::format("{:.2f}/{} MB", m_memory, MAX_MEMORY));
    show(m_memoryMesh, m_memoryMeshText, m_meshes, fmt::format("{:.2f} MB", m_meshes));
    show(m_memoryTextures, m_memoryTexturesText, m_textures, fmt::format("{:.2f} MB", m_textures));
    show(m_memoryAnimations, m_memoryAnimationsText, m_animations, fmt::format("{:.2f} MB", m_animations));
}

}  // namespace game
