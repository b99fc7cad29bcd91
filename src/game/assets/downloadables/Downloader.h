#pragma once

#include "engine/base/Background.h"
#include "game/assets/downloadables/Drivers.h"

namespace game::Downloadables {

class CatalogEntryStatus;
class FileTransfer;

/// Fetches one file at a time on a worker thread, going on from whatever part of it is on the disk. The worker never
/// touches the entry: the main thread carries progress one way and reasons to stop the other.
class Downloader {
public:
    Downloader(std::shared_ptr<const NetworkDriver> network, std::shared_ptr<const DiskDriver> disk);
    ~Downloader();

    void Initialize(std::string urlBase) { m_urlBase = std::move(urlBase); }
    /// Every frame. Without `enabled`, or on a connection that does not allow it, a download stops.
    void Watch(bool enabled);
    /// Gives the entry the outcome of a download that has ended.
    void HandOver();

    /// Does nothing while another worker lives, even an aborted one.
    void StartDownloadThread(CatalogEntryStatus& entry);
    void AbortDownload();
    bool IsDownloading() const { return m_currentEntryStatus != nullptr; }
    /// None unless it is downloading.
    const CatalogEntryStatus* currentEntry() const { return m_currentEntryStatus; }
    /// Bytes per second.
    float GetSpeed() const;

    /// Only mobile data needs the player's leave.
    bool IsDownloadAllowed(bool permissionOverCarrierGranted) const;
    bool ShouldDownloadWithCurrentConnection(const CatalogEntryStatus& entry) const;

private:
    void Finish(const Error& outcome);

    std::shared_ptr<const NetworkDriver> m_network;
    std::shared_ptr<const DiskDriver> m_disk;
    std::string m_urlBase;
    CatalogEntryStatus* m_currentEntryStatus = nullptr;
    std::shared_ptr<FileTransfer> m_transfer;
    std::shared_ptr<Background> m_downloadThread;
};

}  // namespace game::Downloadables
