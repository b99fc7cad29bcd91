#pragma once

#include "engine/base/Json.h"
#include "game/assets/common/PellListUtils.h"
#include "game/assets/downloadables/Drivers.h"

namespace game::Downloadables {

/// The folders of the downloads, and whether their disk seems full or forbidden. Main thread only.
class Disk {
public:
    enum class EDirectoryId { Manifests, Downloads, Groups };
    using OnIssue = Callback<Error::EType>;

    static constexpr std::string_view DOWNLOADABLES_FOLDER_NAME = "Downloadables";
    static constexpr double ISSUE_NOTIFICATION_PERIOD = 180;  // seconds

    static Files::Path GetRootPath(EDirectoryId folder);

    Disk(std::shared_ptr<const DiskDriver> driver, OnIssue onIssue);
    /// Reports each issue that lasts, once in a period.
    void Update();

    Error Directory_GetFiles(EDirectoryId folder, std::vector<Files::Path>& files);
    // A file that is not there reads as none, and counts as deleted.
    Error File_GetInfo(EDirectoryId folder, const std::string& name, std::optional<int64_t>& size);
    Error File_ReadAllBytes(EDirectoryId folder, const std::string& name, std::optional<std::string>& bytes);
    Error File_WriteJSON(EDirectoryId folder, const std::string& name, const Json& json);
    Error File_Delete(EDirectoryId folder, const std::string& name);

private:
    struct Issue {
        Error::EType type;
        bool present = false;
        double notifiedAt = -1;
    };

    Error ProcessError(Error error, bool write);

    std::shared_ptr<const DiskDriver> m_driver;
    OnIssue m_onIssue;
    Issue m_unauthorizedAccess{Error::EType::Disk_UnauthorizedAccess};
    Issue m_outOfSpace{Error::EType::Disk_IOException};
};

/// Deletes the files of downloadables and groups that are no longer listed, a step at a time.
class Cleaner {
public:
    static constexpr double TIME_TO_WAIT_AFTER_ERROR = 180;  // seconds

    explicit Cleaner(Disk& disk) : m_disk(disk) {}

    /// An empty list means that nothing is known, so its folders are left alone.
    void CleanAllExcept(const IdList& entryIdsToKeep, const IdList& groupIdsToKeep);
    void Update();
    bool IsDone() const { return m_folders.empty(); }

private:
    struct Folder {
        Disk::EDirectoryId id;
        IdList namesToKeep;
        std::optional<IdList> namesToDelete;  // none until it is listed
    };

    void List(Folder& folder);

    Disk& m_disk;
    std::deque<Folder> m_folders;
    double m_resumeAt = 0;
};

}  // namespace game::Downloadables
