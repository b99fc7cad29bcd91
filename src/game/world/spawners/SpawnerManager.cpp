/*
 * Decides which spawners work as the camera moves, for both manager types built from the shared
 * template. Spawners register into a list and into one search tree per depth layer, and an area
 * entry rebuilds the trees. The first update after that fills the screen at once; later ones
 * search bands at the camera's leading edges and feed a queue of unfinished waves, worked nearest
 * first. Spawners that fall behind the camera lose their entities. Saved records outlive an area
 * exit, so a spawner that registers again gets its state back, until the game ends or a reset
 * drops them.
 */
#include "game/world/spawners/SpawnerManager.h"

#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "game/app/ApplicationManager.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/app/run/LevelManager.h"
#include "game/core/events/Messenger.h"
#include "game/devtools/DebugSettings.h"
#include "game/devtools/profiler/ProfilerSettings.h"
#include "game/devtools/profiler/ProfilerSettingsManager.h"
#include "game/fx/camera/GameCamera.h"
#include "game/world/spawners/ISpawner.h"

namespace game {
namespace {

constexpr float MIN_CAMERA_MOVE = 0.5f;
// Bounds the loop that calls Respawn on one spawner until its wave is complete, so a spawner that
// never reports completion cannot hang the first frame.
constexpr int MAX_FIRST_FRAME_CALLS = 99;
/// A simulated clock stands still within a frame and never runs a frame budget out; this ends the frame's work instead.
/// A manager without a budget finishes its queue whatever it takes.
constexpr int MAX_WAVE_STEPS = 1000;

// The values also index m_subRect, so they must stay consecutive from 0.
enum Side { BOTTOM, RIGHT, TOP, LEFT };

/// The band of the maximum rectangle on one side of the minimum one, `margin` thicker. A camera that `moved` further
/// than the band is thick since the last look leaves a gap between this band and the last, through which a spawner
/// would slip unseen: the band then reaches back to where the last one ended, though never past the far side of the
/// minimum rectangle. The decorations' bands reach their margin beyond the outer rectangle, thick enough as they are.
Rect Strip(Side side, const FastBounds2D& min, const FastBounds2D& max, float margin, float moved) {
    switch (side) {
        case BOTTOM: {
            // With min.y0 at 10 and max.y0 at 0, a move of 4 gives a band from 0 to 10, while a
            // move of 15 stretches it to 15. The bottom and top bands span the full outer width
            // and so own the corners; the right and left bands cover only the height of the
            // minimum rectangle.
            const float top = std::min(std::max(min.y0, max.y0 + moved), min.y1);
            return {max.x0, max.y0, max.w(), top - max.y0 + margin};
        }
        case RIGHT: {
            const float left = std::max(std::min(min.x1, max.x1 - moved), min.x0);
            return {left, min.y0, max.x1 - left + margin, min.h()};
        }
        case TOP: {
            const float bottom = std::max(std::min(min.y1, max.y1 - moved), min.y0);
            return {max.x0, bottom, max.w(), max.y1 - bottom + margin};
        }
        case LEFT: {
            const float right = std::min(std::max(min.x0, max.x0 + moved), min.x1);
            return {max.x0, min.y0, right - max.x0 + margin, min.h()};
        }
    }
    return {};
}

// Without profiler settings or a template name an entity weighs 1 unit, so the totals still move.
float LogicUnits(std::string_view templateName) {
    const Ptr<ProfilerSettings> settings = ProfilerSettingsManager::SettingsCached();
    if (!settings || templateName.empty()) return 1.f;
    return settings->GetLogicUnits(std::string(templateName));
}

template <class T>
void EraseFirst(std::vector<Ref<T>>& list, T* item) {
    const auto found = std::find(list.begin(), list.end(), Ref<T>(item));
    if (found != list.end()) list.erase(found);
}

}  // namespace

template <class Self>
void SpawnerManagerBase<Self>::OnCreateInstance() {
    using enum BroadcastEventType;
    for (const auto event : {GAME_LEVEL_LOADED, GAME_AREA_ENTER, GAME_AREA_EXIT, GAME_ENDED}) {
        Broadcaster::AddListener(event, this);
    }
    // Leaving an area stops the updates before the exit itself clears the lists; the next area
    // entry turns them on again.
    Messenger::AddListener<MessengerEvents::PLAYER_LEAVING_AREA>({this, &SpawnerManagerBase<Self>::DisableManager});
    if (FeatureSettingsManager::IsDebugEnabled()) {
        Messenger::AddListener<MessengerEvents::CP_BOOL_CHANGED>({this, &SpawnerManagerBase<Self>::OnDebugSwitch});
        m_enabled = DebugSettings::ingameSpawners();
    }
}

// The broadcast value is ignored and the setting is read again, so m_enabled follows what is
// stored.
template <class Self>
void SpawnerManagerBase<Self>::OnDebugSwitch(const std::string& id, bool) {
    if (id == DebugSettings::ingameSpawners.key) m_enabled = DebugSettings::ingameSpawners();
}

template <class Self>
void SpawnerManagerBase<Self>::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    switch (eventType) {
        case BroadcastEventType::GAME_LEVEL_LOADED: OnLevelLoaded(); break;
        case BroadcastEventType::GAME_AREA_ENTER: OnAreaEnter(); break;
        case BroadcastEventType::GAME_AREA_EXIT: OnAreaExit(); break;
        case BroadcastEventType::GAME_ENDED: OnGameEnded(); break;
        default: break;
    }
}

// An override wins over the real camera. With neither, the result is empty and Update does nothing
// that frame.
template <class Self>
std::optional<typename SpawnerManagerBase<Self>::CameraAreas> SpawnerManagerBase<Self>::ReadCamera() const {
    if (m_cameraOverride) return m_cameraOverride;
    const GameCamera* camera = m_camera;
    if (!camera) return std::nullopt;
    return CameraAreas{.position = camera->transform().position(),
                       .minNear = camera->activationMinRectNear(),
                       .maxNear = camera->activationMaxRectNear(),
                       .minFar = camera->activationMinRectFar(),
                       .maxFar = camera->activationMaxRectFar(),
                       .minBG = camera->activationMinRectBG(),
                       .maxBG = camera->activationMaxRectBG(),
                       .deactivationNear = camera->deactivationRectNear(),
                       .deactivationFar = camera->deactivationRectFar(),
                       .deactivationBG = camera->deactivationRectBG()};
}

// The instance manager's camera is the fallback only when there is no main camera. The level's
// first area gets no separate setup: it goes through OnAreaEnter here.
template <class Self>
void SpawnerManagerBase<Self>::OnLevelLoaded() {
    const Ptr<SceneController> scene = InstanceManager::sceneController();
    const Ptr<Camera> main = scene ? scene->mainCamera() : nullptr;
    m_camera = main ? main->GetComponent<GameCamera>() : InstanceManager::gameCamera();
    OnAreaEnter();
}

template <class Self>
void SpawnerManagerBase<Self>::OnAreaEnter() {
    const Shared<LevelData> level = LevelManager::isInstanceCreated() ? LevelManager::currentLevelData() : nullptr;
    const Rect rect = level ? level->bounds() : DEFAULT_LEVEL_RECT;
    m_spawnersTreeNear = std::make_unique<Tree>(rect);
    m_spawnersTreeFar = std::make_unique<Tree>(rect);
    m_spawnersTreeBG = std::make_unique<Tree>(rect);
    // Spawners that registered before the trees existed are in the list only, so the whole list is
    // sorted in here. Until this has run, Update returns early.
    for (ISpawner* spawner : m_spawners) {
        if (spawner) TreeOf(LayerOf(*spawner))->Insert(spawner);
    }
    m_selectedSpawners.clear();
    // Makes the next update that has a camera fill the screen in one pass instead of searching
    // bands.
    m_processCamera = true;
    EnableSpawners();
}

template <class Self>
void SpawnerManagerBase<Self>::OnAreaExit() {
    m_selectedSpawners.clear();
    // The loop walks a copy because Unregister erases from m_spawners. Unregister also saves the
    // state before ForceRemoveEntities runs, so the record holds what stood before the entities
    // went. The trees are dropped whole below, hence no removal from them one by one.
    for (const Ref<ISpawner>& spawner : std::vector(m_spawners.rbegin(), m_spawners.rend())) {
        if (!spawner) continue;
        Unregister(spawner, false);
        spawner->ForceRemoveEntities();
    }
    m_spawners.clear();
    m_spawning.clear();
    m_spawningPeriodicallyWhileActive.clear();
    m_activeMustCheckCameraBounds.clear();
    ClearTrees();
    DisableSpawners();
}

// Unlike an area exit, this saves nothing and drops the records too, so spawners that register
// later start without a past.
template <class Self>
void SpawnerManagerBase<Self>::OnGameEnded() {
    ClearTrees();
    m_enabled = false;
    m_camera = nullptr;
    m_spawners.clear();
    m_selectedSpawners.clear();
    m_spawning.clear();
    m_spawningPeriodicallyWhileActive.clear();
    m_activeMustCheckCameraBounds.clear();
    m_spanwersData.clear();
}

template <class Self>
void SpawnerManagerBase<Self>::ClearTrees() {
    m_spawnersTreeNear.reset();
    m_spawnersTreeFar.reset();
    m_spawnersTreeBG.reset();
}

// The lower bound belongs to the deeper layer: a z equal to farLayerZ is already Far, and one
// equal to BACKGROUND_LAYER_Z is Background. The position is read on each call, so the answer
// follows a spawner that moves in depth.
template <class Self>
typename SpawnerManagerBase<Self>::Layer SpawnerManagerBase<Self>::LayerOf(const ISpawner& spawner) const {
    const float z = spawner.transform().position().z;
    if (z < m_rules.farLayerZ) return Layer::Near;
    return z < BACKGROUND_LAYER_Z ? Layer::Far : Layer::Background;
}

template <class Self>
typename SpawnerManagerBase<Self>::Tree* SpawnerManagerBase<Self>::TreeOf(Layer layer) const {
    switch (layer) {
        case Layer::Near: return m_spawnersTreeNear.get();
        case Layer::Far: return m_spawnersTreeFar.get();
        case Layer::Background: return m_spawnersTreeBG.get();
    }
    return nullptr;
}

template <class Self>
void SpawnerManagerBase<Self>::Register(ISpawner* spawner, bool addToTree) {
    if (!spawner) return;
    m_spawners.emplace_back(spawner);
    if (m_spawnersTreeNear && addToTree) {
        // Registration never reaches the background tree; only an area entry sorts spawners into it.
        (LayerOf(*spawner) == Layer::Near ? m_spawnersTreeNear : m_spawnersTreeFar)->Insert(spawner);
    }
    spawner->Initialize();
    // Loading must come after Initialize, which would otherwise put starting values over the
    // restored ones.
    if (const auto record = m_spanwersData.find(spawner->GetSpawnerID()); record != m_spanwersData.end())
        spawner->Load(*record->second);
}

// Does nothing for a null or unregistered spawner. Otherwise it takes the spawner out of every
// working list, and since this can happen inside a spawner's own call, the loops below check their
// entries again after such calls.
template <class Self>
void SpawnerManagerBase<Self>::Unregister(ISpawner* spawner, bool removeFromTree) {
    const auto found = std::find(m_spawners.begin(), m_spawners.end(), Ref<ISpawner>(spawner));
    if (!spawner || found == m_spawners.end()) return;
    m_spawners.erase(found);

    const size_t id = spawner->GetSpawnerID();
    // An existing record is overwritten in place; a first one is kept only if the spawner returns
    // data.
    if (const auto record = m_spanwersData.find(id); record != m_spanwersData.end()) {
        spawner->Save(*record->second);
    } else if (std::unique_ptr<AbstractSpawnerData> data = spawner->Save()) {
        m_spanwersData.emplace(id, std::move(data));
    }
    if (m_spawnersTreeNear && removeFromTree) {
        // Wherever it went in: the background tree too, if an area entry put it there.
        for (Tree* tree : {m_spawnersTreeNear.get(), m_spawnersTreeFar.get(), m_spawnersTreeBG.get()}) {
            tree->Remove(spawner);
        }
    }
    std::erase(m_selectedSpawners, spawner);
    EraseFirst(m_spawning, spawner);
    EraseFirst(m_spawningPeriodicallyWhileActive, spawner);
    EraseFirst(m_activeMustCheckCameraBounds, spawner);
}

template <class Self>
void SpawnerManagerBase<Self>::EnableSpawners() {
    // The developer switch counts only in debug mode; otherwise spawners are always on.
    m_enabled = FeatureSettingsManager::IsDebugEnabled() ? DebugSettings::ingameSpawners() : true;
}

template <class Self>
void SpawnerManagerBase<Self>::DisableSpawners() {
    m_enabled = false;
    // A copy keeps the loop valid if clearing a spawner changes the registered list.
    for (const Ref<ISpawner>& spawner : std::vector(m_spawners)) {
        if (spawner) spawner->Clear();
    }
    m_selectedSpawners.clear();
}

// Only the updates stop. The queues and the entities already out stay as they are.
template <class Self>
void SpawnerManagerBase<Self>::DisableManager(float) {
    m_enabled = false;
}

template <class Self>
void SpawnerManagerBase<Self>::ForceResetSpawners() {
    for (const Ref<ISpawner>& spawner : std::vector(m_spawners)) {
        if (spawner) spawner->ForceReset();
    }
    m_spawning.clear();
    m_spanwersData.clear();
}

// Queues all registered spawners without asking CanRespawn. WorkOnWaves then drops those outside
// the camera's deactivation area.
template <class Self>
void SpawnerManagerBase<Self>::ForceRespawn() {
    ForceResetSpawners();
    m_spawning = m_spawners;
}

// A negative amount takes units away, and the sum stops at 0: removing 3 entities of 1 unit from a
// total of 2 leaves 0.
void SpawnerManager::AddToTotalLogicUnits(int amount, std::string_view templateName) {
    sm_totalEntities += amount;
    sm_totalLogicUnits = std::max(sm_totalLogicUnits + LogicUnits(templateName) * static_cast<float>(amount), 0.f);
}

void SpawnerManager::RemoveFromTotalLogicUnits(int amount, std::string_view templateName) {
    AddToTotalLogicUnits(-amount, templateName);
}

void SpawnerManager::ResetTotalLogicUnitsSpawned() {
    sm_totalLogicUnits = 0.f;
    sm_totalEntities = 0;
}

template <class Self>
void SpawnerManagerBase<Self>::Update() {
    if (!m_enabled || !m_spawnersTreeNear) return;
    // A level whose camera is not the game's leaves the manager idle.
    const std::optional<CameraAreas> camera = ReadCamera();
    if (!camera) return;
    // SelectStrip reads the areas from this member, so it must be set before any band is searched.
    m_lastAreas = *camera;
    // The flag is cleared only once a camera is there, so a late camera still gets its full first
    // pass.
    if (std::exchange(m_processCamera, false)) {
        ProcessFirstFrame(*camera);
        if (m_rules.firstPassOnly) return;
    }
    m_updateTimer += Time::Delta();
    // Selection comes before the wave work, so spawners found now are already worked on in this
    // frame.
    if (m_updateTimer > UPDATE_INTERVAL) SelectStrips(*camera);
    WorkOnWaves(*camera);
    WatchCameraBounds(*camera);
    RespawnPeriodically(*camera);
}

// Searches all three layers with the near layer's minimum rectangle. A periodic spawner gets a
// single call, because RespawnPeriodically calls it in later updates; any other is called until
// its wave is complete or the call limit is reached.
template <class Self>
void SpawnerManagerBase<Self>::ProcessFirstFrame(const CameraAreas& camera) {
    m_selectedSpawners.clear();
    const Rect onScreen = camera.minNear.ToRect();
    for (Tree* tree : {m_spawnersTreeNear.get(), m_spawnersTreeFar.get(), m_spawnersTreeBG.get()}) {
        tree->GetHashSetInRange(onScreen, m_selectedSpawners);
    }
    for (ISpawner* spawner : std::vector(m_selectedSpawners)) {
        // The reference shows whether the spawner still exists after its own calls, which may end
        // it.
        const Ref<ISpawner> alive = spawner;
        if (!alive || !spawner->CanRespawn()) continue;
        if (spawner->IsRespawingPeriodically()) {
            spawner->Respawn();
            m_spawningPeriodicallyWhileActive.emplace_back(spawner);
            continue;
        }
        for (int calls = 0; calls < MAX_FIRST_FRAME_CALLS && alive && !spawner->Respawn(); ++calls) {
        }
    }
}

template <class Self>
void SpawnerManagerBase<Self>::SelectStrips(const CameraAreas& camera) {
    m_updateTimer = 0.f;
    m_selectedSpawners.clear();
    const float x = camera.position.x;
    const float y = camera.position.y;
    const float dx = x - m_lastX;
    const float dy = y - m_lastY;
    if (dy < -MIN_CAMERA_MOVE) {
        SelectStrip(BOTTOM, -dy);
        m_lastY = y;
    }
    if (dx > MIN_CAMERA_MOVE) {
        SelectStrip(RIGHT, dx);
        m_lastX = x;
    }
    if (dy > MIN_CAMERA_MOVE) {
        SelectStrip(TOP, dy);
        m_lastY = y;
    }
    if (dx < -MIN_CAMERA_MOVE) {
        SelectStrip(LEFT, -dx);
        m_lastX = x;
    }
    for (ISpawner* spawner : std::vector(m_selectedSpawners)) {
        const Ref<ISpawner> alive = spawner;
        if (!alive || !spawner->CanRespawn()) continue;
        // CanRespawn may have ended the spawner for the run.
        if (!alive) continue;
        (spawner->IsRespawingPeriodically() ? m_spawningPeriodicallyWhileActive : m_spawning).emplace_back(spawner);
        // The spawner is listed before this call, so if it unregisters itself inside, Unregister
        // finds the entry and removes it. The result is not needed, since the list's own step
        // calls it again.
        spawner->Respawn();
    }
}

template <class Self>
void SpawnerManagerBase<Self>::SelectStrip(int side, float moved) {
    const CameraAreas& c = m_lastAreas;
    const std::array<std::tuple<Tree*, const FastBounds2D*, const FastBounds2D*>, 3> layers{{
        {m_spawnersTreeBG.get(), &c.minBG, &c.maxBG},
        {m_spawnersTreeFar.get(), &c.minFar, &c.maxFar},
        {m_spawnersTreeNear.get(), &c.minNear, &c.maxNear},
    }};
    for (const auto& [tree, min, max] : layers) {
        // Each layer overwrites the side's rectangle, so after the loop it holds the near layer's
        // band. Without sweeping, a move of 0 leaves the plain band between the two rectangles.
        m_subRect[side] =
            Strip(static_cast<Side>(side), *min, *max, m_rules.stripMargin, m_rules.sweepStrips ? moved : 0.f);
        tree->GetHashSetInRange(m_subRect[side], m_selectedSpawners);
    }
}

// Each layer has its own deactivation rectangle, and touching it with any part of the bounds is
// enough to stay.
template <class Self>
bool SpawnerManagerBase<Self>::IsLeftBehind(const ISpawner& spawner, const CameraAreas& camera) const {
    const Rect rect = spawner.boundingRect();
    switch (LayerOf(spawner)) {
        case Layer::Near: return !camera.deactivationNear.Intersects(rect);
        case Layer::Far: return !camera.deactivationFar.Intersects(rect);
        case Layer::Background: return !camera.deactivationBG.Intersects(rect);
    }
    return true;
}

template <class Self>
void SpawnerManagerBase<Self>::WorkOnWaves(const CameraAreas& camera) {
    const double start = Time::Real();
    // Entries whose spawner is gone must leave first, because the sort below reads each position.
    std::erase_if(m_spawning, [](const Ref<ISpawner>& spawner) { return !spawner; });
    if (m_spawning.empty()) return;
    const Vec3 eye = camera.position;
    std::ranges::stable_sort(m_spawning, {}, [eye](const Ref<ISpawner>& spawner) {
        return (spawner->transform().position() - eye).lengthSquared();
    });
    int steps = 0;
    do {
        // Steps count only under a frame budget; without one, the loop ends when the queue is
        // empty.
        if (m_spawning.empty() || (m_rules.frameBudget && ++steps > MAX_WAVE_STEPS)) break;
        // Holds the entry itself, since the call may erase it from the queue. The front stays in
        // place until its wave is done, so one spawner finishes before the next starts. A dead
        // entry counts as done and is dropped.
        const Ref<ISpawner> item = m_spawning.front();
        bool done = true;
        if (!item) {
        } else if (IsLeftBehind(*item, camera)) {
            item->ForceRemoveEntities();
        } else if (item->Respawn()) {
            if (item && item->MustCheckCameraBounds()) m_activeMustCheckCameraBounds.push_back(item);
        } else {
            done = false;
        }
        if (done && !m_spawning.empty() && m_spawning.front() == item) m_spawning.erase(m_spawning.begin());
        // A spawner may have gone, or ended for the run, inside its own call.
        if (!done && !item) std::erase_if(m_spawning, [](const Ref<ISpawner>& spawner) { return !spawner; });
    } while (!m_rules.frameBudget ||
             static_cast<int64_t>((Time::Real() - start) * 1000.0) < SpawnerManager::SPAWNING_MAX_TIME);
}

// Follows spawners whose wave is out and that asked for the check, using the near rectangle for
// all. One that has left it loses its entities and its entry; one that is respawning again loses
// only the entry. The index advances only past entries that stay, because an erased one is
// replaced by its successor.
template <class Self>
void SpawnerManagerBase<Self>::WatchCameraBounds(const CameraAreas& camera) {
    for (size_t i = 0; i < m_activeMustCheckCameraBounds.size();) {
        const Ref<ISpawner> spawner = m_activeMustCheckCameraBounds[i];
        if (spawner && !camera.deactivationNear.Intersects(spawner->boundingRect())) {
            spawner->ForceRemoveEntities();
        } else if (spawner && !spawner->IsRespawing()) {
            ++i;
            continue;
        }
        // Removing the entities may already have unregistered the spawner, so the slot is erased
        // only if it still holds the same one.
        if (i < m_activeMustCheckCameraBounds.size() && m_activeMustCheckCameraBounds[i] == spawner)
            m_activeMustCheckCameraBounds.erase(m_activeMustCheckCameraBounds.begin() + static_cast<ptrdiff_t>(i));
    }
}

// Calls each listed spawner on every update while its bounds touch the near layer's maximum
// rectangle. Once outside, it loses its entities and its place, and must be selected by a band
// again to return.
template <class Self>
void SpawnerManagerBase<Self>::RespawnPeriodically(const CameraAreas& camera) {
    for (size_t i = 0; i < m_spawningPeriodicallyWhileActive.size();) {
        const Ref<ISpawner> spawner = m_spawningPeriodicallyWhileActive[i];
        if (spawner && camera.maxNear.Intersects(spawner->boundingRect())) {
            spawner->Respawn();
            // It may have taken itself off the list.
            if (i < m_spawningPeriodicallyWhileActive.size() && m_spawningPeriodicallyWhileActive[i] == spawner) ++i;
            continue;
        }
        if (spawner) spawner->ForceRemoveEntities();
        if (i < m_spawningPeriodicallyWhileActive.size() && m_spawningPeriodicallyWhileActive[i] == spawner)
            m_spawningPeriodicallyWhileActive.erase(m_spawningPeriodicallyWhileActive.begin() +
                                                    static_cast<ptrdiff_t>(i));
    }
}

// The template's member bodies live in this source file, so each manager type needs its
// instantiation here; a further type without one would fail to link.
template class SpawnerManagerBase<SpawnerManager>;
template class SpawnerManagerBase<DecorationSpawnerManager>;

}  // namespace game
