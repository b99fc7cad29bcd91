// The fetching of the server's settings, on the game's clock, against the built-in server.
#include "engine/device/Device.h"
#include "game/GameFixture.h"

namespace game {
namespace {

using Fault = standin::Backend::Fault;

class ServerSettingsTest : public GameFixture {
protected:
    ServerSettingsTest() { TickServerClients(); }

    static int Fetches() { return backend().CountRequests("/api/aquality/"); }

    /// The uploads of the chosen profile, when the server does not know the device and the player logs in so late.
    int UploadsAfterALoginAt(double seconds) {
        backend().SetFault({.kind = Fault::Kind::Status, .only = "/api/aquality/", .status = 204});
        RunFor(seconds);
        EXPECT_EQ(Fetches(), 1);
        EXPECT_EQ(backend().CountRequests("/api/quality/upload"), 0);
        LogInToServer();
        RunFor(2);
        return backend().CountRequests("/api/quality/upload");
    }
};

TEST_F(ServerSettingsTest, AFailedConnectionCheckIsTriedAgainFifteenSecondsLater) {
    Device::SetReachability(Reachability::None);
    RunFor(0.5);
    Device::SetReachability(Reachability::LocalArea);
    RunFor(14.2);
    EXPECT_EQ(Fetches(), 0);
    RunFor(1);
    EXPECT_EQ(Fetches(), 1);
    RunFor(30);
    EXPECT_EQ(Fetches(), 1);
}

TEST_F(ServerSettingsTest, AnUnknownDeviceTellsTheServerItsProfileAtALoginWithinNinetySeconds) {
    EXPECT_EQ(UploadsAfterALoginAt(88), 1);
}

TEST_F(ServerSettingsTest, AnUnknownDeviceTellsTheServerNothingAtALoginAfterNinetySeconds) {
    EXPECT_EQ(UploadsAfterALoginAt(92), 0);
}

}  // namespace
}  // namespace game
