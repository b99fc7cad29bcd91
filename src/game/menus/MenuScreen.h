#pragma once

namespace game {

/// The screens of the menu. The values index the transition manager's records, and a few are stored in data, so none
/// may move.
enum class MenuScreen {
    NONE = -1,
    PLAY,
    DRAGON_SELECTION,
    MISSIONS,
    CHESTS,
    GLOBAL_EVENTS,
    PETS,
    SKINS,
    OPEN_EGG,
    PHOTO,
    DRAGON_UNLOCK,
    EVENT_REWARD,
    PENDING_REWARD,
    TOURNAMENT_INFO,
    TOURNAMENT_DRAGON_SELECTION,
    TOURNAMENT_DRAGON_SETUP,
    TOURNAMENT_REWARD,
    ANIMOJI,
    SHOP,
    FIRE_SHOP,
    EMPTY_2,  ///< no screen; later values keep theirs
    LEAGUES,
    LEAGUES_REWARD,
    BOSS_PORTAL,
    BONUS_CHALLENGES,
    COUNT,
};

}  // namespace game
