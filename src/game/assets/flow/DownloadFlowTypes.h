#pragma once

#include "engine/reflect/Enum.h"

namespace game {

/// Why a download popup is opened.
enum class AssetsDownloadContext {
    NOT_SPECIFIED,
    PLAYER_BUYS_TRIGGER_DRAGON,
    PLAYER_BUYS_NOT_DOWNLOADED_DRAGON,
    PLAYER_CLICKS_ON_PET,
    PLAYER_CLICKS_ON_TOURNAMENT,
    LOADING_SCREEN,
    PLAYER_CLICKS_ON_SKINS,
    PLAYER_CLICKS_ANIMOJIS,
    PLAYER_CLICKS_AR,
    PLAYER_BUYS_SPECIAL_DRAGON,
    PLAYER_CLICKS_ON_UPGRADE_SPECIAL,
    PLAYER_CLICKS_ON_FIRE_SHOP,
    PLAYER_CLICKS_ON_COUNCIL,
};

/// MANDATORY is the question of permission too.
enum class AssetsDownloadPopupType { NONE = 1, MANDATORY = 2, PERMISSION = 4, ERROR = 8, PROGRESS = 16, ANY = -1 };
using AssetsDownloadPopupTypes = Flags<AssetsDownloadPopupType>;

namespace Downloadables {
/// What the player did in a popup.
enum class PopupAction { Dismiss, Wifi_Only, Wifi_Mobile, View_Storage_Options };
}  // namespace Downloadables

}  // namespace game
