#pragma once

#include "game/core/events/Messenger.h"

namespace engine {
struct Vec2;
enum class DeviceOrientation;
}  // namespace engine

namespace game {

enum class ESceneState;
enum class SceneMode;

// The messenger events about scene flow and the device.

MESSENGER_EVENT(SCENE_STATE_CHANGED, ESceneState from, ESceneState to);
MESSENGER_EVENT(GAME_MODE_CHANGED, SceneMode from, SceneMode to);
MESSENGER_EVENT(DEVICE_RESOLUTION_CHANGED, Vec2 resolution);
MESSENGER_EVENT(DEVICE_ORIENTATION_CHANGED, DeviceOrientation);

}  // namespace game
