/*
 * Checks that a backend told to refuse connections still keeps its port. Connecting shows whether
 * the backend listens, and a rival socket shows whether the port could be taken, both while the
 * backend refuses and after it has ended.
 */
#include "standin/backend/Backend.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/base/Files.h"
#include "engine/http/TcpSocket.h"

namespace standin {
namespace {

using Kind = Backend::Fault::Kind;
constexpr const char* HOST = "127.0.0.1";

int PortOf(const Backend& backend) {
    const std::string url = backend.url();
    return std::stoi(url.substr(url.rfind(':') + 1));
}

/// Whether the servers of another game on this machine, which take a port as these do, could listen on it.
bool OthersCouldListenOn(int port) {
    const int other = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    // Lets bind pass over old connections still winding down on the port, which could otherwise
    // make it look taken after the backend has ended.
    setsockopt(other, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, HOST, &address.sin_addr);
    const bool listens =
        bind(other, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && listen(other, 1) == 0;
    close(other);
    return listens;
}

TEST(Backend, RefusingItKeepsItsPortFromOtherServersAndListensThereAgainUntilItEnds) {
    int port = 0;
    {
        Backend backend({.folder = engine::Files::MakeTemporaryFolder() / "servers"});
        port = PortOf(backend);
        // The second round shows that the port survives being refused and reopened more than once.
        for (int round = 0; round < 2; ++round) {
            backend.SetFault({Kind::Refused});
            EXPECT_FALSE(engine::TcpSocket::Connect(HOST, port)) << "nothing listens";
            EXPECT_FALSE(OthersCouldListenOn(port)) << "no other game's servers may answer in their place";
            backend.SetFault({});
            EXPECT_TRUE(engine::TcpSocket::Connect(HOST, port)) << "back on the port that the game knows";
        }
    }
    EXPECT_TRUE(OthersCouldListenOn(port)) << "let go once they end";
}

}  // namespace
}  // namespace standin
