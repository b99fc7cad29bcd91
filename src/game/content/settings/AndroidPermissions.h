#pragma once

/// The permissions that an Android manifest can declare.
namespace game::AndroidPermissions {

struct Group {
    std::string_view name;
    std::vector<std::string_view> permissions;
};

/// Granted without asking.
std::span<const std::string_view> Normal();
/// Granted by the user, a whole group at a time.
std::span<const Group> DangerousByGroup();

}  // namespace game::AndroidPermissions
