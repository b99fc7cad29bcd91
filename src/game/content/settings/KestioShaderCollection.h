#pragma once

#include "engine/reflect/Object.h"

namespace game {

/// One combination of a shader to warm up.
struct KestioShaderToCompile {
    RECORD(KestioShaderToCompile)

    std::string m_strPassType;
    std::vector<std::string> m_kKeywords;
    bool m_bIsUserCustom = false;
};

/// A shader and its variants. A variant is a pass type, optionally followed by ":" and one keyword.
struct KestioShaderInfo {
    RECORD(KestioShaderInfo)

    /// Forgets what was worked out about the shader, and keeps which variants are enabled.
    void CleanShader();
    /// The first used variant that contains `variant`.
    std::optional<std::string> GetNearVariant(std::string_view variant) const;

    std::string m_strShaderPath;
    std::vector<std::string> m_kShaderPossibleVariants;
    std::vector<bool> m_kShaderPossibleVariantsEnabled;  ///< One for each variant.
    std::vector<bool> m_kShaderPossibleVariantsUsed;     ///< One for each variant.
    std::vector<int64_t> m_kShaderDefaultCombinations;
    std::vector<KestioShaderToCompile> m_kShaderCombinationsToCompile;
    bool m_bIsUsed = false;
};

/// The shaders that the game warms up. It reads only `m_kGameShadersInfo`; the methods are for authoring that list.
struct KestioShaderCollection {
    RECORD(KestioShaderCollection)

    static constexpr std::array<std::string_view, 11> s_kPassTypeNames{
        "Normal",           "ForwardBase",       "ForwardAdd", "Deferred",     "ShadowCaster", "MotionVectors",
        "LightPrePassBase", "LightPrePassFinal", "Vertex",     "VertexLMRGBM", "VertexLM"};

    void CleanGameShaders();
    void AddGameShader(KestioShaderInfo shader) { m_kGameShadersInfo.push_back(std::move(shader)); }
    /// May be none. Good until the next shader is added.
    KestioShaderInfo* GetGameShader(std::string_view path);
    /// False for an unknown shader. `matches` gets each of `variants` once for every possible variant that contains it.
    bool IsValidShaderAndVariants(std::string_view path, std::span<const std::string> variants,
                                  std::vector<std::string>& matches);

    /// Lists the used variants of all shaders, which gives each its mask.
    void PrepareGlobalShaderVariants();
    /// 0 for a variant that is not listed. Masks repeat after 32 variants.
    int64_t GetGlobalShaderVariantMask(std::string_view variant) const;

    void AddShaderDefaultCombination(KestioShaderInfo& shader, std::span<const std::string> variants);
    std::optional<KestioShaderToCompile> ConvertCombinationToShaderToCompile(const KestioShaderInfo& shader,
                                                                             int64_t mask) const;
    /// Rebuilds the shader's combinations to compile.
    void UpdateAllShaderCombinations(KestioShaderInfo& shader);

    static bool HasThisShaderPossibleVariants(std::string_view variant);
    static void CombineVariantMasks(std::span<const int64_t> masks, size_t start, std::vector<int64_t>& combinations);

    int GetTotalShadersBeingUsed() const;
    std::vector<KestioShaderToCompile> GetShaderVariationsToCompile() const;

    std::vector<KestioShaderInfo> m_kGameShadersInfo;
    std::vector<std::string> m_kGlobalShaderVariants;

private:
    void AddCombination(KestioShaderInfo& shader, int64_t mask, bool userCustom) const;
    void AddCombinationsOfPass(KestioShaderInfo& shader, std::string_view pass, bool isDefaultPass) const;
};

}  // namespace game
