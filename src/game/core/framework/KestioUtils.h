#pragma once

#include "engine/base/DateTime.h"
#include "engine/scene/Routine.h"

namespace engine {
class AssetLoad;
class Class;
class SceneObject;
class Transform;
}  // namespace engine

namespace game::KestioUtils {

enum class ELoadPrioAsyncType { E_PRIO_ASYNC_TEXTURE2D, E_PRIO_ASYNC_SPRITE, E_PRIO_ASYNC_SHADER, E_PRIO_ASYNC_COMMON };

/// Whether the framework writes its debugging lines.
inline bool s_bKestioCanLog = true;
/// Sets that switch to whether this is a development build, and returns it.
bool KestioCanLog();

/// Counts down from the maximum to 1, and starts again.
int GetPriorityForAsyncTask();
void SetMaxPriorityForAsyncTasks(int maximum);
/// Loads end in the order asked for, which is the order of their falling priorities.
std::shared_ptr<AssetLoad> LoadPrioAsync(std::string_view path, ELoadPrioAsyncType type);

/// In real time.
Routine SafeWaitForSeconds(float milliseconds);
/// In local time.
DateTime UnixTimeStampToDateTime(int64_t milliseconds);

/// "/root/child/object".
std::string GetSceneObjectPath(const SceneObject& object);
/// Of the object and its active descendants. `object` may be none.
void SetLayer(SceneObject* object, std::string_view layerName);
void SetLayer(SceneObject* object, int layer);
/// Of the object and the listed nodes only.
void SetLayer(SceneObject* object, int layer, std::span<Transform* const> nodes);
/// None when no class has the name.
const Class* GetTypeByClassName(std::string_view name);

/// Big-endian, from 4 bytes (with their sign) or 8; any other number of bytes gives 0.
int64_t ConvertBytesToLong(std::string_view bytes);
/// Big-endian: 4 bytes for a value below 2^32, else 8.
std::string ConvertLongToBytes(int64_t value);

}  // namespace game::KestioUtils
