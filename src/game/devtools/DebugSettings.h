/*
 * Names the developer's switches as constant pairs of key and default, while their values live in
 * the preferences. Calling a switch looks its key up afresh, and `Set` writes it back, both
 * through the gated helpers in the source file. Beside them stand two kinds of state that the gate
 * does not touch: plain static variables, which last as long as the process, and the fields of the
 * singleton asset, reached through static accessors. `Init` has to run before code that reads the
 * widgets' keys straight from the preferences can count on finding them.
 */
#pragma once

#include "engine/base/Geometry.h"
#include "game/core/singletons/SingletonAsset.h"
#include "game/core/values/Range.h"

namespace game {

// An enum class declared this way has int beneath it, which is enough to return a
// value-initialised one without knowing its enumerators.
enum class SpecialDevice;

/// The developer's switches. The stored ones are behind the cheats gate: in production each reads as its default, and
/// setting it does nothing. Read one as `DebugSettings::showXpBar()`; write it with `.Set(value)`.
class DebugSettings : public SingletonAsset<DebugSettings> {
    CLASS(DebugSettings, SingletonAsset<DebugSettings>)

public:
    // An aggregate with no state of its own, so that a switch can be a constexpr constant. Nothing
    // is cached: two calls in a row can differ if the key was written or the gate changed in
    // between.
    template <class T>
    struct Switch {
        // Does not own its text. The switches below use string literals, which outlive every use.
        std::string_view key;
        // Returned as it is when the gate is closed, and handed to `Prefs::Get` as the default
        // when it is open.
        T fallback;

        T operator()() const;
        // Const, because the value goes to the preferences and not into the object; that is what
        // lets a constexpr switch be set.
        void Set(T value) const;
    };

    /// A cheat that can be stored, but reads as off in every build of this edition.
    struct DisarmedCheat {
        std::string_view key;

        bool operator()() const { return false; }
        // The value goes through the gated setter and shows only to a direct read of the key, such
        // as `Prefs_GetBoolPlayer(key)`. The call operator above ignores it.
        void Set(bool value) const { Prefs_SetBoolPlayer(key, value); }
    };

    // The dragon
    static constexpr DisarmedCheat invulnerable{"DRAGON_INVULNERABLE"};
    static constexpr DisarmedCheat infiniteFire{"DRAGON_INFINITE_FIRE"};
    static constexpr DisarmedCheat infiniteSuperFire{"DRAGON_INFINITE_SUPER_FIRE"};
    static constexpr DisarmedCheat infiniteBoost{"DRAGON_INFINITE_BOOST"};
    // From here on the switches are live ones: with the gate open they read back what was stored.
    static constexpr Switch<bool> eat{"DRAGON_EAT", false};
    static constexpr Switch<bool> slowPowerUp{"DRAGON_SLOW_POWER_UP", false};

    // What is shown
    static constexpr Switch<bool> showXpBar{"SHOW_XP_BAR", false};
    static constexpr Switch<bool> showSpeed{"SHOW_SPEED", false};
    static constexpr Switch<bool> showAllCollectibles{"SHOW_ALL_COLLECTIBLES", false};
    static constexpr Switch<bool> showStats{"SHOW_STATS", false};
    static constexpr Switch<bool> showFps{"SHOW_FPS", false};
    static constexpr Switch<bool> showFpsRecorder{"SHOW_FPS_RECORDER", false};
    static constexpr Switch<bool> showMissingTids{"SHOW_MISSING_TIDS", false};
    static constexpr Switch<bool> showHiddenPets{"SHOW_HIDDEN_PETS", false};
    static constexpr Switch<bool> showSafeArea{"SHOW_SAFE_AREA", false};
    static constexpr Switch<bool> specialDates{"SHOW_SPECIAL_DATES", false};
    static constexpr Switch<bool> verticalOrientation{"VERTICAL_ORIENTATION", false};
    static constexpr Switch<bool> tiltControlDebugUI{"TILT_CONTROL_DEBUG_UI", false};
    // `Init` writes this one and `fogBlendType` back as ints, beside the bool switches.
    static constexpr Switch<int> localizationDebugMode{"LOCALIZATION_DEBUG_MODE", 0};

    // A run
    static constexpr Switch<bool> ingameHud{"INGAME_HUD", true};
    // `Init` stores this switch, `ingameHud` and the two particle switches below, so a direct read
    // of their keys finds a value.
    static constexpr Switch<bool> ingameSpawners{"INGAME_SPAWNERS", true};
    static constexpr Switch<bool> ingameParticlesFeedback{"INGAME_PARTICLES_FEEDBACK", true};
    static constexpr Switch<bool> ingameParticlesEaten{"INGAME_PARTICLES_EATEN", true};
    // Not among those that `Init` stores, so a direct reader of this key has to bring a default of
    // its own.
    static constexpr Switch<bool> ingameDragonMotionSafe{"INGAME_DRAGON_MOTION_SAFE", true};
    static constexpr Switch<int> fogBlendType{"FOG_BLEND_TYPE", 0};
    static constexpr Switch<bool> allowCameraZoomOnBoost{"ALLOW_ZOOM_ON_BOOST", true};
    // The key, not the member's name, ties a switch to its stored value, and here the two differ.
    // Changing the key would leave values already stored behind; renaming the member would not.
    static constexpr Switch<bool> allowCameraZoomOnFire{"ALLOW_ZOOM_ON_FURY", true};
    static constexpr Switch<bool> allowCameraZoomOnSpace{"ALLOW_ZOOM_ON_SPACE", true};
    static constexpr Switch<bool> allowCameraRotation{"ALLOW_CAMERALOOK_ROTATION", true};

    // A special dragon to try
    static constexpr Switch<bool> useSpecialDragon{"USE_SPECIAL_DRAGON", false};
    static constexpr Switch<int> specialDragonTier{"SPECIAL_DRAGON_TIER", 0};
    static constexpr Switch<int> specialDragonPowerLevel{"SPECIAL_DRAGON_POWER_LEVEL", 0};
    static constexpr Switch<int> specialDragonHpBoostLevel{"SPECIAL_DRAGON_HP_BOOST_LEVEL", 0};
    static constexpr Switch<int> specialDragonSpeedBoostLevel{"SPECIAL_DRAGON_SPEED_BOOST_LEVEL", 0};
    static constexpr Switch<int> specialDragonEnergyBoostLevel{"SPECIAL_DRAGON_ENERGY_BOOST_LEVEL", 0};

    // Menus
    static constexpr Switch<bool> menuDisguisesAutoEquip{"MENU_DISGUISES_AUTO_EQUIP", true};
    static constexpr Switch<bool> menuEnableShortcuts{"MENU_ENABLE_SHORTCUTS", false};
    static constexpr Switch<bool> mapZoomReset{"MAP_ZOOM_RESET", false};
    static constexpr Switch<bool> mapPositionReset{"MAP_POSITION_RESET", true};
    static constexpr Switch<bool> popupAdDuration{"POPUP_AD_DURATION", false};

    // Services
    static constexpr Switch<bool> globalEventsDontCacheLeaderboard{"GLOBAL_EVENTS_DONT_CACHE_LEADERBOARD", false};
    // On by default, so a closed gate leaves it on even if false was stored. The same holds for
    // `areAdsEnabled`.
    static constexpr Switch<bool> isAutomaticDownloaderEnabled{"AB_AUTOMATIC_DOWNLOADER", true};
    static constexpr Switch<bool> areAdsEnabled{"ADS_ENABLED", true};
    static constexpr Switch<bool> Persistence_IsForceErrorInMergePopupEnabled{"PERSISTENCE_FORCE_ERROR_IN_MERGE_POPUP",
                                                                              false};
    static constexpr Switch<bool> isFbCloudEnabled{"FB_CLOUD_ENABLED", false};
    static constexpr Switch<bool> isFbCloudIssueEnabled{"FB_CLOUD_ISSUE_ENABLED", false};

    // Keys whose readers bring their own default.
    static constexpr std::string_view DRAGON_EAT_DISTANCE_POWER_UP = "DRAGON_EAT_DISTANCE_POWER_UP";
    // Until something is stored under such a key, two readers that pass different defaults see
    // different values, so they need to agree on one.
    static constexpr std::string_view SHOW_COLLISIONS = "SHOW_COLLISIONS";
    static constexpr std::string_view RESOLUTION_FACTOR = "RESOLUTION_FACTOR";
    static constexpr std::string_view SIMULATED_SPECIAL_DEVICE = "SIMULATED_SPECIAL_DEVICE";
    // `Init` stores this key with a default of true, so afterwards an ungated reader finds a value
    // instead of its own default.
    static constexpr std::string_view FOG_MANAGER = "FOG_MANAGER";
    static constexpr std::string_view DPAD_MODE = "DPAD_MODE";
    static constexpr std::string_view DPAD_SMOOTH_FACTOR = "DPAD_SMOOTH_FACTOR";
    static constexpr std::string_view DPAD_THRESHOLD = "DPAD_THRESHOLD";
    static constexpr std::string_view DPAD_BREAK_TOLERANCE = "DPAD_BREAK_TOLERANCE";
    static constexpr std::string_view DPAD_CLAMP_DOT = "DPAD_CLAMP_DOT";
    static constexpr std::string_view BOOST_PAD_FOLLOW = "BOOST_PAD_FOLLOW";
    static constexpr std::string_view BOOST_AUTO_RESTART = "BOOST_AUTO_RESTART";
    static constexpr std::string_view MENU_CAMERA_TRANSITION_DURATION = "MENU_CAMERA_TRANSITION_DURATION";
    static constexpr std::string_view POPUP_AD_DURATION = "POPUP_AD_DURATION";
    static constexpr std::string_view MAP_ZOOM_SPEED = "MAP_ZOOM_SPEED";
    static constexpr std::string_view SPECIAL_DRAGON_SKU = "SPECIAL_DRAGON_SKU";

    // Neither stored nor gated.
    static inline bool hitStopEnabled = true;
    // Inline makes each of these one variable shared by all files that include the header. A
    // change takes effect at once and is gone when the process ends.
    static inline bool ignoreSpawnTime = false;
    static inline bool spawnChance0 = false;
    static inline bool spawnChance100 = false;
    static inline bool overrideSpawnPoint = false;
    static inline std::string spawnArea = "area1";
    static inline std::string spawnPoint = "v0";

    /// Stores the present values of the switches that the panel's widgets read directly.
    static void Init();

    // The fallback answers for a closed gate as well as for a missing key, so it should be the
    // value that suits a player's game.
    static bool Prefs_GetBoolPlayer(std::string_view key, bool fallback = false);
    static int Prefs_GetIntPlayer(std::string_view key, int fallback = 0);
    static float Prefs_GetFloatPlayer(std::string_view key, float fallback = 0.f);
    // Returns a string of its own, so the text behind `fallback` need only last for the call.
    static std::string Prefs_GetStringPlayer(std::string_view key, std::string_view fallback = {});
    // Like the three setters below, does nothing while the gate is closed. A value that must be
    // kept regardless needs the force variant.
    static void Prefs_SetBoolPlayer(std::string_view key, bool value);
    static void Prefs_SetIntPlayer(std::string_view key, int value);
    static void Prefs_SetFloatPlayer(std::string_view key, float value);
    static void Prefs_SetStringPlayer(std::string_view key, std::string_view value);
    // These store whatever the gate says.
    static void Prefs_ForceSetBoolPlayer(std::string_view key, bool value);
    static void Prefs_ForceSetIntPlayer(std::string_view key, int value);
    static void Prefs_ForceSetFloatPlayer(std::string_view key, float value);
    static void Prefs_ForceSetStringPlayer(std::string_view key, std::string_view value);

    // The asset's own fields, which are not gated.
    static bool useDebugServer() { return instance()->m_useDebugServer; }
    // Changes the loaded asset in memory and writes nothing to the preferences, as do the other
    // setters of this group.
    static void setUseDebugServer(bool use) { instance()->m_useDebugServer = use; }
    /// Seconds that the debug server takes to answer.
    static Range serverDelayRange() { return instance()->m_debugServerDelayRange; }
    static void setServerDelayRange(Range range) { instance()->m_debugServerDelayRange = range; }
    static bool useLiveEventsDebugCalls() { return instance()->m_useLiveEventsDebugCalls; }
    static void setUseLiveEventsDebugCalls(bool use) { instance()->m_useLiveEventsDebugCalls = use; }
    static bool useDownloadablesMockHandlers() { return instance()->m_useDownloadablesMockHandlers; }
    static void setUseDownloadablesMockHandlers(bool use) { instance()->m_useDownloadablesMockHandlers = use; }
    // Has no setter, and neither have the safe area and the form's address below: they keep what
    // the asset gives them.
    static bool useEngineSafeArea() { return instance()->m_useEngineSafeArea; }
    /// In pixels; the whole screen unless the asset sets one.
    static Rect debugSafeArea();
    /// The address of the players' survey form, without the player.
    static const std::string& surveyFormAddress() { return instance()->m_surveyFormAddress; }
    /// No device is simulated in any build of this edition.
    static SpecialDevice simulatedSpecialDevice() { return {}; }

private:
    // These fields are listed in `DESCRIBE` in the source file, and a new one has to be added
    // there to be described with them. The initialisers are the values before an asset supplies
    // its own.
    bool m_useDebugServer = false;
    Range m_debugServerDelayRange{0.f, 0.f};
    bool m_useLiveEventsDebugCalls = false;
    bool m_useDownloadablesMockHandlers = false;
    bool m_useEngineSafeArea = false;
    // Decides whether `m_debugSafeArea` counts. While it is false, `debugSafeArea()` ignores that
    // rectangle and answers with the whole screen.
    bool m_useDebugSafeArea = false;
    Rect m_debugSafeArea;
    std::string m_surveyFormAddress;
};

}  // namespace game
