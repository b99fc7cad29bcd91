/*
 * Sends the game's HTTP requests either to a backend run in this process or to the address given
 * in the choice. The constructor selects the environment, starts the backend if no address was
 * given, and reroutes last, once there is somewhere to send requests. The selected environment
 * lives in the game's shared settings, not in this object, so it outlasts it.
 */
#include "launcher/StandIns.h"

#include "engine/base/Strings.h"
#include "engine/http/Http.h"
#include "game/content/settings/KestioSettings.h"
#include "game/net/ServiceSettings.h"
#include "standin/backend/Backend.h"
#include "standin/phone/Phone.h"

namespace launcher {
namespace {

using namespace game::KestioConstants;

/// Where the game's settings say that all its servers are.
constexpr const char* SERVERS_IN_SETTINGS = "http://127.0.0.1";

standin::Backend::Options BackendOptions(const ServerChoice& choice) {
    // The backend takes its keys from the settings that the game holds, so that both ends agree on
    // them.
    const game::ServiceSettings& settings = *game::ServiceSettings::instance();
    return {.folder = choice.storeFolder.empty() ? Files::UserFolder() / "servers" : choice.storeFolder,
            .dataFolders = Engine::options().dataFolders,
            .secrets = {.applicationParole = settings.m_applicationParole,
                        .chinaSecret = settings.m_chinaSecret,
                        .chinaReplyVector = settings.m_chinaReplyVector,
                        .paySalt = settings.m_paySalt,
                        .orderSalt = settings.m_orderSalt,
                        .replyKey = settings.m_replyKey,
                        .exchangeAccessWord = settings.m_exchangeAccessWord},
            .calendar = choice.calendar};
}

}  // namespace

StandIns::StandIns(const ServerChoice& choice) : m_phone(std::make_unique<standin::Phone>()) {
    if (!choice.environment.empty()) SelectEnvironment(choice.environment);
    if (choice.url.empty()) {
        m_backend = std::make_unique<standin::Backend>(BackendOptions(choice));
    } else if (!choice.url.starts_with("http://") && !choice.url.starts_with("https://")) {
        throw std::runtime_error("--server takes an address that begins with http:// or https://");
    }
    Http::Reroute(SERVERS_IN_SETTINGS, m_backend ? m_backend->url() : Strings::TrimEnd(choice.url, "/"));
}

StandIns::~StandIns() {
    // This runs before the members are destroyed, so the rerouting ends while the backend is still
    // there.
    Http::Reroute({}, {});
}

void StandIns::SelectEnvironment(std::string_view name) {
    // Relies on the values of the enumeration running from 0 without gaps.
    for (size_t index = 0; index < BUILD_ENVIRONMENT_COUNT; ++index) {
        const auto environment = static_cast<eBuildEnvironments>(index);
        if (GetUrlEnvironmentSuffix(environment) != name) continue;
        game::KestioSettings::LoadOrDefault()->m_iBuildEnvironmentSelected = environment;
        return;
    }
    throw std::runtime_error(fmt::format("the environments are {}, not \"{}\"", ServerChoice::ENVIRONMENTS, name));
}

std::string_view StandIns::SelectedEnvironment() {
    return GetUrlEnvironmentSuffix(game::KestioSettings::LoadOrDefault()->m_iBuildEnvironmentSelected);
}

}  // namespace launcher
