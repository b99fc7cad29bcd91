#pragma once

#include "engine/base/Ref.h"
#include "game/profile/PersistenceStates.h"
#include "game/profile/storage/JSONNestedKeyValueStore.h"
#include "game/profile/storage/SaveUtilities.h"

namespace game {

class PersistenceSystem;

/// One save document in memory. The systems registered with it write themselves into it before each save, and are reset
/// and read from it after each load. Loads and saves do not throw; they end in a state.
class PersistenceData : public Trackable {
public:
    static constexpr std::string_view VersionKey = "version";
    static constexpr std::string_view PurchasesKey = "purchases";
    static constexpr std::string_view ModifiedTimeKey = "modifiedTime";
    static constexpr std::string_view SaveCountKey = "saveCount";

    /// `key` is the profile's name, from which the cipher's key is derived.
    explicit PersistenceData(std::string_view key);
    /// Empties the document, and resets and drops the systems.
    void Reset();

    const std::string& Key() const { return m_key; }
    /// When it was last saved, in Unix seconds, and on what.
    int Timestamp() const { return m_modifiedTime; }
    /// How many saves came before this one. Every document made here counts past any made or read before it, so that of
    /// two copies the later has the higher count even when both were saved within one second.
    int64_t SaveCount() const { return m_saveCount; }
    const std::string& DeviceName() const { return m_deviceName; }
    ELoadState LoadState() const { return m_loadState; }
    void setLoadState(ELoadState state) { m_loadState = state; }
    ESaveState SaveState() const { return m_saveState; }
    void setSaveState(ESaveState state) { m_saveState = state; }

    const Json& document() const { return m_data.root(); }
    std::string ToString() const { return m_data.ToJSON(); }
    /// By dotted path. Setting one of the two reserved keys throws `std::out_of_range`.
    Json Get(std::string_view path) const { return m_data.Get(path); }
    void Set(std::string_view path, Json value);
    std::string Version() const { return Get(VersionKey).text(); }
    void setVersion(std::string_view version) { m_data.Set(VersionKey, version); }
    Json Purchases() const { return Get(PurchasesKey); }
    void setPurchases(Json purchases) { m_data.Set(PurchasesKey, std::move(purchases)); }

    /// A system that dies drops out.
    void Systems_RegisterSystem(Ref<PersistenceSystem> system);
    void Systems_UnregisterSystem(Ref<PersistenceSystem> system);
    void Systems_Save();

    /// Builds the document anew from the systems, and writes it.
    ESaveState Save(const Files::Path& savePath, bool backUpOnFail = true);
    /// Builds the document anew from the systems, stamped with this device and the time. Should a system fail, it
    /// returns false with the document as it was and the save state `Corrupted`.
    bool Compose();
    /// Writes the document as it is. The file is replaced whole or not at all; if not, the preferences can keep a copy
    /// for `Load` to fall back on.
    ESaveState Write(const Files::Path& savePath, bool backUpOnFail = true);
    /// Takes in how a write of the encoded document went, as `Write` does: the state, and the copy in the preferences.
    ESaveState NoteWritten(const FileStatus& status, std::string_view encoded, bool backUpOnFail = true);
    const SaveUtilities::CryptoKey& cryptoKey() const { return m_cryptoKey; }
    /// Writes a well-formed file that will not load, for developers.
    void Corrupt(const Files::Path& savePath);

    ELoadState Load(const Files::Path& savePath);
    ELoadState LoadFromString(std::string_view json);
    /// The document shares the nodes that it takes from `object`.
    bool Merge(const Json& object, bool reloadSystems);

private:
    ESaveState InternalSave(const Files::Path& savePath, std::string_view json, bool backUpOnFail);
    ELoadState LoadEncoded(std::string_view encoded);
    ELoadState Systems_Load();
    std::string BackupKey() const { return fmt::format("Save.{}.sav", m_key); }

    std::string m_key;
    SaveUtilities::CryptoKey m_cryptoKey;
    JSONNestedKeyValueStore m_data;
    int m_modifiedTime = 0;
    int64_t m_saveCount = 0;
    std::string m_deviceName;
    std::vector<Ref<PersistenceSystem>> m_systems;
    ELoadState m_loadState = ELoadState::OK;
    ESaveState m_saveState = ESaveState::OK;
};

}  // namespace game
