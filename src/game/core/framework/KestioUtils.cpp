/*
 * Collects helpers for loading, waiting, layers, object paths and big-endian numbers. Load
 * priorities come from one counter that LoadPrioAsync and direct callers of
 * GetPriorityForAsyncTask share; it is a plain int, so they must all run on one thread. The
 * SetLayer overloads lead from a name to a number to a list of nodes.
 */
#include "game/core/framework/KestioUtils.h"

#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "game/core/collections/TypeUtil.h"
#include "game/core/time/DeltaTimer.h"

namespace game::KestioUtils {
namespace {

// The counter below starts at this maximum and returns to it after 1.
int s_iMaximumPriority = 512;
int s_iCurrentPriority = 512;

const Class& ClassOf(ELoadPrioAsyncType type) {
    switch (type) {
        case ELoadPrioAsyncType::E_PRIO_ASYNC_TEXTURE2D: return Texture::StaticClass();
        case ELoadPrioAsyncType::E_PRIO_ASYNC_SPRITE: return Sprite::StaticClass();
        case ELoadPrioAsyncType::E_PRIO_ASYNC_SHADER: return Shader::StaticClass();
        // Takes E_PRIO_ASYNC_COMMON and any type without a case of its own.
        default: return Asset::StaticClass();
    }
}

}  // namespace

// NDEBUG decides at compile time, so each call gives the same answer and overwrites a value that
// was set in s_bKestioCanLog by hand.
bool KestioCanLog() {
#ifdef NDEBUG
    constexpr bool DEVELOPMENT_BUILD = false;
#else
    constexpr bool DEVELOPMENT_BUILD = true;
#endif
    // Whatever server the build talks to: a development build pointed at production still logs.
    return s_bKestioCanLog = DEVELOPMENT_BUILD;
}

int GetPriorityForAsyncTask() {
    // Returns the old value and stores the next: with a maximum of 3, the calls give 3, 2, 1, 3.
    return std::exchange(s_iCurrentPriority, s_iCurrentPriority > 1 ? s_iCurrentPriority - 1 : s_iMaximumPriority);
}

void SetMaxPriorityForAsyncTasks(int maximum) {
    // Also restarts a countdown that is under way, so later loads can rank above ones already
    // started.
    s_iCurrentPriority = s_iMaximumPriority = maximum;
}

std::shared_ptr<AssetLoad> LoadPrioAsync(std::string_view path, ELoadPrioAsyncType type) {
    std::shared_ptr<AssetLoad> load = Resources::LoadAsync(path, ClassOf(type));
    // A priority is spent only on a load that was started.
    if (load) GetPriorityForAsyncTask();
    return load;
}

Routine SafeWaitForSeconds(float milliseconds) {
    DeltaTimer timer;
    // The argument is in milliseconds, whatever the function's name suggests. The timer is polled
    // once a frame, so the wait ends on the first frame that finds it finished.
    timer.Start(milliseconds);
    while (!timer.IsFinished()) co_await NextFrame();
}

DateTime UnixTimeStampToDateTime(int64_t milliseconds) {
    return DateTime::FromUnixMilliseconds(milliseconds).ToLocal();
}

std::string GetSceneObjectPath(const SceneObject& object) {
    return "/" + object.Path();
}

void SetLayer(SceneObject* object, std::string_view layerName) {
    SetLayer(object, Layers::Find(layerName));
}

void SetLayer(SceneObject* object, int layer) {
    // The check is needed here as well, because the children are fetched before the next overload
    // can test for null.
    if (object) SetLayer(object, layer, object->GetComponentsInChildren<Transform>());
}

void SetLayer(SceneObject* object, int layer, std::span<Transform* const> nodes) {
    if (!object) return;
    // Set on its own, because a caller's list need not contain the object itself.
    object->setLayer(layer);
    for (Transform* node : nodes) node->object().setLayer(layer);
}

const Class* GetTypeByClassName(std::string_view name) {
    return TypeUtil::GetTypeByClassName(name);
}

int64_t ConvertBytesToLong(std::string_view bytes) {
    if (bytes.size() != 4 && bytes.size() != 8) return 0;
    uint64_t value = 0;
    for (const char byte : bytes) value = value << 8 | static_cast<uint8_t>(byte);
    // Four bytes pass through int32_t to regain their sign: FF FF FF FE gives -2, not 4294967294.
    return bytes.size() == 4 ? static_cast<int32_t>(value) : static_cast<int64_t>(value);
}

std::string ConvertLongToBytes(int64_t value) {
    std::string bytes;
    // The shift binds tighter than the comparison, so negative values take the four-byte form too.
    // 258 starts at shift 24 and gives 00 00 01 02; 2^32 starts at 56 and gives eight bytes.
    for (int shift = value >> 32 < 1 ? 24 : 56; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift);
    return bytes;
}

}  // namespace game::KestioUtils
