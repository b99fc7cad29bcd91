/*
 * Checks the HTTP client, the TCP sockets, the URL escaping and the header dates, mostly against
 * peers that run inside the test process on loopback. The HttpTest fixture registers its routes,
 * then serves them from a second thread on a free port, and At turns a path into an address there;
 * tests that need the bytes as they came use a TcpListener with ReadHead and Answer instead.
 * Http::Fetch hands back the finished response, while Http::Send gives a call that moves on as the
 * test runs frames. Several tests change state that the whole process shares, such as the
 * descriptor limit, the environment, a signal handler or descriptor 0, so they must not run side
 * by side in one process.
 */
#include "engine/http/Http.h"

#include <fcntl.h>
#include <httplib.h>
#include <malloc.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "engine/base/Background.h"
#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/device/Device.h"
#include "engine/http/HttpDate.h"
#include "engine/http/TcpSocket.h"
#include "engine/http/Url.h"
#include "support/ClosedInput.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

using httplib::Request;
using httplib::Response;

/// Runs a server on a free port for as long as it lives.
struct Listening {
    // Waits until the serving loop runs, so that a test which ends at once cannot call stop()
    // before there is anything to stop and then wait for the thread without end.
    explicit Listening(httplib::Server& server) : server(server) {
        while (!server.is_running()) std::this_thread::yield();
    }
    // Stopping makes listen_after_bind return; the jthread, destroyed right after this body, then
    // joins. The lambda takes no stop token, so the join alone would not end it.
    ~Listening() { server.stop(); }

    httplib::Server& server;
    // Members are initialised in the order they are declared: the port is bound here before the
    // thread below starts to listen on it, and the thread is the first to be destroyed.
    int port = server.bind_to_any_port("127.0.0.1");
    std::jthread thread{[this] { server.listen_after_bind(); }};
};

class HttpTest : public EngineTest {
protected:
    // Registers the routes that the tests ask for. Handlers run on the server's threads, so what
    // they share with a test has to be atomic or left unchanged.
    HttpTest() {
        m_server.Get("/digits", [](const Request&, Response& reply) { reply.set_content("0123456789", "text/plain"); });
        m_server.Get("/moved", [](const Request&, Response& reply) { reply.set_redirect("/digits"); });
        m_server.Get("/escape", [](const Request&, Response& reply) { reply.set_redirect("file:///etc/hostname"); });
        m_server.Get("/slow",
                     [](const Request&, Response&) { std::this_thread::sleep_for(std::chrono::milliseconds(500)); });
        // Promises ten bytes but gives five: the second call, with sent at 5, returns false, and
        // the connection ends short of its Content-Length.
        m_server.Get("/cut", [](const Request&, Response& reply) {
            reply.set_content_provider(10, "text/plain", [](size_t sent, size_t, httplib::DataSink& sink) {
                return sent == 0 && sink.write("01234", 5);
            });
        });
        // Sends "01234" at once and "56789" 2.3 seconds later, which gives a test time to act
        // while exactly five bytes have arrived.
        m_server.Get("/halves", [](const Request&, Response& reply) {
            reply.set_content_provider(10, "text/plain", [](size_t sent, size_t, httplib::DataSink& sink) {
                if (sent > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2300));
                return sink.write(sent == 0 ? "01234" : "56789", 5);
            });
        });
        // The second half of the body comes when the test lets it, or after six seconds.
        m_server.Get("/stalls", [this](const Request&, Response& reply) {
            reply.set_content_provider(10, "text/plain", [this](size_t sent, size_t, httplib::DataSink& sink) {
                // The first half skips this loop because sent is 0. Looking again every 10 ms lets
                // the handler go soon after m_stallEnds is set, and the bound of 600 rounds keeps
                // a failed test from holding the server up for good.
                for (int wait = 0; sent > 0 && wait < 600 && !m_stallEnds; ++wait)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return sink.write(sent == 0 ? "01234" : "56789", 5);
            });
        });
        // Gives back the body and reports the method and the X-Sent header in headers of the
        // reply, so that a test can see what reached the server.
        const auto echo = [](const Request& request, Response& reply) {
            reply.set_header("X-Seen", request.get_header_value("X-Sent"));
            reply.set_header("X-Method", request.method);
            reply.set_content(request.body, "application/octet-stream");
        };
        m_server.Post("/echo", echo);
        m_server.Put("/echo", echo);
        m_server.Delete("/echo", echo);
        m_server.Get("/echo", echo);
        // Each hop redirects to the one below it, and the last to the digits.
        m_server.Get(R"(/hops/(\d+))", [](const Request& request, Response& reply) {
            // The number is the count of redirects up to the digits: /hops/2 leads to /hops/1 and
            // that to /digits, which makes two.
            const int hops = std::stoi(request.matches[1]);
            reply.set_redirect(hops > 1 ? fmt::format("/hops/{}", hops - 1) : "/digits");
        });
        // Comes last because it starts the serving thread, and the routes must be in place before
        // a request can arrive.
        m_listening.emplace(m_server);
    }

    std::string At(std::string_view path) const {
        return fmt::format("http://127.0.0.1:{}{}", m_listening->port, path);
    }

    // Set by the test's thread and read by the handler of /stalls on a server thread, hence
    // atomic. It is declared ahead of m_server and so outlives it.
    std::atomic<bool> m_stallEnds = false;

private:
    httplib::Server m_server;
    // Declared after m_server so that it is destroyed first: the thread is stopped and joined
    // while the server it uses still exists.
    std::optional<Listening> m_listening;
};

TEST_F(HttpTest, CarriesBodiesHeadersAndRanges) {
    // The explicit length keeps the zero byte in the middle; without it the string would end after
    // "a" and the test would not show that bodies may hold any byte.
    const std::string bytes("a\0b", 3);
    const HttpResponse echo =
        Http::Fetch({.url = At("/echo"), .method = "POST", .headers = {{"X-Sent", "1"}}, .body = bytes});
    EXPECT_EQ(echo.body, bytes);
    // The server sent the name as X-Seen, so this also shows that headers are found whatever their
    // case.
    EXPECT_EQ(echo.Header("x-seen"), "1");
    EXPECT_TRUE(echo.ok());
    EXPECT_EQ(echo.message, "") << "a reply that came tells of no failure";

    // A start without an end asks for the rest: of the ten digits, those at 7, 8 and 9.
    const HttpResponse part = Http::Fetch({.url = At("/digits"), .rangeStart = 7});
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.body, "789");

    const HttpResponse head = Http::Fetch({.url = At("/digits"), .method = "HEAD"});
    // The length comes from the header alone, as a reply to HEAD carries no body.
    EXPECT_EQ(head.contentLength, 10);
    EXPECT_EQ(head.body, "");

    // The limit is inclusive: ten bytes pass with a limit of 10, while the table of failures below
    // has the same body refused with a limit of 9.
    EXPECT_EQ(Http::Fetch({.url = At("/digits"), .maxBodySize = 10}).body, "0123456789") << "a body of its most";
    EXPECT_EQ(Http::Fetch({.url = At("/moved")}).body, "0123456789");
    EXPECT_EQ(Http::Fetch({.url = At("/moved"), .followRedirects = false}).status, 302);
}

/// What a client sent, up to the end of its head or until it stopped sending.
std::string ReadHead(TcpSocket& client) {
    std::string request;
    std::array<uint8_t, 1024> into{};
    // Searches all that has come so far rather than the latest piece, since the blank line that
    // ends the head may be split between two reads. Bytes that arrive in the same read after the
    // head are kept too.
    while (request.find("\r\n\r\n") == std::string::npos) {
        const int count = client.Read(into, 1000);
        // Zero means that nothing came within the second and a negative count that the connection
        // is over; either way the caller gets what there is.
        if (count <= 0) break;
        request.append(reinterpret_cast<const char*>(into.data()), static_cast<size_t>(count));
    }
    return request;
}

/// Answers a request with `body`, and closes.
void Answer(TcpSocket& client, std::string_view body) {
    // The length is that of the body in bytes, so the client knows when it has all of it. The
    // socket itself closes when the caller's pointer to it goes, at the end of that turn of its
    // loop.
    const std::string reply =
        fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}", body.size(), body);
    client.Write({reinterpret_cast<const uint8_t*>(reply.data()), reply.size()});
}

/// Answers each request on a port of its own with the head of the request, as it came.
struct HeadEcho {
    // Declared ahead of the thread, which uses it from its first step, and destroyed only after
    // the thread has been joined.
    std::unique_ptr<TcpListener> listener = TcpListener::Listen(0);
    std::jthread serving{[this](std::stop_token stop) {
        while (!stop.stop_requested()) {
            // A short wait, so that the loop comes back to the stop token soon after the thread is
            // asked to end; a quiet spell yields no client and simply goes round again.
            const std::unique_ptr<TcpSocket> client = listener->Accept(20);
            if (!client) continue;
            const std::string request = ReadHead(*client);
            // Leaves out the blank line that ends the head. If none came, find gives npos and
            // substr takes the whole text.
            Answer(*client, request.substr(0, request.find("\r\n\r\n")));
        }
    }};
};

TEST_F(HttpTest, EachMethodReachesTheServerWithItsBodyAndAHeaderWithoutValueIsStillSent) {
    const struct {
        const char* method;
        std::string body;
    } cases[] = {{"GET", ""}, {"POST", "posted"}, {"PUT", "put"}, {"DELETE", "gone"}};
    for (const auto& [method, body] : cases) {
        const HttpResponse response = Http::Fetch({.url = At("/echo"), .method = method, .body = body});
        EXPECT_EQ(response.status, 200) << method << ": " << response.message;
        EXPECT_EQ(response.Header("X-Method"), method);
        EXPECT_EQ(response.body, body) << method;
    }
    const HeadEcho server;
    ASSERT_TRUE(server.listener);
    const HttpResponse head = Http::Fetch({.url = fmt::format("http://127.0.0.1:{}/", server.listener->port()),
                                           .headers = {{"X-Empty", ""}, {"X-Full", "1"}}});
    // Split into lines so that each match is of a whole line: "X-Empty:" has to stand there with
    // nothing after the colon, which a search for part of the text would not prove.
    const std::vector<std::string> lines = Strings::Split(head.body, "\r\n");
    EXPECT_THAT(lines, testing::Contains("X-Empty:")) << head.body;
    EXPECT_THAT(lines, testing::Contains("X-Full: 1")) << head.body;
}

TEST_F(HttpTest, ARangeWithAnEndStopsThereAndRedirectsAreFollowedEightTimesAtMost) {
    // Both ends are included, so 2 to 4 is three bytes, and contentLength is the length of the
    // part rather than the ten of the whole.
    const HttpResponse middle = Http::Fetch({.url = At("/digits"), .rangeStart = 2, .rangeEnd = 4});
    EXPECT_EQ(middle.status, 206);
    EXPECT_EQ(middle.body, "234");
    EXPECT_EQ(middle.contentLength, 3);
    EXPECT_EQ(Http::Fetch({.url = At("/hops/8")}).body, "0123456789");
    // One redirect more than the eight that the line above shows to be allowed. Running out of
    // them counts as a protocol error, not as the last redirect's own reply.
    const HttpResponse tooMany = Http::Fetch({.url = At("/hops/9")});
    EXPECT_FALSE(tooMany.ok());
    EXPECT_EQ(tooMany.error, HttpError::Protocol) << tooMany.message;
}

TEST_F(HttpTest, TellsTheKindsOfFailureApart) {
    // Pairs each request with the error it should give. A 404 is a reply that came, so its error
    // is None although ok() is false. A redirect to a file address is refused just as a direct
    // request for one is, a negative total time has already run out, and a line break inside a
    // header's value fails the request instead of starting a header B.
    const std::pair<HttpRequest, HttpError> cases[] = {
        {{.url = At("/missing")}, HttpError::None},
        {{.url = "file:///etc/hostname"}, HttpError::BadUrl},
        {{.url = At("/escape")}, HttpError::BadUrl},
        {{.url = "http://127.0.0.1:1/"}, HttpError::Connection},
        {{.url = At("/digits"), .proxy = "127.0.0.1:1"}, HttpError::Connection},
        {{.url = At("/cut")}, HttpError::Connection},
        {{.url = At("/slow"), .timeout = 0.02}, HttpError::Timeout},
        {{.url = At("/digits"), .totalTimeout = -1}, HttpError::Timeout},
        {{.url = At("/slow"), .totalTimeout = 0.1}, HttpError::Timeout},
        {{.url = At("/digits"), .maxBodySize = 9}, HttpError::TooLarge},
        {{.url = At("/digits"), .headers = {{"A", "1\r\nB: 2"}}}, HttpError::Protocol},
        {{.url = At("/digits"), .onData = [](const HttpResponse&, std::string_view) { return false; }},
         HttpError::Cancelled},
    };
    for (const auto& [request, error] : cases) {
        const HttpResponse response = Http::Fetch(request);
        EXPECT_EQ(response.error, error) << request.url << ": " << response.message;
        EXPECT_FALSE(response.ok());
    }
}

TEST_F(HttpTest, TheSystemsProxyServesAllButThisMachineAndAGivenOneServesAll) {
    // A proxy that answers every request it is given with the request's first line.
    const std::unique_ptr<TcpListener> proxy = TcpListener::Listen(0);
    ASSERT_TRUE(proxy);
    // Serves until its jthread is destroyed, which asks for the stop and joins. Being declared
    // after the listener, it ends before the listener goes.
    const std::jthread serving([&](std::stop_token stop) {
        while (!stop.stop_requested()) {
            const std::unique_ptr<TcpSocket> client = proxy->Accept(20);
            if (!client) continue;
            const std::string request = ReadHead(*client);
            Answer(*client, request.substr(0, request.find("\r\n")));
        }
    });
    const std::string address = fmt::format("127.0.0.1:{}", proxy->port());
    ::setenv("http_proxy", fmt::format("http://{}", address).c_str(), 1);
    ::setenv("no_proxy", "127.0.0.2,127.0.0.1", 1);
    // Straight to the proxy's own port, a request names only its path.
    const std::string other = fmt::format("http://127.0.0.2:{}/x", proxy->port());
    // A request through a proxy names the whole address in its first line, a direct one only the
    // path. The host under .invalid does not resolve, so its answer can only have come by way of
    // the proxy. The last case shows that a proxy given in the request is used even for an address
    // that no_proxy lists.
    const std::pair<HttpRequest, std::string> cases[] = {
        {{.url = "http://gorvland.invalid/a?b=1"}, "GET http://gorvland.invalid/a?b=1 HTTP/1.1"},
        {{.url = At("/digits")}, "0123456789"},
        {{.url = other}, "GET /x HTTP/1.1"},
        {{.url = At("/digits"), .proxy = address}, fmt::format("GET {} HTTP/1.1", At("/digits"))},
    };
    for (const auto& [request, body] : cases) {
        const HttpResponse response = Http::Fetch(request);
        EXPECT_EQ(response.body, body) << request.url << ": " << response.message;
    }
    ::unsetenv("http_proxy");
    ::unsetenv("no_proxy");
}

/// What `make` gives while the process may open no more descriptors.
template <class Make>
auto WithNoDescriptorLeft(Make make) {
    // Lowers the soft limit to the lowest free descriptor, runs make, and puts the limit back
    // before returning. Descriptor 0 has to be open, since dup copies it to find the free number.
    rlimit saved{};
    EXPECT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    // dup gives the lowest free number. With 0 to 5 open it gives 6, and a limit of 6 then allows
    // only 0 to 5, which are all taken. A gap further up does not matter, as it lies beyond the
    // limit.
    const int lowestFree = ::dup(0);
    ::close(lowestFree);
    rlimit tight = saved;
    // Only the soft limit changes; the hard one stays, so that an ordinary process may raise the
    // soft limit again afterwards.
    tight.rlim_cur = static_cast<rlim_t>(lowestFree);
    EXPECT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    auto made = make();
    EXPECT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    return made;
}

TEST(TcpSocket, ARefusedConnectionSaysWhyAndKeepsNoSocketOpen) {
    // A port that was free a moment ago, where nobody listens.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 has the system choose a free port, and getsockname below reads back which one it was.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ::close(probe);
    const int port = ntohs(address.sin_port);
    // Counts the entries of the process's descriptor folder. The descriptor that the listing
    // itself needs is in both counts and so cancels out.
    const auto open = [] { return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}); };
    const auto before = open();
    std::string error;
    // Bytes that malloc has given out. Twenty attempts make a small leak stand out: 32 bytes lost
    // in each would add 640, well over the 256 allowed for the text of the error.
    const size_t held = ::mallinfo2().uordblks;
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(TcpSocket::Connect("127.0.0.1", port, &error));
    EXPECT_LT(::mallinfo2().uordblks, held + 256) << "nor the addresses it looked up";
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(open(), before);
}

TEST(TcpSocket, AConnectionThatCannotBeTakenYetIsNoPeerAndIsTakenOnceItCan) {
    const std::unique_ptr<TcpListener> listener = TcpListener::Listen(0);
    ASSERT_TRUE(listener);
    // Succeeds although nobody has called Accept yet: the system completes the connection and
    // keeps it in the listener's queue.
    const std::unique_ptr<TcpSocket> client = TcpSocket::Connect("127.0.0.1", listener->port());
    ASSERT_TRUE(client);
    // With no descriptor left for it, the process cannot take the connection.
    EXPECT_FALSE(WithNoDescriptorLeft([&] { return listener->Accept(100); }));

    // The failed attempt left the connection in the queue, so the same client is taken here
    // without connecting again.
    const std::unique_ptr<TcpSocket> peer = listener->Accept(1000);
    ASSERT_TRUE(peer);
    EXPECT_TRUE(peer->peerAddress().starts_with("127.0.0.1")) << peer->peerAddress();
}

TEST(TcpSocket, ASocketThatCannotBeMadeSaysWhy) {
    const std::unique_ptr<TcpListener> listener = TcpListener::Listen(0);
    ASSERT_TRUE(listener);
    std::string error;
    EXPECT_FALSE(WithNoDescriptorLeft([&] { return TcpSocket::Connect("127.0.0.1", listener->port(), &error); }));
    EXPECT_EQ(error, fmt::format("socket: {}", std::strerror(EMFILE)));
    // Emptied so that the second check cannot pass on the text left by the first.
    error.clear();
    EXPECT_FALSE(WithNoDescriptorLeft([&] { return TcpListener::Listen(0, &error); }));
    EXPECT_EQ(error, fmt::format("socket: {}", std::strerror(EMFILE)));
}

TEST(TcpSocket, AListenerOnATakenPortSaysWhyAndKeepsNoSocketOpen) {
    const std::unique_ptr<TcpListener> taken = TcpListener::Listen(0);
    ASSERT_TRUE(taken);
    const auto open = [] { return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}); };
    const auto before = open();
    std::string error;
    // Repeated so that a socket left open by a failed attempt would show in the count of
    // descriptors below. The port stays taken because the first listener lives to the end of the
    // test.
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(TcpListener::Listen(taken->port(), &error));
    EXPECT_EQ(error, fmt::format("port {}: {}", taken->port(), std::strerror(EADDRINUSE)));
    EXPECT_EQ(open(), before);
}

TEST(TcpSocket, ASocketClosedBeforeItGoesClosesNoOtherDescriptor) {
    const std::unique_ptr<TcpListener> listener = TcpListener::Listen(0);
    ASSERT_TRUE(listener);
    std::unique_ptr<TcpSocket> client = TcpSocket::Connect("127.0.0.1", listener->port());
    ASSERT_TRUE(client);
    // Some descriptor that is the program's own, in the lowest place.
    const ClosedInput input;
    // The system hands out the lowest free number, here 0. If a closed socket remembered its
    // descriptor as 0, the client's destruction below would close this one.
    const int own = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(own, 0);
    client->Close();
    std::array<uint8_t, 4> into{};
    // After Close both calls fail at once, rather than reaching whatever now has a descriptor of
    // the program's own.
    EXPECT_EQ(client->Read(into, 10), -1);
    EXPECT_FALSE(client->Write(into));
    client.reset();
    EXPECT_NE(::fcntl(0, F_GETFD), -1) << "the program's own descriptor is still open";
    ::close(own);
}

TEST(TcpSocket, TheFirstDescriptorIsClosedLikeAnyOtherWhenItsSocketGoes) {
    // F_GETFD asks for the descriptor's flags and fails when the number is not open, so it tests a
    // descriptor without touching what it refers to.
    const auto open = [](int fd) { return ::fcntl(fd, F_GETFD) != -1; };
    int port = 0;
    {
        const ClosedInput input;
        std::unique_ptr<TcpListener> listener = TcpListener::Listen(0);
        ASSERT_TRUE(listener);
        ASSERT_TRUE(open(0)) << "the listener took the first descriptor";
        port = listener->port();
        listener.reset();
        // Zero is a valid descriptor: a destructor that closed only numbers above zero would leave
        // the listener open, and its port could not be taken again below.
        EXPECT_FALSE(open(0));
    }
    const std::unique_ptr<TcpListener> again = TcpListener::Listen(port);
    ASSERT_TRUE(again) << "its port is free again";

    // Either end of a connection, and the other sees it end.
    for (const bool accepted : {false, true}) {
        SCOPED_TRACE(accepted ? "the accepted end" : "the connecting end");
        // To test the accepted end, the client connects before descriptor 0 is freed, for
        // otherwise the client would take 0 itself.
        std::unique_ptr<TcpSocket> client = accepted ? TcpSocket::Connect("127.0.0.1", port) : nullptr;
        std::unique_ptr<TcpSocket> peer;
        {
            const ClosedInput input;
            (accepted ? peer : client) = accepted ? again->Accept(1000) : TcpSocket::Connect("127.0.0.1", port);
            ASSERT_TRUE(accepted ? peer : client);
            ASSERT_TRUE(open(0));
            // To test the connecting end, the peer is accepted only now, when the client already
            // holds 0.
            if (!accepted) peer = again->Accept(1000);
            ASSERT_TRUE(peer && client);
            // On the first descriptor it reads and writes as on any other.
            TcpSocket& first = *(accepted ? peer : client);
            TcpSocket& other = *(accepted ? client : peer);
            const std::array<uint8_t, 2> hello{'h', 'i'};
            std::array<uint8_t, 4> heard{};
            ASSERT_TRUE(other.Write(hello));
            EXPECT_EQ(first.Read(heard, 1000), 2);
            EXPECT_TRUE(first.Write(hello));
            EXPECT_EQ(other.Read(heard, 1000), 2);
            (accepted ? peer : client).reset();
            EXPECT_FALSE(open(0));
        }
        // The end that did not sit on descriptor 0 outlives the block. Its read fails instead of
        // finding silence, which shows that the first end was really closed and not merely
        // forgotten.
        std::array<uint8_t, 4> into{};
        EXPECT_EQ((accepted ? client : peer)->Read(into, 1000), -1);
    }
}

TEST(TcpSocket, APeerOverIPv6IsNamedByItsNumericAddress) {
    const int server = ::socket(AF_INET6, SOCK_STREAM, 0);
    if (server < 0) GTEST_SKIP() << "this machine has no IPv6";
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_loopback;
    socklen_t length = sizeof address;
    if (::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(server);
        GTEST_SKIP() << "this machine has no IPv6 loopback";
    }
    // Connections are never accepted here; waiting in the queue is enough for the client's Connect
    // to succeed.
    ASSERT_EQ(::listen(server, 1), 0);
    ASSERT_EQ(::getsockname(server, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::unique_ptr<TcpSocket> client = TcpSocket::Connect("::1", ntohs(address.sin6_port));
    ::close(server);
    ASSERT_TRUE(client);
    // Asked for after the listening socket has closed, so the address has to be given even when
    // the other end is gone.
    EXPECT_EQ(client->peerAddress(), "::1");
}

TEST(TcpSocket, APeerThatClosesIsToldApartFromAQuietOneWhateverErrnoLastHeld) {
    const std::unique_ptr<TcpListener> listener = TcpListener::Listen(0);
    ASSERT_TRUE(listener);
    const std::unique_ptr<TcpSocket> client = TcpSocket::Connect("127.0.0.1", listener->port());
    ASSERT_TRUE(client);
    std::unique_ptr<TcpSocket> peer = listener->Accept(1000);
    ASSERT_TRUE(peer);
    std::array<uint8_t, 16> into{};
    // Read has three outcomes: a count of bytes, 0 when nothing came within the given
    // milliseconds, and -1 when the connection is over.
    EXPECT_EQ(client->Read(into, 10), 0) << "nothing yet";
    EXPECT_TRUE(client->connected());
    peer.reset();
    // A recv that finds the end of the stream returns 0 and leaves errno alone. Code that looked
    // at errno there would see this stale EAGAIN and take the closed peer for a quiet one.
    errno = EAGAIN;  // as an unrelated call left it
    EXPECT_EQ(client->Read(into, 1000), -1);
    EXPECT_FALSE(client->connected());
}

TEST(TcpSocket, AClosedSocketAndOneThePeerResetReadAndWriteNothing) {
    const std::unique_ptr<TcpListener> listener = TcpListener::Listen(0);
    ASSERT_TRUE(listener);
    const std::array<uint8_t, 5> hello = {'h', 'e', 'l', 'l', 'o'};
    std::array<uint8_t, 16> into{};
    std::string error;

    // Closed here: nothing to read or to write, whatever the peer does.
    std::unique_ptr<TcpSocket> closed = TcpSocket::Connect("127.0.0.1", listener->port());
    ASSERT_TRUE(closed);
    const std::unique_ptr<TcpSocket> talker = listener->Accept(1000);
    ASSERT_TRUE(talker);
    ASSERT_TRUE(talker->Write(hello));
    // Five bytes are already on their way to this socket, yet the read after the close gives -1
    // and not those bytes.
    closed->Close();
    EXPECT_EQ(closed->Read(into, 100), -1);
    EXPECT_FALSE(closed->Write(hello, &error));
    EXPECT_EQ(error, "the socket is closed");
    EXPECT_FALSE(closed->connected());

    // A write that an unrelated call's interruption went before is sent once.
    const std::unique_ptr<TcpSocket> client = TcpSocket::Connect("127.0.0.1", listener->port());
    ASSERT_TRUE(client);
    const std::unique_ptr<TcpSocket> peer = listener->Accept(1000);
    ASSERT_TRUE(peer);
    // A send that succeeds does not clear errno. A Write that checked errno without a failed call
    // would take this for an interruption and send again; the peer reads five bytes and then none,
    // so they went once.
    errno = EINTR;
    ASSERT_TRUE(client->Write(hello));
    EXPECT_EQ(peer->Read(into, 1000), 5);
    EXPECT_EQ(peer->Read(into, 50), 0) << "nothing more";

    // Reset by the peer, which lets go at once of what it was sent.
    const int raw = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET,
                        .sin_port = htons(static_cast<uint16_t>(listener->port())),
                        .sin_addr = {htonl(INADDR_LOOPBACK)}};
    ASSERT_EQ(::connect(raw, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::unique_ptr<TcpSocket> reset = listener->Accept(1000);
    ASSERT_TRUE(reset);
    // Lingering for zero seconds makes close reset the connection at once instead of ending it in
    // the orderly way, so the other end meets an error rather than an end of stream.
    const linger abrupt{.l_onoff = 1, .l_linger = 0};
    ::setsockopt(raw, SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
    ::close(raw);
    EXPECT_EQ(reset->Read(into, 1000), -1);
    EXPECT_FALSE(reset->connected());
    // Still holds the message from the closed socket above, which would satisfy the last check by
    // itself.
    error.clear();
    EXPECT_FALSE(reset->Write(hello, &error));
    EXPECT_FALSE(error.empty());
}

TEST(TcpSocket, AWriteThatSignalsInterruptGoesOnAndSendsEachByteOnce) {
    const std::unique_ptr<TcpListener> listener = TcpListener::Listen(0);
    ASSERT_TRUE(listener);
    const std::unique_ptr<TcpSocket> client = TcpSocket::Connect("127.0.0.1", listener->port());
    ASSERT_TRUE(client);
    const std::unique_ptr<TcpSocket> peer = listener->Accept(1000);
    ASSERT_TRUE(peer);
    // A handler that has a waiting call give up rather than start again, as another library's may.
    struct sigaction interrupts{};
    interrupts.sa_handler = [](int) {};
    struct sigaction saved{};
    ASSERT_EQ(::sigaction(SIGUSR1, &interrupts, &saved), 0);

    // More than the connection holds, so that the write waits for the peer, and is interrupted there: once after
    // some of it went, and again before any more could.
    std::vector<uint8_t> bytes(16 << 20);
    // The pattern repeats every 251 bytes, which divides no power of two. A block of 65536 bytes
    // sent twice or left out would shift it by 65536 % 251 = 25, and the comparison would notice.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i % 251);
    bool written = false;
    std::thread writer([&] { written = client->Write(bytes); });
    // Nobody reads during these ten rounds, so the writer stays blocked on a full connection while
    // the signals arrive. They go to that thread alone, whose handle remains valid until the join.
    for (int signal = 0; signal < 10; ++signal) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ::pthread_kill(writer.native_handle(), SIGUSR1);
    }
    std::vector<uint8_t> heard;
    std::array<uint8_t, 1 << 16> into{};
    // Ends when all bytes are in, or when a second passes with none or the connection ends, so a
    // write that gave up fails the checks instead of hanging the test.
    for (int count = 0; heard.size() < bytes.size() && (count = peer->Read(into, 1000)) > 0;)
        heard.insert(heard.end(), into.begin(), into.begin() + count);
    // The join comes before written is read, as that is a plain bool set by the other thread, and
    // before the old handler returns, so that no signal meant for the writer meets it.
    writer.join();
    ::sigaction(SIGUSR1, &saved, nullptr);
    EXPECT_TRUE(written);
    EXPECT_EQ(heard.size(), bytes.size());
    EXPECT_TRUE(heard == bytes) << "each byte once, in order";
}

TEST_F(HttpTest, RefusesAServerThatNobodyVouchesFor) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    // Valid from a minute ago to an hour ahead, so the dates give no ground for refusal. The
    // certificate is signed with its own key, which is what the client must refuse.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    httplib::SSLServer server(certificate.get(), key.get());
    // Declared after the server, so it stops and joins before the server is destroyed.
    const Listening listening(server);

    const HttpResponse response = Http::Fetch({.url = fmt::format("https://127.0.0.1:{}/", listening.port)});
    EXPECT_EQ(response.error, HttpError::Tls);
    EXPECT_THAT(response.message, testing::HasSubstr("cert"));
}

TEST_F(HttpTest, ADownloadReplacesItsFileOnlyWhenWhole) {
    const Files::Path file = scratchFolder() / "download";
    ASSERT_TRUE(Files::Write(file, "old"));
    // One breaks off after half the body and the other is a complete reply with status 404;
    // neither may touch the old file.
    for (const char* path : {"/cut", "/missing"}) EXPECT_FALSE(Http::Fetch({.url = At(path), .downloadTo = file}).ok());
    Files::FailCalls(2, FileError::NoSpace);
    EXPECT_EQ(Http::Fetch({.url = At("/digits"), .downloadTo = file}).error, HttpError::Disk);
    EXPECT_EQ(Files::Read(file), "old");
    // The one file is the download's old content, so the failed attempts left no partial file
    // beside it.
    EXPECT_EQ(Files::ListFiles(scratchFolder()).size(), 1u);

    EXPECT_TRUE(Http::Fetch({.url = At("/digits"), .downloadTo = file}).ok());
    EXPECT_EQ(Files::Read(file), "0123456789");
}

TEST_F(HttpTest, ADownloadThatFailsLeavesTheFileThatAnotherIsDownloadingThereAlone) {
    const Files::Path file = scratchFolder() / "download";
    // The second half of the body comes seconds after the first.
    const auto whole = Http::Send({.url = At("/halves"), .downloadTo = file});
    // Waits for the first half, so that the failing request falls in the middle of this transfer.
    // Both name the same file, and the failure must not remove what the first has written so far.
    ASSERT_TRUE(RunUntil([&] { return whole->receivedBytes() == 5; }, INT_MAX));
    EXPECT_EQ(Http::Fetch({.url = "nonsense://", .downloadTo = file}).error, HttpError::BadUrl);
    ASSERT_TRUE(RunUntil([&] { return whole->done(); }, INT_MAX));
    EXPECT_TRUE(whole->response().ok()) << whole->response().message;
    EXPECT_EQ(Files::Read(file), "0123456789");
}

TEST_F(HttpTest, RepliesArriveOnTheNextFrameInTheOrderAsked) {
    std::vector<int> statuses;
    const auto note = [&](const HttpResponse& response) { statuses.push_back(response.status); };
    Http::Send({.url = At("/slow")}, note);
    // Four requests share the receiver but only three statuses come: the cancelled one is not
    // reported to it, although its call still holds the error. The 0 is that of the address that
    // cannot be used.
    const auto cancelled = Http::Send({.url = At("/digits")}, note);
    Http::Send({.url = "nonsense://"}, note);
    const auto missing = Http::Send({.url = At("/missing")}, note);
    cancelled->Cancel();
    // Even the request whose address is refused does not call back from inside Send.
    EXPECT_TRUE(statuses.empty());

    RunFrames();
    // The slow reply takes half a second and still comes first, since replies are handed over in
    // the order of the requests and not as they finish.
    EXPECT_THAT(statuses, testing::ElementsAre(200, 0, 404));
    EXPECT_TRUE(missing->failed());
    EXPECT_EQ(cancelled->response().error, HttpError::Cancelled);
}

TEST_F(HttpTest, ATransferThatEndsAfterALongTurnStillRepliesOnTheNextFrame) {
    // A receiver slower than a turn may last, in the step that also ends the transfer.
    const auto call = Http::Send({.url = At("/digits"), .onData = [](const HttpResponse&, std::string_view) {
                                      std::this_thread::sleep_for(std::chrono::milliseconds(2100));
                                      return true;
                                  }});
    // Does not wait for done() with RunUntil: the reply must already be there after these frames,
    // however long the receiver kept the turn.
    RunFrames();
    EXPECT_TRUE(call->done());
    EXPECT_EQ(call->response().status, 200);
}

TEST_F(HttpTest, ARequestCancelledWhileItsBodyComesStopsThereAndTakesNoMore) {
    // The second half of the body comes seconds after the first.
    const auto call = Http::Send({.url = At("/halves")});
    // The server holds back the other half for 2.3 seconds, so the cancellation lands while five
    // of the ten bytes are here.
    ASSERT_TRUE(RunUntil([&] { return call->receivedBytes() == 5; }, INT_MAX));
    call->Cancel();
    ASSERT_TRUE(RunUntil([&] { return call->done(); }, INT_MAX));
    EXPECT_EQ(call->response().error, HttpError::Cancelled);
    EXPECT_EQ(call->receivedBytes(), 5) << "the rest was never read";
}

TEST_F(HttpTest, ALongTurnWithTimeLeftHandsItBackAndGoesOn) {
    // The second half of the body comes later than a turn may last, well within the whole exchange's time, or with
    // no limit to it.
    for (const double totalTimeout : {30.0, 0.0}) {
        SCOPED_TRACE(totalTimeout);
        const double start = Time::Real();
        const auto call = Http::Send({.url = At("/halves"), .totalTimeout = totalTimeout});
        ASSERT_TRUE(RunUntil([&] { return call->done(); }));
        EXPECT_EQ(call->response().error, HttpError::None) << call->response().message;
        EXPECT_EQ(call->response().body, "0123456789");
        // The server's pause is 2.3 seconds by the machine's clock; the engine's clock must show
        // nearly all of it, and 1.9 leaves some room.
        EXPECT_GT(Time::Real() - start, 1.9) << "the game's clock went on for as long as the turn was held";
    }
}

TEST_F(HttpTest, ALongTurnEndsTheExchangeOnceItsWholeTimeHasPassedByTheGamesClockThoughNotByTheMachines) {
    // The game is away, as a suspended application is, for all the time the exchange was given, while the server
    // holds back the second half of the body.
    const auto call = Http::Send({.url = At("/stalls"), .totalTimeout = 8});
    ASSERT_TRUE(RunUntil([&] { return call->receivedBytes() == 5; }));
    // Moves the engine's clock by the whole eight seconds at once. The server gives up stalling
    // after six by the machine's clock, so a time-out measured on that clock would not come and
    // the body would arrive whole.
    Time::SkipReal(8);
    const bool done = RunUntil([&] { return call->done(); });
    // Set ahead of the assertion, which may leave the test, so that the handler is released in
    // either case and the fixture need not wait for it to finish.
    m_stallEnds = true;
    ASSERT_TRUE(done);
    EXPECT_EQ(call->response().error, HttpError::Timeout);
    EXPECT_EQ(call->response().message, "The server did not answer in time");
    EXPECT_EQ(call->receivedBytes(), 5);
}

TEST_F(HttpTest, ASilentServerCostsTheTimeOutAndAMissingNetworkNothing) {
    Http::SetSilent(true);
    const auto call = Http::Send({.url = At("/digits"), .timeout = 5});
    ASSERT_TRUE(RunUntil([&] { return call->done(); }));
    EXPECT_EQ(call->response().error, HttpError::Timeout);
    // Compares the clock itself and not a difference, so it relies on the clock standing near zero
    // when the test begins.
    EXPECT_NEAR(Time::Real(), 5, 0.1);

    // A job stopped while it waits for the silent server ends at once, stopped rather than timed out.
    HttpResponse stopped;
    // The job writes its response into the test's variable, which therefore has to outlive it and
    // is read only after the job has stopped running.
    const auto job = Background::Run([&] { stopped = Http::Fetch({.url = At("/digits"), .timeout = 5}); });
    RunFrames(2);
    const double since = Time::Real();
    job->Cancel();
    ASSERT_TRUE(RunUntil([&] { return !job->running(); }));
    EXPECT_EQ(stopped.error, HttpError::Cancelled);
    EXPECT_LT(Time::Real() - since, 0.2);

    // A request given up while it waits for the silent server ends within a twentieth of a second and a frame.
    for (const int frames : {1, 2, 3}) {
        const auto waiting = Http::Send({.url = At("/digits"), .timeout = 5});
        RunFrames(frames);
        const double cancelledAt = Time::Real();
        waiting->Cancel();
        ASSERT_TRUE(RunUntil([&] { return waiting->done(); }));
        // The limit is 0.05 seconds and one frame of a thirtieth, about 0.083 in all; the last
        // term absorbs rounding.
        EXPECT_LE(Time::Real() - cancelledAt, 0.05 + 1.0 / 30 + 1e-6) << frames;
    }

    Device::SetReachability(Reachability::None);
    // The server is still set to be silent, yet the error is Connection and not Timeout: a missing
    // network is noticed before any waiting begins.
    EXPECT_EQ(Http::Fetch({.url = At("/digits")}).error, HttpError::Connection);
}

TEST_F(HttpTest, AReroutedOriginWithOrWithoutItsDefaultPortReachesItsReplacementAndNoOtherAddressDoes) {
    // At("") is the server's address without a path, so the rest of each request's address carries
    // over to it.
    Http::Reroute("http://127.0.0.2", At(""));
    const std::pair<std::string, bool> cases[] = {
        {"http://127.0.0.2/digits", true},
        {"http://127.0.0.2:80/digits", true},
        // Only the origin itself: neither another port nor a longer host.
        {"http://127.0.0.2:8/digits", false},
        {"http://127.0.0.22/digits", false},
        {"http://127.0.0.2", false},
    };
    for (const auto& [url, served] : cases) {
        // The short time-out bounds the cases that reach no server. The bare origin fails in any
        // case, as the fixture serves nothing at its root.
        const HttpResponse response = Http::Fetch({.url = url, .timeout = 2});
        EXPECT_EQ(response.body, served ? "0123456789" : "") << url << ": " << response.message;
        EXPECT_EQ(response.ok(), served) << url;
    }
    // A pair of empty texts takes the rule away again, which the next line confirms with an
    // address that worked above.
    Http::Reroute({}, {});
    EXPECT_FALSE(Http::Fetch({.url = "http://127.0.0.2/digits", .timeout = 2}).ok()) << "the rule ended";
}

TEST_F(HttpTest, ALatencyDelaysEachReplyByTheEnginesClockUnlessItOutlastsTheTimeOutOrTheWholeExchangesTime) {
    // The earliest limit decides: with latency 3, time-out 5 and a whole time of 1, the call fails
    // after 1 second. A whole time of 0 sets no limit, and a latency equal to the time-out, 2 and
    // 2, counts as timed out. At thirty frames a second 0.55 is 16.5 frames, so that wait ends
    // between two frames.
    const struct {
        double latency, timeout, totalTimeout;
        HttpError error;
        double seconds;
    } cases[] = {
        {0.5, 5, 0, HttpError::None, 0.5},   {0.5, 5, 2, HttpError::None, 0.5}, {3, 2, 0, HttpError::Timeout, 2},
        {3, 5, 1, HttpError::Timeout, 1},    {3, 1, 2, HttpError::Timeout, 1},  {2, 2, 0, HttpError::Timeout, 2},
        {0.55, 5, 0, HttpError::None, 0.55},
    };
    for (const auto& [latency, timeout, totalTimeout, error, seconds] : cases) {
        SCOPED_TRACE(fmt::format("latency {}, time-out {}, whole {}", latency, timeout, totalTimeout));
        Http::SetLatency(latency);
        const double start = Time::Real();
        const auto call = Http::Send({.url = At("/digits"), .timeout = timeout, .totalTimeout = totalTimeout});
        ASSERT_TRUE(RunUntil([&] { return call->done(); }));
        EXPECT_EQ(call->response().error, error) << call->response().message;
        EXPECT_EQ(call->response().body, error == HttpError::None ? "0123456789" : "");
        EXPECT_EQ(call->failed(), error != HttpError::None);
        // The reply comes in the frame after the first that the wait has passed.
        EXPECT_GE(Time::Real() - start, seconds);
        // Two frames of a thirtieth, about 0.067 seconds, are the most that the reply may lag
        // behind the wait; the last term absorbs rounding.
        EXPECT_LE(Time::Real() - start, seconds + 2.0 / 30 + 1e-6);
    }
    Http::SetLatency(0);
}

TEST(Url, EscapesWhatWouldChangeAnAddress) {
    // The pairs keep their order, b before a, and an empty value keeps its equals sign. The é
    // becomes two escapes because its UTF-8 form has two bytes, C3 and A9.
    EXPECT_EQ(Url::Query({{"b", "1&2 =é"}, {"a", ""}}), "b=1%262%20%3D%C3%A9&a=");
    // A plus reads as a space and %2B as a plus, while %zz is not a hexadecimal escape and stays
    // as it is.
    EXPECT_EQ(Url::Unescape("a+b%2B%zz"), "a b+%zz");
}

TEST(HttpDate, WritesAndReadsTheDatesOfHeaders) {
    // Each pair is checked in both directions. The weekday is worked out from the date, a
    // one-digit day is padded to 06, and the last second of one year and the first of the next
    // test the edges.
    const std::pair<DateTime, const char*> dates[] = {
        {DateTime(1994, 11, 6, 8, 49, 37), "Sun, 06 Nov 1994 08:49:37 GMT"},
        {DateTime(2026, 1, 1), "Thu, 01 Jan 2026 00:00:00 GMT"},
        {DateTime(2025, 12, 31, 23, 59, 59), "Wed, 31 Dec 2025 23:59:59 GMT"},
    };
    for (const auto& [date, text] : dates) {
        EXPECT_EQ(HttpDate::Format(date), text);
        EXPECT_EQ(HttpDate::Parse(text), date) << text;
    }
    // An empty text, a date without its GMT and a month that does not exist all give no date,
    // rather than one that is partly filled in.
    for (const char* wrong : {"", "Sun, 06 Nov 1994 08:49:37", "Sun, 06 Nev 1994 08:49:37 GMT"})
        EXPECT_EQ(HttpDate::Parse(wrong), std::nullopt) << wrong;
}

}  // namespace
}  // namespace engine
