#pragma once

#include "engine/render/DrawState.h"
#include "engine/render/PropertyBlock.h"

namespace engine {

/// The shape of a picture that play puts where a sampler read a single texel at load, as a warm-up stands it in.
enum class PictureKind {
    PowerOfTwo,     // both sides, of the texel's own kind of pixels
    NotPowerOfTwo,  // neither side, as most atlases
    Wide,           // a width that is not a power of two over a height that is
    Alpha,          // one channel, both sides powers of two, as the glyphs' atlas
};

/// A shader file, taken apart. docs/drawing.md describes the format.
struct ShaderSource {
    /// Gives the text of an included file, or none.
    using IncludeReader = std::function<std::optional<std::string>(const std::string& path)>;

    /// Says what is wrong, with the file and the line.
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    static constexpr size_t MAX_KEYWORDS = 32;

    /// Throws `Error`.
    static ShaderSource Parse(const std::string& path, std::string_view text, const IncludeReader& readInclude);

    /// The bit of a keyword in a variant's number, or 0 if the shader has no such keyword.
    uint32_t KeywordBit(std::string_view keyword) const;
    /// Complete GLSL ES for one stage of one variant.
    std::string VertexText(uint32_t variant) const;
    std::string FragmentText(uint32_t variant) const;

    std::string displayName;
    std::vector<std::string> files;  // in the order of the numbers that the compiler's messages use
    std::vector<std::string> keywords;
    std::vector<uint32_t> warmVariants;
    /// Those that code switches on only in a run, as a creature's tint or frost, warmed up only while runs are played.
    std::vector<uint32_t> runWarmVariants;
    /// For each sampler that a `picture` line names, the kinds of picture that play puts in place of its single
    /// texel. Without such lines, any sampler may be given pictures whose sides are powers of two; with them, only
    /// those named are given any.
    std::vector<std::pair<PropertyId, std::vector<PictureKind>>> pictures;
    std::map<std::string, std::string, std::less<>> tags;
    int queue = RenderQueue::GEOMETRY;
    DrawState state;
    /// The colour whose alpha the fragment stage gives, if it blends by alpha: while that alpha is 1 the blend changes
    /// nothing. See `Material::Solid`.
    std::optional<PropertyId> solidWith;
    PropertyBlock defaults;
    std::string common;
    std::string vertex;
    std::string fragment;
};

}  // namespace engine
