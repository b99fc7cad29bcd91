/*
 * Flies a pooled ghost along a path of waypoints, either as the player's rival in a race or as a
 * one-time apparition. The trigger takes an instance from the pool, prepares it with a path and
 * fades it in; in a race the start of the level then sets it moving. Each frame the controller
 * moves and turns towards the next waypoint, and each waypoint that it reaches sets the speed and
 * animation of the leg that follows. At the last one it fades out and goes back to the pool, and a
 * race that the player has not yet won is announced as lost.
 */
#include "game/bosses/bonus/Ghost.h"

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/app/InstanceManager.h"
#include "game/bosses/bonus/BonusController.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/math/Util.h"
#include "game/core/pools/Pool.h"
#include "game/core/pools/PoolManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/hud/root/UIGameEntitySignaler.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {

DESCRIBE(GhostController, m_tint, m_glow, m_rotationSpeed, m_turboBoostParticles, m_turboBoostAnchor, ActivateTrails,
         DeactivateTrails)
DESCRIBE(GhostWaypoint, m_ghostAction, m_useWindSpeed, m_destroyDelay)
DESCRIBE(GhostPath, m_flyingSpeed, m_turboBoostSpeed, m_windSpeed)
DESCRIBE(GhostTrigger, m_isGhostRaceSpawner, m_poolTemplate, m_runOnceSpawned, m_ghostPath, m_useUISignaler,
         m_IsActivated)

namespace {

constexpr std::string_view TINT = "_Tint";
constexpr std::string_view COLOR_ADD = "_ColorAdd";
constexpr int GHOST_QUEUE = 3000;  // with the world's transparent things, under the canvas
// A fourth power is compared, so the ghost must come within about 1.19 units: 1.1 gives 1.46 and
// counts as reached, 1.2 gives 2.07 and does not.
constexpr float REACHED = 2.f;     // the square of the squared distance

// Goes depth first in child order, a waypoint before its own descendants, and this order is the
// order of flight. An inactive child is skipped with all beneath it, whereas a disabled waypoint
// is left out but its children are still searched.
void CollectWaypoints(const SceneObject& parent, std::vector<Ref<GhostWaypoint>>& into) {
    for (SceneObject* child : parent.children()) {
        if (!child->activeSelf()) continue;
        if (const Ptr<GhostWaypoint> waypoint = child->GetComponent<GhostWaypoint>(); waypoint && waypoint->enabled())
            into.push_back(waypoint);
        CollectWaypoints(*child, into);
    }
}

}  // namespace

// The path.

const std::vector<Ref<GhostWaypoint>>& GhostPath::GetWaypoints() {
    // The list is built at the first request and then kept, so a waypoint switched on or off later
    // goes unnoticed until LoadWaypoints runs again. A path that yields none is searched anew at
    // each request.
    if (m_waypoint.empty()) LoadWaypoints();
    return m_waypoint;
}

void GhostPath::LoadWaypoints() {
    m_waypoint.clear();
    CollectWaypoints(object(), m_waypoint);
}

// The trigger.

void GhostTrigger::OnCreate() {
    Messenger::AddListener<MessengerEvents::DEFINITIONS_LOADED>({this, &GhostTrigger::OnDefinitionsLoaded});
    Messenger::AddListener<MessengerEvents::BONUS_LEVEL_START>({this, &GhostTrigger::OnBonusLevelStart});
}

void GhostTrigger::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::DEFINITIONS_LOADED>({this, &GhostTrigger::OnDefinitionsLoaded});
    Messenger::RemoveListener<MessengerEvents::BONUS_LEVEL_START>({this, &GhostTrigger::OnBonusLevelStart});
}

// Readies the ghost before the race begins. The template has to be set before the pool is made,
// and the path chosen before SpawnGhost, because Prepare takes its waypoints from it.
void GhostTrigger::OnDefinitionsLoaded() {
    if (!m_isGhostRaceSpawner) return;
    const Ptr<BonusController> controller = BonusController::Find();
    if (!controller) return;
    const BonusConfig& config = controller->GetConfig();
    if (config.GetChallengeType() != BonusConfig::ChallengeType::Race) return;
    m_poolTemplate = config.m_ghostTemplate;
    CreatePool();
    m_ghostPath = config.GetRandomGhostPath();
    const std::string& challenge = UsersManager::currentUser()->bonusLevelChallenge;
    if (!m_ghostPath) {
        Log::Warning("The race {} has no ghost path to fly", challenge);
        return;
    }
    // Only a warning: the ghost is still spawned, but with no second waypoint it has no
    // destination and Run leaves it standing.
    if (m_ghostPath->GetWaypoints().size() < 2)
        Log::Warning("The ghost path {} of the race {} has fewer than two waypoints", m_ghostPath->name(), challenge);
    SpawnGhost(2.f, true);
}

// The ghost exists only if the definitions led to a race and SpawnGhost succeeded; otherwise the
// start of the level passes without effect.
void GhostTrigger::OnBonusLevelStart() {
    if (!m_isGhostRaceSpawner || !m_ghostController) return;
    if (m_useUISignaler) m_ghostController->EnableUISignaler();
    m_ghostController->Run();
}

void GhostTrigger::CreatePool() {
    m_poolHandler = PoolManager::CreatePool(m_poolTemplate, 1, true, true);
}

void GhostTrigger::SpawnGhost(float delay, bool isRace) {
    if (!m_poolHandler) return;
    const Ptr<SceneObject> instance = m_poolHandler->GetInstance(false);
    if (!instance) return;
    const Ptr<GhostController> ghost = instance->GetComponent<GhostController>();
    if (!ghost) return;
    m_ghostController = ghost;
    ghost->Prepare(m_ghostPath.get(), m_poolHandler, isRace);
    // Made transparent before it is activated, so that it does not show at full strength ahead of
    // its fade. This also makes IsShown false, which is why Run starts a fade of its own when it
    // is called straight away.
    ghost->SetTintAlpha(0.f);
    instance->SetActive(true);
    // The delay matters only to a ghost that waits for a later Run; one that runs at once begins
    // its fade without it.
    m_runOnceSpawned ? ghost->Run() : ghost->AppearGhost(delay);
}

// Serves the triggers outside races, once each. Here m_IsActivated means ready to fire: it is
// cleared before the spawn, so further colliders of the dragon cannot call a second ghost.
void GhostTrigger::OnTriggerEnter(Collider& other) {
    if (m_isGhostRaceSpawner || !m_IsActivated) return;
    if (!other.object().GetComponentInParents<DragonPlayer>()) return;
    m_IsActivated = false;
    setEnabled(false);
    SpawnGhost(0.f, false);
}

// The ghost.

void GhostController::OnCreate() {
    Messenger::AddListener<MessengerEvents::BONUS_LEVEL_END>({this, &GhostController::OnBonusLevelEnd});
    m_animator = GetComponentInChildren<Animator>(true);
    for (Renderer* renderer : GetComponentsInChildren<Renderer>(true)) {
        for (const std::shared_ptr<Material>& own : renderer->materials()) {
            if (!own) continue;
            own->setRenderQueue(GHOST_QUEUE);
            own->SetColor(TINT, m_tint);
            own->SetColor(COLOR_ADD, m_glow);
            // Kept so that SetTintAlpha and IsShown can work on the materials directly, without
            // going through the renderers again.
            m_materials.push_back(own);
        }
        m_renderers.push_back(renderer);
    }
    if (m_turboBoostParticles.IsValid()) {
        if (const Ptr<SceneObject> trails = m_turboBoostParticles.CreateInstance()) {
            m_trailsInstance = trails->GetComponentInChildren<ParticleEmitter>(true);
            if (m_trailsInstance) m_trailsInstance->Stop();
            // The parent comes first, since the local position and rotation set next are relative
            // to it.
            if (m_turboBoostAnchor) trails->transform().SetParent(m_turboBoostAnchor.get());
            trails->transform().setLocalPosition(Vec3::zero);
            trails->transform().setLocalRotation(Quat::Euler(0.f, 180.f, 0.f));
            trails->SetActive(true);
        }
    }
    m_uiSignaler = GetComponent<UIGameEntitySpawn>();
    // Frames stay off until Run, so a ghost that is spawned early can fade in without moving.
    setEnabled(false);
}

void GhostController::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::BONUS_LEVEL_END>({this, &GhostController::OnBonusLevelEnd});
}

void GhostController::OnBonusLevelEnd(bool victory, const std::string&) {
    m_isPlayerVictory = victory;
}

// Gives null both for an index outside the path and for a waypoint that no longer exists, so
// callers need a single test.
GhostWaypoint* GhostController::WaypointAt(int index) const {
    if (index < 0 || index >= static_cast<int>(m_waypoints.size())) return nullptr;
    return m_waypoints[static_cast<size_t>(index)].get();
}

void GhostController::Prepare(GhostPath* path, Shared<PoolHandler> poolHandler, bool isRace) {
    m_ghostPath = path;
    m_poolHandler = std::move(poolHandler);
    m_isRace = isRace;
    m_waypoints = path ? path->GetWaypoints() : std::vector<Ref<GhostWaypoint>>{};
    m_currentWaypoint = 0;
    // The index of the last waypoint and not their number: five waypoints give 4, and an empty
    // path gives -1.
    m_totalWaypoints = static_cast<int>(m_waypoints.size()) - 1;
    m_isReachingTarget = false;
    m_isPlayerVictory = false;
    GhostWaypoint* first = WaypointAt(0);
    GhostWaypoint* second = WaypointAt(1);
    m_origin = first ? &first->transform() : nullptr;
    m_dest = second ? &second->transform() : nullptr;
    if (!first) return;
    m_speed = GetSpeed(*first);
    transform().setPosition(first->transform().position());
    transform().setRotation(first->transform().rotation());
}

// The wind flag outranks the action. Actions without a speed of their own, such as FIRE_BREATH,
// keep the current one, so a breath after a turbo boost is flown at boost speed. NOTHING and DEATH
// give 0, which leaves the ghost no step to take towards a further waypoint.
float GhostController::GetSpeed(const GhostWaypoint& waypoint) const {
    const GhostPath* path = m_ghostPath.get();
    if (!path) return m_speed;
    if (waypoint.useWindSpeed()) return path->m_windSpeed;
    switch (waypoint.ghostAction()) {
        case GhostAction::NOTHING:
        case GhostAction::DEATH: return 0.f;
        case GhostAction::FLYING: return path->m_flyingSpeed;
        case GhostAction::TURBO_BOOST: return path->m_turboBoostSpeed;
        default: return m_speed;
    }
}

void GhostController::AppearGhost(float delay) {
    StopAllRoutines();
    StartRoutine(Appear(delay));
}

void GhostController::Run() {
    // Ends a delayed fade still waiting from AppearGhost. If the level starts 1 second into a
    // delay of 2, the ghost begins to show now and not a second later; a fade already half done
    // starts over from 0.
    StopAllRoutines();
    if (!IsShown()) StartRoutine(Appear(0.f));
    // With nothing ahead of it the ghost stays where it is, and cannot win the race.
    m_isReachingTarget = m_dest && m_totalWaypoints >= 1;
    // A pooled ghost may still carry the flags of its last flight, such as dead, so all four are
    // set afresh.
    if (m_animator) {
        m_animator->SetBool("move", true);
        m_animator->SetBool("breath", false);
        m_animator->SetBool("boost", false);
        m_animator->SetBool("dead", false);
    }
    setEnabled(true);
}

void GhostController::SetTintAlpha(float alpha) {
    for (const std::shared_ptr<Material>& material : m_materials) {
        Color tint = material->GetColor(TINT);
        tint.a = alpha;
        material->SetColor(TINT, tint);
    }
}

// Demands full alpha on every material, so a ghost in mid-fade does not count as shown. One
// without materials does, as there is nothing to fade.
bool GhostController::IsShown() const {
    return std::ranges::all_of(m_materials, [](const auto& material) { return material->GetColor(TINT).a >= 1.f; });
}

void GhostController::OnFrame() {
    if (!m_isReachingTarget || !m_dest) return;
    const float delta = Time::Delta();
    const Vec3 target = m_dest->position();
    const Vec3 position = Vec3::MoveTowards(transform().position(), target, m_speed * delta);
    transform().setPosition(position);
    const Vec3 toTarget = target - position;
    // On the very spot of the target there is no direction to look in, so the present rotation is
    // kept.
    const Quat desired = toTarget.lengthSquared() > 0.f ? Quat::LookRotation(toTarget) : transform().rotation();
    // Must come before the turn below: the bend is measured from the rotation that the ghost still
    // has, and would shrink if part of the turn were already made.
    UpdateBodyBending(desired);
    // Covers a share of the remaining turn, so the turn eases out: a rotation speed of 2 and a
    // frame of 0.02 seconds close 4 percent of it.
    transform().setRotation(Quat::Slerp(transform().rotation(), desired, m_rotationSpeed * delta));
    const float squared = toTarget.lengthSquared();
    if (squared * squared < REACHED) OnReachedWaypoint();
}

void GhostController::UpdateBodyBending(Quat desiredRotation) {
    if (!m_animator) return;
    const float step = 3.f * Time::Delta();
    const Vec3 forward = (desiredRotation * Vec3::forward).normalized();
    const Vec3 local = transform().InverseTransformDirection(forward);
    // The wanted heading in the ghost's own frame gives 0 on both axes when it is straight ahead.
    // Sideways, 0.2 becomes 0.6, and anything from a third upwards is a full bend; up and down it
    // takes a half.
    const Vec2 target{Math::Clamp(local.x * 3.f, -1.f, 1.f), Math::Clamp(local.y * 2.f, -1.f, 1.f)};
    // During a boost the rear follows only in part: a full bend of 1 in front aims for 0.35
    // behind.
    const float backShare = m_animator->GetBool("boost") ? 0.35f : 1.f;
    m_currentFrontBend.x = Util::MoveTowardsWithDamping(m_currentFrontBend.x, target.x, step, 0.2f, 0.125f);
    m_currentFrontBend.y = Util::MoveTowardsWithDamping(m_currentFrontBend.y, target.y, step, 0.2f, 0.125f);
    m_currentBackBend.x = Util::MoveTowardsWithDamping(m_currentBackBend.x, target.x * backShare, step, 0.2f, 0.125f);
    m_currentBackBend.y = Util::MoveTowardsWithDamping(m_currentBackBend.y, target.y * backShare, step, 0.2f, 0.125f);
    m_animator->SetFloat("direction X", m_currentFrontBend.x);
    m_animator->SetFloat("back direction X", m_currentBackBend.x);
    m_animator->SetFloat("direction Y", m_currentFrontBend.y);
    m_animator->SetFloat("back direction Y", m_currentBackBend.y);
    m_animator->SetBool("Bend", std::max(std::abs(m_currentFrontBend.x), std::abs(m_currentFrontBend.y)) > 0.1f);
}

void GhostController::OnReachedWaypoint() {
    ++m_currentWaypoint;
    GhostWaypoint* waypoint = WaypointAt(m_currentWaypoint);
    if (!waypoint) {
        m_isReachingTarget = false;
        setEnabled(false);
        return;
    }
    if (m_animator) {
        switch (waypoint->ghostAction()) {
            // Of the waypoint actions only FLYING ends a boost; breath and dead, once set, last
            // until Run clears them.
            case GhostAction::FLYING:
                m_animator->SetBool("move", true);
                m_animator->SetBool("boost", false);
                break;
            case GhostAction::DEATH: m_animator->SetBool("dead", true); break;
            case GhostAction::FIRE_BREATH: m_animator->SetBool("breath", true); break;
            case GhostAction::TURBO_BOOST: m_animator->SetBool("boost", true); break;
            case GhostAction::DISAPPEAR:
                // Both fades write the same alpha, so the one under way has to stop before its
                // opposite starts.
                StopAllRoutines();
                StartRoutine(Disappear());
                break;
            case GhostAction::APPEAR:
                StopAllRoutines();
                StartRoutine(Appear(0.f));
                break;
            default: break;
        }
    }
    m_speed = GetSpeed(*waypoint);
    if (m_currentWaypoint < m_totalWaypoints) {
        m_origin = &waypoint->transform();
        // If the next waypoint is gone, the destination stays at the one just reached. The
        // following frame then counts as another arrival, finds no waypoint at the raised index
        // and stops the flight.
        if (GhostWaypoint* next = WaypointAt(m_currentWaypoint + 1)) m_dest = &next->transform();
        return;
    }
    if (m_uiSignaler && m_uiSignaler->instance()) m_uiSignaler->instance()->SetActive(false);
    m_uiSignaler = nullptr;
    m_isReachingTarget = false;
    setEnabled(false);
    // Has to precede the routine below, or it would cancel the return to the pool. It also drops a
    // fade that the last waypoint's own action has just started.
    StopAllRoutines();
    StartRoutine(DestroyInstance(waypoint->destroyDelay()));
    // Sent only when no victory was recorded, so a ghost that arrives after the player has won
    // does not turn the result into a defeat.
    if (m_isRace && !m_isPlayerVictory) Messenger::Broadcast<MessengerEvents::BONUS_LEVEL_END>(false, "ghost");
}

void GhostController::EnableUISignaler() {
    if (m_uiSignaler && m_uiSignaler->instance()) m_uiSignaler->instance()->SetActive(true);
}

void GhostController::ActivateTrails() {
    if (m_trailsInstance) m_trailsInstance->Play();
}

void GhostController::DeactivateTrails() {
    if (m_trailsInstance) m_trailsInstance->Stop();
}

void GhostController::ReturnInstance() {
    if (m_poolHandler) m_poolHandler->ReturnInstance(&object());
}

Routine GhostController::Appear(float delay) {
    if (delay > 0.f) co_await Seconds(delay);
    for (float t = 0.f; t < LERP_DURATION; t += Time::Delta()) {
        SetTintAlpha(t / LERP_DURATION);
        co_await NextFrame();
    }
    // The loop stops short of the end, so full alpha is written on its own: with frames of a
    // quarter of the duration it sets 0, 0.25, 0.5 and 0.75. IsShown relies on this last step.
    SetTintAlpha(1.f);
}

// Changes the tint alone; the ghost stays active and flies on unseen, so a later APPEAR waypoint
// can bring it back.
Routine GhostController::Disappear() {
    for (float t = 0.f; t < LERP_DURATION; t += Time::Delta()) {
        SetTintAlpha(1.f - t / LERP_DURATION);
        co_await NextFrame();
    }
    SetTintAlpha(0.f);
}

Routine GhostController::DestroyInstance(float waitSeconds) {
    if (waitSeconds > 0.f) co_await Seconds(waitSeconds);
    for (float t = 0.f; t < LERP_DURATION; t += Time::Delta()) {
        SetTintAlpha(1.f - t / LERP_DURATION);
        co_await NextFrame();
    }
    SetTintAlpha(0.f);
    // Comes last, once the ghost is fully transparent, so that it does not vanish from view in one
    // step.
    ReturnInstance();
}

}  // namespace game
