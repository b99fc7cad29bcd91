/*
 * Switches a decoration's own object off and on in place, so that it can come back after a break
 * or a fire. A level load or an area entry hides it and marks it Respawning; CanRespawn then
 * decides when it may return, and Respawn resets its parts and makes it Idle. StartRespawn closes
 * the circle after a break by setting the time before which CanRespawn refuses. DoStart has to
 * come first, since it gathers the parts and registers with the spawner manager.
 */
#include "game/world/decorations/AutoSpawnBehaviour.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Renderer.h"
#include "game/app/ApplicationManager.h"
#include "game/app/InstanceManager.h"
#include "game/fx/camera/GameCamera.h"
#include "game/world/CurrentRun.h"
#include "game/world/decorations/Decoration.h"
#include "game/world/decorations/DecorationManager.h"
#include "game/world/spatial/ZoneManager.h"
#include "game/world/spawners/SpawnerConditions.h"
#include "game/world/spawners/SpawnerManager.h"

namespace game {

DESCRIBE(AutoSpawnBehaviour, m_spawnTime, m_maxSpawns, m_mustBedestroyed, m_ground)

namespace {

/// Of its size per unit of depth, by which a decoration's rectangle grows, so that deeper ones are found sooner.
constexpr float GROWTH_PER_DEPTH = 2.f / 100.f;

}  // namespace

void AutoSpawnBehaviour::DoStart() {
    // The first call clears the flag, so a direct call followed by OnStart does not add the
    // listeners or register a second time.
    if (!std::exchange(m_hasToDoStart, false)) return;
    m_decoration = GetComponent<Decoration>();
    m_spawnConditions = GetComponent<SpawnerConditions>();
    m_components.clear();
    for (ISpawnable* part : GetComponents<ISpawnable>()) m_components.emplace_back(part);
    Broadcaster::AddListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::AddListener(BroadcastEventType::GAME_AREA_ENTER, this);

    if (m_spawnConditions && !m_spawnConditions->IsAvailable()) {
        object().Destroy();
        return;
    }
    // Outside every depth zone the decoration stays as placed, and is never switched.
    const Ptr<ZoneManager> zones = InstanceManager::zoneManager();
    // Only this component goes here, while failed conditions above take the whole object with
    // them.
    if (!zones || zones->GetZone(transform().position().z) == ZoneManager::Zone::None) {
        Destroy();
        return;
    }
    DecorationSpawnerManager::instance()->Register(this, true);
    m_newCamera = InstanceManager::gameCamera();
    MeasureBounds();
    m_respawnCount = 0;
}

void AutoSpawnBehaviour::MeasureBounds() {
    std::optional<Bounds> bounds;
    if (const Ptr<SceneObject> view = object().Find("view")) {
        for (const Renderer* renderer : view->GetComponentsInChildren<Renderer>(true)) {
            if (bounds) {
                bounds->Encapsulate(renderer->bounds());
            } else {
                bounds = renderer->bounds();
            }
        }
    }
    // With no view, or no renderer under it, a box of size 1 around the position stands in, so the
    // rectangle is never without an area.
    m_bounds = bounds.value_or(Bounds::FromSize(transform().position(), Vec3::one));
    const Vec3 size = m_bounds.size();
    // At depth 10 a view 4 wide grows by 4 * 0.02 * 10 = 0.8, so the rectangle starts 0.4 further
    // left and is 4.8 wide. At depth 0 it matches the bounds.
    const Vec2 grow = size.xy() * (GROWTH_PER_DEPTH * transform().position().z);
    m_rect = Rect(m_bounds.min().x - grow.x / 2, m_bounds.min().y - grow.y / 2, size.x + grow.x, size.y + grow.y);
}

void AutoSpawnBehaviour::OnDestroy() {
    if (!ApplicationManager::IsAlive()) return;
    if (DecorationSpawnerManager::isInstanceCreated()) DecorationSpawnerManager::instance()->Unregister(this, true);
    if (DecorationManager::isInstanceCreated()) UnregisterDecoration();
}

void AutoSpawnBehaviour::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::GAME_LEVEL_LOADED || eventType == BroadcastEventType::GAME_AREA_ENTER)
        OnLevelLoaded();
}

void AutoSpawnBehaviour::OnLevelLoaded() {
    m_state = State::Respawning;
    // The appearance now awaited counts as the first, and each new area starts the count again.
    m_respawnCount = 1;
    object().SetActive(false);
    UnregisterDecoration();
}

void AutoSpawnBehaviour::RegisterDecoration() {
    if (!m_decoration || m_isDecorationRegistered) return;
    DecorationManager::instance()->RegisterDecoration(m_decoration);
    m_isDecorationRegistered = true;
}

void AutoSpawnBehaviour::UnregisterDecoration() {
    if (!m_decoration || !m_isDecorationRegistered) return;
    DecorationManager::instance()->UnregisterDecoration(m_decoration);
    m_isDecorationRegistered = false;
}

bool AutoSpawnBehaviour::CanRespawn() {
    const CurrentRun::Progress progress = CurrentRun::GetProgress();
    // Once its conditions have run out it is removed for good, but not while the camera's
    // activation area still covers it. With no camera it counts as out of view.
    if (m_spawnConditions && m_spawnConditions->IsReadyToBeDisabled(progress.time, progress.xp) &&
        !(m_newCamera && m_newCamera->IsInsideActivationMinArea(m_bounds))) {
        object().Destroy(DESTROY_DELAY);
        return false;
    }
    const bool ready = m_state == State::Respawning &&
                       (!m_spawnConditions || m_spawnConditions->IsReadyToSpawn(progress.time, progress.xp));
    // The respawn time starts at -1, so a first appearance has no delay to wait for. The overlap
    // test comes last and is skipped while a cheaper test already fails.
    if (ready && CurrentRun::ElapsedSeconds() > m_respawnTime && !SomethingInTheWay()) return true;
    // While it waits it stays as its parts left it, broken or burnt.
    object().SetActive(true);
    return false;
}

bool AutoSpawnBehaviour::SomethingInTheWay() const {
    constexpr size_t MOST_FOUND = 32;
    std::array<Collider*, MOST_FOUND> found{};
    const Transform& place = transform();
    // While broken its box lets everything through; whole again, it may not.
    for (const BoxCollider* box : object().GetComponents<BoxCollider>()) {
        const Vec3 center = place.TransformPoint(box->center());
        // The absolute value keeps the half size positive under a mirrored scale: size 2 at scale
        // -3 gives 3.
        const Vec3 half = Vec3::Abs(box->size() * place.worldScale()) * 0.5f;
        const int count =
            Physics::OverlapBox(center, half, place.rotation(), found, LayerMask::All(), Triggers::Ignore);
        for (int i = 0; i < count; ++i) {
            const Collider& other = *found[static_cast<size_t>(i)];
            // Its own debris does not count.
            if (&other.object() == &object() || other.object().IsBelow(&object())) continue;
            // Colliders without a body, and kinematic bodies, do not hold the decoration back.
            const Ptr<RigidBody> body = other.body();
            if (body && !body->kinematic()) return true;
        }
    }
    return false;
}

bool AutoSpawnBehaviour::Respawn() {
    Spawn();
    return true;
}

void AutoSpawnBehaviour::Spawn() {
    object().SetActive(true);
    // The loop runs over a copy, so a part that alters the list while it spawns cannot upset the
    // iteration. The object is already active by then.
    for (ISpawnable* part : std::vector(m_components.begin(), m_components.end())) {
        if (part) part->Spawn(this);
    }
    SetGroundSolid(true);
    m_state = State::Idle;
}

void AutoSpawnBehaviour::ForceRemoveEntities() {
    // Clears any delay left by an earlier break, so only the state, the conditions and the space
    // decide the next return.
    m_respawnTime = -1.f;
    m_state = State::Respawning;
    object().SetActive(false);
}

void AutoSpawnBehaviour::StartRespawn() {
    UnregisterDecoration();
    // With a limit of 2, the first break raises the count from 1 to 2 and it returns; the second
    // raises it to 3 and it does not. It then stays Idle in its broken form, or is destroyed
    // shortly if so set.
    ++m_respawnCount;
    if (m_maxSpawns < 1 || m_maxSpawns >= m_respawnCount) {
        m_respawnTime = CurrentRun::ElapsedSeconds() + m_spawnTime;
        SetGroundSolid(false);
        m_state = State::Respawning;
    } else if (m_mustBedestroyed) {
        object().Destroy(DESTROY_DELAY);
    }
}

// As triggers the ground colliders let things through while the decoration is broken; Spawn makes
// them solid again.
void AutoSpawnBehaviour::SetGroundSolid(bool solid) {
    for (Collider* ground : m_ground) {
        if (ground) ground->setTrigger(!solid);
    }
}

}  // namespace game
