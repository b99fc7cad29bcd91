#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/base/Trackable.h"
#include "game/devtools/memory/MemorySample.h"

namespace engine {
class Component;
class Material;
class Object;
class SceneObject;
struct Value;
}  // namespace engine

namespace game {

/// An engine object that a profiler names without keeping it alive: none once it has died.
struct MemoryObjectRef {
    MemoryObjectRef() = default;
    explicit MemoryObjectRef(engine::Object& object);

    engine::Object* get() const;
    bool operator==(const MemoryObjectRef& other) const { return m_life == other.m_life; }

private:
    engine::Object* m_object = nullptr;
    engine::LifeId m_life;
};

/// Measures what the game has loaded: every object of the engine by type, or what is registered under keys together
/// with everything it depends on. The walk of a scene object is kept, so that a later sample may reuse it.
class MemoryProfiler {
public:
    using ESizeStrategy = EMemorySizeStrategy;
    using ObjectList = std::vector<MemoryObjectRef>;

    static constexpr std::string_view SCENE_SAMPLE_NAME = "Scene";
    static constexpr std::string_view SHADERS_SETTINGS_FILE = "shadersSettings";
    static constexpr std::string_view SHADER_SETTINGS_ATT_ID = "id";
    static constexpr std::string_view SHADER_SETTINGS_ATT_PROPERTIES = "properties";

    /// What is registered under one key.
    struct SceneData {
        void AddGO(engine::SceneObject& go);
        void AddObject(engine::Object& object);

        ObjectList GOs;
        ObjectList Objects;
    };

    /// One memory category and its budgets in bytes, by the class of device.
    struct CategoryConfig {
        std::string Name;
        int64_t MaxMemoryQuarter = 0;
        int64_t MaxMemoryHalf = 0;
        int64_t MaxMemoryFull = 0;

        int64_t GetMaxMemory(ESizeStrategy strategy) const;
    };

    /// Named categories, whose names are the keys under which their objects are registered.
    struct CategorySet {
        std::string Name;
        std::vector<CategoryConfig> CategoryConfigs;

        void AddCategory(std::string name, int64_t maxQuarter, int64_t maxHalf, int64_t maxFull);
        void AddCategoryInMb(std::string name, float maxQuarter, float maxHalf, float maxFull);
        /// In bytes.
        float GetTotalMaxMemory(ESizeStrategy strategy) const;
    };

    MemoryProfiler() = default;
    virtual ~MemoryProfiler() = default;

    ESizeStrategy sizeStrategy() const { return m_sizeStrategy; }
    void setSizeStrategy(ESizeStrategy strategy) { m_sizeStrategy = strategy; }

    void Clear(bool clearAnalysis);
    void Scene_Clear();
    void GO_Clear(bool clearAnalysis);

    /// Every object of the engine that lives: assets, and the objects and components of the loaded scenes.
    std::shared_ptr<MemorySample> All_TakeASample();

    void Scene_AddGO(const std::string& key, engine::SceneObject* go);
    void Scene_AddObject(const std::string& key, engine::Object* object);
    const OrderedMap<std::string, SceneData>& sceneData() const { return m_sceneData; }

    virtual std::shared_ptr<AbstractMemorySample> Scene_TakeASample(bool reuseAnalysis);
    virtual std::shared_ptr<AbstractMemorySample> Scene_TakeAGameSample(bool reuseAnalysis);
    virtual std::shared_ptr<AbstractMemorySample> Scene_TakeAGameSampleWithCategories(
        bool reuseAnalysis, const std::optional<std::string>& categorySetName);

    std::shared_ptr<MemorySample> GO_TakeASample(engine::SceneObject& go, std::optional<std::string> name,
                                                 ESizeStrategy sizeStrategy);
    void GO_BanGOByName(const std::string& name);
    bool GO_IsAnalysisEmpty() const { return m_analysis.empty(); }
    void GO_ClearAnalysis() { m_analysis.clear(); }
    const ObjectList* GO_GetAnalysis(engine::SceneObject& go) const;
    void GO_AddAnalysis(engine::SceneObject& go, ObjectList dependencies);

    void CategorySet_AddToCatalog(CategorySet set);
    const CategorySet* CategorySet_Get(std::string_view name) const;
    std::vector<std::string> CategorySet_GetNames() const;

    /// The texture properties that the table lists for a shader, read from the game's settings on first use.
    static const std::vector<std::string>* ShadersSettings_GetTextureNames(std::string_view shaderName);
    static void ShadersSettings_LoadFromFile();
    static void ShadersSettings_Reset();

protected:
    void Scene_AnalyzeSceneData(MemorySample& sample, const SceneData& data, bool reuseAnalysis);
    /// The cache is emptied unless it is to be reused and holds something; says whether it will be reused.
    bool ReuseRule(bool reuseAnalysis);

private:
    void GO_AnalyzeGO(engine::SceneObject* go, ObjectList& list);
    void GO_AnalyzeComponent(engine::Component& component, ObjectList& list);
    void GO_AnalyzeValue(const engine::Value& value, ObjectList& list, int depth);
    void GO_AnalyzeMember(engine::Object& object, ObjectList& list);
    void GO_AddElement(engine::Object& object, ObjectList& list, bool checkIfExists);
    void AnalyzeTextureFromShadersSettings(engine::Material& material, ObjectList& list);
    static bool GO_IsATemplate(const engine::SceneObject& go);

    ESizeStrategy m_sizeStrategy = ESizeStrategy::Profiler;
    std::shared_ptr<MemorySample> m_allSample;
    OrderedMap<std::string, SceneData> m_sceneData;
    std::vector<std::string> m_bannedGOs;
    std::unordered_map<uint64_t, ObjectList> m_analysis;  // by the life of the scene object walked
    OrderedMap<std::string, CategorySet> m_catalog;
    std::unordered_map<const void*, engine::Object*> m_liveObjects;  // during one walk
};

}  // namespace game
