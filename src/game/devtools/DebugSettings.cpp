/*
 * Puts the stored switches behind one check. `Switch` and the `Prefs_...Player` getters and
 * setters go through two small helpers that ask whether cheats are enabled before they touch the
 * preferences. The force setters skip that check, and `Init` mixes both ways: it reads through the
 * gate and writes past it.
 */
#include "game/devtools/DebugSettings.h"

#include "engine/device/Screen.h"
#include "engine/reflect/Describe.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/core/values/Prefs.h"

namespace game {
namespace {

// Both arms of the conditional need one type, so the fallback is converted to whatever
// `Prefs::Get` returns for it.
template <class T>
auto GatedGet(std::string_view key, T fallback) {
    using Result = decltype(Prefs::Get(key, fallback));
    return FeatureSettingsManager::AreCheatsEnabled() ? Prefs::Get(key, fallback) : Result(fallback);
}

// With the gate closed the value is dropped silently, and the caller is not told.
template <class T>
void GatedSet(std::string_view key, T value) {
    if (FeatureSettingsManager::AreCheatsEnabled()) Prefs::Set(key, value);
}

}  // namespace

DESCRIBE(DebugSettings, m_useDebugServer, m_debugServerDelayRange, m_useLiveEventsDebugCalls,
         m_useDownloadablesMockHandlers, m_useEngineSafeArea, m_useDebugSafeArea, m_debugSafeArea, m_surveyFormAddress)

template <class T>
T DebugSettings::Switch<T>::operator()() const {
    return GatedGet(key, fallback);
}

template <class T>
void DebugSettings::Switch<T>::Set(T value) const {
    GatedSet(key, value);
}

// The members of `Switch` are defined in this file, so other files can link only against the types
// instantiated here. A switch of another type needs its own line.
template struct DebugSettings::Switch<bool>;
template struct DebugSettings::Switch<int>;

void DebugSettings::Init() {
    // With the gate closed each switch yields its default, which then replaces the stored value: a
    // stored false under INGAME_HUD becomes true. FOG_MANAGER is a bare key, so it gets a
    // temporary switch with a default of true.
    for (const Switch<bool>& setting :
         {ingameHud, ingameSpawners, ingameParticlesFeedback, ingameParticlesEaten, Switch<bool>{FOG_MANAGER, true}}) {
        Prefs::Set(setting.key, setting());
    }
    for (const Switch<int>& setting : {fogBlendType, localizationDebugMode}) Prefs::Set(setting.key, setting());
}

Rect DebugSettings::debugSafeArea() {
    return instance()->m_useDebugSafeArea ? instance()->m_debugSafeArea
                                          : Rect{0.f, 0.f, Screen::Size().x, Screen::Size().y};
}

bool DebugSettings::Prefs_GetBoolPlayer(std::string_view key, bool fallback) {
    return GatedGet(key, fallback);
}

int DebugSettings::Prefs_GetIntPlayer(std::string_view key, int fallback) {
    return GatedGet(key, fallback);
}

float DebugSettings::Prefs_GetFloatPlayer(std::string_view key, float fallback) {
    return GatedGet(key, fallback);
}

std::string DebugSettings::Prefs_GetStringPlayer(std::string_view key, std::string_view fallback) {
    return GatedGet(key, fallback);
}

void DebugSettings::Prefs_SetBoolPlayer(std::string_view key, bool value) {
    GatedSet(key, value);
}

void DebugSettings::Prefs_SetIntPlayer(std::string_view key, int value) {
    GatedSet(key, value);
}

void DebugSettings::Prefs_SetFloatPlayer(std::string_view key, float value) {
    GatedSet(key, value);
}

void DebugSettings::Prefs_SetStringPlayer(std::string_view key, std::string_view value) {
    GatedSet(key, value);
}

// A value forced in while the gate is closed stays hidden from the gated getters, which return
// their fallback until cheats are enabled.
void DebugSettings::Prefs_ForceSetBoolPlayer(std::string_view key, bool value) {
    Prefs::Set(key, value);
}

void DebugSettings::Prefs_ForceSetIntPlayer(std::string_view key, int value) {
    Prefs::Set(key, value);
}

void DebugSettings::Prefs_ForceSetFloatPlayer(std::string_view key, float value) {
    Prefs::Set(key, value);
}

void DebugSettings::Prefs_ForceSetStringPlayer(std::string_view key, std::string_view value) {
    Prefs::Set(key, value);
}

}  // namespace game
