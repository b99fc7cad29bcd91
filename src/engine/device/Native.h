#pragma once

#include <functional>

#include "engine/base/Json.h"

/// Where the game meets the code of the device it runs on. Calls go down by class and method name; answers that take
/// time come back as messages to scene objects. Main thread only, but for `Send`.
namespace engine::Native {

/// Gets the arguments as an array. Returns none if it has no result.
using Method = std::function<Json(const Json& arguments)>;

/// For the game. Throws if there is no such method, and lets what the method throws pass.
Json Call(std::string_view className, std::string_view method, std::initializer_list<Json> arguments = {});
bool Has(std::string_view className, std::string_view method);

/// For the device's side. A method of the same name is replaced.
void Register(std::string_view className, std::string_view method, Method body);
void Unregister(std::string_view className);
/// At the start of the next frame, calls the method with the text on the components of the active object of that name.
/// Messages arrive in the order sent. One that finds no receiver is dropped with a warning.
void Send(std::string objectName, std::string method, std::string text);

}  // namespace engine::Native
