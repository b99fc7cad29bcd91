#pragma once

#include "engine/base/OrderedMap.h"

namespace game {

/// The texture properties worth measuring of each shader, by the shader's name, as the game's settings list them.
/// Each memory profiler keeps a table of its own; loading one does not fill the other. Main thread only.
class ShadersSettingsTable {
public:
    using Table = OrderedMap<std::string, std::vector<std::string>>;

    static constexpr std::string_view FILE_NAME = "shadersSettings";
    static constexpr std::string_view ATT_ID = "id";
    static constexpr std::string_view ATT_PROPERTIES = "properties";

    /// Loads the table on the first look-up. None for a shader that it lacks.
    const std::vector<std::string>* GetTextureNames(std::string_view shaderName);
    /// Empties the table and reads the built-in settings again; missing or bad settings leave it empty.
    void LoadFromFile();
    /// Empties it, and a look-up does not load it again.
    void Reset();
    /// Writes `table` (none writes an empty list) to the source file, then empties the loaded table. A file that
    /// cannot be written throws `std::runtime_error`.
    void SaveToFile(const Table* table);
    static void SaveToFile(std::string_view text);
    static std::filesystem::path GetFileNameFullPath();
    bool loaded() const { return m_table.has_value(); }

private:
    std::optional<Table> m_table;
};

}  // namespace game
