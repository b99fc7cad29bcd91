/*
 * Chooses between the lookup tables stored on the device and asks the server for a newer one. One
 * slot holds a pending table, not yet proven, and the other a confirmed one. RequestAssetsLUT
 * offers the pending table first; ContentIsReadyForServerRevision then promotes it or falls back
 * to the confirmed one, and only after that asks the server. CacheData writes the server's table
 * to storage, where a later RequestAssetsLUT finds it.
 */
#include "game/content/deltas/CachedServerDeltaDataManager.h"

#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "game/core/files/FileUtils.h"
#include "game/core/framework/KestioUtils.h"

namespace game {
namespace {

std::string GetSlotFileName(int index) {
    return fmt::format("assetsLUT_{}", index);
}

bool Equals(const Shared<const ContentDeltaData>& stored, const ContentDeltaData& table) {
    return stored && ContentDeltaData::CompareContentDeltaData(*stored, table) == 0;
}

}  // namespace

int CachedServerDeltaDataManager::Slot::index() const {
    const int stored = Preferences::GetInt(key, NONE);
    // Any other stored number counts as no slot, so only two file names are ever used.
    return stored == 0 || stored == 1 ? stored : NONE;
}

void CachedServerDeltaDataManager::Slot::setIndex(int index) const {
    Preferences::SetInt(key, index);
}

// The file itself stays on the device, but without the index Load does not read it.
void CachedServerDeltaDataManager::Slot::Clear() {
    table = nullptr;
    text.clear();
    setIndex(NONE);
}

void CachedServerDeltaDataManager::Load(Slot& slot) {
    if (slot.index() == Slot::NONE) return slot.Clear();
    slot.text = FileUtils::OpenTextFileInDeviceStorage(GetSlotFileName(slot.index())).value_or("");
    slot.table = m_kManager.ParseTable(slot.text);
    // A table is kept only if it is newer than the local one; an equal or older one empties the
    // slot.
    if (!slot.table || ContentDeltaData::CompareContentDeltaData(*slot.table, m_kManager.localDeltaData()) <= 0)
        slot.Clear();
}

void CachedServerDeltaDataManager::RequestAssetsLUT() {
    Load(m_pending);
    Load(m_confirmed);
    ResponseWithAssetsLUT(m_pending.table ? &m_pending : m_confirmed.table ? &m_confirmed : nullptr, true);
}

void CachedServerDeltaDataManager::ResponseWithAssetsLUT(Slot* source, bool notify) {
    // Set before the request, because OnStoredTableChecked and ContentIsReadyForServerRevision go
    // by it.
    m_source = source;
    // A copy, since OnStoredTableChecked may clear the slot's own text.
    const std::string text = source ? source->text : "";
    m_kManager.OnRequestAssetsLUTResponse(source != nullptr, text, false,
                                          {this, &CachedServerDeltaDataManager::OnStoredTableChecked}, notify);
}

void CachedServerDeltaDataManager::OnStoredTableChecked(ContentDeltaManager::Outcome outcome) {
    // m_source goes on pointing at the emptied slot, so a failed pending table is still recognised
    // as such and the confirmed one gets its turn.
    if (outcome.neededToDownload && m_source) m_source->Clear();
    // On success the listeners reload the rules, which ends in ContentIsReadyForServerRevision.
    m_kManager.OnAllContentDeltasAreDownloaded(outcome);
    if (!outcome.succeeded()) ContentIsReadyForServerRevision(false);
}

void CachedServerDeltaDataManager::ContentIsReadyForServerRevision(bool success) {
    if (m_source == &m_pending && success) {
        m_confirmed.table = m_pending.table;
        m_confirmed.text = m_pending.text;
        m_confirmed.setIndex(m_pending.index());
        // Must follow the copies, since it wipes the index. With pending in file 1 and confirmed
        // in file 0, confirmed moves to file 1 and file 0 becomes free.
        m_pending.Clear();
        m_source = &m_confirmed;
    } else if (m_source == &m_pending && m_confirmed.table) {
        // This makes the confirmed slot the source, so a second failure cannot come back here and
        // goes on to the lines below.
        return ResponseWithAssetsLUT(&m_confirmed, false);
    }
    m_kManager.OnContentReady();
    m_kManager.RequestAssetsLUTFromServer();
}

void CachedServerDeltaDataManager::OnRequestAssetsLUTResponseFromServer(bool success, const std::string& text) {
    const Shared<const ContentDeltaData> table = success ? m_kManager.ParseTable(text) : nullptr;
    if (!table) return;
    const ContentDeltaData& local = m_kManager.localDeltaData();
    const bool sameRelease = table->m_iReleaseVersion == local.m_iReleaseVersion;
    if (sameRelease && ContentDeltaData::CompareContentDeltaData(*table, local) > 0) {
        // Stored even when the download fails: the next launch finds its archives incomplete, drops it and goes on
        // with the confirmed table, and the table is fetched again when the server sends it again.
        const auto store = [this, table, text](ContentDeltaManager::Outcome) { CacheData(*table, text); };
        // `store` holds the table and its own copy of the text, so it does not depend on this
        // method's arguments when it is called.
        m_kManager.CheckAndDownloadAllDeltaContent(*table, true, {this, store});
    } else if (KestioUtils::s_bKestioCanLog) {
        Log::Info(
            "[CachedServerDeltaDataManager] CACHED ASSETS LUT: assetsLUT from SERVER is not stored in cache because "
            "{}. SERVER ({}) LOCAL ({})",
            sameRelease ? "it's not newer than the LOCAL one"
                        : "it doesn't have the same RELEASE version as the LOCAL one",
            table->VersionAsString(), local.VersionAsString());
    }
}

void CachedServerDeltaDataManager::FakeAssetsLUTServerResponse() {
    const auto file = Resources::Load<TextAsset>(m_kManager.options().assetsLUTPath + "_fakeServer");
    const std::string text(file ? file->text() : "");
    // A missing or empty file is passed on as a server error, any other as a successful reply.
    m_kManager.OnContentDeltaResponse(text, std::string(ContentDeltaManager::CONTENT_DELTA_ENDPOINT),
                                      text.empty() ? 500 : 200);
}

void CachedServerDeltaDataManager::CacheData(const ContentDeltaData& table, std::string_view text) {
    if (Equals(m_confirmed.table, table)) return m_pending.Clear();
    if (Equals(m_pending.table, table)) return;
    // Keeps the confirmed file from being overwritten: confirmed in 0 gives 1, confirmed in 1 or
    // nowhere gives 0. A pending table that already has a file is replaced in that file.
    const int freeIndex = m_confirmed.index() == 0 ? 1 : 0;
    const int index = m_pending.index() == Slot::NONE ? freeIndex : m_pending.index();
    if (FileUtils::WriteFileInDeviceStorage(GetSlotFileName(index), text)) {
        // Recorded only after the write has succeeded, so a new index does not point at a file
        // that was never written.
        m_pending.setIndex(index);
    } else {
        Log::Warning("Cannot store the server's lookup table in {}", GetSlotFileName(index));
    }
}

}  // namespace game
