#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

class AssetMemoryProfiler;

/// Every ten seconds of game time, and afresh after a level loads, measures what the pooled creatures hold in memory
/// (all of it, and their meshes, textures and animations) and shows each on a bar against 40 MB.
class MemoryEntitiesController : public Component, public IBroadcastListener {
    CLASS(MemoryEntitiesController, Component)

public:
    static constexpr float MAX_MEMORY = 40.f;       // MB, the bars' end
    static constexpr float UPDATE_INTERVAL = 10.f;  // game seconds

    MemoryEntitiesController();
    ~MemoryEntitiesController() override;

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    void OnLevelLoaded() { OnReset(); }
    void OnReset();
    void GetTemplatesFromScene();
    void UpdateUI();
    static float BytesToMegaBytes(int64_t bytes);

    float memory() const { return m_memory; }
    float meshes() const { return m_meshes; }
    float textures() const { return m_textures; }
    float animations() const { return m_animations; }

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    Ref<Slider> m_timerUI;
    Ref<Slider> m_memoryAll;
    Ref<Text> m_memoryAllText;
    Ref<Slider> m_memoryMesh;
    Ref<Text> m_memoryMeshText;
    Ref<Slider> m_memoryTextures;
    Ref<Text> m_memoryTexturesText;
    Ref<Slider> m_memoryAnimations;
    Ref<Text> m_memoryAnimationsText;

    float m_memory = 0.f;
    float m_meshes = 0.f;
    float m_textures = 0.f;
    float m_animations = 0.f;
    float m_timer = UPDATE_INTERVAL;
    std::unique_ptr<AssetMemoryProfiler> m_profiler;
};

}  // namespace game
