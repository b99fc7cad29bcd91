/*
 * Converts the catalog and the manifests of single files from and to JSON, and keeps the player's
 * answers for a group of files. A group reads its stored answers when it is built. A setter then
 * changes the group and those linked to it and marks each as unsaved, and each one's own Update()
 * writes its answers out.
 */
#include "game/assets/downloadables/Catalog.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "game/assets/downloadables/Disk.h"

namespace game::Downloadables {

Catalog Catalog::FromJson(const Json& json) {
    Catalog catalog{json["urlBase"].AsString()};
    const std::string groupsFolder = Disk::GetRootPath(Disk::EDirectoryId::Groups).filename();
    for (const auto& [id, entry] : json["assets"].members()) {
        // The manifests lie in the folder that also holds the groups' folder, so an entry of that
        // name would have its manifest at the same path.
        if (Files::IsPlainName(id) && id != groupsFolder) {
            catalog.entries.emplace(id, CatalogEntry::FromJson(entry));
        } else {
            Log::Warning("The downloadable '{}' is refused: its id will not do as a file name", id);
        }
    }
    return catalog;
}

Json Catalog::ToJSON() const {
    Json assets = Json::Object();
    for (const auto& [id, entry] : entries) assets.Set(id, entry.ToJSON());
    return Json::Object({{"urlBase", urlBase}, {"assets", assets}});
}

CatalogEntryManifest CatalogEntryManifest::FromJson(const Json& json) {
    return {CatalogEntry::FromJson(json), json["t"].AsInt(), json["v"].AsInt() > 0};
}

Json CatalogEntryManifest::ToJSON() const {
    return expected.ToJSON().Set("t", downloadedTimes).Set("v", int{isVerified});
}

CatalogGroup::CatalogGroup(Disk& disk, std::string id, IdList entryIds, std::vector<CatalogGroup*> groupsLinked)
    : m_disk(disk), m_id(std::move(id)), m_entryIds(std::move(entryIds)), m_groupsLinked(std::move(groupsLinked)) {
    std::optional<std::string> text;
    // An error and a missing file end alike: both answers stay at no.
    if (m_disk.File_ReadAllBytes(Disk::EDirectoryId::Groups, m_id, text) || !text) return;
    // Only a yes is passed on: a stored no must not wipe out the answer that a linked group has of its own.
    const Json stored = Json::Parse(*text);
    if (stored["pr"].AsInt() > 0) setPermissionRequested(true);
    if (stored["pg"].AsInt() > 0) setPermissionOverCarrierGranted(true);
}

void CatalogGroup::setPermissionRequested(bool requested) {
    m_permissionRequested = requested;
    // Recurses through the links, so they must form no cycle, and the linked groups must outlive
    // this one.
    for (CatalogGroup* linked : m_groupsLinked) linked->setPermissionRequested(requested);
    m_needsToSave = true;
}

void CatalogGroup::setPermissionOverCarrierGranted(bool granted) {
    m_permissionOverCarrierGranted = granted;
    for (CatalogGroup* linked : m_groupsLinked) linked->setPermissionOverCarrierGranted(granted);
    m_needsToSave = true;
}

void CatalogGroup::Update() {
    if (!m_needsToSave || Time::Real() < m_nextSaveAt) return;
    const Json json = Json::Object({{"pr", int{m_permissionRequested}}, {"pg", int{m_permissionOverCarrierGranted}}});
    // An error converts to true, so a failed write keeps the mark: after one at 20 s, nothing is
    // tried before 23 s, even if an answer changes meanwhile.
    m_needsToSave = static_cast<bool>(m_disk.File_WriteJSON(Disk::EDirectoryId::Groups, m_id, json));
    if (m_needsToSave) m_nextSaveAt = Time::Real() + TIME_TO_WAIT_BETWEEN_SAVES;
}

}  // namespace game::Downloadables
