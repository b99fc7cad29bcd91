/*
 * Tells the game camera when a boss starts and stops mattering, by one of two detectors.
 * BossCameraAffector polls its entity's visibility on each frame, while BossCameraAffectorRadius
 * reacts to the dragon crossing a trigger sphere and notifies in the affector's name. Each
 * remembers its own notice in m_notified, so that it can withdraw it on leaving, on being disabled
 * or on being destroyed.
 */
#include "game/bosses/BossCameraAffector.h"
#include "game/dragon/DragonPlayer.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Layers.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/InstanceManager.h"
#include "game/core/debug/Assert.h"
#include "game/fx/camera/GameCamera.h"
#include "game/world/entities/IEntity.h"

namespace game {
namespace {

constexpr std::string_view PLAYER_TAG = "Player";
constexpr std::string_view TRIGGERS_LAYER = "Triggers";
/// Leaving needs this much more distance than entering, but never more than one unit.
constexpr float EXIT_RADIUS_SCALE = 1.1f;
constexpr float EXIT_RADIUS_MAX_EXTRA = 1.f;

}  // namespace

DESCRIBE(BossCameraAffector, frameWidthIncrement, frameMeAndPlayer, radius, detectType, m_spawnedObject,
         m_zoomPerformanceCost)
DESCRIBE(BossCameraAffectorRadius, m_bca, m_collider)

void BossCameraAffector::OnCreate() {
    m_permanentlyDisabled = false;
    // With a cost of 3, a limit of 2 switches this off and a limit of 3 does not. Settings that
    // are not ready leave it on.
    if (FeatureSettingsManager::IsReady() && FeatureSettingsManager::MaxZoomPerformanceCost() < m_zoomPerformanceCost) {
        m_permanentlyDisabled = true;
        setEnabled(false);
    }
}

void BossCameraAffector::OnFrame() {
    if (m_permanentlyDisabled) return;
    // The entity is looked up once, on the first frame, and without one there is nothing to poll.
    if (std::exchange(m_firstTime, false) && detectType == DetectType::onscreen) {
        m_spawnedObject = GetComponent<IEntity>();
        if (!m_spawnedObject) {
            setEnabled(false);
            return;
        }
    }
    const Ptr<DragonPlayer> player = InstanceManager::player();
    // Without a living dragon a notice already given stays as it is.
    if (!player || !player->IsAlive()) return;
    if (detectType != DetectType::onscreen || !m_spawnedObject) return;
    const Ptr<GameCamera> camera = InstanceManager::gameCamera();
    // The flag is not touched without a camera, so the next frame tries again.
    if (!camera) return;
    const bool onScreen = m_spawnedObject->isOnScreen();
    if (onScreen && !m_notified) {
        camera->NotifyBoss(this);
        m_notified = true;
    } else if (!onScreen && m_notified) {
        camera->RemoveBoss(this);
        m_notified = false;
    }
}

void BossCameraAffector::OnDisable() {
    Withdraw();
}

void BossCameraAffector::Withdraw() {
    // Disabling and destroying both come here, and the flag lets only the first reach the camera.
    if (!m_notified) return;
    if (const Ptr<GameCamera> camera = InstanceManager::gameCamera()) camera->RemoveBoss(this);
    m_notified = false;
}

void BossCameraAffectorRadius::OnStart() {
    DebugUtils::Assert(m_bca && m_collider, "A BossCameraAffectorRadius needs its affector and its sphere collider",
                       this);
    if (!m_bca || !m_collider || m_bca->permanentlyDisabled()) {
        if (m_collider) m_collider->setEnabled(false);
        setEnabled(false);
        return;
    }
    object().setLayer(Layers::Find(TRIGGERS_LAYER));
    m_collider->setEnabled(true);
    m_collider->setTrigger(true);
    const float scale = transform().worldScale().x;
    // The collider's radius is in local units: 30 world units under a scale of 2 become 15. A
    // scale of 0 cannot be divided by, so the radius is then taken as it is.
    m_radius = scale != 0.f ? m_bca->radius / scale : m_bca->radius;
    m_collider->setRadius(m_radius);
    // Only the sphere detects.
    m_bca->setEnabled(false);
}

void BossCameraAffectorRadius::OnTriggerEnter(Collider& other) {
    if (other.object().tag() != PLAYER_TAG || !m_bca || m_bca->permanentlyDisabled() || !activeAndEnabled()) return;
    const Ptr<GameCamera> camera = InstanceManager::gameCamera();
    if (!camera) return;
    camera->NotifyBoss(m_bca.get());
    m_notified = true;
    // The sphere grows once the dragon is in, so that hovering at the edge does not switch the
    // framing back and forth. A radius of 5 becomes 5.5, and one of 20 becomes 21 because the
    // extra is capped.
    m_collider->setRadius(std::min(m_radius * EXIT_RADIUS_SCALE, m_radius + EXIT_RADIUS_MAX_EXTRA));
}

void BossCameraAffectorRadius::OnTriggerExit(Collider& other) {
    if (other.object().tag() != PLAYER_TAG) return;
    Withdraw();
    // Back to the entry size for the next approach.
    if (m_collider) m_collider->setRadius(m_radius);
}

void BossCameraAffectorRadius::Withdraw() {
    if (!m_notified) return;
    if (const Ptr<GameCamera> camera = InstanceManager::gameCamera(); camera && m_bca) camera->RemoveBoss(m_bca.get());
    m_notified = false;
}

}  // namespace game
