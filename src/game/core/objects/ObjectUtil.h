#pragma once

#include "game/core/objects/AnyObject.h"

namespace engine {
class Renderer;
}

/// The operations of `Util` on scene objects.
namespace game::Util {

/// These set one axis, keep the others, and return what they were given.
float SetPosX(AnyObject object, float x);
float SetPosY(AnyObject object, float y);
float SetPosZ(AnyObject object, float z);
float SetLocalPosX(AnyObject object, float x);
float SetLocalPosY(AnyObject object, float y);
float SetLocalPosZ(AnyObject object, float z);
float SetLocalScale(AnyObject object, float scale);

/// The product of the local x scales from the object up. 1 for none.
float GetGlobalScaleQuick(AnyObject object);
/// Copies the world position and rotation, and the local scale.
void CopyFrom(AnyObject object, AnyObject from, bool includeScale = true);

/// Inactive descendants too. Does nothing for none.
void SetLayerRecursively(AnyObject object, int layer);
void SetLayerRecursively(AnyObject object, std::string_view layerName);

/// The mesh renderers of the object and its active descendants, then their skinned ones.
std::vector<Renderer*> GetModelRenderers(AnyObject object);

/// Runs a routine on a new object of the active scene, which goes when the routine ends.
RoutineHandle StartRoutineWithoutComponent(std::string name, Routine routine);

}  // namespace game::Util
