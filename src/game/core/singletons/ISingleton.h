#pragma once

/// What the singleton bases share. They are for the main thread.
namespace game::ISingleton {

inline constexpr std::string_view RESOURCES_FOLDER = "Singletons/";
inline constexpr std::string_view PARENT_OBJECT_NAME = "Singletons";

enum class EState { INIT, CREATING_INSTANCE, READY, DESTROYING_INSTANCE, APPLICATION_QUITTING };

/// A request that comes while the instance is being made gets none, and so does every request after quitting.
constexpr bool MayCreate(EState state) {
    return state != EState::CREATING_INSTANCE && state != EState::APPLICATION_QUITTING;
}

/// The resource path that `T` states in a constant `PATH`, or nothing.
template <class T>
constexpr std::string_view OwnPath() {
    if constexpr (requires { T::PATH; }) return T::PATH;
    return {};
}

}  // namespace game::ISingleton
