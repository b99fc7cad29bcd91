#include "engine/render/ShaderSource.h"

#include "engine/reflect/Enum.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// High precision throughout: a software renderer converts to and from half floats, which is slower.
constexpr std::string_view PREAMBLE = R"(precision highp float;
precision highp int;
precision highp sampler2D;
uniform mat4 u_model, u_view, u_viewProjection, u_modelViewProjection;
uniform vec3 u_cameraPosition, u_sunDirection, u_sunColor, u_ambient;
uniform vec4 u_fogColor, u_fogRange, u_time, u_screen;
)";

// `varying` means `out` here and `in` in the fragment preamble, so a single declaration in the
// common section serves both stages.
constexpr std::string_view VERTEX_PREAMBLE = R"(#define VERTEX_STAGE
#define varying out
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec3 a_normal;
layout(location = 4) in vec4 a_uv2;
)";

constexpr std::string_view FRAGMENT_PREAMBLE = R"(#define FRAGMENT_STAGE
#define varying in
out vec4 o_color;
)";

using Words = std::span<const std::string_view>;

template <class T>
using Choices = std::initializer_list<std::pair<std::string_view, T>>;

// Cuts off a `//` comment, then gives views into `line`, whose text must outlive them. Runs of
// separators count as one, so no word is ever empty. At the last word `end` is `npos`, which
// `substr` clamps and the next search turns into the end of the loop.
std::vector<std::string_view> SplitWords(std::string_view line, std::string_view separators = " \t\r") {
    line = line.substr(0, line.find("//"));
    std::vector<std::string_view> words;
    for (size_t start = line.find_first_not_of(separators); start != line.npos;) {
        const size_t end = line.find_first_of(separators, start);
        words.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(separators, end);
    }
    return words;
}

class Parser {
public:
    Parser(ShaderSource& source, const ShaderSource::IncludeReader& readInclude)
        : m_source(source), m_readInclude(readInclude), m_section(&source.common) {}

    void ReadFile(const std::string& path, std::string_view text) {
        // The file's number is its index in `files`, taken before the path is added. The outer
        // place is kept for the return from an include, so that later errors and `#line` marks
        // name the including file again.
        const Place outer = std::exchange(m_place, {m_source.files.size(), 0});
        m_source.files.push_back(path);
        MarkPlace();
        for (size_t start = 0; start < text.size();) {
            // A last line without a line break still counts, while a break at the very end adds no
            // empty line.
            const size_t end = std::min(text.find('\n', start), text.size());
            ++m_place.line;
            ReadLine(text.substr(start, end - start));
            start = end + 1;
        }
        m_place = outer;
    }

private:
    struct Place {
        size_t file = 0;
        int line = 0;
    };

    [[noreturn]] void Fail(std::string_view what) const {
        throw ShaderSource::Error(fmt::format("{}:{}: {}", m_source.files[m_place.file], m_place.line, what));
    }

    /// Keeps the compiler's line numbers those of the file.
    void MarkPlace() { *m_section += fmt::format("#line {} {}\n", m_place.line + 1, m_place.file); }

    void ReadLine(std::string_view line) {
        const std::vector<std::string_view> words = SplitWords(line);
        if (words.size() >= 2 && words[0] == "#pragma") {
            ReadPragma(words[1], Words(words).subspan(2));
            MarkPlace();
        } else if (words.size() == 2 && words[0] == "#include") {
            Include(words[1]);
            MarkPlace();
        } else if (!words.empty() && words[0] == "uniform") {
            // The comment goes first, so that an equals sign inside it is not taken for an initial
            // value.
            ReadUniform(line.substr(0, line.find("//")));
        } else {
            m_section->append(line).push_back('\n');
        }
    }

    void Include(std::string_view quoted) {
        // Three characters are the least that hold a path between quotes, so `""` and a lone quote
        // fail here.
        if (quoted.size() < 3 || quoted.front() != '"' || quoted.back() != '"') Fail("#include takes a quoted path");
        std::string path(quoted.substr(1, quoted.size() - 2));
        // Makes `"fog.glsl"` and `"fog"` the same path, both for the reader and for the check for
        // repeats.
        if (path.ends_with(".glsl")) path.resize(path.rfind('.'));
        // A file already in `common` reaches both stages, and one already in this section need not
        // come twice. The same file may still go into the vertex and the fragment section, as they
        // end up in separate texts. The entry is made before the file is read, so files that
        // include each other do not recurse forever.
        if (m_included.contains({&m_source.common, path}) || !m_included.emplace(m_section, path).second) return;
        const std::optional<std::string> text = m_readInclude(path);
        if (!text) Fail(fmt::format("there is no shader file \"{}\" to include", path));
        ReadFile(path, *text);
    }

    /// GLSL ES has no initial values for uniforms, so they are taken out and kept as defaults.
    void ReadUniform(std::string_view line) {
        const size_t equals = line.find('=');
        const std::string_view declaration = line.substr(0, equals);
        // Cutting at the equals sign loses the semicolon, so it is put back: `uniform vec3 u_tint
        // = vec3(1, 0.5, 0);` leaves `uniform vec3 u_tint ;`. Without a value the declaration
        // still has its own.
        m_section->append(declaration).append(equals == line.npos ? "\n" : ";\n");

        const std::vector<std::string_view> words = SplitWords(declaration, " \t\r;,");
        // One declaration may list several names, but not together with a value.
        if (words.size() < 3 || (equals != line.npos && words.size() > 3)) Fail("expected: uniform type name = value;");
        const auto size =
            Choose<size_t>(words[1], {{"sampler2D", 0}, {"float", 1}, {"vec2", 2}, {"vec3", 3}, {"vec4", 4}});
        std::vector<std::string_view> values;
        if (equals != line.npos) values = SplitWords(line.substr(equals + 1), " \t\r;,()");
        // Removes the constructor's name: `vec3(1, 0.5, 0)` splits into `vec3`, `1`, `0.5` and
        // `0`, and the three numbers remain.
        std::erase(values, words[1]);
        for (const std::string_view name : Words(words).subspan(2)) {
            // Size 0 stands for a sampler, which is white unless a colour word is given.
            if (size == 0) {
                m_source.defaults.SetTexture(name, values.empty() ? Texture::White() : DefaultTexture(Only(values)));
            } else {
                m_source.defaults.SetVector(name, DefaultVector(values, size));
            }
        }
    }

    std::shared_ptr<Texture> DefaultTexture(std::string_view name) const {
        return Texture::Solid(Choose<Color32>(name, {{"white", {255, 255, 255, 255}},
                                                     {"black", {0, 0, 0, 255}},
                                                     {"grey", {128, 128, 128, 255}},
                                                     {"clear", {0, 0, 0, 0}}}));
    }

    Vec4 DefaultVector(Words values, size_t size) const {
        // A single number fills all components in use, as `i % 1` is 0: a `vec3` with 2 gives (2,
        // 2, 2, 0). No numbers at all give zeros.
        if (values.size() > 1 && values.size() != size) Fail(fmt::format("expected 1 or {} numbers", size));
        std::array<float, 4> numbers{};
        for (size_t i = 0; i < size && !values.empty(); ++i) numbers[i] = Number<float>(values[i % values.size()]);
        return {numbers[0], numbers[1], numbers[2], numbers[3]};
    }

    void ReadPragma(std::string_view name, Words arguments) {
        if (name == "vertex") {
            m_section = &m_source.vertex;
        } else if (name == "fragment") {
            m_section = &m_source.fragment;
        } else if (name == "name" && !arguments.empty()) {
            // The words are views into one line, so this range takes the text from the first to
            // the last with its inner spacing intact.
            m_source.displayName.assign(arguments.front().begin(), arguments.back().end());
        } else if (name == "keywords") {
            AddKeywords(arguments);
        } else if (name == "warm") {
            m_source.warmVariants.push_back(Variant(arguments));
        } else if (name == "warm_in_runs") {
            m_source.runWarmVariants.push_back(Variant(arguments));
        } else if (name == "picture" && arguments.size() >= 2) {
            std::vector<PictureKind> kinds;
            for (const std::string_view word : arguments.subspan(1)) {
                kinds.push_back(Choose<PictureKind>(word, {{"pot", PictureKind::PowerOfTwo},
                                                           {"npot", PictureKind::NotPowerOfTwo},
                                                           {"wide", PictureKind::Wide},
                                                           {"alpha", PictureKind::Alpha}}));
            }
            m_source.pictures.emplace_back(PropertyId(arguments.front()), std::move(kinds));
        } else if (name == "queue") {
            m_source.queue = Queue(Only(arguments));
        } else if (name == "blend") {
            std::tie(m_source.state.source, m_source.state.destination) = Blend(arguments);
        } else if (name == "depth_write") {
            m_source.state.depthWrite = Choose<bool>(Only(arguments), {{"on", true}, {"off", false}});
        } else if (name == "depth_test") {
            m_source.state.depthTest = Choose<bool>(Only(arguments), {{"on", true}, {"off", false}});
        } else if (name == "cull") {
            m_source.state.cull = Choose<CullMode>(
                Only(arguments), {{"back", CullMode::Back}, {"front", CullMode::Front}, {"off", CullMode::Off}});
        } else if (name == "solid_with") {
            m_source.solidWith = PropertyId(Only(arguments));
        } else if (name == "tag" && arguments.size() == 2) {
            m_source.tags[std::string(arguments[0])] = arguments[1];
        } else {
            // Known names land here too when their condition on the number of words fails, such as
            // `tag` with one word.
            Fail(fmt::format("\"#pragma {}\" is unknown, or has the wrong number of words", name));
        }
    }

    void AddKeywords(Words keywords) {
        for (const std::string_view keyword : keywords) {
            // A repeated keyword keeps its first bit and does not count towards the limit.
            if (m_source.KeywordBit(keyword)) continue;
            if (m_source.keywords.size() == ShaderSource::MAX_KEYWORDS) Fail("too many keywords");
            m_source.keywords.emplace_back(keyword);
        }
    }

    uint32_t Variant(Words keywords) const {
        uint32_t variant = 0;
        for (const std::string_view keyword : keywords) {
            if (!m_source.KeywordBit(keyword)) Fail(fmt::format("{} is not among the keywords above", keyword));
            // With A, B and C declared in that order, the words A and C give 1 | 4 = 5. No words
            // give 0, the variant without keywords.
            variant |= m_source.KeywordBit(keyword);
        }
        return variant;
    }

    int Queue(std::string_view word) const {
        // Reading the first character is fine because `SplitWords` gives no empty words. Anything
        // that does not start with a digit, a minus sign included, has to be one of the names.
        if (word.front() >= '0' && word.front() <= '9') return Number<int>(word);
        return Choose<int>(word, {{"Background", RenderQueue::BACKGROUND},
                                  {"Geometry", RenderQueue::GEOMETRY},
                                  {"AlphaTest", RenderQueue::ALPHA_TEST},
                                  {"Transparent", RenderQueue::TRANSPARENT},
                                  {"Overlay", RenderQueue::OVERLAY}});
    }

    std::pair<BlendFactor, BlendFactor> Blend(Words arguments) const {
        using enum BlendFactor;
        // Two words are the source and destination factors by their enum names; one word picks a
        // ready-made pair.
        if (arguments.size() == 2) {
            const auto source = ParseEnum<BlendFactor>(arguments[0]);
            const auto destination = ParseEnum<BlendFactor>(arguments[1]);
            if (!source || !destination) Fail("unknown blend factor");
            return {*source, *destination};
        }
        return Choose<std::pair<BlendFactor, BlendFactor>>(Only(arguments), {{"off", {One, Zero}},
                                                                             {"alpha", {SrcAlpha, OneMinusSrcAlpha}},
                                                                             {"premultiplied", {One, OneMinusSrcAlpha}},
                                                                             {"additive", {SrcAlpha, One}},
                                                                             {"multiply", {DstColor, Zero}}});
    }

    std::string_view Only(Words words) const {
        if (words.size() != 1) Fail("expected one word");
        return words.front();
    }

    template <class T>
    T Number(std::string_view word) const {
        T number{};
        const auto [end, error] = std::from_chars(word.begin(), word.end(), number);
        // `from_chars` stops at the first character it cannot use without calling that an error,
        // so the check of `end` is what rejects `1.5f`.
        if (error != std::errc{} || end != word.end()) Fail(fmt::format("\"{}\" is not a number", word));
        return number;
    }

    // Callers name `T` themselves, as it cannot be deduced from nested braces. The names passed
    // over are collected for the error message, and `Fail` does not return, so no value is needed
    // after it.
    template <class T>
    T Choose(std::string_view word, Choices<T> choices) const {
        std::string known;
        for (const auto& [name, value] : choices) {
            if (name == word) return value;
            known.append(known.empty() ? "" : ", ").append(name);
        }
        Fail(fmt::format("\"{}\" is none of: {}", word, known));
    }

    ShaderSource& m_source;
    const ShaderSource::IncludeReader& m_readInclude;
    // Points at one of the three texts inside `m_source`, so the source must stay where it is
    // during parsing. `m_included` uses the same address to tell the sections apart.
    std::string* m_section;
    Place m_place;
    std::set<std::pair<const std::string*, std::string>> m_included;  // by section
};

// The order matters: `#version` has to come first, and the keyword defines must precede the code
// that tests them. Variant 5 defines the first and third keywords. Bits beyond the declared
// keywords have no effect.
std::string StageText(const ShaderSource& source, uint32_t variant, std::string_view preamble, std::string_view body) {
    std::string text = "#version 300 es\n";
    for (const std::string& keyword : source.keywords) {
        if (variant & source.KeywordBit(keyword)) text += fmt::format("#define {} 1\n", keyword);
    }
    return text.append(PREAMBLE).append(preamble).append(source.common).append(body);
}

}  // namespace

ShaderSource ShaderSource::Parse(const std::string& path, std::string_view text, const IncludeReader& readInclude) {
    ShaderSource source;
    source.displayName = path;
    Parser(source, readInclude).ReadFile(path, text);
    return source;
}

uint32_t ShaderSource::KeywordBit(std::string_view keyword) const {
    const auto found = std::ranges::find(keywords, keyword);
    // The third keyword gives 1 << 2 = 4. An unknown one gives 0, which callers use as a test for
    // whether it is declared.
    return found == keywords.end() ? 0 : 1u << (found - keywords.begin());
}

std::string ShaderSource::VertexText(uint32_t variant) const {
    return StageText(*this, variant, VERTEX_PREAMBLE, vertex);
}

std::string ShaderSource::FragmentText(uint32_t variant) const {
    return StageText(*this, variant, FRAGMENT_PREAMBLE, fragment);
}

}  // namespace engine
