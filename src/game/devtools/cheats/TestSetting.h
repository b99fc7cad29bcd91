#pragma once

#include "game/app/FeatureSettingsManager.h"
#include "game/core/values/Prefs.h"

namespace game {

/// One value that a tab of the control panel keeps in the stored preferences. In production it reads as though nothing
/// were stored, so an edited preferences file cannot change a player's game, and setting it does nothing.
template <class T, class Stored = T>
struct TestSetting {
    std::string_view key;
    Stored fallback{};
    /// While this says no, the setting reads as `idle`. May be none.
    bool (*applies)() = nullptr;
    Stored idle{};

    T operator()() const {
        if (applies && !applies()) return T(idle);
        if (!FeatureSettingsManager::AreTestSettingsEnabled()) return static_cast<T>(fallback);
        return static_cast<T>(Prefs::Get(key, fallback));
    }
    void Set(const T& value) const {
        if (FeatureSettingsManager::AreTestSettingsEnabled()) Prefs::Set(key, static_cast<Stored>(value));
    }
};

}  // namespace game
