/*
 * Declares the messenger signatures for moving between menu screens.
 */
#pragma once

#include "game/core/events/Messenger.h"

namespace game {

enum class MenuScreen;
struct ScreenChangedEventData;

// The messenger events about menu navigation.

MESSENGER_EVENT(NAVIGATION_SCREEN_CHANGED, const ScreenChangedEventData&);
// Both arguments have the same type, so swapping from and to still compiles; senders must keep the
// order.
MESSENGER_EVENT(MENU_SCREEN_TRANSITION_REQUESTED, MenuScreen from, MenuScreen to);
MESSENGER_EVENT(MENU_SCREEN_TRANSITION_START, MenuScreen from, MenuScreen to);
MESSENGER_EVENT(MENU_SCREEN_TRANSITION_EQUATOR, MenuScreen from, MenuScreen to);
MESSENGER_EVENT(MENU_SCREEN_TRANSITION_END, MenuScreen from, MenuScreen to);
// followsPath takes only a real bool; passing 1 does not compile.
MESSENGER_EVENT(MENU_CAMERA_TRANSITION_START, MenuScreen from, MenuScreen to, bool followsPath);

}  // namespace game
