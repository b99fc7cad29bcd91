#pragma once

#include "game/ContentFixture.h"
#include "launcher/StandIns.h"
#include "standin/backend/Backend.h"

namespace game {

/// A test with the rules and texts loaded, the phone, and the built-in servers over real HTTP. No scene is open and the
/// application's managers are not made.
class GameFixture : public ContentFixture {
protected:
    GameFixture() : GameFixture(EngineOptions{}) {}
    explicit GameFixture(EngineOptions options);
    ~GameFixture() override;

    static standin::Backend& backend() { return *standin::Backend::current(); }
    /// From now on the clients of the servers get their turn each frame, as they do in the running game.
    void TickServerClients();
    /// Does that, and runs frames until the game server has logged the player in.
    void LogInToServer();

private:
    launcher::StandIns m_standIns{{.calendar = false}};
};

}  // namespace game
