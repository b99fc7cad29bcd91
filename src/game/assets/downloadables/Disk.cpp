/*
 * Reaches the folders of the downloads through a driver, and clears out files that are no longer
 * wanted. The result of each driver call passes through ProcessError(), which raises or clears two
 * lasting issues, and Disk::Update() reports those still raised. The cleaner has its own updates
 * and a queue of folders: one update lists the front folder, and a later one deletes from it and
 * drops it.
 */
#include "game/assets/downloadables/Disk.h"

#include "engine/base/Time.h"
#include "game/core/collections/ListExt.h"
#include "game/core/files/FileUtils.h"

namespace game::Downloadables {

Files::Path Disk::GetRootPath(EDirectoryId folder) {
    // In the order of EDirectoryId, whose value is the index: Groups is 2 and gives
    // "Metadata/Groups".
    static constexpr std::array NAMES{"Metadata", "Downloads", "Metadata/Groups"};
    return FileUtils::GetDeviceStoragePath(DOWNLOADABLES_FOLDER_NAME) / NAMES.at(static_cast<size_t>(folder));
}

Disk::Disk(std::shared_ptr<const DiskDriver> driver, OnIssue onIssue)
    : m_driver(std::move(driver)), m_onIssue(std::move(onIssue)) {}

void Disk::Update() {
    for (Issue* issue : {&m_unauthorizedAccess, &m_outOfSpace}) {
        // The time of the last report outlives the issue: one reported at 200 s that goes away and
        // returns at 300 s is next reported at 380 s.
        if (!issue->present || Time::Real() - issue->notifiedAt < ISSUE_NOTIFICATION_PERIOD) continue;
        issue->notifiedAt = Time::Real();
        m_onIssue(issue->type);
    }
}

// A refusal raises the first issue, a success of either kind clears it, and other errors leave it
// as it is. The second follows writes alone, so a read that works does not hide a full disk; a
// refused write leaves it unchanged.
Error Disk::ProcessError(Error error, bool write) {
    const bool refused = error.type == Error::EType::Disk_UnauthorizedAccess;
    if (refused || !error) m_unauthorizedAccess.present = refused;
    if (write && !refused) m_outOfSpace.present = static_cast<bool>(error);
    return error;
}

Error Disk::Directory_GetFiles(EDirectoryId folder, std::vector<Files::Path>& files) {
    return ProcessError(m_driver->Directory_GetFiles(GetRootPath(folder), files), false);
}

Error Disk::File_GetInfo(EDirectoryId folder, const std::string& name, std::optional<int64_t>& size) {
    return ProcessError(m_driver->File_GetInfo(GetRootPath(folder) / name, size), false);
}

Error Disk::File_ReadAllBytes(EDirectoryId folder, const std::string& name, std::optional<std::string>& bytes) {
    return ProcessError(m_driver->File_ReadAllBytes(GetRootPath(folder) / name, bytes), false);
}

Error Disk::File_WriteJSON(EDirectoryId folder, const std::string& name, const Json& json) {
    return ProcessError(m_driver->File_WriteAllText(GetRootPath(folder) / name, json.ToString()), true);
}

Error Disk::File_Delete(EDirectoryId folder, const std::string& name) {
    std::optional<int64_t> size;
    // A missing file returns here without an error, and without passing for a successful write,
    // which would clear the issue of a full disk.
    if (const Error error = File_GetInfo(folder, name, size); error || !size) return error;
    return ProcessError(m_driver->File_Delete(GetRootPath(folder) / name), true);
}

void Cleaner::CleanAllExcept(const IdList& entryIdsToKeep, const IdList& groupIdsToKeep) {
    using enum Disk::EDirectoryId;
    m_resumeAt = 0;
    // Replaces whatever was left of an earlier cleaning. Manifests and downloads share one list
    // because both are named by the entry's id.
    m_folders = {{Manifests, entryIdsToKeep}, {Downloads, entryIdsToKeep}, {Groups, groupIdsToKeep}};
    std::erase_if(m_folders, [](const Folder& folder) { return folder.namesToKeep.empty(); });
}

void Cleaner::Update() {
    if (IsDone() || Time::Real() < m_resumeAt) return;
    Folder& folder = m_folders.front();
    if (!folder.namesToDelete) return List(folder);
    for (IdList& names = *folder.namesToDelete; !names.empty(); names.pop_back()) {
        // A name is dropped only after its file, so the next update resumes at the one that
        // failed.
        if (m_disk.File_Delete(folder.id, names.back())) return;
    }
    m_folders.pop_front();
}

void Cleaner::List(Folder& folder) {
    std::vector<Files::Path> files;
    if (m_disk.Directory_GetFiles(folder.id, files)) {
        m_resumeAt = Time::Real() + TIME_TO_WAIT_AFTER_ERROR;
        return;
    }
    // An empty list, unlike none, marks the folder as listed, so one with nothing to delete is
    // dropped on the next update.
    folder.namesToDelete.emplace();
    for (const Files::Path& file : files) {
        const std::string name = file.filename().string();
        if (!ListExt::Contains(folder.namesToKeep, name)) folder.namesToDelete->push_back(name);
    }
}

}  // namespace game::Downloadables
