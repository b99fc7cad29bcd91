/*
 * Loads, merges and saves two weight tables as JSON under one file name, the shipped one in the
 * program folder and the working one in the user folder. Load reads the shipped table first,
 * copies it, lays the saved weights over the copy and writes the result back. The tables and the
 * loaded flag are static, so all callers share them, and a table stays none until something loads
 * or sets it.
 */
#include "game/devtools/profiler/ProfilerSettingsManager.h"

#include "engine/base/Files.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace game {
namespace {

constexpr int FIRST_ENTITY_COUNT = 10;

std::optional<ProfilerSettings> s_cached;
std::optional<ProfilerSettings> s_resources;
bool s_loaded = false;

std::string FileName() {
    return fmt::format("{}.json", ProfilerSettingsManager::NPCS_SETTINGS_FILE_NAME);
}

Json Parse(std::string_view text) {
    const Json document = Json::Parse(text);
    if (document.isNone()) throw std::runtime_error(fmt::format("{} is not JSON", FileName()));
    return document;
}

// An absent table is skipped without touching the file. The dirty flag falls only after the write
// has succeeded, so a table whose write threw still counts as unsaved.
void Save(std::optional<ProfilerSettings>& table, const Files::Path& path) {
    if (!table) return;
    if (const FileStatus status = Files::Write(path, table->ToJSON().ToPrettyString()); !status) {
        throw std::runtime_error(status.message);
    }
    table->setIsDirty(false);
}

}  // namespace

Ptr<ProfilerSettings> ProfilerSettingsManager::SettingsCached() {
    return s_cached ? &*s_cached : nullptr;
}

Ptr<ProfilerSettings> ProfilerSettingsManager::SettingsResources() {
    return s_resources ? &*s_resources : nullptr;
}

bool ProfilerSettingsManager::IsLoaded() {
    return s_loaded;
}

// The loaded flag rises on the last line, so a load that throws halfway can be tried again. After
// a success, later calls return at once and their names are ignored.
void ProfilerSettingsManager::Load(Names spawnerNames) {
    if (s_loaded) return;
    LoadFromResources(spawnerNames);
    if (!s_cached) {
        // The weights saved from the panel last time stand over the shipped ones; a template that the saved table
        // lacks keeps its shipped weight.
        s_cached = s_resources;
        // The copy brings along the shipped table's flag, which a save just before may have
        // cleared. Setting it here gets the working file written below.
        s_cached->setIsDirty(true);
        if (const std::optional<std::string> text = Files::Read(GetCacheFileNameFullPath())) {
            // A saved table that cannot be read is written over with the shipped one.
            ProfilerSettings saved;
            // The helper Parse would throw on a broken file; here saved just stays empty and
            // nothing is merged from it.
            if (const Json document = Json::Parse(*text); !document.isNone()) saved.Load(document);
            for (const auto& [name, units] : saved.SpawnerDatas()) s_cached->AddSpawnerData(name, units);
            if (spawnerNames) s_cached->ParseSpawners(*spawnerNames);
        }
    }
    if (s_cached->isDirty()) SaveToCache();

    Spawner_NumEntities = FIRST_ENTITY_COUNT;
    if (spawnerNames && !spawnerNames->empty()) Spawner_Template = spawnerNames->front();
    s_loaded = true;
}

void ProfilerSettingsManager::LoadFromResources(Names spawnerNames) {
    // From here on the table exists even when the asset is missing, which Load relies on when it
    // dereferences its copy.
    s_resources.emplace();
    if (const auto shipped = Resources::Load<TextAsset>(fmt::format("Profiler/{}", NPCS_SETTINGS_FILE_NAME))) {
        s_resources->Load(Parse(shipped->text()));
    }
    if (spawnerNames) s_resources->ParseSpawners(*spawnerNames);
    if (s_resources->isDirty()) SaveToResources();
}

void ProfilerSettingsManager::SaveToResources() {
    Save(s_resources, GetResourcesFileNameFullPath());
}

void ProfilerSettingsManager::SaveJSONToResources(const Json& document) {
    s_resources.emplace().Load(document);
    SaveToResources();
}

void ProfilerSettingsManager::ResetSettingsResources() {
    if (s_resources) s_resources->ResetSpawnersToDefault();
    SaveToResources();
}

std::filesystem::path ProfilerSettingsManager::GetResourcesFileNameFullPath() {
    return Files::ProgramFolder() / "Resources" / "Profiler" / FileName();
}

void ProfilerSettingsManager::LoadFromCache(Names spawnerNames) {
    const std::optional<std::string> text = Files::Read(GetCacheFileNameFullPath());
    if (!text) return;
    // Parsing comes before emplace, so a file that is not JSON throws and leaves the previous
    // working table in place.
    const Json document = Parse(*text);
    s_cached.emplace().Load(document);
    if (spawnerNames) s_cached->ParseSpawners(*spawnerNames);
}

void ProfilerSettingsManager::SaveToCache() {
    Save(s_cached, GetCacheFileNameFullPath());
}

void ProfilerSettingsManager::SaveJSONToCache(const Json& document) {
    s_cached.emplace().Load(document);
    SaveToCache();
}

void ProfilerSettingsManager::ResetCachedToResources() {
    if (s_resources) SaveJSONToCache(s_resources->ToJSON());
}

std::filesystem::path ProfilerSettingsManager::GetCacheFileNameFullPath() {
    return Files::UserFolder() / FileName();
}

}  // namespace game
