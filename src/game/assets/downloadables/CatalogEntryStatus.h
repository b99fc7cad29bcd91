#pragma once

#include "game/assets/downloadables/Catalog.h"
#include "game/assets/downloadables/Tracker.h"

namespace game::Downloadables {

class NetworkDriver;

/// The state of one downloadable file. Each update takes it at most one step further. Main thread only.
class CatalogEntryStatus {
public:
    enum class EState {
        None,
        ReadingManifest,
        ReadingDataInfo,
        InQueueForDownload,
        Downloading,
        CalculatingCRC,
        DealingWithCRCMismatch,
        Available
    };
    /// What all entries work with.
    struct Services {
        const Config& config;
        Disk& disk;
        const NetworkDriver& network;
        Tracker* tracker;  ///< May be none.
    };

    // In seconds of real time.
    static constexpr double TIME_TO_WAIT_AFTER_ERROR = 10;
    static constexpr double TIME_TO_WAIT_BETWEEN_ACTUAL_UPDATES = 180;

    CatalogEntryStatus(Services services, std::string id, CatalogEntry expected);
    void Update();

    const std::string& id() const { return m_id; }
    EState state() const { return m_state; }
    const CatalogEntryManifest& GetManifest() const { return m_manifest; }
    bool IsInitialized() const { return m_state < EState::Downloading; }
    /// With `checkDisk`, a file that has gone is noticed now.
    bool IsAvailable(bool checkDisk = false);
    int64_t GetTotalBytes() const { return m_manifest.expected.size; }
    int64_t GetBytesDownloadedSoFar() const { return std::min(m_dataSize, GetTotalBytes()); }

    /// Asks for the file, at once. The request lasts until the file is available or an error comes.
    void Request();
    bool IsRequestRunning() const { return m_isRequestRunning; }
    /// What ended the last request.
    const Error& requestError() const { return m_requestError; }
    const Error& latestError() const { return m_latestError; }
    void ResetLatestError();
    Error::EType GetErrorBlockingDownload() const;
    bool CanAutomaticDownload(bool simulation = false) const;
    Error DeleteDownload();

    void AddGroup(const CatalogGroup& group) { m_groups.push_back(&group); }
    bool BelongsToAnyGroup() const { return !m_groups.empty(); }
    bool GetPermissionOverCarrierGranted() const;

    // For the downloader.
    void OnDownloadStart();
    void OnDownloadProgress(int64_t bytesOnDisk) { m_dataSize = bytesOnDisk; }
    void OnDownloadFinish(const Error& error);
    /// Tracks an attempt that the connection does not allow.
    void SimulateDownload();

private:
    void SetState(EState state);
    void NotifyError(const Error& error);
    // Each of these leaves the state alone when it gives an error.
    Error Step();
    Error ProcessReadingManifest();
    Error ProcessReadingDataInfo();
    Error ProcessCalculatingCRC();
    Error DiscardFile();
    void RecheckAvailableFile();
    void SetVerified(bool verified);

    Tracker::Moment Now() const;
    void TrackDownloadStart() const;
    void OnDownloadEnd(Error::EType error);

    Services m_services;
    std::string m_id;
    EState m_state = EState::ReadingManifest;
    CatalogEntryManifest m_manifest;
    int64_t m_dataSize = 0;  // bytes on disk
    std::vector<const CatalogGroup*> m_groups;

    bool m_isRequestRunning = false;
    Error m_requestError;
    Error m_latestError;
    int m_crcMismatchErrorTimes = 0;
    bool m_calculatingCRCFromADownload = false;
    double m_restsUntil = 0;
    double m_nextSimulationAt = 0;
    double m_latestActualUpdateAt = 0;
};

}  // namespace game::Downloadables
