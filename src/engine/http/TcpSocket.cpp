/*
 * Wraps blocking POSIX sockets for both ends of a TCP connection. A socket comes either from
 * Connect, which resolves a name and tries its addresses in turn, or from a listener's Accept;
 * both hand over a descriptor that the new object owns and closes. Waiting with a time limit goes
 * through poll, ahead of the call that reads or accepts. A failed read or write leaves a lasting
 * mark on the socket, while the descriptor stays open until Close.
 */
#include "engine/http/TcpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

constexpr int BACKLOG = 4;

// Reads errno, so it has to run before any other call that may change it, such as the close that
// follows in Connect and Listen.
std::string Reason(std::string_view what) {
    return fmt::format("{}: {}", what, std::strerror(errno));
}

void Report(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

bool WaitFor(int fd, short events, int timeoutMs) {
    pollfd entry{.fd = fd, .events = events, .revents = 0};
    const int ready = ::poll(&entry, 1, timeoutMs);
    // A hang-up or error counts as ready too, so that the read that follows meets it at once
    // instead of taking it for silence.
    return ready > 0 && (entry.revents & (events | POLLHUP | POLLERR)) != 0;
}

std::string AddressText(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
    } else if (address.ss_family == AF_INET6) {
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof text);
    }
    return text;
}

}  // namespace

TcpSocket::~TcpSocket() {
    Close();
}

std::unique_ptr<TcpSocket> TcpSocket::Connect(const std::string& host, int port, std::string* error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // The resolver returns its own codes, which gai_strerror words; errno does not hold them.
    if (const int status = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found); status != 0) {
        Report(error, fmt::format("{}: {}", host, ::gai_strerror(status)));
        return nullptr;
    }
    std::unique_ptr<TcpSocket> connected;
    // Stops at the first address that accepts. An earlier one that failed may have left its text
    // in `error`, so success shows in the returned pointer and not in that text.
    for (const addrinfo* entry = found; entry && !connected; entry = entry->ai_next) {
        const int fd = ::socket(entry->ai_family, entry->ai_socktype | SOCK_CLOEXEC, entry->ai_protocol);
        if (fd < 0) {
            Report(error, Reason("socket"));
            continue;
        }
        if (::connect(fd, entry->ai_addr, entry->ai_addrlen) == 0) {
            sockaddr_storage address{};
            std::memcpy(&address, entry->ai_addr, std::min<size_t>(entry->ai_addrlen, sizeof address));
            connected.reset(new TcpSocket(fd, AddressText(address)));
        } else {
            Report(error, Reason(host));
            ::close(fd);
        }
    }
    ::freeaddrinfo(found);
    return connected;
}

int TcpSocket::Read(std::span<uint8_t> into, int timeoutMs) {
    if (m_fd < 0 || m_failed) return -1;
    if (!WaitFor(m_fd, POLLIN, timeoutMs)) return 0;
    // Data that poll announced may be gone by now. MSG_DONTWAIT makes that an EAGAIN, reported as
    // 0, rather than a wait beyond the time limit.
    const ssize_t count = ::recv(m_fd, into.data(), into.size(), MSG_DONTWAIT);
    if (count > 0) return static_cast<int>(count);
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return 0;
    m_failed = true;  // closed by the peer, or broken
    return -1;
}

bool TcpSocket::Write(std::span<const uint8_t> bytes, std::string* error) {
    if (m_fd < 0) {
        Report(error, "the socket is closed");
        return false;
    }
    while (!bytes.empty()) {
        // May take just part of the bytes: if 600 of 1000 go, the loop sends the other 400.
        // MSG_NOSIGNAL turns a vanished peer into an error instead of a SIGPIPE, which by default
        // ends the process.
        const ssize_t count = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            m_failed = true;
            Report(error, Reason("send"));
            return false;
        }
        bytes = bytes.subspan(static_cast<size_t>(count));
    }
    return true;
}

void TcpSocket::Close() {
    if (m_fd < 0) return;
    ::shutdown(m_fd, SHUT_RDWR);
    ::close(m_fd);
    // Makes a second Close, such as the destructor's, do nothing. The system may have given the
    // same number to another file by then.
    m_fd = -1;
}

TcpListener::~TcpListener() {
    if (m_fd >= 0) ::close(m_fd);
}

std::unique_ptr<TcpListener> TcpListener::Listen(int port, std::string* error) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        Report(error, Reason("socket"));
        return nullptr;
    }
    const int reuse = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);  // the peer is another device
    address.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t length = sizeof address;
    // After a bind to port 0, getsockname writes the port that the system chose into `address`,
    // from where it reaches port().
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, BACKLOG) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        Report(error, Reason(fmt::format("port {}", port)));
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<TcpListener>(new TcpListener(fd, ntohs(address.sin_port)));
}

std::unique_ptr<TcpSocket> TcpListener::Accept(int timeoutMs) {
    if (!WaitFor(m_fd, POLLIN, timeoutMs)) return nullptr;
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    const int fd = ::accept4(m_fd, reinterpret_cast<sockaddr*>(&address), &length, SOCK_CLOEXEC);
    if (fd < 0) return nullptr;
    return std::unique_ptr<TcpSocket>(new TcpSocket(fd, AddressText(address)));
}

}  // namespace engine
