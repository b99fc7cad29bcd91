/*
 * Holds the one shared tracking object and picks its class from the tracking setting: the working
 * subclass when tracking is on, the silent base class when it is off. Callers reach it through
 * `Instance`, which makes it on first use. The rest turns enum values into event texts and spaces
 * out the saves of unsent events.
 */
#include "game/analytics/GVTrackingManager.h"

#include "engine/base/Time.h"
#include "engine/reflect/Enum.h"
#include "game/analytics/GVTrackingManagerImp.h"
#include "game/app/FeatureSettingsManager.h"

namespace game {
namespace {

std::shared_ptr<GVTrackingManager> s_instance;
bool s_wasTrackingEnabledWhenCreated = false;

template <class E>
std::string_view KeyOf(E value) {
    const std::string_view name = EnumName(value);
    return name.empty() ? GVTrackingManager::UNDEFINED : name;
}

}  // namespace

Ptr<GVTrackingManager> GVTrackingManager::Instance() {
    if (!s_instance) CreateInstance();
    return s_instance.get();
}

void GVTrackingManager::CreateInstance() {
    const bool enabled = FeatureSettingsManager::IsTrackingEnabled();
    // The null test matters on the first call: with tracking off, the flag already matches
    // although nothing has been made.
    if (s_instance && enabled == s_wasTrackingEnabledWhenCreated) return;
    s_wasTrackingEnabledWhenCreated = enabled;
    // Events still queued in the old one are lost; the new one waits for the next `Init`.
    s_instance = enabled ? std::make_shared<GVTrackingManagerImp>() : std::make_shared<GVTrackingManager>();
}

std::string GVTrackingManager::EconomyGroupToString(EEconomyGroup group) {
    const std::string_view name = EnumName(group);
    return name.empty() ? std::to_string(static_cast<int>(group)) : std::string(name);
}

EEconomyGroup GVTrackingManager::StringToEconomyGroup(std::string_view text) {
    return ParseEnum<EEconomyGroup>(text).value_or(EEconomyGroup::UNKNOWN);
}

std::string_view GVTrackingManager::ELocationToKey(ELocation value) {
    return KeyOf(value);
}

std::string_view GVTrackingManager::EUnlockTypeToKey(EUnlockType value) {
    return KeyOf(value);
}

void GVTrackingManager::SaveOfflineUnsentEvents() {
    if (!m_saveOfflineUnsentEventsEnabled) return;
    const double sinceLastSave = Time::Real() - m_saveOfflineUnsentEventLastTimestamp;
    if (sinceLastSave < FeatureSettingsManager::TrackingStoreUnsentMinTime()) return;
    // With a minimum of 5, a save at 100 blocks those before 105; a call that is turned away
    // leaves the stamp alone.
    m_saveOfflineUnsentEventLastTimestamp = Time::Real();
    SaveOfflineUnsentEventsExtended();
}

}  // namespace game
