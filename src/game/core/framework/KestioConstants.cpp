/*
 * Appends the environment's folder to a server address or strips it again. Both directions use
 * FolderOf and a final slash, so that one recognises what the other appended.
 */
#include "game/core/framework/KestioConstants.h"

#include "engine/base/Strings.h"

namespace game::KestioConstants {
namespace {

std::string WithFinalSlash(std::string_view url) {
    return fmt::format("{}{}", url, url.ends_with('/') ? "" : "/");
}

std::string FolderOf(eBuildEnvironments environment) {
    const std::string_view suffix = GetUrlEnvironmentSuffix(environment);
    // An empty suffix must give no folder at all, since WithFinalSlash would turn it into a lone
    // "/".
    return suffix.empty() ? std::string() : WithFinalSlash(suffix);
}

}  // namespace

std::string_view GetUrlEnvironmentSuffix(eBuildEnvironments environment) {
    // Indexed by the enumerator's value, so the order must match eBuildEnvironments:
    // BUILD_STAGE_QC is 3 and gives "qc".
    constexpr std::array<std::string_view, BUILD_ENVIRONMENT_COUNT> SUFFIXES{"local", "int",   "dev",
                                                                             "qc",    "stage", "prod"};
    const auto index = static_cast<size_t>(environment);
    return index < SUFFIXES.size() ? SUFFIXES[index] : "";
}

std::string GetUrlWithEnvironment(std::string_view baseUrl, eBuildEnvironments environment) {
    // "host/api" with BUILD_DEV gives "host/api/dev/".
    return WithFinalSlash(baseUrl) + FolderOf(environment);
}

std::string GetUrlWithoutEnvironment(std::string_view url, eBuildEnvironments environment) {
    const std::string full = WithFinalSlash(url);
    const std::string folder = FolderOf(environment);
    // "host/api/prod" first gains its slash and then loses "prod/", which leaves "host/api/".
    return !folder.empty() && full.ends_with(folder) ? Strings::Replace(full, folder, "") : full;
}

}  // namespace game::KestioConstants
