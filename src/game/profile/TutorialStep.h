#pragma once

namespace game {

/// What the player has been taught. The profile saves the completed steps as bits of one number.
enum class TutorialStep {
    INIT = 1 << 0,  // always counts as completed
    BOOST = 1 << 3,
    FIRST_RUN = 1 << 4,
    DRAGON_SELECTION = 1 << 5,
    MISSIONS_INFO = 1 << 6,
    SECOND_RUN = 1 << 7,
    EGG_INCUBATOR = 1 << 8,
    EGG_REWARD = 1 << 9,
    PETS_INFO = 1 << 10,
    PETS_EQUIP = 1 << 11,
    SKINS_INFO = 1 << 12,
    CHESTS_INFO = 1 << 13,
    FIRST_MISSIONS_GENERATED = 1 << 14,
    EGG_INFO = 1 << 15,
    GOLDEN_FRAGMENTS_INFO = 1 << 16,
    FIRST_EGG_COLLECTED = 1 << 17,
    BOOST_SPACE = 1 << 18,
    TOURNAMENT_INFO = 1 << 19,
    TOURNAMENT_BUILD = 1 << 20,
    QUEST_INFO = 1 << 21,
    PRE_REG_REWARDS = 1 << 22,
    SPECIAL_DRAGONS_UNLOCKED = 1 << 23,
    LEAGUES_INFO = 1 << 24,
    BABY_PETS_INFO = 1 << 25,
    FIRE_SHOP_INFO = 1 << 26,
    CUSTOMIZE_BUTTON_NEW = 1 << 27,
    BOSS_VIZIRU_GET_DAMAGE = 1 << 28,
    BOSS_VIZIRU_HIT_LAVA_ROCK = 1 << 29,
    BOSS_INFO = 1 << 30,
    BOSS_BUTTON_NEW = 1 << 31,
    ALL = -1
};

/// The steps for which the first number had no bits left.
enum class TutorialStepExtended { INIT = 1 << 0, BONUS_BUTTON_NEW = 1 << 1, BONUS_MENU_FIRST_TIME = 1 << 2, ALL = -1 };

}  // namespace game
