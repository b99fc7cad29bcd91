/*
 * Owns the catalogue's entries and groups and decides which file is downloaded next. Initialize
 * must fill them before Update has anything to do. Update watches the running download on each
 * call and, about once a second, hands over a finished one, updates the entries and starts the
 * next candidate in order of group priority. Permissions are kept by the groups, and the group of
 * all files can grant them for the others.
 */
#include "game/assets/downloadables/Manager.h"

#include "engine/base/Time.h"
#include "game/assets/common/Logger.h"
#include "game/assets/downloadables/Handle.h"
#include "game/core/collections/ListExt.h"
#include "game/core/files/FileUtils.h"

namespace game::Downloadables {
namespace {

// In seconds of real time.
constexpr double UPDATE_PERIOD = 1;
// Tested only when UPDATE_PERIOD has let an update through, so the groups wait for the first such
// update after their own time is up.
constexpr double GROUPS_UPDATE_PERIOD = 2;

}  // namespace

// m_disk and m_downloader are built from the members, as the parameters have been moved from by
// then. Those members must therefore be declared before them.
Manager::Manager(Config config, std::shared_ptr<NetworkDriver> network, std::shared_ptr<DiskDriver> diskDriver,
                 std::shared_ptr<Tracker> tracker, Disk::OnIssue onDiskIssue)
    : m_config(std::move(config)),
      m_network(std::move(network)),
      m_diskDriver(std::move(diskDriver)),
      m_tracker(std::move(tracker)),
      m_disk(m_diskDriver, std::move(onDiskIssue)),
      m_downloader(m_network, m_diskDriver),
      m_isAutomaticDownloaderEnabled(m_config.isAutomaticDownloaderEnabled) {}

void Manager::Initialize(const Catalog& catalog, const OrderedMap<std::string, IdList>& groups) {
    const CatalogEntryStatus::Services services{m_config, m_disk, *m_network, m_tracker.get()};
    for (const auto& [id, entry] : catalog.entries)
        m_catalog.emplace(id, std::make_unique<CatalogEntryStatus>(services, id, entry));

    // The entries must exist by now, because AddGroup looks them up to link them to their groups.
    for (const auto& [id, entryIds] : groups) AddGroup(id, entryIds);
    IdList ungrouped = GetIds();
    // With files a, b and c and one group holding a, the default group gets b and c.
    std::erase_if(ungrouped, [&](Id id) { return m_catalog.at(id)->BelongsToAnyGroup(); });
    AddGroup(GROUPS_DEFAULT_ID, ungrouped);
    // Made last, so that the list of groups it receives includes the default one. It does not go
    // through AddGroup, so entries are not told that they belong to it.
    m_groups.emplace(GROUPS_ALL_ID,
                     std::make_unique<CatalogGroup>(m_disk, GROUPS_ALL_ID, GetIds(), Groups_GetSortedByPriority()));

    // Needs the finished catalogue and groups, since what is not named here is open to cleaning.
    m_cleaner.CleanAllExcept(GetIds(), m_groups.keys());
    m_downloader.Initialize(catalog.urlBase);
}

void Manager::AddGroup(const std::string& id, const IdList& entryIds) {
    const auto& group = m_groups.emplace(id, std::make_unique<CatalogGroup>(m_disk, id, entryIds)).first->second;
    for (const std::string& entryId : entryIds) {
        // A group may name files the catalogue lacks; they are passed over here and in
        // FindCandidate.
        if (CatalogEntryStatus* entry = Catalog_GetEntryStatus(entryId)) entry->AddGroup(*group);
    }
}

void Manager::Update() {
    // Comes before the early return because it is what stops a running download once the manager
    // is disabled.
    m_downloader.Watch(m_isEnabled);
    const double now = Time::Real();
    if (!m_isEnabled || now < m_nextUpdateAt) return;
    // Counted from now and not from the planned time, so a long pause is followed by one update
    // and not by several.
    m_nextUpdateAt = now + UPDATE_PERIOD;
    m_disk.Update();
    m_cleaner.Update();
    Catalog_Update();

    if (now < m_nextGroupsUpdateAt) return;
    m_nextGroupsUpdateAt = now + GROUPS_UPDATE_PERIOD;
    for (const auto& [id, group] : m_groups) group->Update();
}

void Manager::Catalog_Update() {
    // Done first, so that a finished download frees the downloader and the next one can start in
    // this same pass.
    m_downloader.HandOver();
    for (const auto& [id, entry] : m_catalog) entry->Update();
    if (m_downloader.IsDownloading()) return;

    for (const CatalogGroup* group : Groups_GetSortedByPriority()) {
        // Being offline does not skip a group, so its files can still reach the simulation below.
        if (!m_downloader.IsDownloadAllowed(Groups_GetIsPermissionGranted(group->id()))) continue;
        // At most one file is started or simulated in a pass. A simulated candidate in an earlier
        // group goes before a real one in a later group.
        if (CatalogEntryStatus* entry = FindCandidate(*group, false)) return m_downloader.StartDownloadThread(*entry);
        if (CatalogEntryStatus* entry = FindCandidate(*group, true)) return entry->SimulateDownload();
    }
}

CatalogEntryStatus* Manager::FindCandidate(const CatalogGroup& group, bool simulation) const {
    CatalogEntryStatus* automatic = nullptr;
    for (const std::string& id : group.entryIds()) {
        CatalogEntryStatus* entry = Catalog_GetEntryStatus(id);
        if (!entry || entry->state() != CatalogEntryStatus::EState::InQueueForDownload) continue;
        // The real search keeps entries that the connection allows, the simulated search those it
        // does not.
        if (m_downloader.ShouldDownloadWithCurrentConnection(*entry) == simulation) continue;
        // A running request wins over an automatic candidate found earlier: with a automatic and b
        // requested, b is returned.
        if (entry->IsRequestRunning()) return entry;
        if (!automatic && m_isAutomaticDownloaderEnabled && entry->CanAutomaticDownload(simulation)) automatic = entry;
    }
    return automatic;
}

bool Manager::IsReady() const {
    return std::ranges::all_of(m_catalog, [](const auto& entry) { return entry.second->IsInitialized(); });
}

void Manager::ClearCache() {
    // The running entry has to get its outcome before its download is deleted.
    m_downloader.AbortDownload();
    for (const auto& [id, entry] : m_catalog) entry->DeleteDownload();
    if (!FileUtils::TryRemoveDirectoryInDeviceStorage(Disk::DOWNLOADABLES_FOLDER_NAME))
        Log::Warning("The downloads could not all be deleted");
    Groups_ResetPermissions();
}

CatalogEntryStatus* Manager::Catalog_GetEntryStatus(Id id) const {
    const auto* entry = m_catalog.Find(id);
    return entry ? entry->get() : nullptr;
}

bool Manager::IsIdAvailable(Id id, bool checkDisk, bool track) const {
    CatalogEntryStatus* entry = Catalog_GetEntryStatus(id);
    const bool available = entry && entry->IsAvailable(checkDisk);
    if (track && m_tracker) {
        const Tracker::Moment now{0, entry ? entry->GetBytesDownloadedSoFar() : 0, GetCurrentNetworkReachability()};
        // The same moment serves as start and end, so the tracked load takes no time.
        m_tracker->TrackActionEnd({TrackerAction::Load, std::string(id), entry ? entry->GetTotalBytes() : 0, now, now,
                                   available ? Error::EType::None : Error::EType::Internal_NotAvailable});
    }
    return available;
}

bool Manager::IsAnyIdBeingDownloaded(const IdList& ids) const {
    // currentEntry is null when nothing is downloading, so the order of the two tests matters.
    return m_downloader.IsDownloading() && ListExt::Contains(ids, m_downloader.currentEntry()->id());
}

void Manager::RequestId(Id id) const {
    if (CatalogEntryStatus* entry = Catalog_GetEntryStatus(id)) return entry->Request();
    PackageLog::Warn("Downloadable id {} requested but it doesn't exist in catalog", id);
}

CatalogGroup* Manager::Groups_GetGroup(Id groupId) const {
    const auto* group = m_groups.Find(groupId);
    return group ? group->get() : nullptr;
}

std::vector<CatalogGroup*> Manager::Groups_GetSortedByPriority() const {
    std::vector<CatalogGroup*> groups;
    for (const auto& [id, group] : m_groups) {
        // The group of all files would only repeat the entries of the others.
        if (id != GROUPS_ALL_ID) groups.push_back(group.get());
    }
    // Lower numbers come first, and groups of equal priority keep their order in m_groups.
    std::ranges::stable_sort(groups, {}, &CatalogGroup::priority);
    return groups;
}

void Manager::Groups_SetPriority(Id groupId, int priority) const {
    if (CatalogGroup* group = Groups_GetGroup(groupId)) group->priority = priority;
}

bool Manager::HasPermission(Id groupId, bool (CatalogGroup::*permission)() const) const {
    const CatalogGroup* group = Groups_GetGroup(groupId);
    // An unknown group counts as permitted, and a permission on the group of all files holds for
    // every group. Before Initialize there are no groups, so the first test returns before that
    // group is dereferenced.
    return !group || (group->*permission)() || (Groups_GetGroup(GROUPS_ALL_ID)->*permission)();
}

bool Manager::Groups_GetIsPermissionRequested(Id groupId) const {
    return HasPermission(groupId, &CatalogGroup::permissionRequested);
}

bool Manager::Groups_GetIsPermissionGranted(Id groupId) const {
    return HasPermission(groupId, &CatalogGroup::permissionOverCarrierGranted);
}

void Manager::Groups_SetIsPermissionRequested(Id groupId, bool requested) const {
    if (CatalogGroup* group = Groups_GetGroup(groupId)) group->setPermissionRequested(requested);
}

void Manager::Groups_SetIsPermissionGranted(Id groupId, bool granted) const {
    if (CatalogGroup* group = Groups_GetGroup(groupId)) group->setPermissionOverCarrierGranted(granted);
}

void Manager::Groups_ResetPermissions() const {
    Groups_SetIsPermissionRequested(GROUPS_ALL_ID, false);
    Groups_SetIsPermissionGranted(GROUPS_ALL_ID, false);
}

Shared<Handle> Manager::Groups_CreateHandle(const IdList& groupIds) {
    IdList entryIds;
    for (const std::string& groupId : groupIds) {
        if (const CatalogGroup* group = Groups_GetGroup(groupId)) PellListUtils::AddRange(entryIds, group->entryIds());
    }
    // The file ids are gathered once, at creation. An unknown group adds none, but its id stays in
    // the handle, where HasPermission treats it as permitted.
    return std::make_shared<ProductionHandle>(*this, groupIds, entryIds);
}

}  // namespace game::Downloadables
