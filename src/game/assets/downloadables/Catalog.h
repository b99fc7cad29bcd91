#pragma once

#include "engine/base/OrderedMap.h"
#include "game/assets/common/PellListUtils.h"

namespace game::Downloadables {

class Disk;

/// What a whole file must look like.
struct CatalogEntry {
    static CatalogEntry FromJson(const Json& json) { return {json["crc32"].AsLong(), json["size"].AsLong()}; }
    Json ToJSON() const { return Json::Object({{"crc32", crc}, {"size", size}}); }
    bool operator==(const CatalogEntry&) const = default;

    int64_t crc = 0;
    int64_t size = 0;
};

/// The files that the server has.
struct Catalog {
    /// Leaves out an id that would not do as a file name, since the server chooses them.
    static Catalog FromJson(const Json& json);
    Json ToJSON() const;

    std::string urlBase;  ///< Ends in "/".
    OrderedMap<std::string, CatalogEntry> entries;
};

/// What is remembered of the local copy of a file.
struct CatalogEntryManifest {
    static CatalogEntryManifest FromJson(const Json& json);
    Json ToJSON() const;

    CatalogEntry expected;
    int downloadedTimes = 0;
    bool isVerified = false;
    bool needsToSave = false;
};

/// Files that the player is asked about together. It stores the answer.
class CatalogGroup {
public:
    static constexpr int MIN_PRIORITY = 100;
    static constexpr double TIME_TO_WAIT_BETWEEN_SAVES = 3;  // seconds, after a failure

    /// The linked groups follow its permissions.
    CatalogGroup(Disk& disk, std::string id, IdList entryIds, std::vector<CatalogGroup*> groupsLinked = {});
    /// Saves it if need be.
    void Update();

    const std::string& id() const { return m_id; }
    const IdList& entryIds() const { return m_entryIds; }
    bool permissionRequested() const { return m_permissionRequested; }
    void setPermissionRequested(bool requested);
    bool permissionOverCarrierGranted() const { return m_permissionOverCarrierGranted; }
    void setPermissionOverCarrierGranted(bool granted);

    int priority = MIN_PRIORITY;  ///< Lower goes first.

private:
    Disk& m_disk;
    std::string m_id;
    IdList m_entryIds;
    std::vector<CatalogGroup*> m_groupsLinked;
    bool m_permissionRequested = false;
    bool m_permissionOverCarrierGranted = false;
    bool m_needsToSave = false;
    double m_nextSaveAt = 0;
};

}  // namespace game::Downloadables
