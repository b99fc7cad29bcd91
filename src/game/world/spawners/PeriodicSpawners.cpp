/*
 * Runs spawners that bring out pooled instances again and again while the run's time and
 * experience allow it. OnStart hands a usable spawner to the spawner manager and switches its
 * object off, and Initialize requests one pool per template. CanRespawn moves the state from Idle
 * to Respawning, and Respawn does the timed work against m_respawnTime. Instances go out through
 * TakeInstance and SpawnParts and come back through RemoveEntity and GiveBack, so the template
 * index of each must be kept while it is out. A content check also reports wagons that would have
 * no rail.
 */
#include "game/world/spawners/PeriodicSpawners.h"

#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/ai/body/MachineWagon.h"
#include "game/ai/pilots/AIPilot.h"
#include "game/app/InstanceManager.h"
#include "game/content/ContentNeeds.h"
#include "game/core/pools/PoolManager.h"
#include "game/core/splines/BSplineBezierSpline.h"
#include "game/fx/camera/GameCamera.h"
#include "game/world/CurrentRun.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spatial/Rails.h"
#include "game/world/spawners/SpawnerConditions.h"
#include "game/world/spawners/SpawnerManager.h"

namespace game {

DESCRIBE(PeriodicSpawner, m_entityTemplateList, m_spawnTime, m_rect)
DESCRIBE(SpawnerRoulette, m_rouletteChangeTime)
DESCRIBE(SpawnerWagon, m_railName)

namespace {

/// A rail is a spline that a track builder has registered, found by the name of its object.
bool HasRail(const SceneObject& root, std::string_view name) {
    for (const RailMeshBuilder* track : root.GetComponentsInChildren<RailMeshBuilder>(true)) {
        if (track->spline() && track->spline()->object().name() == name) return true;
    }
    return false;
}

/// A wagon runs only on the rail that its spawner hands it, and only the wagon spawner has one: a rail of its own
/// level, which it names.
void NeedsARailForItsWagons(const Component& owner, const Class& type, const ContentNeeds::Say& say) {
    // The cast relies on CONTENT_NEEDS below, which ties this check to ISpawner.
    const auto& spawner = static_cast<const ISpawner&>(owner);
    const auto* sender = dynamic_cast<const SpawnerWagon*>(&spawner);
    if (sender && sender->railName().empty()) say("SpawnerWagon names no rail, so it never sends a wagon");
    for (const std::string& name : spawner.GetTemplateList()) {
        const SceneObject* found = ContentNeeds::FindTemplate(name);
        if (!found || !found->GetComponent<MachineWagon>()) continue;
        if (!sender) {
            say(fmt::format("{} brings out {}, a MachineWagon, which only a SpawnerWagon puts on a rail", type.name(),
                            name));
            continue;
        }
        // The search for the rail covers the whole level, so it starts from the topmost ancestor.
        // An empty rail name was reported above and is not reported again for each template.
        const SceneObject* root = &owner.object();
        while (root->parent()) root = root->parent().get();
        if (!sender->railName().empty() && !HasRail(*root, sender->railName()))
            say(fmt::format("SpawnerWagon sends {} along \"{}\", which is no rail of its level", name,
                            sender->railName()));
    }
}

}  // namespace

CONTENT_NEEDS(ISpawner, NeedsARailForItsWagons)

void PeriodicSpawner::OnStart() {
    m_respawnConditions = GetComponent<SpawnerConditions>();
    // A spawner that fails here, or whose chances cannot be normalised, falls through to Destroy
    // and is never registered.
    if (IsUsable() && m_respawnConditions && m_respawnConditions->IsAvailable()) {
        m_rect = PlaceRect(m_rect);
        if (NormalizeChances(m_entityTemplateList)) {
            SpawnerManager::instance()->Register(this, true);
            object().SetActive(false);
            return;
        }
    }
    object().Destroy();
}

void PeriodicSpawner::OnDestroy() {
    if (SpawnerManager::isInstanceCreated()) SpawnerManager::instance()->Unregister(this, true);
}

void PeriodicSpawner::Initialize() {
    m_poolHandlers.clear();
    for (const SpawnerEntityTemplate& entry : m_entityTemplateList) {
        // Pools are added in template order, so one index serves both lists; TakeInstance and
        // GiveBack depend on that.
        m_poolHandlers.push_back(PoolManager::RequestPool(entry.name, 1));
    }
    m_camera = InstanceManager::gameCamera();
    m_state = State::Idle;
    // A time of -1 lies before any moment of the run, so the first spawn has no wait.
    m_respawnTime = -1.f;
    m_spawned = 0;
}

// The bounds object is made once and then updated in place, so whoever holds an earlier result
// sees the new values too.
Shared<AreaBounds> PeriodicSpawner::area() {
    const Vec3 centre(m_rect.center(), 0.f);
    if (!m_area) m_area = std::make_shared<RectAreaBounds>(centre, m_rect.size());
    m_area->UpdateBounds(centre, Vec3(m_rect.size(), 10.f));
    return m_area;
}

bool PeriodicSpawner::IsReadyToSpawn() const {
    const CurrentRun::Progress progress = CurrentRun::GetProgress();
    return m_respawnConditions && m_respawnConditions->IsReadyToSpawn(progress.time, progress.xp);
}

// True stops the callers from spawning even while the spawner is still near the camera. The object
// itself goes only once it is outside the outer activation area, or when there is no camera.
bool PeriodicSpawner::EndIfDone() {
    const CurrentRun::Progress progress = CurrentRun::GetProgress();
    if (!m_respawnConditions || !m_respawnConditions->IsReadyToBeDisabled(progress.time, progress.xp)) return false;
    if (!m_camera || !m_camera->IsInsideActivationMaxArea(area()->bounds())) object().Destroy();
    return true;
}

bool PeriodicSpawner::IsInCameraMinArea() {
    return m_camera && m_camera->IsInsideActivationMinArea(area()->bounds());
}

// Returns nothing for an index out of range, a missing pool or a pool with no instance to give.
// The counters move only once an instance is in hand, and GiveBack takes the logic unit off again.
Ptr<SceneObject> PeriodicSpawner::TakeInstance(int index) {
    if (index < 0 || index >= std::ssize(m_poolHandlers) || !m_poolHandlers[index]) return nullptr;
    const Ptr<SceneObject> instance = m_poolHandlers[index]->GetInstance(true);
    if (!instance) return nullptr;
    Transform& placed = instance->transform();
    placed.setRotation(Quat::identity);
    placed.setLocalRotation(Quat::identity);
    placed.setLocalScale(Vec3::one);
    if (!instance->activeSelf()) instance->SetActive(true);
    SpawnerManager::AddToTotalLogicUnits(1, m_entityTemplateList[index].name);
    ++m_spawned;
    return instance;
}

// The entity comes first, then the wagon, then the pilot, and the remaining parts last. The final
// loop skips those three, which would otherwise be spawned twice.
void PeriodicSpawner::SpawnParts(SceneObject& instance, BSpline::BezierSpline* rail) {
    const Ptr<IEntity> entity = instance.GetComponent<IEntity>();
    if (entity) {
        auto* registered = dynamic_cast<Entity*>(entity.get());
        if (registered && EntityManager::isInstanceCreated()) EntityManager::instance()->RegisterEntity(registered);
        entity->Spawn(this);
    }
    const Ptr<MachineWagon> wagon = instance.GetComponent<MachineWagon>();
    if (wagon) {
        // The rail is set before the wagon spawns, so that Spawn finds it in place.
        if (rail) wagon->SetRails(rail);
        wagon->Spawn(this);
    }
    const Ptr<AIPilot> pilot = instance.GetComponent<AIPilot>();
    if (pilot) pilot->Spawn(this);
    for (ISpawnable* part : instance.GetComponents<ISpawnable>()) {
        if (part != entity.get() && part != pilot.get() && part != wagon.get()) part->Spawn(this);
    }
}

// Undoes the counting in TakeInstance and the registration in SpawnParts. The index must be the
// one the instance was taken with, or it would go back to another template's pool.
void PeriodicSpawner::GiveBack(IEntity& entity, int index) {
    SpawnerManager::RemoveFromTotalLogicUnits(1, m_entityTemplateList.at(index).name);
    auto* registered = dynamic_cast<Entity*>(&entity);
    if (registered && EntityManager::isInstanceCreated()) EntityManager::instance()->UnregisterEntity(registered);
    if (m_poolHandlers.at(index)) m_poolHandlers[index]->ReturnInstance(&entity.object());
}

void SpawnerRoulette::Initialize() {
    PeriodicSpawner::Initialize();
    m_currentEntity = nullptr;
    m_currentPoolHandlerIndex = -1;
}

void SpawnerRoulette::Clear() {
    ForceRemoveEntities();
    object().SetActive(false);
}

bool SpawnerRoulette::CanRespawn() {
    if (m_state != State::Idle || EndIfDone()) return false;
    if (!IsReadyToSpawn() || !IsInCameraMinArea() || CurrentRun::ElapsedSeconds() <= m_respawnTime) return false;
    Spin();
    m_state = State::Respawning;
    // The first entity appears at once. With a change time of 0.5, a start at 20 s keeps it in
    // place until after 20.5 s.
    m_respawnTime = CurrentRun::ElapsedSeconds() + m_rouletteChangeTime;
    return true;
}

bool SpawnerRoulette::Respawn() {
    const float now = CurrentRun::ElapsedSeconds();
    // One already in a mouth or on fire is the player's: it stays to die, and its kill starts the pause.
    if (const Ptr<IEntity> shown = m_currentEntity;
        shown && shown->machine() && (shown->machine()->IsDead() || shown->machine()->IsDying()))
        return false;
    if (now > m_respawnTime) {
        // The new time is set after Spin, because removing the old entity goes through
        // RemoveEntity, which puts m_respawnTime at the present moment.
        Spin();
        m_respawnTime = now + m_rouletteChangeTime;
    }
    return false;
}

void SpawnerRoulette::Spin() {
    // The entity shown reports its disabling, which sends it back to its pool.
    if (const Ptr<IEntity> shown = m_currentEntity) shown->Disable(false);
    const int index = PickTemplate(m_entityTemplateList);
    const Ptr<SceneObject> instance = TakeInstance(index);
    // With nothing to take, the place stays empty until the next change.
    if (!instance) return;
    instance->transform().setLocalPosition(Vec3{});
    instance->transform().setPosition(transform().position());
    m_currentEntity = instance->GetComponent<IEntity>();
    // Entity and index are both stored before SpawnParts, so a removal reported during spawning
    // still finds them.
    m_currentPoolHandlerIndex = index;
    SpawnParts(*instance, nullptr);
}

void SpawnerRoulette::RemoveEntity(IEntity* entity, bool killedByPlayer) {
    // A report about an entity that is no longer the one shown is ignored, as the stored index
    // belongs to the current one.
    if (!entity || entity != m_currentEntity.get()) return;
    GiveBack(*entity, m_currentPoolHandlerIndex);
    m_currentEntity = nullptr;
    const float now = CurrentRun::ElapsedSeconds();
    // A kill ends the round: at 60 s with a random pause of 3, CanRespawn refuses until after 63
    // s. Without a kill the state stays as it is, and Respawn may spin again as soon as time has
    // moved on.
    if (killedByPlayer) {
        m_state = State::Idle;
        m_respawnTime = now + m_spawnTime.GetRandom();
    } else {
        m_respawnTime = now;
    }
}

void SpawnerRoulette::ForceRemoveEntities() {
    if (m_state == State::Idle) return;
    if (const Ptr<IEntity> shown = m_currentEntity) RemoveEntity(shown, false);
    m_respawnTime = CurrentRun::ElapsedSeconds();
    // RemoveEntity without a kill leaves the state alone, so Idle has to be set here.
    m_state = State::Idle;
}

void SpawnerWagon::Initialize() {
    PeriodicSpawner::Initialize();
    // The two lists run in parallel: entry i of the second is the template index of wagon i in the
    // first.
    m_wagonList.clear();
    m_poolHandlerIndex.clear();
}

void SpawnerWagon::Clear() {
    m_state = State::Idle;
    object().SetActive(false);
}

void SpawnerWagon::ForceReset() {
    m_state = State::Idle;
    Initialize();
}

bool SpawnerWagon::CanRespawn() {
    if (m_state != State::Idle) return false;
    // The rail is looked up on the first request and kept from then on. A name that finds none
    // destroys the spawner.
    if (!m_railSpline) m_railSpline = RailManager::GetRailByName(m_railName);
    if (!m_railSpline) {
        object().Destroy();
        return false;
    }
    if (EndIfDone() || !IsReadyToSpawn() || !IsInCameraMinArea()) return false;
    m_state = State::Respawning;
    return true;
}

bool SpawnerWagon::Respawn() {
    m_state = State::Respawning;
    const float now = CurrentRun::ElapsedSeconds();
    // The first wagon leaves at once, as m_respawnTime starts at -1. If it goes at 12 s with a
    // random wait of 3, the next follows after 15 s. The wait is set even when no instance can be
    // taken.
    if (now > m_respawnTime) {
        m_respawnTime = now + m_spawnTime.GetRandom();
        SendWagon();
    }
    return false;
}

void SpawnerWagon::SendWagon() {
    const int index = PickTemplate(m_entityTemplateList);
    const Ptr<SceneObject> instance = TakeInstance(index);
    if (!instance) return;
    // Its body places it on the rail.
    m_wagonList.emplace_back(instance->GetComponent<IEntity>());
    // Both lists grow before SpawnParts, so a wagon removed during spawning can still be matched
    // to its pool.
    m_poolHandlerIndex.push_back(index);
    SpawnParts(*instance, m_railSpline);
}

void SpawnerWagon::RemoveEntity(IEntity* entity, bool) {
    const auto found = std::ranges::find(m_wagonList, Ref<IEntity>(entity));
    if (!entity || found == m_wagonList.end()) return;
    // The position is kept as a number because erasing from m_wagonList invalidates the iterator,
    // and the same entry must then go from the index list.
    const auto at = found - m_wagonList.begin();
    GiveBack(*entity, m_poolHandlerIndex[at]);
    m_wagonList.erase(found);
    m_poolHandlerIndex.erase(m_poolHandlerIndex.begin() + at);
}

}  // namespace game
