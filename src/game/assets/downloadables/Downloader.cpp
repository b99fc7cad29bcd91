/*
 * Downloads one catalogue file over HTTP into the downloads folder on a worker thread and reports
 * to its entry on the main thread. StartDownloadThread builds a FileTransfer that both threads
 * share: the worker publishes position and speed, the main thread sets stopReason, and these cross
 * through atomics. The outcome is a plain member, so HandOver reads it only after the worker has
 * stopped running. HandOver and AbortDownload both end in Finish, which clears the current entry
 * and so makes IsDownloading false.
 */
#include "game/assets/downloadables/Downloader.h"

#include "engine/base/Time.h"
#include "engine/http/Url.h"
#include "game/assets/common/Logger.h"
#include "game/assets/downloadables/CatalogEntryStatus.h"
#include "game/assets/downloadables/Disk.h"
#include "game/net/NetworkManager.h"

namespace game::Downloadables {

using EType = Error::EType;

/// One attempt at one file. `Run` is the worker's; the atomic members are for the main thread too.
class FileTransfer {
public:
    FileTransfer(std::shared_ptr<const DiskDriver> disk, const CatalogEntryStatus& entry)
        : position(entry.GetBytesDownloadedSoFar()),
          m_disk(std::move(disk)),
          m_path(Disk::GetRootPath(Disk::EDirectoryId::Downloads) / entry.id()),
          m_total(entry.GetTotalBytes()) {}

    void Run(const NetworkDriver& network, HttpRequest request) {
        outcome = Fetch(network, std::move(request));
        // Skipped when Fetch failed, or when the file was already complete and therefore never
        // opened. A failed sync turns a finished fetch into an error.
        if (m_file && !outcome) outcome = Error::Of(m_file->Sync());
        // Lets go of the file before the worker ends, so the main thread finds it closed when it
        // takes the outcome.
        m_file.reset();
    }

    std::atomic<int64_t> position;
    std::atomic<float> speed = 0.f;
    std::atomic<EType> stopReason = EType::None;
    Error outcome;  ///< To be read once the worker has ended.

private:
    static constexpr size_t BLOCK_SIZE = 4096;
    static constexpr int PARTIAL_CONTENT = 206;
    static constexpr double SHORTEST_TIME = 0.01;  // seconds

    Error Fetch(const NetworkDriver& network, HttpRequest request) {
        std::optional<int64_t> existing;
        if (const Error error = m_disk->File_GetInfo(m_path, existing)) return error;
        position = existing.value_or(0);
        // An empty optional compares below any number, so a missing file never counts as complete.
        // With 1000 of 1000 bytes on the disk, the transfer succeeds without a request.
        if (existing >= m_total) return {};

        Error failure;
        request.rangeStart = position;
        request.rangeEnd = m_total;
        request.onData = [&](const HttpResponse& response, std::string_view piece) {
            // An empty m_file marks the first piece, the moment to check the reply's status and
            // headers.
            if (!m_file) failure = Begin(response);
            // A piece of 10000 bytes goes out as 4096, 4096 and 1808, so that throttling,
            // cancelling and stopReason take effect between blocks and not just between pieces.
            for (size_t at = 0; at < piece.size() && !failure; at += BLOCK_SIZE)
                failure = Write(piece.substr(at, BLOCK_SIZE), network.GetThrottleSleepTime());
            return !failure;
        };
        const Error error = network.GetResponse(request);
        // The callback's failure goes first, so a stopReason reaches the entry whatever
        // GetResponse returns.
        if (failure || error) return failure ? failure : error;
        return position < m_total ? Error{EType::Network_Server_Size_Mismatch, "The reply is too short"} : Error();
    }

    /// Checks what the reply claims to be before the file is touched.
    Error Begin(const HttpResponse& response) {
        if (!response.ok())
            return {EType::Network_Web_Exception_No_Access_To_Content, fmt::format("Status Code: {}", response.status)};
        const bool resumes = response.status == PARTIAL_CONTENT;
        // With 300 of 1000 bytes on the disk, a 206 reply must start at byte 300 and is appended.
        // Another good status carries the whole file, so it starts at 0 and truncates what was
        // there.
        const int64_t start = resumes ? position.load() : 0;
        // The dash is part of the match: without it a start of 30 would also accept a range from
        // 300.
        if (resumes && !response.Header("Content-Range").starts_with(fmt::format("bytes {}-", start)))
            return {EType::Network_Web_Exception_Protocol_Error, "The reply is for another range"};
        // A shorter length passes here; Fetch reports the gap when the reply ends before m_total.
        if (response.contentLength == 0 || response.contentLength > m_total - start)
            return {EType::Network_Server_Size_Mismatch, "The reply's length is not the catalogue's"};

        const auto mode = resumes ? FileWriter::Mode::Append : FileWriter::Mode::Truncate;
        if (const Error error = m_disk->File_Open(m_path, mode, m_file)) return error;
        // Position falls back to 0 when the file is truncated. m_start keeps bytes from earlier
        // attempts out of the speed.
        position = m_start = start;
        m_startedAt = Time::Real();
        return {};
    }

    Error Write(std::string_view block, int throttleMilliseconds) {
        if (throttleMilliseconds > 0 && !Background::Sleep(throttleMilliseconds / 1000.0)) return {EType::Other};
        if (Background::Cancelled()) return {EType::Other};
        if (const EType reason = stopReason; reason != EType::None) return {reason};
        // Holds the file to m_total whatever length the reply announced. A block of 4096 with 1000
        // bytes left is refused whole.
        if (std::ssize(block) > m_total - position)
            return {EType::Network_Server_Size_Mismatch, "The reply is longer than the catalogue says"};
        if (const Error error = m_disk->File_Write(*m_file, block)) return error;
        position += std::ssize(block);
        // The shortest time avoids a division by zero: 4096 bytes written at once count as 409600
        // per second.
        speed = static_cast<float>(static_cast<double>(position - m_start) /
                                   std::max(Time::Real() - m_startedAt, SHORTEST_TIME));
        return {};
    }

    std::shared_ptr<const DiskDriver> m_disk;
    Files::Path m_path;
    int64_t m_total;
    std::optional<FileWriter> m_file;
    int64_t m_start = 0;
    double m_startedAt = 0;
};

Downloader::Downloader(std::shared_ptr<const NetworkDriver> network, std::shared_ptr<const DiskDriver> disk)
    : m_network(std::move(network)), m_disk(std::move(disk)) {}

// Aborting calls into the current entry, so that entry must still be alive here.
Downloader::~Downloader() {
    AbortDownload();
}

void Downloader::StartDownloadThread(CatalogEntryStatus& entry) {
    // Call HandOver before this: a worker that has ended but was not handed over passes the check,
    // and its outcome would be lost.
    if (m_urlBase.empty() || (m_downloadThread && m_downloadThread->running())) return;
    const HttpRequest request{
        .url = fmt::format("{}{}/{}", m_urlBase, entry.GetManifest().expected.crc, Url::Escape(entry.id())),
        .proxy = NetworkManager::GetCurrentProxySettings()};
    m_currentEntryStatus = &entry;
    entry.OnDownloadStart();
    m_transfer = std::make_shared<FileTransfer>(m_disk, entry);
    // The worker holds its own references and no pointer to the Downloader, so it may outlive both
    // an abort and the Downloader.
    m_downloadThread =
        Background::Run([transfer = m_transfer, network = m_network, request] { transfer->Run(*network, request); });
}

void Downloader::Watch(bool enabled) {
    if (!IsDownloading()) return;
    m_currentEntryStatus->OnDownloadProgress(m_transfer->position);
    if (!ShouldDownloadWithCurrentConnection(*m_currentEntryStatus)) {
        // Only a request to stop: the worker sees it at its next block, and HandOver later
        // delivers it. The connection takes precedence over a disabled download.
        m_transfer->stopReason = EType::Network_Unauthorized_Reachability;
    } else if (!enabled) {
        m_transfer->stopReason = EType::Internal_Download_Disabled;
    }
}

void Downloader::HandOver() {
    if (IsDownloading() && !m_downloadThread->running()) Finish(m_transfer->outcome);
}

void Downloader::AbortDownload() {
    if (!IsDownloading()) return;
    m_downloadThread->Cancel();
    // The entry is told at once. The worker may still be writing its own outcome, which is then
    // never read.
    Finish({EType::Internal_Download_Aborted});
}

void Downloader::Finish(const Error& outcome) {
    // Cleared before the entry is called, so that IsDownloading is already false by then.
    // m_transfer stays, since `outcome` may refer into it.
    CatalogEntryStatus& entry = *std::exchange(m_currentEntryStatus, nullptr);
    if (outcome)
        PackageLog::Warn("The download of {} ended with {}: {}", entry.id(), EnumName(outcome.type), outcome.message);
    // The worker may have written more since the last Watch.
    entry.OnDownloadProgress(m_transfer->position);
    entry.OnDownloadFinish(outcome);
}

float Downloader::GetSpeed() const {
    return IsDownloading() ? m_transfer->speed.load() : 0.f;
}

bool Downloader::IsDownloadAllowed(bool permissionOverCarrierGranted) const {
    // No connection at all passes this test, which lets the manager go on to simulated downloads;
    // ShouldDownloadWithCurrentConnection is the one that rules it out.
    return permissionOverCarrierGranted || m_network->CurrentNetworkReachability() != Reachability::Carrier;
}

bool Downloader::ShouldDownloadWithCurrentConnection(const CatalogEntryStatus& entry) const {
    return m_network->CurrentNetworkReachability() != Reachability::None &&
           IsDownloadAllowed(entry.GetPermissionOverCarrierGranted());
}

}  // namespace game::Downloadables
