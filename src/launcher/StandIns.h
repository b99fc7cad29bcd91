#pragma once

#include "engine/scene/Engine.h"

namespace standin {
class Backend;
class Phone;
}  // namespace standin

namespace launcher {

/// Which servers the game talks to.
struct ServerChoice {
    /// Such as "http://example.org:8080". Empty for the built-in ones.
    std::string url;
    /// One of `ENVIRONMENTS`. Empty for the one in the game's settings, which is production.
    std::string environment;
    /// Whether the built-in servers put on their standing calendar of live events. Tests start with nothing on.
    bool calendar = true;
    /// Where the built-in servers keep what they know; empty for "servers" in the user folder.
    std::filesystem::path storeFolder;

    static constexpr std::string_view ENVIRONMENTS = "local, int, dev, qc, stage, prod";
};

/// What a phone and the operator's servers would supply. Make it once the engine runs, and before the game starts; let
/// it go after the engine has stopped.
class StandIns {
public:
    /// Throws if the choice is wrong, or the servers cannot start.
    explicit StandIns(const ServerChoice& choice = {});
    ~StandIns();

    /// Throws for an unknown name. It must come before the game starts.
    static void SelectEnvironment(std::string_view name);
    static std::string_view SelectedEnvironment();

private:
    std::unique_ptr<standin::Backend> m_backend;
    std::unique_ptr<standin::Phone> m_phone;
};

}  // namespace launcher
