#pragma once

#include "engine/base/Shared.h"
#include "game/assets/downloadables/CatalogEntryStatus.h"
#include "game/assets/downloadables/Disk.h"
#include "game/assets/downloadables/Downloader.h"

namespace game::Downloadables {

class Handle;

/// Keeps remote files on the device. Once a second it moves every entry on, and chooses the next file to fetch.
class Manager : public Trackable {
public:
    using Id = std::string_view;

    static constexpr const char* GROUPS_DEFAULT_ID = "internalDefault";  ///< The files that no other group has.
    static constexpr const char* GROUPS_ALL_ID = "internalAll";          ///< Its permissions hold for every group.

    static Files::Path GetPathToDownload(Id id) { return Disk::GetRootPath(Disk::EDirectoryId::Downloads) / id; }

    /// The tracker may be none.
    Manager(Config config, std::shared_ptr<NetworkDriver> network, std::shared_ptr<DiskDriver> diskDriver,
            std::shared_ptr<Tracker> tracker, Disk::OnIssue onDiskIssue = {});

    /// Once. Each group is a list of the catalogue's ids.
    void Initialize(const Catalog& catalog, const OrderedMap<std::string, IdList>& groups);
    void Update();
    bool IsReady() const;
    /// Deletes every download, and forgets the player's answers.
    void ClearCache();

    bool isEnabled() const { return m_isEnabled; }
    void setEnabled(bool enabled) { m_isEnabled = enabled; }
    bool isAutomaticDownloaderEnabled() const { return m_isAutomaticDownloaderEnabled; }
    void setAutomaticDownloaderEnabled(bool enabled) { m_isAutomaticDownloaderEnabled = enabled; }
    NetworkDriver& networkDriver() const { return *m_network; }
    DiskDriver& diskDriver() const { return *m_diskDriver; }
    Reachability GetCurrentNetworkReachability() const { return m_network->CurrentNetworkReachability(); }
    /// Bytes per second.
    float GetSpeed() const { return m_isEnabled ? m_downloader.GetSpeed() : 0.f; }

    IdList GetIds() const { return m_catalog.keys(); }
    /// None for an unknown id.
    CatalogEntryStatus* Catalog_GetEntryStatus(Id id) const;
    bool IsIdAvailable(Id id, bool checkDisk = false, bool track = false) const;
    bool IsAnyIdBeingDownloaded(const IdList& ids) const;
    void RequestId(Id id) const;

    /// None for an unknown id.
    CatalogGroup* Groups_GetGroup(Id groupId) const;
    /// In the order of downloading.
    std::vector<CatalogGroup*> Groups_GetSortedByPriority() const;
    void Groups_SetPriority(Id groupId, int priority) const;
    // An unknown group has nothing to ask about, so it has both.
    bool Groups_GetIsPermissionRequested(Id groupId) const;
    bool Groups_GetIsPermissionGranted(Id groupId) const;
    void Groups_SetIsPermissionRequested(Id groupId, bool requested) const;
    void Groups_SetIsPermissionGranted(Id groupId, bool granted) const;
    void Groups_ResetPermissions() const;
    Shared<Handle> Groups_CreateHandle(const IdList& groupIds);

private:
    void AddGroup(const std::string& id, const IdList& entryIds);
    bool HasPermission(Id groupId, bool (CatalogGroup::*permission)() const) const;
    void Catalog_Update();
    /// The first that is requested, or else the first that may go by itself.
    CatalogEntryStatus* FindCandidate(const CatalogGroup& group, bool simulation) const;

    Config m_config;
    std::shared_ptr<NetworkDriver> m_network;
    std::shared_ptr<DiskDriver> m_diskDriver;
    std::shared_ptr<Tracker> m_tracker;
    Disk m_disk;
    Cleaner m_cleaner{m_disk};
    OrderedMap<std::string, std::unique_ptr<CatalogGroup>> m_groups;
    OrderedMap<std::string, std::unique_ptr<CatalogEntryStatus>> m_catalog;
    Downloader m_downloader;  // after the entries, since it reports to one as it goes

    bool m_isEnabled = true;
    bool m_isAutomaticDownloaderEnabled;
    double m_nextUpdateAt = 0;
    double m_nextGroupsUpdateAt = 0;
};

}  // namespace game::Downloadables
