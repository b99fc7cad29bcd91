#pragma once

#include "engine/base/Ref.h"
#include "game/devtools/profiler/ProfilerSettings.h"

namespace game {

/// Keeps two tables of weights: the one shipped with the game, and a working copy. Only the profiler scenes load them.
/// A file that cannot be parsed or written throws `std::runtime_error`.
class ProfilerSettingsManager {
public:
    /// With none, a table's templates are left as they are.
    using Names = std::optional<std::span<const std::string>>;

    static constexpr std::string_view NPCS_SETTINGS_FILE_NAME = "npcsSettings";

    /// What a profiler scene spawns.
    static inline int Spawner_NumEntities = 0;
    static inline std::string Spawner_Template;

    /// Both are none in a normal run.
    static Ptr<ProfilerSettings> SettingsCached();
    static Ptr<ProfilerSettings> SettingsResources();
    static bool IsLoaded();

    /// Once: reads the shipped table, and starts the working one as a copy of it.
    static void Load(Names spawnerNames = {});

    static void LoadFromResources(Names spawnerNames = {});
    static void SaveToResources();
    static void SaveJSONToResources(const Json& document);
    static void ResetSettingsResources();
    static std::filesystem::path GetResourcesFileNameFullPath();

    static void LoadFromCache(Names spawnerNames = {});
    static void SaveToCache();
    static void SaveJSONToCache(const Json& document);
    static void ResetCachedToResources();
    static std::filesystem::path GetCacheFileNameFullPath();
};

}  // namespace game
