/*
 * Keeps one record per connection id and passes a socket through it. A client call or a host's
 * waiting thread hands the socket to `BecomeReady`, after which a reader thread polls it and cuts
 * the bytes into messages. `OnFrame` does what is left to the main thread: it announces new peers,
 * closes those that sent an impossible length and stamps the time of the last operation. The
 * threads talk to it through atomic flags, and the socket and its address change under the
 * record's close lock. Threads hold references to their records, so records are not erased while
 * the manager runs.
 */
#include "game/net/tcp/TCPConnectionManager.h"

#include "engine/base/Time.h"
#include "engine/http/TcpSocket.h"
#include "engine/reflect/Describe.h"
#include "game/core/framework/GameContext.h"

namespace game {
namespace {

using Lock = std::lock_guard<std::mutex>;
using Clock = std::chrono::steady_clock;

constexpr size_t READ_BLOCK = 1024;  // bytes read at a time
constexpr int READ_WAIT_MS = 1;      // between polls of the reader
constexpr int ACCEPT_WAIT_MS = 10;   // between checks of a host's window

// Needs at least four bytes. 00 00 01 02 gives 258, and FF FF FF FF gives -1, which `ReadOnce`
// refuses.
int32_t BigEndian(const std::vector<uint8_t>& bytes) {
    const uint32_t value =
        (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
    return static_cast<int32_t>(value);
}

// Joining a thread that never started or was already joined would throw, so the check lets
// `Shutdown` run twice, on quitting and again on destruction.
void Join(std::thread& thread) {
    if (thread.joinable()) thread.join();
}

}  // namespace

DESCRIBE(TCPConnectionManager)

Ptr<TCPConnectionManager> TCPConnectionManager::SharedInstance() {
    return GameContext::AddMainComponent<TCPConnectionManager>();
}

TCPConnectionManager::TCPConnectionData* TCPConnectionManager::GetTCPConnectionByID(
    const std::string& strTCPConnectionID) {
    const auto found = m_kTCPConnections.find(strTCPConnectionID);
    return found != m_kTCPConnections.end() ? found->second.get() : nullptr;
}

// Creates the record on first use, so a listener can be set before the connection is opened. Its
// address stays the same as the map grows, which the threads rely on.
TCPConnectionManager::TCPConnectionData& TCPConnectionManager::Record(const std::string& id) {
    std::unique_ptr<TCPConnectionData>& record = m_kTCPConnections[id];
    if (!record) {
        record = std::make_unique<TCPConnectionData>();
        record->m_strTCPConnectionID = id;
    }
    return *record;
}

void TCPConnectionManager::SetTCPConnectionListener(const std::string& strTCPConnectionID,
                                                    TCPConnectionListenerBase* kListener) {
    Record(strTCPConnectionID).m_kTCPConnectionListener = kListener;
}

void TCPConnectionManager::ConnectAsClient(const std::string& strTCPConnectionID, const std::string& strToConnectIP,
                                           int iPort) {
    TCPConnectionData& record = Record(strTCPConnectionID);
    // One peer at a time: a new connection lets the earlier one go.
    if (record.m_bSocketReady) Close(record);
    {
        // A host's waiting thread may write the address of the same record.
        const Lock lock(record.m_kCloseMutex);
        record.m_strConnectedIP = strToConnectIP;
    }
    record.m_iConnectedPort = iPort;
    // On failure the record just stays not ready, with the earlier peer already gone.
    if (std::unique_ptr<TcpSocket> socket = TcpSocket::Connect(strToConnectIP, iPort))
        BecomeReady(record, std::move(socket), strToConnectIP);
}

void TCPConnectionManager::ConnectAsHost(const std::string& strTCPConnectionID, int iPort, int iMaxTimeWaiting) {
    TCPConnectionData& record = Record(strTCPConnectionID);
    if (record.m_bSearchingForPlayer) return;
    record.m_bSearchingForPlayer = true;
    record.m_iConnectedPort = iPort;
    // Assigning to a `std::thread` that is still joinable would end the program, so even a
    // finished wait is joined first.
    Join(record.m_kWaitingPlayerThread);  // an earlier wait, long over
    // Cleared before the thread starts: a flag left by an earlier `Shutdown` would end the new
    // wait at once.
    record.m_bStopWaiting = false;
    record.m_kWaitingPlayerThread =
        std::thread(&TCPConnectionManager::WaitForPeer, std::ref(record), iPort, iMaxTimeWaiting);
}

void TCPConnectionManager::WaitForPeer(TCPConnectionData& record, int port, int maxMilliseconds) {
    std::unique_ptr<TcpListener> listener = TcpListener::Listen(port);
    if (listener) {
        // Asked of the listener rather than taken from `port`, since for port 0 the system picks
        // one.
        record.m_iListeningPort = listener->port();
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(maxMilliseconds);
        // The first peer is the one: later ones find nobody listening.
        while (Clock::now() < end && !record.m_bStopWaiting && !record.m_bSocketReady) {
            // Short waits let the loop notice a stop request or the end of its window soon after
            // it happens.
            if (std::unique_ptr<TcpSocket> peer = listener->Accept(ACCEPT_WAIT_MS)) {
                // Copied first, because `peer` is empty once it has been moved from.
                const std::string address = peer->peerAddress();
                BecomeReady(record, std::move(peer), address);
            }
        }
        listener.reset();
        record.m_iListeningPort = 0;
    }
    if (!record.m_bSocketReady) record.m_bSearchingForPlayer = false;
}

// Runs on the caller's thread for a client and on the waiting thread for a host. `m_bSocketReady`
// is set last, as the reader and `OnFrame` act on it; by then the acknowledgement is cleared, so
// the new peer gets announced.
void TCPConnectionManager::BecomeReady(TCPConnectionData& record, std::unique_ptr<TcpSocket> socket,
                                       const std::string& address) {
    {
        const Lock lock(record.m_kCloseMutex);
        record.m_kConnSocket = std::move(socket);
        record.m_strConnectedIP = address;
        // Part of a length left over from an earlier peer would shift every message boundary of
        // the new one.
        record.m_kIncomingData.clear();
        record.m_kProtoSize.clear();
    }
    // One reader serves the record for as long as it lives.
    if (!record.m_kReadSocketThread.joinable()) {
        record.m_bStopReading = false;
        record.m_kReadSocketThread = std::thread(&TCPConnectionManager::ReadLoop, std::ref(record));
    }
    record.m_bPeerSpeaksNonsense = false;
    record.m_bSocketReadyAck = false;
    record.m_bSocketReady = true;
}

// Outlives single peers: it idles while the record is closed and picks up the next socket, until
// `Shutdown` stops it. The sleep keeps the polling from taking a whole core.
void TCPConnectionManager::ReadLoop(TCPConnectionData& record) {
    while (!record.m_bStopReading) {
        ReadOnce(record);
        std::this_thread::sleep_for(std::chrono::milliseconds(READ_WAIT_MS));
    }
}

// Drains the socket under the lock, then cuts messages without it, so that a listener may call
// `Send` or `Disconnect`, which take the same lock. Bytes fill `m_kProtoSize` first and then
// `m_kIncomingData`. For 00 00 00 02 41 42 00 00 the length is 2, the message is 41 42, and the
// last two bytes begin the next length, which waits for two more.
void TCPConnectionManager::ReadOnce(TCPConnectionData& record) {
    if (!record.m_bSocketReady || record.m_bPeerSpeaksNonsense) return;
    {
        const Lock lock(record.m_kCloseMutex);
        if (!record.m_kConnSocket) return;
        std::array<uint8_t, READ_BLOCK> block;
        for (int count; (count = record.m_kConnSocket->Read(block, 0)) > 0;) {
            for (int i = 0; i < count; ++i) {
                if (record.m_kProtoSize.size() < PROTO_SIZE)
                    record.m_kProtoSize.push_back(block[static_cast<size_t>(i)]);
                else
                    record.m_kIncomingData.push_back(block[static_cast<size_t>(i)]);
            }
        }
    }
    while (record.m_kProtoSize.size() == PROTO_SIZE) {
        const int32_t length = BigEndian(record.m_kProtoSize);
        // Checked before the payload is awaited, so an absurd length never makes the buffer grow
        // towards it. 0 is valid and gives an empty message; 16777216 is the largest accepted.
        if (length < 0 || length > MAX_MESSAGE_SIZE) {
            record.m_bPeerSpeaksNonsense = true;
            return;
        }
        // The length stays in `m_kProtoSize`, so a later call resumes here once more bytes are in.
        if (record.m_kIncomingData.size() < static_cast<size_t>(length)) return;
        const std::vector<uint8_t> message(record.m_kIncomingData.begin(), record.m_kIncomingData.begin() + length);
        // Loaded once, so the pointer cannot turn null between the test and the call.
        if (TCPConnectionListenerBase* listener = record.m_kTCPConnectionListener) listener->onReceivedMessage(message);
        record.m_kProtoSize.clear();
        record.m_kIncomingData.erase(record.m_kIncomingData.begin(), record.m_kIncomingData.begin() + length);
        // The next length may already lie among the buffered bytes; moving it over lets the loop
        // deliver several messages from one read.
        while (record.m_kProtoSize.size() < PROTO_SIZE && !record.m_kIncomingData.empty()) {
            record.m_kProtoSize.push_back(record.m_kIncomingData.front());
            record.m_kIncomingData.pop_front();
        }
        // Only a flag, because the time itself belongs to the main thread.
        record.m_bNeedToUpdateLastOperationTime = true;
    }
}

void TCPConnectionManager::Send(const std::string& strTCPConnectionID, std::span<const uint8_t> kMemoryStream) {
    TCPConnectionData* record = GetTCPConnectionByID(strTCPConnectionID);
    if (!record || !record->m_bSocketReady) return;
    std::string error;
    bool sent = false;
    {
        // The host's wait may hand the record a socket at any moment.
        const Lock lock(record->m_kCloseMutex);
        sent = record->m_kConnSocket && record->m_kConnSocket->Write(kMemoryStream, &error);
    }
    // Stamped for a failed write too.
    record->m_iLastOperationTime = Time::Real();
    // Told after the lock is released, so the listener may disconnect from here. The error text is
    // empty if the socket was already gone.
    if (!sent)
        if (TCPConnectionListenerBase* listener = record->m_kTCPConnectionListener)
            listener->onSentMessageFailed(error);
}

// Does nothing until a peer is connected; a host that is still waiting goes on waiting.
void TCPConnectionManager::Disconnect(const std::string& strTCPConnectionID) {
    TCPConnectionData* record = GetTCPConnectionByID(strTCPConnectionID);
    if (record && record->m_bSocketReady) Close(*record);
}

void TCPConnectionManager::Close(TCPConnectionData& record) {
    {
        // Waits for a read or write in progress, so the socket is not destroyed in the middle of
        // it.
        const Lock lock(record.m_kCloseMutex);
        record.m_strConnectedIP.clear();
        record.m_kConnSocket.reset();
    }
    record.m_bSocketReady = false;
}

// Asks the socket itself, whereas `m_bSocketReady` changes only in `BecomeReady` and `Close`.
bool TCPConnectionManager::IsConnected(const std::string& strTCPConnectionID) {
    TCPConnectionData* record = GetTCPConnectionByID(strTCPConnectionID);
    if (!record) return false;
    const Lock lock(record->m_kCloseMutex);
    return record->m_kConnSocket && record->m_kConnSocket->connected();
}

double TCPConnectionManager::GetLastOperationTime(const std::string& strTCPConnectionID) {
    const TCPConnectionData* record = GetTCPConnectionByID(strTCPConnectionID);
    return record ? record->m_iLastOperationTime : 0;
}

int TCPConnectionManager::GetListeningPort(const std::string& strTCPConnectionID) {
    const TCPConnectionData* record = GetTCPConnectionByID(strTCPConnectionID);
    return record ? record->m_iListeningPort.load() : 0;
}

void TCPConnectionManager::OnFrame() {
    for (const auto& [id, record] : m_kTCPConnections) {
        if (record->m_bPeerSpeaksNonsense && record->m_bSocketReady) Close(*record);
        if (record->m_bSocketReady && !record->m_bSocketReadyAck) {
            std::string address;
            {
                // Copied so that the listener is called without the lock held.
                const Lock lock(record->m_kCloseMutex);
                address = record->m_strConnectedIP;
            }
            if (TCPConnectionListenerBase* listener = record->m_kTCPConnectionListener)
                listener->onConnectedToIP(address);
            record->m_bNeedToUpdateLastOperationTime = true;
            record->m_bSocketReadyAck = true;
        }
        // Reads and clears in one step, so a message that arrives meanwhile sets the flag again
        // for the next frame.
        if (record->m_bNeedToUpdateLastOperationTime.exchange(false)) record->m_iLastOperationTime = Time::Real();
    }
}

// The order matters: until it is joined, the waiting thread may still hand over a socket and start
// a reader. Only then are the socket closed and the reader stopped.
void TCPConnectionManager::Shutdown() {
    for (const auto& [id, record] : m_kTCPConnections) {
        record->m_bStopWaiting = true;
        Join(record->m_kWaitingPlayerThread);
        Close(*record);
        record->m_bStopReading = true;
        Join(record->m_kReadSocketThread);
    }
}

void TCPConnectionManager::OnAppQuit() {
    Shutdown();
}

void TCPConnectionManager::OnDestroy() {
    Shutdown();
}

}  // namespace game
