/*
 * Converts feature settings between text and typed values, guided by one registry that gives each
 * key its type, default and range. Text goes through Parse, which yields a number, a plain text or
 * an index among the type's names, and only then into the record. Reads try the stored value
 * first, then the registry's default. The setters store only registered keys, each with the
 * variant alternative of its type, and the typed getters depend on that.
 */
#include "game/app/quality/FeatureSettings.h"

#include "engine/base/Numbers.h"
#include "engine/reflect/Enum.h"

namespace game {
namespace {

using EValueType = FeatureSettings::EValueType;
using Value = FeatureSettings::Value;

// An empty span marks a type without named values; callers then list no choices and accept no
// index.
std::span<const EnumEntry> TextsOf(EValueType type) {
    // "true" must keep the value 1, as GetValueAsBool compares the stored index with 1.
    static constexpr EnumEntry BOOLS[] = {{"false", 0}, {"true", 1}};
    switch (type) {
        case EValueType::Bool: return BOOLS;
        case EValueType::Level2: return EnumEntries<ELevel2Values>();
        case EValueType::Level3: return EnumEntries<ELevel3Values>();
        case EValueType::Level4: return EnumEntries<ELevel4Values>();
        case EValueType::Level5: return EnumEntries<ELevel5Values>();
        case EValueType::QualityLevel: return EnumEntries<EQualityLevelValues>();
        default: return {};
    }
}

std::optional<Value> Parse(EValueType type, std::string_view text) {
    if (type == EValueType::String) return std::string(text);
    if (type == EValueType::Int) return Numbers::ParseInt(text);
    if (type == EValueType::Float) {
        const std::optional<float> number = Numbers::ParseFloat(text);
        // Infinity and NaN fall through to the empty list below and end as no value.
        if (number && std::isfinite(*number)) return *number;
    }
    for (const EnumEntry& entry : TextsOf(type)) {
        // The name must match exactly: a bool takes "true" but not "1", and for a Level3 "mid"
        // gives 1.
        if (entry.name == text) return static_cast<int>(entry.value);
    }
    return std::nullopt;
}

const FeatureSettings::Data* Find(std::string_view key) {
    return FeatureSettings::Datas().Find(key);
}

}  // namespace

const OrderedMap<std::string, FeatureSettings::Data>& FeatureSettings::Datas() {
    // Built once, on first use, and never changed, so pointers into it stay valid.
    static const OrderedMap<std::string, Data> registry = [] {
        using enum EValueType;
        constexpr int OFF = 0;
        constexpr int ON = 1;
        // Columns are type, default, minimum and maximum. A default must use its type's own
        // alternative: a Float written as 0 instead of 0.f would make GetValueAsFloat throw while
        // the key is unset. A level's default is an index, so particles starts at 2, "mid".
        const std::pair<std::string_view, Data> rows[] = {
            {KEY_SKU, {String, std::string()}},
            {KEY_ORDER, {Int, 0, 0}},
            {KEY_RATING, {Float, 0.f, 0, 1}},
            {KEY_MIN_MEMORY, {Int, 0, 0}},
            {KEY_GFX_MEMORY, {Int, 0, 0}},
            {KEY_PROFILE, {String, std::string()}},
            {KEY_QUALITY_LEVEL, {QualityLevel, 0}},
            {KEY_SHADERS_LEVEL, {Level3, 0}},
            {KEY_LIGHTMAP, {Bool, OFF}},
            {KEY_HELICOPTER_DESTROYS, {Bool, OFF}},
            {KEY_GLOW_EFFECT, {Bool, OFF}},
            {KEY_DRUNK_EFFECT, {Bool, ON}},
            {KEY_FRAME_COLOR_EFFECT, {Bool, ON}},
            {KEY_ENTITIES_LOD, {Level2, 0}},
            {KEY_LEVELS_LOD, {Level4, 1}},
            {KEY_BOSS_ZOOM_OUT, {Bool, OFF}},
            {KEY_DECO_SPAWNERS, {Bool, OFF}},
            {KEY_LOCK_EFFECT, {Bool, OFF}},
            {KEY_PARTICLES, {Level5, 2}},
            {KEY_PARTICLES_FEEDBACK, {Bool, OFF}},
            {KEY_PET_INTERPOLATES, {Bool, OFF}},
            {MAX_ZOOM_COST, {Int, 3}},
            {KEY_RESOLUTION_FACTOR, {Float, 1.f}},
            {KEY_TRACKING, {Bool, OFF}},
            {KEY_PERFORMANCE_TRACKING, {Bool, OFF}},
            {KEY_PERFORMANCE_TRACKING_DELAY, {Int, 0}},
            {KEY_TRACKING_OFFLINE_CACHED, {Bool, ON}},
            {KEY_SAFE_TRACKING_OFFLINE_CACHED, {Bool, ON}},
            {KEY_TRACKING_STORE_UNSENT_ON_SAVE_GAME, {Bool, ON}},
            {KEY_TRACKING_STORE_UNSENT_MIN_TIME, {Float, 5.f}},
            {KEY_CONTENT_DELTAS, {Bool, ON}},
            {KEY_CONTENT_DELTAS_CACHED, {Bool, ON}},
            {KEY_CUSTOMIZER_BLOCKER, {Bool, OFF}},
            {KEY_AUTOMATIC_RELOGIN, {Bool, ON}},
            {KEY_AUTOMATIC_RELOGIN_PERIOD, {Int, 60}},
            {KEY_AD_TIMEOUT, {Int, 5, 0}},
            {KEY_PENDING_TRANSACTIONS_SERVER_CONFIRM, {Bool, OFF}},
            {KEY_CP2, {Bool, ON}},
            {KEY_CP2_INTERSTITIAL, {Bool, ON}},
            {KEY_CP2_INTERSTITIAL_FREQUENCY, {Int, 0}},
            {KEY_CP2_INTERSTITIAL_MIN_ROUNDS, {Int, 0}},
            {KEY_CRASHLYTICS, {Bool, OFF}},
            {KEY_SOCIAL_PLAFTORM_LOGIN_TIMEOUT, {Float, 10.f}},
            {KEY_IMPLICIT_CLOUD_SAVE, {Bool, ON}},
            {KEY_FACEBOOK_CLOUD_SAVE, {Bool, OFF}},
        };
        OrderedMap<std::string, Data> byKey;
        for (const auto& [key, data] : rows) byKey[key] = data;
        return byKey;
    }();
    return registry;
}

std::vector<std::string> FeatureSettings::GetKeyValuesAsString(std::string_view key) {
    std::vector<std::string> texts;
    if (const Data* data = Find(key)) {
        for (const EnumEntry& entry : TextsOf(data->ValueType)) texts.emplace_back(entry.name);
    }
    return texts;
}

bool FeatureSettings::ParseValue(std::string_view key, std::string_view text) {
    const Data* data = Find(key);
    if (!data || !Parse(data->ValueType, text)) return false;
    // A name such as "high" is no number and skips the range test; for the rating, "0.5" passes
    // and "1.5" fails.
    const std::optional<double> number = Numbers::ParseDouble(text);
    return !number || (*number >= data->Min && *number <= data->Max);
}

const Value& FeatureSettings::GetValue(std::string_view key) const {
    if (const Value* stored = m_values.Find(key)) return *stored;
    if (const Data* data = Find(key)) return data->DefaultValue;
    throw std::invalid_argument(fmt::format("there is no feature setting \"{}\"", key));
}

std::string FeatureSettings::GetValueAsString(std::string_view key) const {
    const Value& value = GetValue(key);
    // GetValue has already thrown for an unregistered key, so Find cannot return null here.
    switch (const EValueType type = Find(key)->ValueType) {
        case EValueType::String: return std::get<std::string>(value);
        case EValueType::Float: return Numbers::ToString(std::get<float>(value));
        case EValueType::Int: return Numbers::ToString(std::get<int>(value));
        // The stored number serves as a position, so a level's values must run from 0 without
        // gaps.
        default: return std::string(TextsOf(type)[std::get<int>(value)].name);
    }
}

void FeatureSettings::SetValueFromString(std::string_view key, std::string_view text) {
    const Data* data = Find(key);
    if (!data) return;
    // Refused text leaves the earlier value, so a bad entry in one layer does not undo the layer
    // below. The registered range plays no part here; ParseValue applies it.
    if (std::optional<Value> value = Parse(data->ValueType, text)) m_values[key] = std::move(*value);
}

void FeatureSettings::SetValueFromIndex(std::string_view key, int index) {
    const Data* data = Find(key);
    // Int, Float and String have no names, so no index passes for them; a Level3 takes 0 to 2.
    if (data && index >= 0 && index < std::ssize(TextsOf(data->ValueType))) m_values[key] = index;
}

void FeatureSettings::OverrideFromJSON(const Json& json) {
    for (const auto& [key, value] : json.members()) SetValueFromString(key, value.AsString());
}

void FeatureSettings::FromJSON(const Json& json) {
    // Without this, keys that the object does not name would keep their earlier values instead of
    // returning to their defaults.
    Reset();
    OverrideFromJSON(json);
}

Json FeatureSettings::ToJSON() const {
    Json json = Json::Object();
    // Values are written as texts, the form that SetValueFromString reads, so the result can serve
    // as a layer again.
    for (const auto& [key, value] : m_values) json.Set(key, GetValueAsString(key));
    return json;
}

}  // namespace game
