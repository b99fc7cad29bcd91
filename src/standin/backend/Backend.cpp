#include "standin/backend/Backend.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "standin/backend/services/Services.h"

namespace standin {
namespace {

using Kind = Backend::Fault::Kind;

constexpr const char* HOST = "127.0.0.1";
constexpr size_t THREADS = 6;
constexpr size_t MAX_REQUEST_BYTES = 16 << 20;
constexpr size_t ADDRESSES_KEPT = 1000;
constexpr size_t HUGE_BYTES = 1 << 30;
constexpr double SILENT_SECONDS = 120;

Backend* s_current = nullptr;

/// Each server lies under a folder of its own. The game's settings name the same ones.
Reply Dispatch(Call& call) {
    const auto enter = [&](std::string_view folder) {
        if (!call.path.starts_with(folder)) return false;
        call.path.erase(0, folder.size() - 1);
        return true;
    };
    if (enter("/gorvland/")) return ServeGame(call);
    if (enter("/china/")) return ServeChina(call);
    if (enter("/pay/")) return ServeSigned(Service::Pay, call);
    if (enter("/promotion/")) return ServeSigned(Service::Promotion, call);
    if (enter("/order/")) return ServeSigned(Service::Order, call);
    return call.path.starts_with('/') ? ServePlain(call) : Reply::Status(400);
}

/// Spoils the signature of a reply that has one, and otherwise its end.
void Tamper(std::string& body) {
    constexpr std::string_view SIGNATURE = R"("sig":")";
    if (const size_t start = body.rfind(SIGNATURE); start != body.npos) {
        char& digit = body[start + SIGNATURE.size()];
        digit = digit == '0' ? '1' : '0';
    } else {
        body += "\t?";
    }
}

void SendCutOff(std::string body, httplib::Response& response) {
    response.set_content_provider(body.size() + 1, "text/plain", [body](size_t from, size_t, httplib::DataSink& sink) {
        if (from < body.size()) sink.write(body.data() + from, (body.size() - from) / 2);
        return false;
    });
}

/// A range may end past the last byte, and the library would announce it as it was asked for.
void ClampRanges(const httplib::Request& request, ssize_t size) {
    for (auto& [first, last] : const_cast<httplib::Ranges&>(request.ranges)) {
        if (first >= 0 && first < size) last = std::min(last, size - 1);
    }
}

void SendHuge(httplib::Response& response) {
    response.set_content_provider(HUGE_BYTES, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
        static const std::string piece(1 << 16, 'x');
        return sink.write(piece.data(), piece.size());
    });
}

/// Both the listening socket and the one that keeps its port while nothing listens: they may share it with each other,
/// and a socket that asks for any free port never gets one that either holds.
void ShareOnlyWithItself(int socket) {
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
}

/// Gives the body a byte at a time, until it is all out or the peer has gone.
void SendDrip(std::string body, double seconds, httplib::Response& response) {
    const auto pause = std::chrono::duration<double>(seconds);
    response.set_content_provider(body.size(), "text/plain",
                                  [body, pause](size_t from, size_t, httplib::DataSink& sink) {
                                      std::this_thread::sleep_for(pause);
                                      return from < body.size() && sink.write(body.data() + from, 1);
                                  });
}

}  // namespace

Backend::Backend(Options options)
    : m_options(std::move(options)), m_calendar(m_options.calendar), m_store(m_options.folder) {
    Listen();
    s_current = this;
}

Backend::~Backend() {
    s_current = nullptr;
    SetFault({Kind::Refused});
    ReleasePort();
}

Backend* Backend::current() {
    return s_current;
}

std::string Backend::url() const {
    return fmt::format("http://{}:{}", HOST, m_port);
}

void Backend::Listen() {
    auto server = std::make_unique<httplib::Server>();
    server->new_task_queue = [] { return new httplib::ThreadPool(THREADS); };
    // By default the library shares its port with other processes, and lingers on every connection.
    server->set_socket_options([](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        ShareOnlyWithItself(socket);
    });
    server->set_tcp_nodelay(true).set_keep_alive_max_count(1).set_keep_alive_timeout(1);
    server->set_payload_max_length(MAX_REQUEST_BYTES);
    const auto serve = std::bind_front(&Backend::Serve, this);
    server->Get(".*", serve).Post(".*", serve);

    if (m_port == 0 ? (m_port = server->bind_to_any_port(HOST)) <= 0 : !server->bind_to_port(HOST, m_port))
        throw std::runtime_error("the built-in servers cannot listen on this machine; name others with --server");
    m_server = std::move(server);
    m_listener = std::thread([this] { m_server->listen_after_bind(); });
    // Until it runs, it would not hear that it should stop.
    while (!m_server->is_running()) std::this_thread::yield();
    ReleasePort();
}

void Backend::StopListening() {
    HoldPort();
    m_server->stop();
    m_listener.join();
    m_server.reset();
}

// A port let go would be free for any other process on the machine, such as another game's built-in servers, which
// would then answer the game in the place of servers that refuse it, and keep the port when they listen again. A socket
// bound to the port and not listening keeps it, and connections to it are still refused.
void Backend::HoldPort() {
    const int holder = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (holder < 0) return Log::Warning("The built-in servers cannot keep their port: {}", std::strerror(errno));
    ShareOnlyWithItself(holder);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    inet_pton(AF_INET, HOST, &address.sin_addr);
    address.sin_port = htons(static_cast<uint16_t>(m_port));
    if (bind(holder, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        Log::Warning("The built-in servers cannot keep their port {}: {}", m_port, std::strerror(errno));
        close(holder);
        return;
    }
    ReleasePort();
    m_portHolder = holder;
}

void Backend::ReleasePort() {
    if (m_portHolder >= 0) close(std::exchange(m_portHolder, -1));
}

void Backend::SetFault(Fault fault) {
    const bool listens = fault.kind != Kind::Refused;
    {
        const std::lock_guard lock(m_faultMutex);
        m_fault = std::move(fault);
        ++m_faultNumber;
    }
    m_faultChanged.notify_all();
    if (listens != (m_server != nullptr)) listens ? Listen() : StopListening();
}

int Backend::CountRequests(std::string_view containing) const {
    const std::lock_guard lock(m_faultMutex);
    return static_cast<int>(std::ranges::count_if(
        m_addresses, [&](const auto& address) { return Strings::Contains(address, containing); }));
}

bool Backend::WithStore(const std::function<void(Store&)>& work) {
    const std::lock_guard lock(m_storeMutex);
    try {
        work(m_store);
        m_store.Commit();
        return true;
    } catch (const std::exception& error) {
        m_store.Abandon();
        Log::Warning("The built-in servers have failed: {}", error.what());
        return false;
    }
}

Backend::Fault Backend::Admit(const httplib::Request& request) {
    std::unique_lock lock(m_faultMutex);
    m_addresses.push_back(request.target);
    if (m_addresses.size() > ADDRESSES_KEPT) m_addresses.pop_front();

    const bool applies = Strings::Contains(request.target, m_fault.only) &&
                         (m_fault.action.empty() ||
                          HoldsGameAction(request.path, request.get_param_value("uid"), request.body, m_fault.action));
    const Fault fault = applies ? m_fault : Fault();
    if (fault.kind == Kind::Silent || fault.kind == Kind::Slow) {
        const std::chrono::duration<double> wait(fault.kind == Kind::Slow ? fault.seconds : SILENT_SECONDS);
        m_faultChanged.wait_for(lock, wait, [this, number = m_faultNumber] { return m_faultNumber != number; });
    }
    return fault;
}

Reply Backend::Answer(const httplib::Request& request) {
    Reply reply;
    const bool worked = WithStore([&](Store& store) {
        Call call{store, m_options.secrets, m_options.dataFolders, request.method};
        call.calendar = m_calendar;
        call.path = request.target.substr(0, request.target.find('?'));
        call.body = request.body;
        for (const auto& [name, value] : request.params) call.query.emplace(name, value);
        for (const auto& [name, value] : request.headers) call.headers[Strings::ToLower(name)] = value;
        reply = Dispatch(call);
    });
    return worked ? reply : Reply::Status(500);
}

void Backend::Serve(const httplib::Request& request, httplib::Response& response) {
    const Fault fault = Admit(request);
    switch (fault.kind) {
        case Kind::Refused:
        case Kind::Silent: return SendCutOff({}, response);
        case Kind::Huge: return SendHuge(response);
        case Kind::Html: return response.set_content("<html><body>Sign in to this network</body></html>", "text/html");
        case Kind::Status: {
            // As the real server's errors would be, those of the game's own end point are scrambled.
            const bool scrambled = IsGameEndPoint(request.path);
            response.status = fault.status;
            return response.set_content(
                scrambled ? ScrambleForGame(fault.body, request.get_param_value("uid")) : fault.body, "text/plain");
        }
        default: break;
    }

    Reply reply = Answer(request);
    ClampRanges(request, std::ssize(reply.body));
    if (fault.kind == Kind::CutOff) return SendCutOff(reply.body, response);
    if (fault.kind == Kind::WrongSignature) Tamper(reply.body);
    if (fault.kind == Kind::Drip) return SendDrip(reply.body, fault.seconds, response);
    // Left alone, the status becomes 206 for a request that asks for a range, which the library then serves.
    if (reply.status != 200) response.status = reply.status;
    for (const auto& [name, value] : reply.headers) response.set_header(name, value);
    response.set_content(reply.body, reply.contentType);
}

}  // namespace standin
