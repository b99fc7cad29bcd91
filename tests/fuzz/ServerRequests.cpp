// The built-in servers, running, sent raw bytes as a peer on the network could send them: each request is answered or
// refused, and the servers go on answering.

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "fuzz/Fuzz.h"
#include "standin/backend/Backend.h"

namespace {

using namespace engine;

std::unique_ptr<standin::Backend> s_servers;
int s_port = 0;

/// New servers on an empty folder.
void StartServers() {
    Log::SilenceConsole();
    s_servers.reset();
    static_cast<void>(Files::DeleteTree(Files::UserFolder() / "servers"));
    std::map<std::string, std::string> settings = ServiceSettingValues();
    s_servers = std::make_unique<standin::Backend>(
        standin::Backend::Options{.folder = Files::UserFolder() / "servers",
                                  .dataFolders = {GORVLAND_CHECKOUT "/build/release/data"},
                                  .secrets = {.applicationParole = settings["applicationParole"],
                                              .chinaSecret = settings["chinaSecret"],
                                              .chinaReplyVector = settings["chinaReplyVector"],
                                              .paySalt = settings["paySalt"],
                                              .orderSalt = settings["orderSalt"],
                                              .replyKey = settings["replyKey"],
                                              .exchangeAccessWord = settings["exchangeAccessWord"]}});
    s_port = std::stoi(s_servers->url().substr(s_servers->url().rfind(':') + 1));
}

/// Connects to the servers. The fuzzer's own timer rings every few seconds, and a connection that its signal interrupts
/// goes on being made: once the socket can be written, asking again tells how it went.
bool Connect(int peer) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(s_port))};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    while (connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (errno == EISCONN) return true;
        if (errno != EINTR && errno != EALREADY && errno != EINPROGRESS) return false;
        pollfd writable{.fd = peer, .events = POLLOUT};
        if (poll(&writable, 1, 10'000) == 0) {
            errno = ETIMEDOUT;
            return false;
        }
    }
    return true;
}

/// Sends the bytes as one peer, and reads what comes back until the servers hang up. Empty if nothing came. With
/// `hangUp`, the peer says at once that it has nothing more to send, so that a request cut short is not waited for.
std::string Exchange(std::string_view request, bool hangUp) {
    const int peer = socket(AF_INET, SOCK_STREAM, 0);
    Require(peer >= 0, "a socket opens");
    const timeval patience{.tv_sec = 10};
    setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    // Closing resets the connection rather than waiting on it, or tens of thousands of them would use up the ports.
    const linger reset{.l_onoff = 1, .l_linger = 0};
    setsockopt(peer, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    const bool connected = Connect(peer);
    if (!connected) std::fprintf(stderr, "connecting to port %d: %s\n", s_port, std::strerror(errno));
    Require(connected, "the servers listen");
    for (size_t sent = 0; sent < request.size();) {
        const ssize_t count = send(peer, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        sent += static_cast<size_t>(count);
    }
    if (hangUp) shutdown(peer, SHUT_WR);
    std::string reply;
    char buffer[65536];
    for (;;) {
        const ssize_t count = recv(peer, buffer, sizeof buffer, 0);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        reply.append(buffer, static_cast<size_t>(count));
    }
    close(peer);
    return reply;
}

void Request(std::string_view bytes) {
    // What the servers remember grows with every request, until writing it down takes longer than a peer waits; so
    // they start afresh every so often.
    constexpr int REQUESTS_PER_SERVERS = 256;
    static int requests = 0;
    if (requests++ % REQUESTS_PER_SERVERS == 0) StartServers();
    Exchange(bytes, true);
    // However that one went, the next is answered.
    static const std::string ping =
        "POST /gorvland/api/server/ping HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
    const std::string reply = Exchange(ping, false);
    if (!reply.starts_with("HTTP/1.1 ")) std::fprintf(stderr, "reply: %s\n", reply.c_str());
    Require(reply.starts_with("HTTP/1.1 "), "the servers still answer");
}

}  // namespace

FUZZER(Request)
