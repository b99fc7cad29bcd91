/*
 * Spawns effects with their own offset, ties them to a transform, and answers from the game camera
 * and the debug settings whether something should be shown or dropped.
 */
#include "game/world/views/Effects.h"

#include "game/app/FeatureSettingsManager.h"
#include "game/app/InstanceManager.h"
#include "game/core/components/Followers.h"
#include "game/devtools/DebugSettings.h"
#include "game/fx/camera/GameCamera.h"

namespace game::Effects {

Ptr<SceneObject> SpawnAt(ParticleData& effect, Vec3 position, Quat orientation) {
    return effect.Spawn(position + effect.offset, orientation);
}

void Follow(SceneObject* instance, Transform* target, Vec3 offset) {
    FollowTransform* follower = instance ? instance->GetComponent<FollowTransform>() : nullptr;
    if (!follower) return;
    // Both values are written on each call, so a reused instance keeps neither from an earlier
    // target.
    follower->m_follow = target;
    follower->m_offset = offset;
}

bool InView(Vec3 point) {
    const Ptr<GameCamera> camera = InstanceManager::gameCamera();
    return !camera || camera->IsInsideCameraFrustrum(point);
}

bool LeftBehind(Vec3 point) {
    const Ptr<GameCamera> camera = InstanceManager::gameCamera();
    // Without a camera nothing counts as left behind.
    return camera && camera->IsInsideDeactivationArea(point);
}

bool ShowEaten() {
    // The developer's switch counts only while debugging is enabled.
    return !FeatureSettingsManager::IsDebugEnabled() || DebugSettings::ingameParticlesEaten();
}

}  // namespace game::Effects
