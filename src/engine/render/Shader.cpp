/*
 * Builds shaders from `.glsl` text and holds the properties and keywords that apply to all of
 * them. `FromText` has the text parsed, with includes fetched as plain text resources, and turns a
 * failure into a log line and a null result. Switching a global keyword raises a counter, which
 * tells a shader that its cached variant bits are stale.
 */
#include "engine/render/Shader.h"

#include "engine/base/Log.h"
#include "engine/reflect/Describe.h"
#include "engine/render/view/ShaderWarmUp.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

std::set<std::string, std::less<>> globalKeywords;
// Starts at 0 like a shader's `m_globalKeywordsSeen`, which is right as no keyword is on yet and
// the variant is 0.
uint32_t globalKeywordChanges = 0;

std::shared_ptr<Shader> LoadShader(const ResourceFile& file) {
    return Shader::FromText(file.bytes, file.path);
}

/// A shader file as it stands, for including.
class ShaderText : public Asset {
    CLASS(ShaderText, Asset)

public:
    static std::shared_ptr<ShaderText> Load(const ResourceFile& file) {
        auto asset = std::make_shared<ShaderText>();
        asset->text = file.bytes;
        return asset;
    }

    std::string text;
};

DESCRIBE(ShaderText)

std::optional<std::string> ReadInclude(const std::string& path) {
    const std::shared_ptr<ShaderText> file = Resources::Load<ShaderText>(path);
    // An empty optional makes the parser fail with the include's path and place.
    return file ? std::optional(file->text) : std::nullopt;
}

}  // namespace

DESCRIBE(Shader)
RESOURCE_LOADER(".glsl", Shader, LoadShader)
RESOURCE_LOADER(".glsl", ShaderText, ShaderText::Load)

std::shared_ptr<Shader> Shader::FromText(std::string_view text, const std::string& path) {
    try {
        ShaderSource source = ShaderSource::Parse(path, text, ReadInclude);
        // A file with neither stage is one for including.
        if (source.vertex.empty() == source.fragment.empty()) return std::make_shared<Shader>(std::move(source));
        Log::Error("The shader {} needs both \"#pragma vertex\" and \"#pragma fragment\"", path);
    } catch (const ShaderSource::Error& error) {
        Log::Error("The shader {} cannot be read: {}", path, error.what());
    }
    return nullptr;
}

PropertyBlock& Shader::globals() {
    static PropertyBlock properties;
    return properties;
}

void Shader::SetGlobalKeyword(std::string_view keyword, bool on) {
    // Besides saving needless work, this ensures that the `find` below has a keyword to erase.
    if (on == IsGlobalKeywordEnabled(keyword)) return;
    ++globalKeywordChanges;
    ShaderWarmUp::RepeatAll();
    if (on) {
        globalKeywords.emplace(keyword);
    } else {
        globalKeywords.erase(globalKeywords.find(keyword));
    }
}

bool Shader::IsGlobalKeywordEnabled(std::string_view keyword) {
    return globalKeywords.contains(keyword);
}

uint32_t Shader::globalVariant() const {
    if (m_globalKeywordsSeen != globalKeywordChanges) {
        m_globalKeywordsSeen = globalKeywordChanges;
        m_globalVariant = 0;
        // A keyword the shader does not declare adds 0. With A, B and C declared, and B and Z on
        // globally, the result is 2.
        for (const std::string& keyword : globalKeywords) m_globalVariant |= m_source.KeywordBit(keyword);
    }
    return m_globalVariant;
}

}  // namespace engine
