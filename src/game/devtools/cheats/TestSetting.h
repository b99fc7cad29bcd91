#pragma once

#include "game/core/values/Prefs.h"

namespace game {

/// One value that a tab of the control panel keeps in the stored preferences. Unlike the switches of `DebugSettings`,
/// it takes effect in any build.
template <class T, class Stored = T>
struct TestSetting {
    std::string_view key;
    Stored fallback{};
    /// While this says no, the setting reads as `idle`. May be none.
    bool (*applies)() = nullptr;
    Stored idle{};

    T operator()() const { return applies && !applies() ? T(idle) : static_cast<T>(Prefs::Get(key, fallback)); }
    void Set(const T& value) const { Prefs::Set(key, static_cast<Stored>(value)); }
};

}  // namespace game
