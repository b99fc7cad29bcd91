// The application manager's developer switches.

#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "game/app/ApplicationManager.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/FlowManager.h"
#include "game/app/GameSceneManager.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/bosses/BossCameraAffector.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/fire/FuryRushToggled.h"
#include "game/fx/camera/GameCamera.h"
#include "game/fx/particles/CulledParticles.h"
#include "game/platform/notifications/GVNotificationsManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/world/entities/EntityManager.h"

namespace game {
namespace {

// Serves twice in Debug_TestFeatureSettingsFromServer: as the device model put on the manager and
// as the sku of the definition looked up.
constexpr std::string_view DEVICE_MODEL_SERVER = "server";
// The two delays differ, so the notifications that Debug_ScheduleNotification asks for in one call
// fall due five seconds apart.
constexpr int EGG_HATCHED_DELAY = 5;    // seconds
constexpr int NEW_MISSIONS_DELAY = 10;  // seconds

/// The objects that carry a component of the kind, in every loaded scene, inactive ones too.
template <class T>
std::vector<Ref<SceneObject>> ObjectsWith() {
    std::vector<Ref<SceneObject>> objects;
    // An object with two components of the kind is listed twice. That does no harm to SetActive,
    // which then sets the same state again.
    for (T* component : Scenes::FindComponents<T>(true)) objects.emplace_back(&component->object());
    return objects;
}

void SetActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& object : objects) {
        // The lists are kept in members between calls, so an object may have gone since it was
        // listed. Empty entries are passed over.
        if (object) object->SetActive(active);
    }
}

}  // namespace

// The flag belongs to this switch alone: calls alternate between OnAppPause(true) and
// OnAppPause(false), whatever real pauses come between them.
void ApplicationManager::Debug_ToggleIsPaused() {
    m_debugIsPaused = !m_debugIsPaused;
    OnAppPause(m_debugIsPaused);
}

void ApplicationManager::Debug_TestToggleSound() {
    GameSettings::Set(GameSettings::SOUND_ENABLED, !GameSettings::Get(GameSettings::SOUND_ENABLED));
}

void ApplicationManager::Debug_TestFeatureSettingsFromServer() {
    FeatureSettingsManager& features = *FeatureSettingsManager::instance();
    // The model has to change before SetupCurrentFeatureSettings runs, because an empty first
    // layer makes it look the settings up by model. The new model also stays afterwards, so later
    // recalculations use it too.
    features.setDevice_Model(std::string(DEVICE_MODEL_SERVER));
    const Definition server = DefinitionsManager::SharedInstance()->GetDefinition(
        DefinitionsCategory::FEATURE_DEVICE_SETTINGS, DEVICE_MODEL_SERVER);
    // Without a definition the first layer is none, and the manager falls back on its own search
    // by model. Both server layers are left empty, so neither can cover what is being tried.
    features.SetupCurrentFeatureSettings(server ? server->ToJSON() : Json(), {}, {});
    Messenger::Broadcast<MessengerEvents::CP_QUALITY_CHANGED>();
}

void ApplicationManager::Debug_TestUserProfileLevel() {
    FeatureSettingsManager& features = *FeatureSettingsManager::instance();
    // Steps through the supported levels and wraps round. With a highest level of 3 the modulus is
    // 4, so the levels run 1, 2, 3, 0, 1.
    m_debugProfileLevel = (m_debugProfileLevel + 1) % (features.GetMaxProfileLevelSupported() + 1);
    FeatureSettingsManager::SetUserProfileLevel(m_debugProfileLevel);
    // SetUserProfileLevel only stores the choice. This call rebuilds the record from it and
    // applies it.
    features.RecalculateAndApplyProfile();
}

void ApplicationManager::Debug_TestQualitySettings() {
    FeatureSettingsManager::instance()->TestQualitySettings();
}

void ApplicationManager::Debug_TestToggleFrameColor() {
    m_debugIsFrameColorOn = !m_debugIsFrameColorOn;
    // No fury rush takes place; only its event is sent. Every listener to that event reacts, not
    // just the one that colours the frame.
    Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>(
        FuryRushToggled(m_debugIsFrameColorOn, static_cast<BreathType>(1), static_cast<FireColorType>(0)));
}

void ApplicationManager::Debug_DisableBakedLights() {
    m_debugIsBakedLightsDisabled = !m_debugIsBakedLightsDisabled;
}

void ApplicationManager::Debug_DisableColliders() {
    if (!m_debugColliders) m_debugColliders = ObjectsWith<MeshCollider>();
    m_debugIsCollidersDisabled = !m_debugIsCollidersDisabled;
    SetActive(*m_debugColliders, m_debugIsCollidersDisabled);
}

void ApplicationManager::Debug_DisableMeshesAt(float distance) {
    // The list is gathered on the first call and kept. It must include inactive objects, since
    // those hidden by one call have to be found again by the next.
    if (!m_debugMeshRenderers) m_debugMeshRenderers = ObjectsWith<MeshRenderer>();
    const Ptr<Camera> main = Camera::Main();
    const Ptr<GameCamera> gameCamera = main ? main->object().GetComponent<GameCamera>() : nullptr;
    // The position comes from the GameCamera on the main camera's object. Without one nothing is
    // shown or hidden.
    if (!gameCamera) return;
    const Frustum view = main->frustum();
    const Vec3 eye = gameCamera->object().transform().position();
    for (const Ref<SceneObject>& object : *m_debugMeshRenderers) {
        const Ptr<MeshRenderer> renderer = object ? object->GetComponent<MeshRenderer>() : nullptr;
        if (!renderer) continue;
        const Bounds bounds = renderer->bounds();
        // A mesh stays if it is in view or its centre is nearer than the distance. At 50, a mesh
        // behind the camera is hidden at 60 and kept at 40, while one in view is kept even at 500.
        // Zero or less shows every listed mesh.
        const bool visible =
            distance <= 0.f || view.Intersects(bounds) || Vec3::Distance(bounds.center, eye) < distance;
        object->SetActive(visible);
    }
}

void ApplicationManager::Debug_OnToggleBossCameraEffect(BossCameraAffector* affector) {
    if (!affector || !InstanceManager::gameCamera()) return;
    // A countdown is already running, so this second call cancels it, whichever affector was
    // passed. Nothing has been toggled yet at that point, so there is nothing to undo.
    if (m_debugTimeToEnableBossCameraEffect > 0.f) {
        m_debugTimeToEnableBossCameraEffect = 0.f;
        m_debugBossCameraAffector = nullptr;
        return;
    }
    m_debugBossCameraAffector = affector;
    m_debugTimeToEnableBossCameraEffect = BOSS_CAMERA_EFFECT_DELAY;
}

void ApplicationManager::Debug_UpdateBossCameraEffect() {
    if (m_debugTimeToEnableBossCameraEffect <= 0.f) return;
    m_debugTimeToEnableBossCameraEffect -= Time::Delta();
    // The toggle happens in the call where the countdown reaches or passes zero. With 0.01 s left
    // and a frame of 0.016 s the rest is -0.006, so it acts now.
    if (m_debugTimeToEnableBossCameraEffect > 0.f) return;
    const Ptr<GameCamera> gameCamera = InstanceManager::gameCamera();
    if (gameCamera && m_debugBossCameraAffector) {
        BossCameraAffector& affector = *m_debugBossCameraAffector;
        // Read before the flip, because the old state decides the camera call: an affector that
        // was on is removed from the camera, and one that was off is announced to it.
        const bool wasEnabled = affector.enabled();
        affector.setEnabled(!wasEnabled);
        wasEnabled ? gameCamera->RemoveBoss(&affector) : gameCamera->NotifyBoss(&affector);
    }
    // The request is spent even if the camera or the affector was missing; it is not tried again.
    m_debugBossCameraAffector = nullptr;
    m_debugTimeToEnableBossCameraEffect = 0.f;
}

void ApplicationManager::Debug_TestToggleEntitiesVisibility() {
    if (!EntityManager::isInstanceCreated()) return;
    EntityManager& entities = *EntityManager::instance();
    entities.setDebug_EntitiesVisibility(!entities.Debug_EntitiesVisibility());
}

void ApplicationManager::setDebug_ParticlesVisibility(bool visible) {
    // Only the effects that were showing: shown again, an effect that was put away would start up.
    if (m_debugParticlesVisibility && !visible) {
        // Gathered only on the change from shown to hidden. A repeated hide must not gather again:
        // it would find the effects already inactive, drop them all and leave nothing to show
        // later.
        m_debugParticles = ObjectsWith<ParticleEmitter>();
        std::erase_if(m_debugParticles, [](const Ref<SceneObject>& object) { return !object->activeSelf(); });
    }
    m_debugParticlesVisibility = visible;
    SetActive(m_debugParticles, visible);
}

void ApplicationManager::setDebug_ParticlesState(EDebugParticlesState state) {
    m_debugParticlesState = state;
    // The search already returns child emitters, inactive ones included, so each is told
    // separately and Children::Without avoids telling the children twice.
    for (ParticleEmitter* emitter : Scenes::FindComponents<ParticleEmitter>(true)) {
        switch (state) {
            case EDebugParticlesState::Playing: emitter->Play(Children::Without); break;
            case EDebugParticlesState::Paused: emitter->Pause(Children::Without); break;
            case EDebugParticlesState::Stopped: emitter->Stop(Children::Without); break;
        }
    }
}

void ApplicationManager::Debug_TestToggleParticlesCulling() {
    // The exchange flips the flag and keeps its old value, since the call below needs both the new
    // state and the previous one.
    const bool before = std::exchange(m_debugPlayParticlesCulling, !m_debugPlayParticlesCulling);
    CustomParticlesCulling::Manager_SimulateForAll(m_debugPlayParticlesCulling, before);
}

void ApplicationManager::Debug_TestToggleCustomParticlesCullingEnabled() {
    CulledEffects& culling = CustomParticlesCulling::Manager();
    culling.enabled = !culling.enabled;
}

void ApplicationManager::setDebug_GroundVisibility(bool visible) {
    // The wish is recorded even if there is no camera to apply it to.
    m_debugGroundVisibility = visible;
    const Ptr<GameCamera> gameCamera = InstanceManager::gameCamera();
    const Ptr<Camera> camera = gameCamera ? gameCamera->object().GetComponent<Camera>() : nullptr;
    if (!camera) return;
    const LayerMask ground = LayerMask::Named({"GroundVisible"});
    // Only the ground's bit changes. If it were bit 3, a mask of 1111 would become 0111 when
    // hidden, and 1111 again when shown.
    camera->setCullingMask(visible ? camera->cullingMask() | ground : camera->cullingMask() & ~ground);
}

void ApplicationManager::setDebug_PlayerParticlesVisibility(bool visible) {
    m_debugPlayerParticlesVisibility = visible;
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (!player) return;
    // Inactive emitters are searched too; otherwise those hidden by an earlier call could not be
    // found and shown again.
    for (ParticleEmitter* emitter : player->object().GetComponentsInChildren<ParticleEmitter>(true))
        emitter->object().SetActive(visible);
}

void ApplicationManager::Debug_ToggleProfilerMemoryScene() {
    // The direction is taken from the scene manager and not from a flag here, so the switch still
    // works after the scene was changed by other means.
    if (GameSceneManager::nextScene() == "SC_ProfilerMemory") {
        FlowManager::GoToMenu();
    } else {
        FlowManager::GoToProfilerMemoryScene();
    }
}

void ApplicationManager::Debug_ToggleProfilerLoadScenesScene() {
    if (GameSceneManager::nextScene() == "SC_ProfilerLoadScenes") {
        FlowManager::GoToMenu();
    } else {
        FlowManager::GoToProfilerLoadScenesScene();
    }
}

void ApplicationManager::Debug_ScheduleNotification() {
    GVNotificationsManager& notifications = *GVNotificationsManager::instance();
    notifications.ScheduleEggHatchedNotification(EGG_HATCHED_DELAY);
    notifications.ScheduleNewMissionsNotification(NEW_MISSIONS_DELAY);
}

void ApplicationManager::Debug_TestPersistenceSave() {
    PersistenceFacade::instance()->Save_Request(false);
}

void ApplicationManager::Debug_TestSocialPlatformToggleAgeProtection() {
    m_debugAgeProtection = !m_debugAgeProtection;
    // Only a request: the flow is not restarted within this call.
    m_needsToRestartFlow = true;
}

void ApplicationManager::setMemoryProfiler_IsEnabled(bool enabled) {
    // Setting the same value again returns early, so fog on demand is touched only when the
    // profiler's state really changes. It is then set to the opposite of that state.
    if (std::exchange(m_memoryProfilerIsEnabled, enabled) == enabled) return;
    FeatureSettingsManager::setIsFogOnDemandEnabled(!enabled);
}

}  // namespace game
