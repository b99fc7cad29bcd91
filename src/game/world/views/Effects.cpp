#include "game/world/views/Effects.h"

#include "game/app/FeatureSettingsManager.h"
#include "game/app/InstanceManager.h"
#include "game/core/components/Followers.h"
#include "game/devtools/DebugSettings.h"

namespace game::Effects {

Ptr<SceneObject> SpawnAt(ParticleData& effect, Vec3 position, Quat orientation) {
    return effect.Spawn(position + effect.offset, orientation);
}

void Follow(SceneObject* instance, Transform* target, Vec3 offset) {
    FollowTransform* follower = instance ? instance->GetComponent<FollowTransform>() : nullptr;
    if (!follower) return;
    follower->m_follow = target;
    follower->m_offset = offset;
}

bool InView(Vec3 point) {
    return true;  // TODO(fx): GameCamera::IsInsideCameraFrustrum
}

bool LeftBehind(Vec3 point) {
    return false;  // TODO(fx): GameCamera::IsInsideDeactivationArea
}

bool ShowEaten() {
    return !FeatureSettingsManager::IsDebugEnabled() || DebugSettings::ingameParticlesEaten();
}

}  // namespace game::Effects
