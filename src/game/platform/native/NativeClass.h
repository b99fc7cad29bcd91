#pragma once

#include "engine/base/Json.h"

namespace game {

/// A class of the device's own code. Where the device lacks a method, calling it does nothing and gives none, which
/// reads as false, 0 or an empty text. What a method throws reaches the caller.
struct NativeClass {
    std::string_view name;

    Json Call(std::string_view method, std::initializer_list<Json> arguments = {}) const;
    bool Has(std::string_view method) const;
};

/// The framework's native layer: device facts, notifications, permissions, sharing and the game service. What it has to
/// say later comes through the `NativeEventsManager`.
inline constexpr NativeClass KESTIO_NATIVE{"KestioNative"};

}  // namespace game
