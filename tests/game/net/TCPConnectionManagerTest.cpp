#include "engine/base/Time.h"
#include "engine/http/TcpSocket.h"
#include "game/GameFixture.h"
#include "game/net/tcp/TCPConnectionManager.h"

namespace game {
namespace {

/// Keeps what arrives, from whichever thread.
class Inbox : public TCPConnectionManager::TCPConnectionListenerBase {
public:
    void onConnectedToIP(const std::string& ip) override { connectedTo.push_back(ip); }
    void onReceivedMessage(std::span<const uint8_t> message) override {
        const std::lock_guard lock(mutex);
        messages.emplace_back(message.begin(), message.end());
    }
    void onSentMessageFailed(const std::string& error) override { failures.push_back(error); }

    std::vector<std::string> Messages() {
        const std::lock_guard lock(mutex);
        return messages;
    }

    std::vector<std::string> connectedTo;
    std::vector<std::string> failures;

private:
    std::mutex mutex;
    std::vector<std::string> messages;
};

std::vector<uint8_t> Framed(std::string_view payload) {
    const auto size = static_cast<uint32_t>(payload.size());
    std::vector<uint8_t> bytes{static_cast<uint8_t>(size >> 24), static_cast<uint8_t>(size >> 16),
                               static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size)};
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

class TCPConnectionManagerTest : public GameFixture {
protected:
    ~TCPConnectionManagerTest() override { tcp().Shutdown(); }

    static TCPConnectionManager& tcp() { return *TCPConnectionManager::SharedInstance(); }

    /// Long enough for a loaded machine to run the connections' threads, and only ever spent by a failing test.
    static constexpr int PATIENCE_MS = 60'000;

    /// The connections' threads run on the wall clock: frames go on until the condition holds or the patience runs
    /// out.
    bool Await(const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(PATIENCE_MS);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            RunFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    /// Hosts the id on a free port, and gives that port once it listens.
    int Host(int milliseconds = PATIENCE_MS, const std::string& id = "host") {
        tcp().SetTCPConnectionListener(id, &host);
        tcp().ConnectAsHost(id, 0, milliseconds);
        EXPECT_TRUE(Await([&] { return tcp().GetListeningPort(id) != 0; })) << "the host never listened";
        return tcp().GetListeningPort(id);
    }
    /// A peer that speaks raw bytes, once the host has it.
    std::unique_ptr<TcpSocket> Peer(int port, const std::string& id = "host") {
        std::unique_ptr<TcpSocket> peer = TcpSocket::Connect("127.0.0.1", port);
        EXPECT_TRUE(peer);
        EXPECT_TRUE(Await([&] { return tcp().IsConnected(id); }));
        return peer;
    }
    bool Receives(size_t count) {
        return Await([&] { return host.Messages().size() >= count; });
    }

    Inbox host;
    Inbox client;
};

TEST_F(TCPConnectionManagerTest, TwoManagersConnectOverLoopbackAndEachHearsOfItInTheNextFrame) {
    const int port = Host();
    tcp().SetTCPConnectionListener("client", &client);
    tcp().ConnectAsClient("client", "127.0.0.1", port);
    EXPECT_TRUE(tcp().IsConnected("client"));
    EXPECT_TRUE(client.connectedTo.empty());
    ASSERT_TRUE(Await([&] { return !host.connectedTo.empty(); }));
    EXPECT_EQ(client.connectedTo, std::vector<std::string>{"127.0.0.1"});
    EXPECT_EQ(host.connectedTo, std::vector<std::string>{"127.0.0.1"});

    const std::vector<uint8_t> hello = Framed("hello");
    const double connected = tcp().GetLastOperationTime("host");
    tcp().Send("client", hello);
    EXPECT_EQ(tcp().GetLastOperationTime("client"), Time::Real());
    // The reading thread hands the message over before it marks the time, and the frame that takes the mark, whichever
    // it is on a busy machine, stamps its own time.
    ASSERT_TRUE(Await([&] { return tcp().GetLastOperationTime("host") != connected; }));
    EXPECT_EQ(tcp().GetLastOperationTime("host"), Time::Real());
    EXPECT_EQ(host.Messages(), std::vector<std::string>{"hello"});
    EXPECT_TRUE(client.failures.empty());
}

TEST_F(TCPConnectionManagerTest, MessagesAreCutByTheirLengthsHoweverTheBytesArrive) {
    const std::unique_ptr<TcpSocket> peer = Peer(Host());
    ASSERT_TRUE(peer);
    std::vector<uint8_t> bytes = Framed("");
    for (const char* payload : {"first", "second"}) {
        const std::vector<uint8_t> framed = Framed(payload);
        bytes.insert(bytes.end(), framed.begin(), framed.end());
    }
    // An empty message and two more in one write, then one whose length and payload come in pieces.
    ASSERT_TRUE(peer->Write(bytes));
    ASSERT_TRUE(Receives(3));
    const std::vector<uint8_t> split = Framed("split over reads");
    for (size_t at = 0; at < split.size(); at += 3) {
        ASSERT_TRUE(peer->Write(std::span(split).subspan(at, std::min<size_t>(3, split.size() - at))));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(Receives(4));
    EXPECT_EQ(host.Messages(), (std::vector<std::string>{"", "first", "second", "split over reads"}));
}

TEST_F(TCPConnectionManagerTest, ALengthNoMessageCanHaveLetsThePeerGo) {
    for (const uint32_t length : {0xFFFFFFFFu, uint32_t{TCPConnectionManager::MAX_MESSAGE_SIZE} + 1}) {
        const std::string id = fmt::format("host{}", length);
        const std::unique_ptr<TcpSocket> peer = Peer(Host(PATIENCE_MS, id), id);
        ASSERT_TRUE(peer);
        const std::vector<uint8_t> bytes{static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16),
                                         static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length), 'x'};
        ASSERT_TRUE(peer->Write(bytes));
        EXPECT_TRUE(Await([&] { return !tcp().IsConnected(id); })) << length;
        EXPECT_TRUE(host.Messages().empty());
        // The peer finds its end closed.
        std::array<uint8_t, 4> buffer;
        EXPECT_TRUE(Await([&] { return peer->Read(buffer, 0) < 0; }));
    }
}

TEST_F(TCPConnectionManagerTest, TheLongestMessageThatItTakesComesWhole) {
    const std::unique_ptr<TcpSocket> peer = Peer(Host());
    ASSERT_TRUE(peer);
    const std::string longest(TCPConnectionManager::MAX_MESSAGE_SIZE, 'x');
    ASSERT_TRUE(peer->Write(Framed(longest)));
    ASSERT_TRUE(Receives(1));
    EXPECT_TRUE(tcp().IsConnected("host"));
    EXPECT_EQ(host.Messages().front().size(), longest.size());
}

TEST_F(TCPConnectionManagerTest, AHostTakesOnePeerAndAWaitUnderWayIsNotStartedAgain) {
    const int port = Host();
    tcp().ConnectAsHost("host", port + 1, 5000);  // ignored: the wait goes on at its own port
    const std::unique_ptr<TcpSocket> first = Peer(port);
    ASSERT_TRUE(Await([&] { return host.connectedTo.size() == 1; }));
    // The second finds nobody listening.
    EXPECT_TRUE(Await([&] { return tcp().GetListeningPort("host") == 0; }));
    EXPECT_FALSE(TcpSocket::Connect("127.0.0.1", port));
    RunFrames(3);
    EXPECT_EQ(host.connectedTo.size(), 1u);
    EXPECT_TRUE(tcp().IsConnected("host"));
}

TEST_F(TCPConnectionManagerTest, AWaitWithoutAPeerEndsAndAnotherMayFollow) {
    // Long enough for the test to see it listen on a busy machine, short against the patience.
    Host(2000);
    EXPECT_TRUE(Await([] { return tcp().GetListeningPort("host") == 0; }));
    const int port = Host();
    const std::unique_ptr<TcpSocket> peer = Peer(port);
    EXPECT_TRUE(Await([&] { return host.connectedTo.size() == 1; }));
}

TEST_F(TCPConnectionManagerTest, WithoutAReadyConnectionNothingIsSentOrReported) {
    const std::vector<uint8_t> bytes = Framed("lost");
    tcp().SetTCPConnectionListener("nobody", &client);
    tcp().Send("nobody", bytes);
    tcp().Send("unknown", bytes);
    tcp().Disconnect("unknown");
    EXPECT_FALSE(tcp().IsConnected("unknown"));
    EXPECT_EQ(tcp().GetLastOperationTime("unknown"), 0);
    EXPECT_EQ(tcp().GetLastOperationTime("nobody"), 0);
    EXPECT_TRUE(client.failures.empty());
    // A refused connection reports nothing either.
    tcp().ConnectAsClient("nobody", "127.0.0.1", 1);
    EXPECT_FALSE(tcp().IsConnected("nobody"));
    RunFrames();
    EXPECT_TRUE(client.connectedTo.empty());
}

TEST_F(TCPConnectionManagerTest, ADisconnectedPeerCanConnectAgainAndIsHeardOfAgain) {
    const int port = Host();
    tcp().SetTCPConnectionListener("client", &client);
    tcp().ConnectAsClient("client", "127.0.0.1", port);
    RunFrames();
    tcp().Disconnect("client");
    EXPECT_FALSE(tcp().IsConnected("client"));
    tcp().ConnectAsHost("again", 0, PATIENCE_MS);
    ASSERT_TRUE(Await([] { return tcp().GetListeningPort("again") != 0; }));
    tcp().ConnectAsClient("client", "127.0.0.1", tcp().GetListeningPort("again"));
    RunFrames();
    EXPECT_EQ(client.connectedTo.size(), 2u);
}

}  // namespace
}  // namespace game
