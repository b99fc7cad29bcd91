/*
 * Turns the state of the registered systems into one JSON document, encodes it and writes it to a
 * file, and goes the same way back on loading. Saving runs through `Compose`, `Write` and
 * `NoteWritten`; loading decodes the file or the copy in the preferences, then `LoadFromString`
 * resets and loads the systems. Systems have to be registered before a load or a save for it to
 * reach them.
 */
#include "game/profile/storage/PersistenceData.h"

#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/base/codec/Base64.h"
#include "engine/device/Device.h"
#include "game/profile/Error.h"
#include "game/profile/PersistenceUtils.h"
#include "game/profile/storage/PersistenceSystem.h"
#include "game/profile/storage/SaveWriter.h"

namespace game {
namespace {

constexpr std::string_view DEVICE_NAME = "deviceName";

std::string ThisDeviceName() {
    const DeviceFacts& device = Device::facts();
    return device.name == "<unknown>" ? device.model : device.name;
}

}  // namespace

PersistenceData::PersistenceData(std::string_view key)
    : m_key(key), m_cryptoKey(SaveUtilities::CryptoKey::ForProfile(key)) {}

void PersistenceData::Reset() {
    m_data.Clear();
    m_saveCount = 0;
    m_loadState = ELoadState::OK;
    m_saveState = ESaveState::OK;
    // The list is emptied first, so a system that unregisters itself while it is reset does not
    // disturb this loop.
    for (const Ref<PersistenceSystem>& system : std::exchange(m_systems, {})) {
        if (system) system->Reset();
    }
}

void PersistenceData::Set(std::string_view path, Json value) {
    if (path == VersionKey || path == PurchasesKey) throw std::out_of_range(fmt::format("{} is a reserved key", path));
    m_data.Set(path, std::move(value));
}

void PersistenceData::Systems_RegisterSystem(Ref<PersistenceSystem> system) {
    if (std::ranges::count(m_systems, system) > 0) return;
    system->setData(this);
    m_systems.push_back(system);
}

void PersistenceData::Systems_UnregisterSystem(Ref<PersistenceSystem> system) {
    std::erase(m_systems, system);
}

void PersistenceData::Systems_Save() {
    for (const Ref<PersistenceSystem>& system : m_systems) {
        if (system) system->Save();
    }
}

ELoadState PersistenceData::Systems_Load() {
    std::erase_if(m_systems, [](const Ref<PersistenceSystem>& system) { return !system; });
    // The state is set before the work, so that an exception from a system leaves it `Corrupted`.
    m_loadState = ELoadState::Corrupted;
    try {
        // Every system is reset before the first one loads, so none reads old values from another.
        for (const Ref<PersistenceSystem>& system : m_systems) system->Reset();
        for (const Ref<PersistenceSystem>& system : m_systems) system->Load();
        m_loadState = ELoadState::OK;
    } catch (const CorruptedSaveException& error) {
        Log::Warning("{}: {} ({})", m_key, error.what(), error.cause());
    } catch (const std::exception& error) {
        Log::Error("the save could not be loaded: {}", error.what());
    }
    return m_loadState;
}

ESaveState PersistenceData::Save(const Files::Path& savePath, bool backUpOnFail) {
    return Compose() ? Write(savePath, backUpOnFail) : m_saveState;
}

bool PersistenceData::Compose() {
    // Should a system throw, the document stays as it was: half of one must never be written or uploaded.
    JSONNestedKeyValueStore previous = std::exchange(m_data, {});
    try {
        // The systems write into an empty document, so a key that none of them writes again is
        // gone, but for the ones stamped below.
        Systems_Save();
    } catch (const std::exception& error) {
        Log::Error("the save could not be put together: {}", error.what());
        m_data = std::move(previous);
        m_saveState = ESaveState::Corrupted;
        return false;
    }
    m_deviceName = ThisDeviceName();
    // A clock set back does not lower the time: with 1000 from the last save and a clock at 990 it
    // stays 1000, and the count, going from 7 to 8, still shows which save is later.
    m_modifiedTime = std::max(m_modifiedTime, static_cast<int>(PersistenceUtils::ServerTime().unixSeconds()));
    m_data.Set(DEVICE_NAME, m_deviceName);
    m_data.Set(ModifiedTimeKey, m_modifiedTime);
    m_data.Set(SaveCountKey, ++m_saveCount);
    return true;
}

ESaveState PersistenceData::Write(const Files::Path& savePath, bool backUpOnFail) {
    return InternalSave(savePath, ToString(), backUpOnFail);
}

void PersistenceData::Corrupt(const Files::Path& savePath) {
    // The text is no JSON object, so `FromJSON` refuses it. A write that succeeds also deletes the
    // copy in the preferences, which could otherwise load instead.
    InternalSave(savePath, "CORRUPTED", false);
}

ESaveState PersistenceData::InternalSave(const Files::Path& savePath, std::string_view json, bool backUpOnFail) {
    const std::string encoded = SaveUtilities::Encode(json, m_cryptoKey);
    // Only the file is padded; the copy in the preferences is not, which is why `Load` strips
    // padding from the file alone.
    return NoteWritten(Files::Write(savePath, SaveUtilities::Pad(encoded)), encoded, backUpOnFail);
}

ESaveState PersistenceData::NoteWritten(const FileStatus& status, std::string_view encoded, bool backUpOnFail) {
    m_saveState = SaveWriter::StateOf(status);
    if (status) {
        // An older copy must not outlive a good write, or a later damaged file would be answered
        // with stale progress.
        Preferences::Delete(BackupKey());
    } else {
        Log::Warning("the game was not saved: {}", status.message);
        if (backUpOnFail) Preferences::SetString(BackupKey(), Base64::Encode(encoded));
    }
    Preferences::Flush();
    return m_saveState;
}

ELoadState PersistenceData::Load(const Files::Path& savePath) {
    FileStatus status;
    if (const std::optional<std::string> file = Files::Read(savePath, &status)) {
        LoadEncoded(SaveUtilities::GetUnpaddedSaveData(*file));
    } else if (status.error == FileError::NotFound) {
        m_loadState = ELoadState::NotFound;
    } else {
        m_loadState = status.error == FileError::Denied ? ELoadState::PermissionError : ELoadState::Corrupted;
    }
    if (m_loadState == ELoadState::OK) return m_loadState;

    const std::optional<std::string> backup = Base64::Decode(Preferences::GetString(BackupKey()));
    return backup && !backup->empty() ? LoadEncoded(*backup) : m_loadState;
}

ELoadState PersistenceData::LoadEncoded(std::string_view encoded) {
    return LoadFromString(SaveUtilities::Decode(encoded, m_cryptoKey).value_or(""));
}

ELoadState PersistenceData::LoadFromString(std::string_view json) {
    // Text that did not decode arrives here empty and is refused, with the document and the
    // systems left as they were.
    if (!m_data.FromJSON(json)) return m_loadState = ELoadState::Corrupted;
    m_modifiedTime = Get(ModifiedTimeKey).AsInt(m_modifiedTime);
    // Saves made before the count was kept have none.
    m_saveCount = std::max(m_saveCount, Get(SaveCountKey).AsLong(0));
    m_deviceName = Get(DEVICE_NAME).AsString(m_deviceName);
    return Systems_Load();
}

bool PersistenceData::Merge(const Json& object, bool reloadSystems) {
    const bool merged = m_data.Merge(object);
    m_loadState = merged ? ELoadState::OK : ELoadState::Corrupted;
    // The result speaks of the merge alone: should a system fail to load, this still returns true
    // and `m_loadState` says `Corrupted`.
    if (merged && reloadSystems) Systems_Load();
    return merged;
}

}  // namespace game
