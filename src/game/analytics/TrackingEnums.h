// What callers tell the analytics facade. Events carry these values by name, so the names must not change.
#pragma once

namespace game {

/// Where a currency came from, or what it went on.
enum class EEconomyGroup {
    // Pinned below zero so that the other groups count up from 0: REMOVE_MISSION is 0,
    // SKIP_MISSION 1, UNLOCK_MAP 2. A value-initialised EEconomyGroup is therefore REMOVE_MISSION,
    // and UNKNOWN has to be set explicitly.
    UNKNOWN = -1,
    REMOVE_MISSION,
    SKIP_MISSION,
    UNLOCK_MAP,
    REVIVE,
    UNLOCK_DRAGON,
    BUY_EGG,
    SKIP_EGG_INCUBATION,
    ACQUIRE_DISGUISE,
    ACQUIRE_FIRE,
    TRY_FIRE,
    SHOP_PC_PACK,
    SHOP_COINS_PACK,
    SHOP_OFFER_PACK,
    SHOP_REMOVE_ADS_PACK,
    SHOP_AD_OFFER_PACK,
    SHOP_PROMOTED_IAP,
    SHOP_KEYS_PACK,
    NOT_ENOUGH_RESOURCES,
    INCENTIVISE_SOCIAL_LOGIN,
    CHEAT,
    REWARD_CHEST,
    REWARD_GLOBAL_EVENT,
    REWARD_LIVE_EVENT,
    REWARD_LEAGUE,
    REWARD_MISSION,
    REWARD_RUN,
    REWARD_AD,
    REWARD_PREREG,
    REWARD_DAILY,
    REWARD_XPROMO_LOCAL,
    REWARD_XPROMO_INCOMING,
    PET_DUPLICATED,
    SHOP_EXCHANGE,
    GLOBAL_EVENT_KEYS_RESET,
    GLOBAL_EVENT_REFUND,
    GLOBAL_EVENT_BONUS,
    TOURNAMENT_ENTRY,
    CUSTOMER_SUPPORT,
    SHOP_PURCHASE_RESUMED,
    REWARD_EXCHANGE,
    CN_EVENT,
    // The mixed case here and in REPLACEMENT_Coin is part of the name that events carry, so
    // bringing it in line with its neighbours would change the reported text.
    REPLACEMENT_Gem,
    REPLACEMENT_Coin,
    REPLACEMENT_FRAGMENT,
    REPLACEMENT_MONTHLYCARD,
    REPLACEMENT_WEEKLYCARD,
    REPLACEMENT_FLAME,
    REPLACEMENT_FLAME_NEW,
    REPLACEMENT_JAWFREY,
    REPLACEMENT_BALROG,
    REPLACEMENT_FIREFISH,
    REPLACEMENT_NEWBIE,
    REPLACEMENT_ICEDRAGON,
    REPLACEMENT_DINODRAGON,
    REPLACEMENT_HEDGEHOGDRAGON,
    REPLACEMENT_CHANNEL,
    WEEKLY_BONUS,
    // This name and some others, such as REVIVE and RANDOM_PACKAGE, also occur in EAdPurpose. The
    // two are separate types, so a shared spelling promises nothing about equal numbers.
    DAILY_BONUS_RANDOM,
    DAILY_BONUS_GEMS,
    DAILY_BONUS_COINS,
    EXPLORESYSTEM,
    MAIN_MISSION,
    UPDATE_PET,
    TEN_LOTTERY_DRAW,
    GAME_VIDEO_CHEST,
    RANDOM_PACKAGE,
    BATTLEPASS_DAILY,
    BATTLEPASS_WEEKLY,
    DRAGON_HALL,
    DRAGON_PALACE,
    SPECIAL_DRAGON_UNLOCK,
    SPECIAL_DRAGON_UPGRADE,
    SPECIAL_LEAGUE,
    LAB_REWARD_MISSION,
    LAB_UNLOCKED_GIFT,
    GOLDEN_FRAGMENTS_REMOVAL,
    DRAGON_DISCOUNT,
    SOLO_QUEST,
    OPEN_BOSS_PORTAL,
    HEAL_DRAGON,
    REWARD_BOSS,
    BONUS_LEVEL_BLESSINGS,
    BONUS_LEVEL_CHALLENGES
};

enum class ELocation { main_menu, game_play };
enum class EUnlockType { SC, HC, video_ads };
enum class EActionsMission { new_immediate, skip_pay, skip_ad, new_pay, new_ad, new_mix, new_wait, done };
// `none` comes first, so a value-initialised multiplier means that none was used.
enum class EEventMultiplier { none, golden_key, ad, hc_payment };
enum class EMarketingIdFrom { FirstLoading, Settings };
enum class EPopupSurveyAction { Yes, No, Later };
enum class EPopupUnsupportedDeviceAction { Shown, Quit, Leave2PLK };
// Has the same names as EPopupSurveyAction, so the text alone does not tell which popup an answer
// came from; the scoped types keep them apart in code.
enum class ERateThisAppResult { Yes, No, Later };
enum class EReferralPopupName { InfoPopup, ErrorPopup, ConfirmationPopup, Shop };
enum class EReferralAction { Info, Invite, Close, InviteMore, Claim };
enum class EReferralOrigin { Shop, Interstitial };

}  // namespace game
