/*
 * Loads the content for a test and, on request, drives the clients of the servers. Those clients
 * get their turn here only through a component's `OnFrame`, so `LogInToServer` adds that component
 * before it asks for the login and runs frames.
 */
#include "game/GameFixture.h"

#include "engine/reflect/Describe.h"
#include "game/china/platform/channel/HttpTool.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/content/ContentManager.h"
#include "game/core/framework/GameContext.h"
#include "game/net/GameServerManager.h"

namespace game {
namespace {

class ServerClientsTicker : public Component {
    CLASS(ServerClientsTicker, Component)

    void OnFrame() override {
        GameServerManager::SharedInstance()->Update();
        CNConnectionManager::SharedInstance()->OnUpdate();
        HttpTool::UpData();
    }
};

DESCRIBE(ServerClientsTicker)

}  // namespace

GameFixture::GameFixture(EngineOptions options) : ContentFixture(std::move(options)) {
    ContentManager::InitContent(false);
}

GameFixture::~GameFixture() {
    StopEngine();
}

void GameFixture::TickServerClients() {
    GameContext::AddMainComponent<ServerClientsTicker>();
}

void GameFixture::LogInToServer() {
    TickServerClients();
    GameServerManager::SharedInstance()->Auth({});
    ASSERT_TRUE(RunUntil([] { return GameServerManager::SharedInstance()->IsLoggedIn(); }));
}

}  // namespace game
