#pragma once

#include "engine/base/Json.h"
#include "engine/base/OrderedMap.h"

namespace game {

// The levels that a feature can have. Their names are the texts in rules and server settings.
enum class ELevel2Values { low, high };
enum class ELevel3Values { low, mid, high };
enum class ELevel4Values { very_low, low, mid, high };
enum class ELevel5Values { very_low, low, mid, high, very_high };
enum class EQualityLevelValues { very_low, low, mid, high, very_high, deprecated };

/// A record of feature values, filled in layers from JSON objects of texts. A key that was never set reads as its
/// default. Reading an unregistered key throws. Game code asks the `FeatureSettingsManager` instead.
class FeatureSettings {
public:
    using ELevel2Values = game::ELevel2Values;
    using ELevel3Values = game::ELevel3Values;
    using ELevel4Values = game::ELevel4Values;
    using ELevel5Values = game::ELevel5Values;
    using EQualityLevelValues = game::EQualityLevelValues;
    enum class EValueType { Bool, Int, Float, String, Level2, Level3, Level4, Level5, QualityLevel };
    /// For a bool or a level, its index among the type's texts.
    using Value = std::variant<int, float, std::string>;

    /// A registered key.
    struct Data {
        EValueType ValueType;
        Value DefaultValue;
        // What a number should lie within.
        double Min = std::numeric_limits<double>::lowest();
        double Max = std::numeric_limits<double>::max();
    };

    static constexpr std::string_view KEY_SKU = "sku";
    static constexpr std::string_view KEY_ORDER = "order";
    static constexpr std::string_view KEY_RATING = "rating";
    static constexpr std::string_view KEY_MIN_MEMORY = "minMemory";
    static constexpr std::string_view KEY_GFX_MEMORY = "gfxMemory";
    static constexpr std::string_view KEY_PROFILE = "profile";
    static constexpr std::string_view KEY_QUALITY_LEVEL = "qualityLevel";
    static constexpr std::string_view KEY_SHADERS_LEVEL = "shadersLevel";
    static constexpr std::string_view KEY_LIGHTMAP = "lightmap";
    static constexpr std::string_view KEY_HELICOPTER_DESTROYS = "helicopterDestroys";
    static constexpr std::string_view KEY_GLOW_EFFECT = "glow";
    static constexpr std::string_view KEY_DRUNK_EFFECT = "drunkEffect";
    static constexpr std::string_view KEY_FRAME_COLOR_EFFECT = "frameColorEffect";
    static constexpr std::string_view KEY_ENTITIES_LOD = "entitiesLOD";
    static constexpr std::string_view KEY_LEVELS_LOD = "levelsLOD";
    static constexpr std::string_view KEY_BOSS_ZOOM_OUT = "bossZoomOut";
    static constexpr std::string_view KEY_DECO_SPAWNERS = "decoSpawners";
    static constexpr std::string_view KEY_LOCK_EFFECT = "lockEffect";
    static constexpr std::string_view KEY_PARTICLES = "particles";
    static constexpr std::string_view KEY_PARTICLES_FEEDBACK = "particlesFeedback";
    static constexpr std::string_view KEY_PET_INTERPOLATES = "petRigidbodyInterpolate";
    static constexpr std::string_view MAX_ZOOM_COST = "max_zoom_cost";
    static constexpr std::string_view KEY_RESOLUTION_FACTOR = "resolutionFactor";
    static constexpr std::string_view KEY_TRACKING = "tracking";
    static constexpr std::string_view KEY_PERFORMANCE_TRACKING = "performanceTracking";
    static constexpr std::string_view KEY_PERFORMANCE_TRACKING_DELAY = "performanceTrackingDelay";
    static constexpr std::string_view KEY_TRACKING_OFFLINE_CACHED = "trackingOfflineCached";
    static constexpr std::string_view KEY_SAFE_TRACKING_OFFLINE_CACHED = "trackingSafeOfflineCached";
    static constexpr std::string_view KEY_TRACKING_STORE_UNSENT_ON_SAVE_GAME = "trackingStoreUnsentOnSaveGame";
    static constexpr std::string_view KEY_TRACKING_STORE_UNSENT_MIN_TIME = "trackingStoreUnsentMinTime";
    static constexpr std::string_view KEY_CONTENT_DELTAS = "contentDeltas";
    static constexpr std::string_view KEY_CONTENT_DELTAS_CACHED = "contentDeltasCached";
    static constexpr std::string_view KEY_CUSTOMIZER_BLOCKER = "customizerBlocker";
    static constexpr std::string_view KEY_AUTOMATIC_RELOGIN = "automaticRelogin";
    static constexpr std::string_view KEY_AUTOMATIC_RELOGIN_PERIOD = "automaticReloginPeriod";
    static constexpr std::string_view KEY_AD_TIMEOUT = "adTimeout";
    static constexpr std::string_view KEY_PENDING_TRANSACTIONS_SERVER_CONFIRM = "pendingTransactionsServerConfirm";
    static constexpr std::string_view KEY_CP2 = "cp2";
    static constexpr std::string_view KEY_CP2_INTERSTITIAL = "cp2Interstital";
    static constexpr std::string_view KEY_CP2_INTERSTITIAL_FREQUENCY = "cp2InterstitialFrequency";
    static constexpr std::string_view KEY_CP2_INTERSTITIAL_MIN_ROUNDS = "cp2InterstitialMinRounds";
    static constexpr std::string_view KEY_CRASHLYTICS = "crashlytics";
    static constexpr std::string_view KEY_SOCIAL_PLAFTORM_LOGIN_TIMEOUT = "socialPlatformLoginTimeout";
    static constexpr std::string_view KEY_IMPLICIT_CLOUD_SAVE = "implicitCloudSave";
    static constexpr std::string_view KEY_FACEBOOK_CLOUD_SAVE = "facebookCloudSave";

    static const OrderedMap<std::string, Data>& Datas();
    /// Empty for a number, a text and an unregistered key.
    static std::vector<std::string> GetKeyValuesAsString(std::string_view key);
    /// Whether the key is registered and the text is one of its values, within its range.
    static bool ParseValue(std::string_view key, std::string_view text);

    bool GetValueAsBool(std::string_view key) const { return GetValueAsInt(key) == 1; }
    int GetValueAsInt(std::string_view key) const { return std::get<int>(GetValue(key)); }
    float GetValueAsFloat(std::string_view key) const { return std::get<float>(GetValue(key)); }
    template <class Level>
    Level GetValueAsLevel(std::string_view key) const {
        return static_cast<Level>(GetValueAsInt(key));
    }
    /// Of a key of any type.
    std::string GetValueAsString(std::string_view key) const;

    std::string Sku() const { return GetValueAsString(KEY_SKU); }
    std::string Profile() const { return GetValueAsString(KEY_PROFILE); }
    float Rating() const { return GetValueAsFloat(KEY_RATING); }
    void setRating(float rating) { m_values[KEY_RATING] = rating; }
    int MinMemory() const { return GetValueAsInt(KEY_MIN_MEMORY); }
    int GfxMemory() const { return GetValueAsInt(KEY_GFX_MEMORY); }

    // An unregistered key, and a text or index that is no value of the key's type, change nothing.
    void SetValueFromString(std::string_view key, std::string_view text);
    void SetValueFromIndex(std::string_view key, int index);

    void Reset() { m_values.clear(); }
    /// Keys that `json` does not name keep their values.
    void OverrideFromJSON(const Json& json);
    void FromJSON(const Json& json);
    /// The keys that were set.
    Json ToJSON() const;

private:
    const Value& GetValue(std::string_view key) const;

    OrderedMap<std::string, Value> m_values;
};

}  // namespace game
