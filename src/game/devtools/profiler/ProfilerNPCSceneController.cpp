/*
 * Builds a display of the distinct entity templates that a list of spawners names, and finds the
 * particle effects they refer to by walking their reflected fields. Build works in phases whose
 * order matters: it clears the old copies, fills m_npcs, analyses those copies to fill
 * m_particles, and only then places the effects. The walk is a mutual recursion: FindInObject goes
 * through an object's described fields, and FindAllInstancesRecursive unpacks each value and
 * returns to FindInObject for objects behind pointers. ParticleData met on the way goes to
 * AddParticleData.
 */
#include "game/devtools/profiler/ProfilerNPCSceneController.h"

#include "engine/animation/Animator.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/tween/TweenPlayer.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/ContentManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/devtools/DeveloperScene.h"
#include "game/devtools/capture/CaptureTool.h"
#include "game/fx/particles/EffectSpawners.h"
#include "game/fx/particles/ParticleData.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/world/spawners/Spawner.h"
#include "game/world/spawners/SpawnerBg.h"
#include "game/world/spawners/SpawnerVariants.h"

namespace game {

DESCRIBE(ProfilerNPCSceneController, m_npcScene, m_particleDefinitions, m_npcRoot, m_particleSystemRoot, m_summary,
         OnBuildButton)

namespace {

/// Deep enough for any chain of records the game holds; a cycle is cut by the explored set long before.
constexpr int MAX_DEPTH = 32;

void DestroyChildren(Transform* root) {
    if (!root) return;
    // Detaching the child lowers childCount on each pass, which is what ends the loop, and the
    // next child then becomes number 0.
    while (root->childCount() > 0) {
        SceneObject& child = root->child(0)->object();
        child.SetParent(nullptr);
        child.DestroyNow();
    }
}

/// The entity templates by name, where the catalogue of the game's assets puts them.
Ptr<SceneObject> LoadEntityTemplate(const std::string& name) {
    for (const SpawnersCaptureTool::TemplateData& entry : SpawnersCaptureTool::FindTemplates()) {
        if (entry.name == name) return Resources::LoadTemplate(entry.path);
    }
    return nullptr;
}

}  // namespace

void ProfilerNPCSceneController::OnCreate() {
    m_refused = DeveloperScene::Refused(*this);
    if (m_refused) return;
    if (!ContentManager::ready()) ContentManager::InitContent(true);
    GVAddressablesManager& assets = *GVAddressablesManager::Instance();
    if (!assets.IsInitialized()) assets.Initialize();
    // The level's spawners are only read: the scene is loaded beside this one, and put to sleep before its spawners
    // start, since a spawner with no run to spawn for takes itself away.
    if (!m_npcScene.empty() && !Scenes::Find(m_npcScene)) {
        // Subscribed before the load is requested, so that its completion cannot be missed.
        Scenes::onLoaded().Add({this, &ProfilerNPCSceneController::OnSceneLoaded});
        assets.LoadSceneAsync(m_npcScene, {}, Scenes::Mode::Additive);
    }
    ShowSummary();
}

void ProfilerNPCSceneController::OnSceneLoaded(Scene& scene, Scenes::Mode mode) {
    if (scene.name() != m_npcScene) return;
    // The roots are copied first, so that the loop does not depend on the scene's own list while
    // objects are being switched off.
    for (SceneObject* root : std::vector(scene.roots())) root->SetActive(false);
}

void ProfilerNPCSceneController::OnBuildButton() {
    if (m_refused) return;
    const Ptr<Scene> scene = Scenes::Find(m_npcScene);
    if (!scene) return;
    std::vector<ISpawner*> spawners;
    // OnSceneLoaded has switched the level's roots off, so the search has to reach inactive
    // objects. It is not limited to one scene, hence the filter below.
    for (ISpawner* spawner : Scenes::FindComponents<ISpawner>(true)) {
        if (spawner->object().scene() == scene.get()) spawners.push_back(spawner);
    }
    Build(spawners);
}

void ProfilerNPCSceneController::Build(std::span<ISpawner* const> spawners) {
    // The scene is built all the same when the list cannot be written.
    m_writing = static_cast<bool>(Files::Write(Files::Path(DUMP_FILE), ""));
    if (!m_writing) Log::Warning("{} cannot be written", DUMP_FILE);

    DestroyChildren(m_npcRoot.get());
    m_npcs.clear();
    DestroyChildren(m_particleSystemRoot.get());
    m_particles.clear();
    // With m_particleDefinitions "high" the category becomes "PARTICLE_MANAGER_SETTINGS_HIGH". It
    // has to be set before the analysis, because AddParticleData looks up its definitions there.
    m_category = Strings::ToUpper(fmt::format("{}{}", CATEGORY_PREFIX, m_particleDefinitions));

    for (ISpawner* spawner : spawners) {
        if (!spawner) continue;
        const Class& type = spawner->objectClass();
        // Classes are compared by identity, so a spawner of a class derived from one of these
        // three is passed over.
        const bool listed = &type == &Spawner::StaticClass() || &type == &SpawnerCage::StaticClass();
        if (!listed && &type != &SpawnerBg::StaticClass()) continue;
        for (const std::string& name : spawner->GetTemplateList()) {
            // Two spawners that name the same template give one copy, since m_npcs is keyed by
            // that name.
            if (name.empty() || m_npcs.contains(name)) continue;
            const Ptr<SceneObject> source = LoadEntityTemplate(name);
            if (!source) continue;
            const Ptr<SceneObject> instance =
                source->Instantiate(m_npcRoot ? &m_npcRoot->object() : nullptr, Keep::Local);
            m_npcs.insert_or_assign(name, Ref<SceneObject>(instance.get()));
        }
    }
    for (auto& [name, instance] : m_npcs) {
        if (!instance) continue;
        instance->transform().setLocalPosition(Vec3::zero);
        AnalizeSceneObject(*instance);
    }
    // AnalizeSceneObject is public; with the flag lowered, a call from outside a build adds no
    // lines to the list.
    m_writing = false;

    for (const auto& [name, data] : m_particles) {
        const Ptr<SceneObject> source =
            GVAddressablesManager::Instance()->LoadTemplate(data.path + name, ParticleManager::MASTER);
        if (!source) continue;
        // A quantity of 3 places three copies with the same name at the same spot, and 0 places
        // none.
        for (int i = 0; i < data.quantity; ++i) {
            const Ptr<SceneObject> system =
                source->Instantiate(m_particleSystemRoot ? &m_particleSystemRoot->object() : nullptr, Keep::Local);
            system->setName(name);
            system->transform().setLocalPosition(Vec3::zero);
        }
    }
    ShowSummary();
}

void ProfilerNPCSceneController::AnalizeSceneObject(SceneObject& object) {
    // Shared by the components of this one object; each child starts a new set. Something that two
    // objects both use is walked again, but AddParticleData drops the names it already has.
    Explored explored;
    for (Component* component : std::vector(object.components())) {
        // Written before the walk, so that components whose fields are not followed, such as a
        // TweenPlayer or one already explored through another's field, are listed too.
        WriteLine(fmt::format("Component: {}", component->objectClass().name()));
        if (!dynamic_cast<TweenPlayer*>(component)) FindInObject(*component, explored, 0);
    }
    for (SceneObject* child : std::vector(object.children())) AnalizeSceneObject(*child);
}

bool ProfilerNPCSceneController::IsNull(const Value& value) {
    if (!value || !value.type) return true;
    using Kind = Type::Kind;
    // Only a pointer or a reference can lead nowhere while the value itself exists; a list or a
    // record held in place counts as present even when it is empty.
    if (value.type->kind != Kind::Pointer && value.type->kind != Kind::Reference) return false;
    const Instance target = value.type->instance(value.address);
    return !target.address;
}

void ProfilerNPCSceneController::FindAllInstancesRecursive(const Value& value, Explored& explored, int depth) {
    if (depth > MAX_DEPTH || IsNull(value)) return;
    using Kind = Type::Kind;
    switch (value.type->kind) {
        case Kind::List:
        case Kind::Map:
            if (!explored.insert(value.address).second) return;
            if (value.type->visit) {
                value.type->visit(value.address,
                                  [&](Value item) { FindAllInstancesRecursive(item, explored, depth + 1); });
            }
            return;
        case Kind::Record: {
            // ParticleData ends the walk: it is recorded, and its own fields are not entered.
            if (const ParticleData* particle = value.As<ParticleData>()) {
                if (explored.insert(value.address).second) AddParticleData(*particle);
                return;
            }
            const Instance record = value.type->instance(value.address);
            if (!record.address || !explored.insert(record.address).second) return;
            for (const Field& field : record.type->fields())
                FindAllInstancesRecursive(field.In(record.address), explored, depth + 1);
            return;
        }
        case Kind::Pointer:
        case Kind::Reference: {
            // The target's address is what gets marked as explored, not the pointer's, so two
            // pointers to one record lead to a single walk.
            const Instance target = value.type->instance(value.address);
            // Objects are reached through their own class, so that what a derived one holds is walked too.
            if (Object* object = target.type ? target.type->AsObject(target.address) : nullptr) {
                FindInObject(*object, explored, depth + 1);
                return;
            }
            if (!target.type || !explored.insert(target.address).second) return;
            if (target.type == &ParticleData::StaticClass()) {
                AddParticleData(*static_cast<const ParticleData*>(target.address));
                return;
            }
            for (const Field& field : target.type->fields())
                FindAllInstancesRecursive(field.In(target.address), explored, depth + 1);
            return;
        }
        default: return;
    }
}

void ProfilerNPCSceneController::FindInObject(Object& object, Explored& explored, int depth) {
    // Going from one object through a pointer field to the next costs two levels, so the objects
    // of a straight chain stand at depths 0, 2, 4 and so on up to 32. The fields of the one at 32
    // would be at 33 and are not followed.
    if (depth > MAX_DEPTH || !explored.insert(&object).second) return;
    // A scene object leads to nothing of its own; its components are met by the walk of the objects.
    if (dynamic_cast<SceneObject*>(&object)) return;
    if (auto* component = dynamic_cast<Component*>(&object); component && !component->alive()) return;
    // Of an animator only the SpawnParticleSystem behaviours are followed, not its own fields.
    if (auto* animator = dynamic_cast<Animator*>(&object)) {
        for (SpawnParticleSystem* behaviour : animator->FindBehaviours<SpawnParticleSystem>())
            FindInObject(*behaviour, explored, depth + 1);
        return;
    }
    const Instance self = object.described();
    for (const Field& field : self.type->fields())
        FindAllInstancesRecursive(field.In(self.address), explored, depth + 1);
}

void ProfilerNPCSceneController::AddParticleData(const ParticleData& particle) {
    // The first effect with a name wins; a later one with the same name is ignored, even if its
    // path differs.
    if (!particle.IsValid() || m_particles.contains(particle.name)) return;
    PS_DATA data;
    // Without a definition the quantity stays at its default of 1. With one that has no "count" it
    // becomes 0, so the effect is listed in m_particles but not placed.
    if (const Definition definition = DefinitionsManager::SharedInstance()->GetDefinition(m_category, particle.name)) {
        data.quantity = definition->GetAsInt("count", 0);
    }
    data.path = particle.path;
    // Build joins path and name directly, so "FX" has to become "FX/" here. An empty path stays
    // empty and leaves the name alone.
    if (!data.path.empty() && !data.path.ends_with('/')) data.path += '/';
    m_particles.insert_or_assign(particle.name, std::move(data));
}

void ProfilerNPCSceneController::WriteLine(std::string_view line) {
    // The append happens inside the condition: it is skipped when writing is off, and only a
    // failure goes on to the lines below. These switch writing off, so a build warns once rather
    // than for every line.
    if (!m_writing || Files::Append(Files::Path(DUMP_FILE), fmt::format("{}\n", line))) return;
    Log::Warning("{} cannot be written", DUMP_FILE);
    m_writing = false;
}

void ProfilerNPCSceneController::ShowSummary() {
    if (!m_summary) return;
    int effects = 0;
    // Counts the copies asked for, not the kinds: two effects with quantities 1 and 3 show as 4.
    for (const auto& [name, data] : m_particles) effects += data.quantity;
    m_summary->setText(fmt::format("{} creatures, {} effects", m_npcs.size(), effects));
}

}  // namespace game
