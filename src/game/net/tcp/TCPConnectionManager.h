#pragma once

namespace engine {
class TcpListener;
class TcpSocket;
}  // namespace engine

namespace game {

/// Raw TCP messaging with other devices: named connections, each opened as a client or as a host that waits a while
/// for one peer. A reader thread per connection cuts what comes in into messages, each after a 4-byte big-endian
/// length, and hands them to the connection's listener; `Send` writes the caller's bytes as they are.
class TCPConnectionManager : public Component {
    CLASS(TCPConnectionManager, Component)

public:
    static constexpr int32_t PROTO_TYPE_SIZE = 4;
    static constexpr int32_t PROTO_SIZE = 4;  // bytes of a message's length
    /// A longer message is taken for a peer that speaks nonsense, and the connection is closed.
    static constexpr int32_t MAX_MESSAGE_SIZE = 16 << 20;

    /// Every answer does nothing unless overridden.
    class TCPConnectionListenerBase {
    public:
        virtual ~TCPConnectionListenerBase() = default;
        /// On the main thread, in the frame after the connection became ready.
        virtual void onConnectedToIP(const std::string& strConnectedIP) {}
        /// On the connection's reader thread: exactly one message's payload.
        virtual void onReceivedMessage(std::span<const uint8_t> kMessageStream) {}
        /// On the thread that called `Send`.
        virtual void onSentMessageFailed(const std::string& strErrorDesc) {}
    };

    struct TCPConnectionData;

    static Ptr<TCPConnectionManager> SharedInstance();
    std::string ToString() const { return "TCPConnectionManager"; }

    /// None for an unknown id.
    TCPConnectionData* GetTCPConnectionByID(const std::string& strTCPConnectionID);
    /// Not owned; none stops the answers.
    void SetTCPConnectionListener(const std::string& strTCPConnectionID, TCPConnectionListenerBase* kListener);
    /// Blocks until connected or refused; a failure is not reported. An earlier peer of the same id is let go.
    void ConnectAsClient(const std::string& strTCPConnectionID, const std::string& strToConnectIP, int iPort);
    /// Waits `iMaxTimeWaiting` milliseconds on its own thread for one peer; nothing while a wait is under way.
    void ConnectAsHost(const std::string& strTCPConnectionID, int iPort, int iMaxTimeWaiting);
    void Send(const std::string& strTCPConnectionID, std::span<const uint8_t> kMemoryStream);
    void Disconnect(const std::string& strTCPConnectionID);
    bool IsConnected(const std::string& strTCPConnectionID);
    /// Seconds of real time since start-up; 0 for an unknown id.
    double GetLastOperationTime(const std::string& strTCPConnectionID);
    /// The port a host listens on, once its wait has opened it; 0 before. For a host asked for port 0.
    int GetListeningPort(const std::string& strTCPConnectionID);

    /// Stops every thread and lets every peer go, as quitting does.
    void Shutdown();

private:
    void OnFrame() override;
    void OnAppQuit() override;
    void OnDestroy() override;

    TCPConnectionData& Record(const std::string& id);
    static void BecomeReady(TCPConnectionData& record, std::unique_ptr<TcpSocket> socket, const std::string& address);
    void Close(TCPConnectionData& record);
    static void WaitForPeer(TCPConnectionData& record, int port, int maxMilliseconds);
    static void ReadLoop(TCPConnectionData& record);
    static void ReadOnce(TCPConnectionData& record);

    std::map<std::string, std::unique_ptr<TCPConnectionData>> m_kTCPConnections;
};

struct TCPConnectionManager::TCPConnectionData {
    std::string m_strTCPConnectionID;
    std::atomic<bool> m_bSocketReady = false;
    std::atomic<bool> m_bSocketReadyAck = false;
    std::unique_ptr<TcpSocket> m_kConnSocket;
    std::mutex m_kCloseMutex;      // held while reading and while closing the socket
    std::string m_strConnectedIP;  // under the close lock
    std::atomic<int> m_iConnectedPort = 0;
    std::atomic<int> m_iListeningPort = 0;
    std::thread m_kWaitingPlayerThread;
    std::atomic<bool> m_bSearchingForPlayer = false;
    std::atomic<bool> m_bStopWaiting = false;
    double m_iLastOperationTime = 0;  // main thread only
    std::atomic<bool> m_bNeedToUpdateLastOperationTime = false;
    std::thread m_kReadSocketThread;
    std::atomic<bool> m_bStopReading = false;
    /// Set by the reader for a length no message can have; the next frame lets the peer go.
    std::atomic<bool> m_bPeerSpeaksNonsense = false;
    std::deque<uint8_t> m_kIncomingData;  // reader thread only
    std::vector<uint8_t> m_kProtoSize;    // reader thread only
    std::atomic<TCPConnectionListenerBase*> m_kTCPConnectionListener = nullptr;
};

}  // namespace game
