#pragma once

namespace game {

/// The events of the `Broadcaster`.
enum class BroadcastEventType {
    POPUP_CREATED,
    POPUP_OPENED,
    POPUP_CLOSED,
    POPUP_DESTROYED,
    EGG_STATE_CHANGED,
    LANGUAGE_CHANGED,
    FONT_CHANGE_STARTED,
    FONT_CHANGE_FINISHED,
    PROFILE_MAP_UNLOCKED,
    APPLY_ENTITY_POWERUPS,
    FURY_RUSH_TOGGLED,
    UI_MAP_ZOOM_CHANGED,
    UI_MAP_EXPIRED,
    GAME_LEVEL_LOADED,
    GAME_AREA_ENTER,
    GAME_AREA_EXIT,
    GAME_ENDED,
    BOOST_TOGGLED,
    SPECIAL_POWER_TOGGLED,
    DEBUG_REFRESH_DAILY_REWARDS,
    DEBUG_REFRESH_XPROMO_CYCLE,
    SHIELD_HIT,
    POOL_MANAGER_READY,
    GAME_PAUSED,
    SEASON_CHANGED,
    CHOMVY_MODE_ENTITY_EATEN,
    START_COLLECTIBLE_CHOMVY_MODE,
    QUALITY_PROFILE_CHANGED,
    CLUSTER_ID_ASSIGNED,
    COUNT
};

/// Base of the payloads. A payload is good only for the call that delivers it.
struct BroadcastEventInfo {
    virtual ~BroadcastEventInfo() = default;
};

/// Has a member `Type`, the class of the event's payload.
template <BroadcastEventType event>
struct BroadcastPayload {
    using Type = BroadcastEventInfo;
};

// Each payload is defined beside the code that sends it.
#define PAYLOAD(name, payload)                          \
    struct payload;                                     \
    template <>                                         \
    struct BroadcastPayload<BroadcastEventType::name> { \
        using Type = payload;                           \
    }

PAYLOAD(POPUP_CREATED, PopupManagementInfo);
PAYLOAD(POPUP_OPENED, PopupManagementInfo);
PAYLOAD(POPUP_CLOSED, PopupManagementInfo);
PAYLOAD(POPUP_DESTROYED, PopupManagementInfo);
PAYLOAD(EGG_STATE_CHANGED, EggStateChanged);
PAYLOAD(FURY_RUSH_TOGGLED, FuryRushToggled);
PAYLOAD(UI_MAP_ZOOM_CHANGED, UIMapZoomChanged);
PAYLOAD(BOOST_TOGGLED, ToggleParam);
PAYLOAD(SPECIAL_POWER_TOGGLED, ToggleParam);
PAYLOAD(SHIELD_HIT, ShieldHit);
PAYLOAD(GAME_PAUSED, ToggleParam);
PAYLOAD(SEASON_CHANGED, SeasonChangedEventInfo);
PAYLOAD(CHOMVY_MODE_ENTITY_EATEN, PositionEventInfo);
PAYLOAD(CLUSTER_ID_ASSIGNED, ClusterIdEventInfo);

#undef PAYLOAD

}  // namespace game
