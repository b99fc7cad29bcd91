/*
 * Reads a recipe's values and works out their expressions on demand. The readers all go through
 * Vector, which hands text to Expression and supplies names through ValueOf, which calls Vector
 * again for names under `set`. A name once worked out stays in m_variables and does not follow
 * later changes to what it used. Random numbers come from one running state, so the order of reads
 * decides their values.
 */
#include "bake/model/Recipe.h"

#include "bake/model/Expression.h"

namespace bake {

namespace {

constexpr int MaxDepth = 24;

}  // namespace

Recipe::Recipe(Job& job, Json document, uint32_t seed) : m_job(job), m_document(std::move(document)), m_seed(seed) {
    m_job.AllowKeys(m_document, {"set", "seed", "material", "meshes", "dyes", "bones", "blends", "shapes", "clips",
                                 "occlusion", "ground", "scatter"});
    m_seed += static_cast<uint32_t>(m_document["seed"].AsInt());
    m_random = m_seed;
}

Recipe Recipe::Open(const Json& model, const Json& values) {
    const std::string path = fmt::format("models/{}.yaml", model.AsString());
    if (!m_job.Exists(path)) m_job.Fail(model, "there is no recipe \"{}\"", model.AsString());
    if (m_nesting == MaxDepth) m_job.Fail(model, "\"{}\" contains itself", model.AsString());

    // Seeded from this recipe's own numbers, so that two copies of one recipe can differ and still
    // come out the same in every bake.
    Recipe other(m_job, m_job.ReadInherited(path), static_cast<uint32_t>(Random(0.f, 1e6f)));
    other.m_nesting = m_nesting + 1;
    for (const auto& [name, value] : values.members()) {
        if (!other["set"].Has(name)) m_job.Fail(value, "\"{}\" does not set \"{}\"", model.AsString(), name);
        // ValueOf searches the variables before `set`, so the value given here wins.
        other.m_variables[name] = Vector(value);
    }
    return other;
}

float Recipe::Random(float low, float high) {
    uint32_t bits = m_random += 0x9E3779B9u;
    bits = (bits ^ (bits >> 16)) * 0x85EBCA6Bu;
    bits = (bits ^ (bits >> 13)) * 0xC2B2AE35u;
    // The top 24 bits fit a float exactly and give a fraction below 1: 0x800000 gives 0.5, which
    // is 0 in the range -1..1.
    return Math::Lerp(low, high, static_cast<float>(bits >> 8) / (1 << 24));
}

void Recipe::Reseed(std::string_view name) {
    m_random = m_seed;
    // From seed 0, "ab" gives 97 * 31 + 98 = 3105. The cast gives the same result whether or not
    // char is signed.
    for (const char letter : name) m_random = m_random * 31 + static_cast<unsigned char>(letter);
}

Vec3 Recipe::Vector(const Json& node, Vec3 fallback) {
    if (node.isNone()) return fallback;
    if (node.isNumber()) return Vec3::one * node.AsFloat();
    // Braces evaluate from left to right, so elements that use `random` draw in a fixed order.
    if (node.isArray() && node.size() == 3) return {Number(node[0]), Number(node[1]), Number(node[2])};
    if (!node.isText()) m_job.Fail(node, "expected a value, or a list of three; quote a value that has commas");
    try {
        return Expression::Evaluate(node.text(), [this](std::string_view name) { return ValueOf(name); });
    } catch (const Expression::Error& error) {
        m_job.Fail(node, "in \"{}\": {}", node.text(), error.message);
    }
}

Vec2 Recipe::Pair(const Json& node, Vec2 fallback) {
    if (!node.isArray()) return Vector(node, Vec3(fallback)).xy();
    if (node.size() != 2) m_job.Fail(node, "expected two values");
    return {Number(node[0]), Number(node[1])};
}

Paint Recipe::PaintOf(const Json& node, Paint fallback) {
    if (node.isNone()) return fallback;
    Paint paint{.color = Vector(node), .glow = fallback.glow};
    // A colour takes the dye that it names first.
    size_t first = std::string::npos;
    const Json dyes = m_document["dyes"];
    for (size_t i = 0; i < dyes.size(); ++i) {
        const size_t place = node.text().find(dyes[i].text());
        // With the dyes moss and rust, "rust + moss" finds moss at 7 and then rust at 0, so dye 2
        // wins. An absent dye gives npos, which never passes.
        if (place >= first) continue;
        first = place;
        paint.dye = static_cast<int>(i) + 1;
    }
    return paint;
}

std::optional<Vec3> Recipe::ValueOf(std::string_view name) {
    if (name == "random") return Vec3::one * Random();
    if (const auto variable = m_variables.find(name); variable != m_variables.end()) return variable->second;
    const Json node = m_document["set"][name];
    if (node.isNone()) return std::nullopt;
    // This counts depth, not repeats: the 25th name within a name fails, loop or not.
    if (++m_evaluating > MaxDepth) m_job.Fail(node, "\"{}\" depends on itself", name);
    const Vec3 value = Vector(node);
    --m_evaluating;
    // Kept, so that a name which uses `random` has one value throughout.
    return m_variables[std::string(name)] = value;
}

}  // namespace bake
