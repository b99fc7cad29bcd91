// What views and weapons do with the effects that they spawn.
#pragma once

#include "game/fx/particles/ParticleData.h"

namespace game::Effects {

/// At `position` plus the effect's own offset. May give none.
Ptr<SceneObject> SpawnAt(ParticleData& effect, Vec3 position, Quat orientation = Quat::identity);
/// Does nothing unless there is an instance and it has a `FollowTransform`.
void Follow(SceneObject* instance, Transform* target, Vec3 offset = {});
/// Whether the game camera sees the point. Without a camera, it does.
bool InView(Vec3 point);
/// Whether the game camera has left the point so far behind that what is there may go.
bool LeftBehind(Vec3 point);
/// False when a developer has switched off the effects of eating.
bool ShowEaten();

}  // namespace game::Effects
