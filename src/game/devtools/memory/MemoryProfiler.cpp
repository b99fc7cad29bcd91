/*
 * Collects engine objects into samples, either everything loaded or what callers have registered
 * under keys. For a registered scene object it walks the components, their described fields and
 * the children, and gathers the assets and templates these lead to into a flat list in which an
 * object stands once. That list is kept by the life of the scene object, and the sample then
 * measures whatever in it is still alive. Registration and bans have to precede a sample, and a
 * sample that reuses kept walks does not see changes made since they were taken.
 */
#include "game/devtools/memory/MemoryProfiler.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/base/LiveObjects.h"
#include "engine/reflect/AssetRegistry.h"
#include "engine/reflect/Class.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "game/devtools/memory/ShadersSettingsTable.h"

namespace game {
namespace {

constexpr float BYTES_PER_MEGABYTE = 1048576.f;
// Values inside values, as records in lists in records: deeper than this is not a shape that data gives.
constexpr int MAX_VALUE_DEPTH = 16;

// One table serves all profilers, made on the first call, so loading or resetting it through the
// static methods is felt by each of them.
ShadersSettingsTable& Shaders() {
    static ShadersSettingsTable table;
    return table;
}

/// The live objects by their own address. Data describes an object by the address of its most derived class, at which
/// every object of this engine begins with its `Trackable`.
std::unordered_map<const void*, engine::Object*> LiveObjectsByAddress() {
    std::unordered_map<const void*, engine::Object*> objects;
    engine::LiveObjects::Visit([&](engine::Trackable& trackable) {
        if (auto* object = dynamic_cast<engine::Object*>(&trackable))
            objects.emplace(dynamic_cast<void*>(object), object);
    });
    return objects;
}

// Compares lives, not addresses, so an object that has taken the place of a dead one is not
// mistaken for it. The search is linear, so long lists make the walk slower with each object
// added.
bool Holds(const MemoryProfiler::ObjectList& list, engine::Object& object) {
    return std::ranges::find(list, MemoryObjectRef(object)) != list.end();
}

}  // namespace

// MemoryObjectRef

MemoryObjectRef::MemoryObjectRef(engine::Object& object) : m_object(&object), m_life(object.lifeId()) {}

engine::Object* MemoryObjectRef::get() const {
    return m_object && m_life.alive() ? m_object : nullptr;
}

// SceneData, CategoryConfig, CategorySet

void MemoryProfiler::SceneData::AddGO(engine::SceneObject& go) {
    if (!Holds(GOs, go)) GOs.emplace_back(go);
}

// Scene objects go to the list that gets walked; anything else is measured by itself, without what
// it depends on.
void MemoryProfiler::SceneData::AddObject(engine::Object& object) {
    if (auto* go = dynamic_cast<engine::SceneObject*>(&object)) return AddGO(*go);
    if (!Holds(Objects, object)) Objects.emplace_back(object);
}

// Raw profiler sizes are held against the budget of a full device; DeviceHalf takes the default.
int64_t MemoryProfiler::CategoryConfig::GetMaxMemory(ESizeStrategy strategy) const {
    switch (strategy) {
        case ESizeStrategy::Profiler:
        case ESizeStrategy::DeviceFull: return MaxMemoryFull;
        case ESizeStrategy::DeviceQuarter: return MaxMemoryQuarter;
        default: return MaxMemoryHalf;
    }
}

void MemoryProfiler::CategorySet::AddCategory(std::string name, int64_t maxQuarter, int64_t maxHalf, int64_t maxFull) {
    CategoryConfigs.push_back({std::move(name), maxQuarter, maxHalf, maxFull});
}

void MemoryProfiler::CategorySet::AddCategoryInMb(std::string name, float maxQuarter, float maxHalf, float maxFull) {
    // The cast drops fractions of a byte: 1.5 MB gives 1,572,864 and 0.1 MB gives 104,857.
    const auto bytes = [](float megabytes) { return static_cast<int64_t>(megabytes * BYTES_PER_MEGABYTE); };
    AddCategory(std::move(name), bytes(maxQuarter), bytes(maxHalf), bytes(maxFull));
}

float MemoryProfiler::CategorySet::GetTotalMaxMemory(ESizeStrategy strategy) const {
    float total = 0.f;
    for (const CategoryConfig& config : CategoryConfigs) total += static_cast<float>(config.GetMaxMemory(strategy));
    return total;
}

// Clearing and registering

void MemoryProfiler::Clear(bool clearAnalysis) {
    if (m_allSample) m_allSample->Clear();
    Scene_Clear();
    GO_Clear(clearAnalysis);
}

void MemoryProfiler::Scene_Clear() {
    m_sceneData.clear();
}

void MemoryProfiler::GO_Clear(bool clearAnalysis) {
    // Bans go in either case. Walks kept from before still leave out what was banned when they
    // were made.
    m_bannedGOs.clear();
    if (clearAnalysis) GO_ClearAnalysis();
}

void MemoryProfiler::Scene_AddGO(const std::string& key, engine::SceneObject* go) {
    if (go) m_sceneData[key].AddGO(*go);
}

void MemoryProfiler::Scene_AddObject(const std::string& key, engine::Object* object) {
    if (object) m_sceneData[key].AddObject(*object);
}

// Samples

std::shared_ptr<MemorySample> MemoryProfiler::All_TakeASample() {
    // The same sample is emptied and refilled, so a caller who kept the earlier result sees it
    // change.
    if (m_allSample)
        m_allSample->Clear();
    else
        m_allSample = std::make_shared<MemorySample>("Sample per type", m_sizeStrategy);
    std::vector<engine::Object*> assets;
    // Assets are gathered first and measured once the visit is over, so no measuring runs inside
    // the registry's visit.
    engine::AssetRegistry::Visit([&](const engine::AssetRegistry::Entry& entry) { assets.push_back(entry.asset); });
    for (engine::Object* asset : assets) m_allSample->AddObject(asset);
    engine::Scenes::Walk(true, [&](engine::SceneObject& object) {
        m_allSample->AddObject(&object);
        for (engine::Component* component : object.components()) m_allSample->AddObject(component);
        return false;
    });
    m_allSample->Analyze();
    return m_allSample;
}

bool MemoryProfiler::ReuseRule(bool reuseAnalysis) {
    // The objects live through one sample; the next one looks again.
    m_liveObjects.clear();
    // A true answer does not promise a kept walk for each object: Scene_AnalyzeSceneData still
    // walks those registered since.
    if (reuseAnalysis && !GO_IsAnalysisEmpty()) return true;
    GO_ClearAnalysis();
    return false;
}

std::shared_ptr<AbstractMemorySample> MemoryProfiler::Scene_TakeASample(bool reuseAnalysis) {
    reuseAnalysis = ReuseRule(reuseAnalysis);
    auto sample = std::make_shared<MemorySample>(std::string(SCENE_SAMPLE_NAME), m_sizeStrategy);
    // One sample takes all keys, so an asset that two keys share is counted once: 10 MB stays 10
    // MB.
    for (const auto& [key, data] : m_sceneData) Scene_AnalyzeSceneData(*sample, data, reuseAnalysis);
    sample->Analyze();
    return sample;
}

std::shared_ptr<AbstractMemorySample> MemoryProfiler::Scene_TakeAGameSample(bool reuseAnalysis) {
    return Scene_TakeASample(reuseAnalysis);
}

std::shared_ptr<AbstractMemorySample> MemoryProfiler::Scene_TakeAGameSampleWithCategories(
    bool reuseAnalysis, const std::optional<std::string>&) {
    reuseAnalysis = ReuseRule(reuseAnalysis);
    auto collection = std::make_shared<MemorySampleCollection>(std::string(SCENE_SAMPLE_NAME), m_sizeStrategy);
    for (const auto& [key, data] : m_sceneData) {
        auto sample = std::make_shared<MemorySample>(key, m_sizeStrategy);
        // Shared, so it can be put in before it is filled. Each key has its own sample, and what
        // two keys both use counts in each: an asset of 10 MB adds 20 MB to the collection's
        // total.
        collection->AddSample(key, sample);
        Scene_AnalyzeSceneData(*sample, data, reuseAnalysis);
        sample->Analyze();
    }
    return collection;
}

void MemoryProfiler::Scene_AnalyzeSceneData(MemorySample& sample, const SceneData& data, bool reuseAnalysis) {
    for (const MemoryObjectRef& ref : data.GOs) {
        auto* go = dynamic_cast<engine::SceneObject*>(ref.get());
        if (!go) continue;
        const ObjectList* cached = reuseAnalysis ? GO_GetAnalysis(*go) : nullptr;
        ObjectList walked;
        if (!cached) {
            GO_AnalyzeGO(go, walked);
            GO_AddAnalysis(*go, walked);
            cached = GO_GetAnalysis(*go);
        }
        // Walked now or earlier, the list is read from the cache. Elements that have died since
        // the walk come out as null, which AddObject ignores.
        for (const MemoryObjectRef& element : *cached) sample.AddObject(element.get());
    }
    for (const MemoryObjectRef& ref : data.Objects) sample.AddObject(ref.get());
}

// Walks afresh and neither reads nor fills the kept walks. The strategy given here counts, not the
// profiler's own; without a name the sample takes the object's.
std::shared_ptr<MemorySample> MemoryProfiler::GO_TakeASample(engine::SceneObject& go, std::optional<std::string> name,
                                                             ESizeStrategy sizeStrategy) {
    auto sample = std::make_shared<MemorySample>(name ? std::move(name) : go.name(), sizeStrategy);
    m_liveObjects.clear();
    ObjectList list;
    GO_AnalyzeGO(&go, list);
    for (const MemoryObjectRef& element : list) sample->AddObject(element.get());
    sample->Analyze();
    return sample;
}

// The analysis cache

void MemoryProfiler::GO_BanGOByName(const std::string& name) {
    if (std::ranges::find(m_bannedGOs, name) == m_bannedGOs.end()) m_bannedGOs.push_back(name);
}

const MemoryProfiler::ObjectList* MemoryProfiler::GO_GetAnalysis(engine::SceneObject& go) const {
    const auto found = m_analysis.find(go.lifeId().key());
    return found == m_analysis.end() ? nullptr : &found->second;
}

void MemoryProfiler::GO_AddAnalysis(engine::SceneObject& go, ObjectList dependencies) {
    m_analysis[go.lifeId().key()] = std::move(dependencies);
}

// The walk

void MemoryProfiler::GO_AnalyzeGO(engine::SceneObject* go, ObjectList& list) {
    // The test for objects already listed ends cycles, as when a template's child points back at
    // its parent. A banned name cuts off the whole branch, since the return comes before the
    // components and children are read.
    if (!go || Holds(list, *go) || std::ranges::find(m_bannedGOs, go->name()) != m_bannedGOs.end()) return;
    // Listed before its parts are read, so that a pointer back to it finds it there; the check has
    // just been made, hence false.
    GO_AddElement(*go, list, false);
    for (engine::Component* component : go->components()) GO_AnalyzeComponent(*component, list);
    for (engine::SceneObject* child : go->children()) GO_AnalyzeGO(child, list);
}

void MemoryProfiler::GO_AnalyzeComponent(engine::Component& component, ObjectList& list) {
    if (Holds(list, component)) return;
    GO_AddElement(component, list, false);
    const engine::Instance self = component.described();
    // Only described fields are read, so an asset held in any other field goes unseen unless
    // GO_AddElement brings it in.
    for (const engine::Field& field : self.type->fields()) GO_AnalyzeValue(field.In(self.address), list, 0);
}

void MemoryProfiler::GO_AnalyzeValue(const engine::Value& value, ObjectList& list, int depth) {
    // Depths 0 to 16 are read. The limit also ends chains of owning pointers that lead back to
    // themselves, which the list of found objects does not stop.
    if (!value || !value.type || depth > MAX_VALUE_DEPTH) return;
    using Kind = engine::Type::Kind;
    switch (value.type->kind) {
        case Kind::Pointer:
        case Kind::Reference: {
            const engine::Instance target = value.type->instance(value.address);
            if (!target.address) return;
            // Built at the first pointer of a sample and kept for the rest of it, as visiting all
            // live objects for each pointer would be slow. A target that is not in the map is left
            // alone.
            if (m_liveObjects.empty()) m_liveObjects = LiveObjectsByAddress();
            const auto found = m_liveObjects.find(target.address);
            engine::Object* object = found == m_liveObjects.end() ? nullptr : found->second;
            if (object) GO_AnalyzeMember(*object, list);
            // An object held inline, not shared: what it holds counts as its owner's.
            if (object && value.type->kind == Kind::Pointer && !dynamic_cast<engine::Asset*>(object)) {
                for (const engine::Field& field : target.type->fields())
                    GO_AnalyzeValue(field.In(target.address), list, depth + 1);
            }
            return;
        }
        case Kind::List:
        case Kind::Map:
        case Kind::Record:
            if (value.type->visit) {
                value.type->visit(value.address,
                                  [&](engine::Value element) { GO_AnalyzeValue(element, list, depth + 1); });
            }
            return;
        default: return;
    }
}

void MemoryProfiler::GO_AnalyzeMember(engine::Object& object, ObjectList& list) {
    engine::SceneObject* go = dynamic_cast<engine::SceneObject*>(&object);
    // A component stands for its scene object; one no longer alive is not asked for it, and adds
    // nothing.
    if (auto* component = dynamic_cast<engine::Component*>(&object))
        go = component->alive() ? &component->object() : nullptr;
    if (go || dynamic_cast<engine::Component*>(&object)) {
        // What belongs to a loaded scene is measured with that scene, not with whatever points at it.
        if (go && GO_IsATemplate(*go)) GO_AnalyzeGO(go, list);
        return;
    }
    if (dynamic_cast<engine::Asset*>(&object)) GO_AddElement(object, list, true);
}

// What an animator, material or sprite brings along is named here, because GO_AnalyzeValue does
// not read the fields of an asset. The object is listed before its dependencies.
void MemoryProfiler::GO_AddElement(engine::Object& object, ObjectList& list, bool checkIfExists) {
    if (checkIfExists && Holds(list, object)) return;
    list.emplace_back(object);
    if (auto* animator = dynamic_cast<engine::Animator*>(&object)) {
        if (animator->controller()) {
            for (const auto& clip : animator->Clips()) GO_AddElement(static_cast<engine::Object&>(*clip), list, true);
        }
    } else if (auto* material = dynamic_cast<engine::Material*>(&object)) {
        AnalyzeTextureFromShadersSettings(*material, list);
    } else if (auto* sprite = dynamic_cast<engine::Sprite*>(&object)) {
        if (sprite->texture()) GO_AddElement(*sprite->texture(), list, true);
    }
}

void MemoryProfiler::AnalyzeTextureFromShadersSettings(engine::Material& material, ObjectList& list) {
    if (!material.shader()) return;
    const std::vector<std::string>* names = ShadersSettings_GetTextureNames(material.shader()->displayName());
    // A shader that the table does not list adds no textures, even if the material has some.
    if (!names) return;
    for (const std::string& property : *names) {
        if (const std::shared_ptr<engine::Texture> texture = material.GetTexture(engine::PropertyId(property))) {
            GO_AddElement(*texture, list, true);
        }
    }
}

bool MemoryProfiler::GO_IsATemplate(const engine::SceneObject& go) {
    const engine::Scene* scene = go.scene();
    return !scene || scene->name().empty();
}

// The catalogue and the shader table

void MemoryProfiler::CategorySet_AddToCatalog(CategorySet set) {
    // The first set under a name stays, and a later one is ignored. Using set.Name as the key
    // beside the move works because the contents are moved only in the assignment itself, after
    // the key has been looked up.
    if (!m_catalog.contains(set.Name)) m_catalog[set.Name] = std::move(set);
}

const MemoryProfiler::CategorySet* MemoryProfiler::CategorySet_Get(std::string_view name) const {
    return m_catalog.Find(name);
}

std::vector<std::string> MemoryProfiler::CategorySet_GetNames() const {
    return m_catalog.keys();
}

const std::vector<std::string>* MemoryProfiler::ShadersSettings_GetTextureNames(std::string_view shaderName) {
    return Shaders().GetTextureNames(shaderName);
}

void MemoryProfiler::ShadersSettings_LoadFromFile() {
    Shaders().LoadFromFile();
}

void MemoryProfiler::ShadersSettings_Reset() {
    Shaders().Reset();
}

}  // namespace game
