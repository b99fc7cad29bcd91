/*
 * Asks the device for the method before calling it, so a missing one gives an empty Json without
 * reaching Native::Call.
 */
#include "game/platform/native/NativeClass.h"

#include "engine/device/Native.h"

namespace game {

Json NativeClass::Call(std::string_view method, std::initializer_list<Json> arguments) const {
    return Has(method) ? Native::Call(name, method, arguments) : Json();
}

bool NativeClass::Has(std::string_view method) const {
    return Native::Has(name, method);
}

}  // namespace game
