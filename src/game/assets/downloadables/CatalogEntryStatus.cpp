/*
 * Takes one file from its stored manifest to a checked copy on disk. Update() runs the step of the
 * current state: the manifest is read, then the size on disk decides between the queue, the CRC
 * check and being available. Out of the queue the entry moves by OnDownloadStart(), and
 * OnDownloadFinish() hands it back to the updates. A step returns its error to Update(), which
 * makes the entry rest before it tries again. A change of state ends a rest, so an error must be
 * notified after the change.
 */
#include "game/assets/downloadables/CatalogEntryStatus.h"

#include "engine/base/Time.h"
#include "engine/base/codec/Digest.h"
#include "game/assets/downloadables/Disk.h"

namespace game::Downloadables {

using enum Disk::EDirectoryId;
using EType = Error::EType;

CatalogEntryStatus::CatalogEntryStatus(Services services, std::string id, CatalogEntry expected)
    : m_services(services), m_id(std::move(id)), m_manifest{expected} {}

void CatalogEntryStatus::SetState(EState state) {
    // A download that got as far as its CRC check is tracked as ended when that state is left,
    // since its success is not known before. This precedes the changes below, so the tracker still
    // gets the size on disk.
    if (std::exchange(m_calculatingCRCFromADownload, false)) {
        OnDownloadEnd(state == EState::Available                ? EType::None
                      : state == EState::DealingWithCRCMismatch ? EType::Internal_CRC_Mismatch
                                                                : EType::Other);
    }
    m_state = state;
    m_restsUntil = m_nextSimulationAt = 0;
    if (state == EState::Available) m_isRequestRunning = false;
    if (state == EState::Available || state == EState::Downloading) m_latestError = {};
    if (state == EState::ReadingDataInfo) m_dataSize = 0;
}

void CatalogEntryStatus::NotifyError(const Error& error) {
    if (!error) return;
    m_latestError = error;
    m_restsUntil = Time::Real() + TIME_TO_WAIT_AFTER_ERROR;
    // The error ends a running request, and this copy of it outlasts a reset of the latest error.
    if (std::exchange(m_isRequestRunning, false)) m_requestError = error;
}

void CatalogEntryStatus::Update() {
    // A rest holds back the saving of the manifest too, not just the step.
    if (m_state == EState::Downloading || Time::Real() < m_restsUntil) return;
    NotifyError(Step());
    if (!m_manifest.needsToSave) return;
    const Error error = m_services.disk.File_WriteJSON(Manifests, m_id, m_manifest.ToJSON());
    m_manifest.needsToSave = static_cast<bool>(error);
    NotifyError(error);
}

Error CatalogEntryStatus::Step() {
    switch (m_state) {
        case EState::ReadingManifest: return ProcessReadingManifest();
        case EState::ReadingDataInfo: return ProcessReadingDataInfo();
        case EState::CalculatingCRC: return ProcessCalculatingCRC();
        case EState::DealingWithCRCMismatch:
            if (const Error error = DiscardFile()) return error;
            SetState(EState::ReadingDataInfo);
            // Or a request would fetch a file that is corrupt on the server for ever.
            NotifyError({GetErrorBlockingDownload()});
            return {};
        case EState::Available: RecheckAvailableFile(); return {};
        default: return {};
    }
}

Error CatalogEntryStatus::ProcessReadingManifest() {
    std::optional<std::string> text;
    if (const Error error = m_services.disk.File_ReadAllBytes(Manifests, m_id, text)) return error;
    if (text) {
        const auto stored = CatalogEntryManifest::FromJson(Json::Parse(*text));
        // With another CRC or size expected, the file on disk is of no use. Discarding it also
        // marks the new manifest to be saved over the stored one.
        if (stored.expected == m_manifest.expected) {
            m_manifest = stored;
        } else if (const Error error = DiscardFile()) {
            return error;
        }
    }
    SetState(EState::ReadingDataInfo);
    return {};
}

Error CatalogEntryStatus::ProcessReadingDataInfo() {
    std::optional<int64_t> size;
    if (const Error error = m_services.disk.File_GetInfo(Downloads, m_id, size)) return error;
    m_dataSize = size.value_or(0);
    // With 1000 bytes expected, 1000 on disk go to the CRC check, or straight to Available if
    // verified before; 400 are kept and queued; 1200 are deleted first. A missing file never
    // equals the total, even a total of 0.
    if (size == GetTotalBytes()) {
        SetState(m_manifest.isVerified ? EState::Available : EState::CalculatingCRC);
        return {};
    }
    if (m_dataSize > GetTotalBytes()) {
        if (const Error error = DiscardFile()) return error;
    }
    // What was verified is no longer there, and what takes its place must be checked afresh.
    if (m_manifest.isVerified) SetVerified(false);
    SetState(EState::InQueueForDownload);
    return {};
}

Error CatalogEntryStatus::ProcessCalculatingCRC() {
    std::optional<std::string> bytes;
    if (const Error error = m_services.disk.File_ReadAllBytes(Downloads, m_id, bytes)) return error;
    if (!bytes) {
        SetState(EState::ReadingDataInfo);
    } else if (Digest::Crc32(*bytes) == m_manifest.expected.crc) {
        SetVerified(true);
        SetState(EState::Available);
    } else {
        ++m_crcMismatchErrorTimes;
        SetState(EState::DealingWithCRCMismatch);
    }
    return {};
}

// Changes the fields only once the file is gone, so that after an error the caller can keep its
// state and try again.
Error CatalogEntryStatus::DiscardFile() {
    if (const Error error = m_services.disk.File_Delete(Downloads, m_id)) return error;
    m_dataSize = 0;
    SetVerified(false);
    return {};
}

void CatalogEntryStatus::RecheckAvailableFile() {
    if (Time::Real() - m_latestActualUpdateAt < TIME_TO_WAIT_BETWEEN_ACTUAL_UPDATES) return;
    m_latestActualUpdateAt = Time::Real();
    std::optional<int64_t> size;
    // A failed look at the disk changes nothing, while a missing file or another size sends the
    // entry back to be examined.
    if (!m_services.disk.File_GetInfo(Downloads, m_id, size) && size != m_dataSize) SetState(EState::ReadingDataInfo);
}

void CatalogEntryStatus::SetVerified(bool verified) {
    m_manifest.isVerified = verified;
    m_manifest.needsToSave = true;
}

bool CatalogEntryStatus::IsAvailable(bool checkDisk) {
    if (m_state == EState::Available && checkDisk) {
        std::optional<int64_t> size;
        // Unlike in the periodic recheck, an error counts as a missing file, and the size is not
        // compared.
        if (m_services.disk.File_GetInfo(Downloads, m_id, size) || !size) SetState(EState::ReadingDataInfo);
    }
    return m_state == EState::Available;
}

void CatalogEntryStatus::Request() {
    if (m_isRequestRunning || m_state == EState::Available) return;
    m_isRequestRunning = true;
    m_requestError = {};
    // A new request does not wait out the rest of an earlier failure, but a block for CRC
    // mismatches stays.
    m_restsUntil = m_nextSimulationAt = 0;
}

void CatalogEntryStatus::ResetLatestError() {
    m_latestError = {};
    m_restsUntil = 0;
}

// With a maximum of 2, the second mismatch blocks the file; with 0 it is blocked from the start.
// The count is not in the manifest, so it does not outlast this object.
EType CatalogEntryStatus::GetErrorBlockingDownload() const {
    const int limit = m_services.config.GetMaxTimesPerSessionPerErrorType(EType::Internal_CRC_Mismatch);
    return m_crcMismatchErrorTimes >= limit ? EType::Internal_Too_Many_CRC_Mismatches : EType::None;
}

// Simulated attempts have a clock of their own, so that they do not hold back a real download.
bool CatalogEntryStatus::CanAutomaticDownload(bool simulation) const {
    return GetErrorBlockingDownload() == EType::None &&
           Time::Real() >= (simulation ? m_nextSimulationAt : m_restsUntil);
}

Error CatalogEntryStatus::DeleteDownload() {
    if (const Error error = DiscardFile()) return error;
    // Called for its effect: an available entry finds the file gone and leaves that state, and in
    // other states nothing changes.
    IsAvailable(true);
    return {};
}

bool CatalogEntryStatus::GetPermissionOverCarrierGranted() const {
    return std::ranges::any_of(m_groups, &CatalogGroup::permissionOverCarrierGranted);
}

void CatalogEntryStatus::OnDownloadStart() {
    SetState(EState::Downloading);
    TrackDownloadStart();
}

void CatalogEntryStatus::OnDownloadFinish(const Error& error) {
    if (m_state != EState::Downloading) return;
    // With all the bytes there, even a download that failed goes on to the CRC check, which
    // decides.
    if (error && m_dataSize != GetTotalBytes()) {
        SetState(EState::InQueueForDownload);
        OnDownloadEnd(error.type);
    } else {
        SetState(EState::CalculatingCRC);
        // Set after the change of state, or SetState() would take it as the end of the check and
        // track it at once.
        m_calculatingCRCFromADownload = true;
    }
    NotifyError(error);
}

void CatalogEntryStatus::SimulateDownload() {
    m_nextSimulationAt = Time::Real() + TIME_TO_WAIT_AFTER_ERROR;
    TrackDownloadStart();
    OnDownloadEnd(EType::Network_Unauthorized_Reachability);
}

Tracker::Moment CatalogEntryStatus::Now() const {
    return {Time::Real(), m_dataSize, m_services.network.CurrentNetworkReachability()};
}

void CatalogEntryStatus::TrackDownloadStart() const {
    if (m_services.tracker)
        m_services.tracker->NotifyDownloadStart(m_id, Now(), GetTotalBytes(), m_manifest.downloadedTimes > 0);
}

void CatalogEntryStatus::OnDownloadEnd(EType error) {
    if (error == EType::None) {
        // Counted once the CRC has matched; the Update() that ran the check then saves it along
        // with the verified mark.
        ++m_manifest.downloadedTimes;
        m_manifest.needsToSave = true;
    }
    if (m_services.tracker) m_services.tracker->NotifyDownloadEnd(m_id, Now(), error);
}

}  // namespace game::Downloadables
