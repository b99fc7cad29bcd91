#pragma once

#include "engine/reflect/Asset.h"
#include "engine/render/GpuCopy.h"
#include "engine/render/ShaderSource.h"

namespace engine {

/// A program for both stages, in a variant for each set of its keywords.
class Shader : public Asset {
    CLASS(Shader, Asset)

public:
    Shader() = default;
    explicit Shader(ShaderSource source) : m_source(std::move(source)) {}

    /// Includes are read from the resources. Bad text gives none, and an error that has `path` in it.
    static std::shared_ptr<Shader> FromText(std::string_view text, const std::string& path);

    /// The name that the file gives itself, or else its path.
    const std::string& displayName() const { return m_source.displayName; }
    const ShaderSource& source() const { return m_source; }

    /// Properties for every material that does not set them itself.
    static PropertyBlock& globals();
    static void SetGlobalKeyword(std::string_view keyword, bool on);
    static bool IsGlobalKeywordEnabled(std::string_view keyword);
    /// The bits that the global keywords add to each of this shader's variants.
    uint32_t globalVariant() const;

private:
    friend class GlShader;

    ShaderSource m_source;
    mutable uint32_t m_globalVariant = 0;
    mutable uint32_t m_globalKeywordsSeen = 0;
    GpuCopy m_gpu;
};

}  // namespace engine
