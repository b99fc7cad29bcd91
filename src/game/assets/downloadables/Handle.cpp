/*
 * Answers the game's questions about a set of files by combining the states of their catalogue
 * entries with the permissions of their groups. The base class derives progress, state and the
 * player's error from a few virtual answers, and ProductionHandle gets those from the manager on
 * each call. Downloads move on only through Update, which requests entries once permission has
 * been asked for.
 */
#include "game/assets/downloadables/Handle.h"

#include "game/assets/downloadables/Manager.h"

namespace game::Downloadables {
namespace {

using EType = Error::EType;

// Read in both directions, first match first. Types not listed become UNKNOWN, and the way back
// loses detail: Internal_CRC_Mismatch gives UNKNOWN, which gives Disk_Other.
constexpr std::pair<EType, Handle::EError> PLAYER_ERRORS[] = {
    {EType::None, Handle::EError::NONE},
    {EType::Disk_UnauthorizedAccess, Handle::EError::STORAGE_PERMISSION},
    {EType::Disk_IOException, Handle::EError::STORAGE},
    {EType::Disk_Other, Handle::EError::UNKNOWN},
    {EType::Network_No_Reachability, Handle::EError::NO_CONNECTION},
    {EType::Network_Unauthorized_Reachability, Handle::EError::NO_WIFI},
};

}  // namespace

Handle::EError Handle::ErrorTypeToEError(EType type) {
    for (const auto& [known, error] : PLAYER_ERRORS) {
        if (known == type) return error;
    }
    return EError::UNKNOWN;
}

EType Handle::EErrorToErrorType(EError error) {
    for (const auto& [type, known] : PLAYER_ERRORS) {
        if (known == error) return type;
    }
    return EType::Other;
}

float Handle::Progress() const {
    const int64_t total = GetTotalBytes();
    // Without a total there is nothing to divide by, so progress is all or nothing.
    if (total < 1) return IsAvailable() ? 1.f : 0.f;
    return std::clamp(static_cast<float>(GetDownloadedBytes()) / static_cast<float>(total), 0.f, 1.f);
}

Handle::DownloadState Handle::GetState() const {
    if (IsAvailable()) return DownloadState::SUCCESSFUL;
    if (NeedsToRequestPermission()) return DownloadState::NOT_STARTED;
    // DOWNLOADING means only that nothing is wrong; the files may still be waiting for their turn.
    return GetError() == EError::NONE ? DownloadState::DOWNLOADING : DownloadState::ERROR;
}

ProductionHandle::ProductionHandle(Manager& manager, IdList groupIds, IdList downloadableIds)
    : m_manager(&manager), m_groupIds(std::move(groupIds)), m_downloadableIds(std::move(downloadableIds)) {}

std::vector<CatalogEntryStatus*> ProductionHandle::entries() const {
    std::vector<CatalogEntryStatus*> found;
    for (const std::string& id : m_downloadableIds) {
        // Ids the catalogue lacks are left out, so they add nothing to the byte sums. IsAvailable
        // still counts them as missing.
        if (auto* entry = m_manager ? m_manager->Catalog_GetEntryStatus(id) : nullptr) found.push_back(entry);
    }
    return found;
}

bool ProductionHandle::IsAvailable() const {
    return std::ranges::all_of(m_downloadableIds,
                               [&](const std::string& id) { return m_manager && m_manager->IsIdAvailable(id, true); });
}

int64_t ProductionHandle::GetDownloadedBytes() const {
    int64_t sum = 0;
    for (const CatalogEntryStatus* entry : entries()) sum += entry->GetBytesDownloadedSoFar();
    return sum;
}

int64_t ProductionHandle::GetTotalBytes() const {
    int64_t sum = 0;
    for (const CatalogEntryStatus* entry : entries()) sum += entry->GetTotalBytes();
    return sum;
}

float ProductionHandle::GetSpeed() const {
    // The manager has one speed, that of its current download, so it counts here only when that
    // file is one of ours.
    return m_manager && m_manager->IsAnyIdBeingDownloaded(m_downloadableIds) ? m_manager->GetSpeed() : 0.f;
}

void ProductionHandle::SetIsPermissionRequested(bool requested) {
    if (!m_manager) return;
    for (const std::string& group : m_groupIds) m_manager->Groups_SetIsPermissionRequested(group, requested);
    // Must follow the loop, because Update returns early while a group has not been asked for. It
    // lets the requests begin without waiting for the next call.
    Update();
}

void ProductionHandle::SetIsPermissionGranted(bool granted) {
    if (!m_manager) return;
    for (const std::string& group : m_groupIds) m_manager->Groups_SetIsPermissionGranted(group, granted);
}

void ProductionHandle::Retry() {
    for (CatalogEntryStatus* entry : entries()) entry->ResetLatestError();
}

void ProductionHandle::Update() {
    if (ExtendedNeedsToRequestPermission()) return;
    for (CatalogEntryStatus* entry : entries()) {
        // Entries that may not download automatically, such as those resting after an error, are
        // left until Retry or time frees them.
        if (entry->CanAutomaticDownload()) entry->Request();
    }
}

bool ProductionHandle::ExtendedNeedsToRequestPermission() const {
    // One group not yet asked for is enough to need the question. With no groups the answer is
    // false.
    return m_manager && !std::ranges::all_of(m_groupIds, [&](const std::string& group) {
               return m_manager->Groups_GetIsPermissionRequested(group);
           });
}

bool ProductionHandle::ExtendedGetIsPermissionGranted() const {
    return !m_manager || std::ranges::all_of(m_groupIds, [&](const std::string& group) {
        return m_manager->Groups_GetIsPermissionGranted(group);
    });
}

// Causes that concern the whole handle come first, starting with the connection; the entries are
// looked at only when none applies.
EType ProductionHandle::ExtendedGetErrorType() const {
    if (!m_manager) return EType::Internal_Download_Disabled;
    const Reachability network = m_manager->GetCurrentNetworkReachability();
    if (network == Reachability::None) return EType::Network_No_Reachability;
    if (network == Reachability::Carrier && !GetIsPermissionGranted()) return EType::Network_Unauthorized_Reachability;
    if (!m_manager->isEnabled()) return EType::Internal_Download_Disabled;
    if (!m_manager->isAutomaticDownloaderEnabled() && ExtendedNeedsToRequestPermission())
        return EType::Internal_Automatic_Download_Disabled;

    EType worst = EType::None;
    for (CatalogEntryStatus* entry : entries()) {
        // One running download hides the errors of the other entries, including any already found
        // in this loop.
        if (entry->state() == CatalogEntryStatus::EState::Downloading) return EType::None;
        if (entry->IsAvailable()) continue;
        EType type = entry->GetErrorBlockingDownload();
        if (type == EType::None) type = entry->latestError().type;
        // A handle without groups asks for no permission, but its files still need theirs.
        if (network == Reachability::Carrier && !entry->GetPermissionOverCarrierGranted())
            type = EType::Network_Unauthorized_Reachability;
        // A lower EError presses more, and None maps to the highest, so the first error replaces
        // it. After Disk_IOException (STORAGE), a CRC mismatch (UNKNOWN) changes nothing; on a tie
        // the earlier entry's error stays.
        if (ErrorTypeToEError(type) < ErrorTypeToEError(worst)) worst = type;
    }
    return worst;
}

}  // namespace game::Downloadables
