/*
 * Holds two fixed tables of Android permission names, one flat and one keyed by permission group,
 * and hands them out as views. Both tables are local statics, so the spans stay valid after the
 * calls return and callers need not copy them. The caller gets read-only access and shares the
 * same storage with every other caller.
 */
#include "game/content/settings/AndroidPermissions.h"

namespace game::AndroidPermissions {

// The span takes its length from the array, so a permission is added by adding a row here and
// nothing else in this function has to change.
std::span<const std::string_view> Normal() {
    // It must be static: a plain local array would be gone on return and leave the span dangling.
    // The views point at string literals, which last as long as the program.
    static constexpr std::string_view c_kNormalPermissions[]{
        "android.permission.ACCESS_LOCATION_EXTRA_COMMANDS",
        "android.permission.ACCESS_NETWORK_STATE",
        "android.permission.ACCESS_NOTIFICATION_POLICY",
        "android.permission.ACCESS_WIFI_STATE",
        "android.permission.BLUETOOTH",
        "android.permission.BLUETOOTH_ADMIN",
        "android.permission.BROADCAST_STICKY",
        "android.permission.CHANGE_NETWORK_STATE",
        "android.permission.CHANGE_WIFI_MULTICAST_STATE",
        "android.permission.CHANGE_WIFI_STATE",
        "android.permission.DISABLE_KEYGUARD",
        "android.permission.EXPAND_STATUS_BAR",
        "android.permission.GET_PACKAGE_SIZE",
        "android.permission.INSTALL_SHORTCUT",
        "android.permission.INTERNET",
        "android.permission.KILL_BACKGROUND_PROCESSES",
        "android.permission.MODIFY_AUDIO_SETTINGS",
        "android.permission.NFC",
        "android.permission.READ_SYNC_SETTINGS",
        "android.permission.READ_SYNC_STATS",
        "android.permission.RECEIVE_BOOT_COMPLETED",
        "android.permission.REORDER_TASKS",
        "android.permission.REQUEST_IGNORE_BATTERY_OPTIMIZATIONS",
        "android.permission.REQUEST_INSTALL_PACKAGES",
        "android.permission.SET_ALARM",
        "android.permission.SET_TIME_ZONE",
        "android.permission.SET_WALLPAPER",
        "android.permission.SET_WALLPAPER_HINTS",
        "android.permission.TRANSMIT_IR",
        "android.permission.UNINSTALL_SHORTCUT",
        "android.permission.USE_FINGERPRINT",
        "android.permission.VIBRATE",
        "android.permission.WAKE_LOCK",
        "android.permission.WRITE_SYNC_SETTINGS",
    };
    return c_kNormalPermissions;
}

// The group names are Android's own without the "android.permission-group." prefix, so they are
// not full identifiers that the system would accept.
std::span<const Group> DangerousByGroup() {
    // Each group owns a vector, so this table is built at run time, on the first call, and later
    // calls reuse it. Initialising a local static is thread-safe in C++.
    static const Group c_DangerousPermissionsByGroup[]{
        {"CALENDAR", {"android.permission.READ_CALENDAR", "android.permission.WRITE_CALENDAR"}},
        {"CAMERA", {"android.permission.CAMERA"}},
        {"CONTACTS",
         {"android.permission.READ_CONTACTS", "android.permission.WRITE_CONTACTS", "android.permission.GET_ACCOUNTS"}},
        {"LOCATION", {"android.permission.ACCESS_FINE_LOCATION", "android.permission.ACCESS_COARSE_LOCATION"}},
        {"MICROPHONE", {"android.permission.RECORD_AUDIO"}},
        {"PHONE",
         {"android.permission.READ_PHONE_STATE", "android.permission.READ_PHONE_NUMBERS",
          "android.permission.CALL_PHONE", "android.permission.ANSWER_PHONE_CALLS", "android.permission.READ_CALL_LOG",
          "android.permission.WRITE_CALL_LOG", "android.permission.ADD_VOICEMAIL", "android.permission.USE_SIP",
          "android.permission.PROCESS_OUTGOING_CALLS"}},
        {"SENSORS", {"android.permission.BODY_SENSORS"}},
        {"SMS",
         {"android.permission.SEND_SMS", "android.permission.RECEIVE_SMS", "android.permission.READ_SMS",
          "android.permission.RECEIVE_WAP_PUSH", "android.permission.RECEIVE_MMS"}},
        {"STORAGE", {"android.permission.READ_EXTERNAL_STORAGE", "android.permission.WRITE_EXTERNAL_STORAGE"}},
    };
    return c_DangerousPermissionsByGroup;
}

}  // namespace game::AndroidPermissions
