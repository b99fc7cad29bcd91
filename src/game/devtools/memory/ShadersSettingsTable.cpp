/*
 * Maps shader names to lists of texture properties, read from a JSON text asset and written back
 * as a JSON file under the program folder. A look-up loads the table when none exists yet, and a
 * save drops the loaded entries once the write has succeeded.
 */
#include "game/devtools/memory/ShadersSettingsTable.h"

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Strings.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace game {

const std::vector<std::string>* ShadersSettingsTable::GetTextureNames(std::string_view shaderName) {
    if (!m_table) LoadFromFile();
    return m_table->Find(shaderName);
}

// The table is created before anything can fail, so a missing asset or a document without the
// array leaves it loaded but empty, and look-ups do not try again.
void ShadersSettingsTable::LoadFromFile() {
    m_table.emplace();
    const auto asset = engine::Resources::Load<engine::TextAsset>(fmt::format("Profiler/{}", FILE_NAME));
    if (!asset) return;
    const engine::Json document = engine::Json::Parse(asset->text());
    const engine::Json& entries = document[FILE_NAME];
    if (!entries.isArray()) return;
    for (const engine::Json& entry : entries.items()) {
        // "A,B" becomes two names. Empty text becomes an empty list, so that shader is still
        // found, unlike an unlisted one. A repeated id keeps its last entry.
        const std::string properties = entry[ATT_PROPERTIES].text();
        (*m_table)[entry[ATT_ID].text()] =
            properties.empty() ? std::vector<std::string>() : engine::Strings::Split(properties, ',');
    }
}

void ShadersSettingsTable::Reset() {
    if (m_table) m_table->clear();
}

void ShadersSettingsTable::SaveToFile(const Table* table) {
    engine::Json entries = engine::Json::Array();
    if (table) {
        for (const auto& [id, properties] : *table) {
            entries.Add(
                engine::Json::Object().Set(ATT_ID, id).Set(ATT_PROPERTIES, engine::Strings::Join(properties, ",")));
        }
    }
    SaveToFile(engine::Json::Object({{std::string(FILE_NAME), entries}}).ToPrettyString());
    // Not reached when the write throws, so a failed save keeps the loaded table.
    Reset();
}

void ShadersSettingsTable::SaveToFile(std::string_view text) {
    if (const engine::FileStatus status = engine::Files::Write(GetFileNameFullPath(), text); !status) {
        throw std::runtime_error(status.message);
    }
}

std::filesystem::path ShadersSettingsTable::GetFileNameFullPath() {
    return engine::Files::ProgramFolder() / "Resources" / "Profiler" / fmt::format("{}.json", FILE_NAME);
}

}  // namespace game
