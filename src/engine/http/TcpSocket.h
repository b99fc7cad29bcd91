#pragma once

namespace engine {

/// A connected TCP socket. Reads do not wait beyond what they are given; a closed socket reads and writes nothing.
/// One thread may read while another writes; closing while another thread reads is the caller's to prevent.
class TcpSocket {
public:
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;
    ~TcpSocket();

    /// Blocks until connected. None on failure, with the reason in `error`.
    static std::unique_ptr<TcpSocket> Connect(const std::string& host, int port, std::string* error = nullptr);

    /// Up to `into.size()` bytes, waiting at most `timeoutMs` for the first. 0 when none came; -1 once the peer has
    /// closed its end or the socket fails.
    int Read(std::span<uint8_t> into, int timeoutMs);
    /// All of it, or false with the reason in `error`.
    bool Write(std::span<const uint8_t> bytes, std::string* error = nullptr);
    void Close();

    /// As the last read or write left it.
    bool connected() const { return m_fd >= 0 && !m_failed; }
    /// The peer's numeric address.
    const std::string& peerAddress() const { return m_peerAddress; }

private:
    friend class TcpListener;
    TcpSocket(int fd, std::string peerAddress) : m_fd(fd), m_peerAddress(std::move(peerAddress)) {}

    int m_fd = -1;
    std::string m_peerAddress;
    std::atomic<bool> m_failed = false;  // set by whichever thread reads or writes
};

/// Listens on a port of every local IPv4 address, for peers on other devices.
class TcpListener {
public:
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;
    ~TcpListener();

    /// Port 0 takes any free one. None on failure, with the reason in `error`.
    static std::unique_ptr<TcpListener> Listen(int port, std::string* error = nullptr);
    /// A peer that connects within `timeoutMs`, or none.
    std::unique_ptr<TcpSocket> Accept(int timeoutMs);
    int port() const { return m_port; }

private:
    TcpListener(int fd, int port) : m_fd(fd), m_port(port) {}

    int m_fd = -1;
    int m_port = 0;
};

}  // namespace engine
