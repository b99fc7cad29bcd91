/*
 * Keeps a material's property values, keywords, tags and queue over those of its shader and works
 * out from them how to draw. Vectors, tags, queue and draw state are looked up in the material
 * first and in the shader after that. The keyword bits are kept ready in `m_variant`, so whatever
 * changes the shader, the keywords or the tags must end with `FindVariant`. Materials made by
 * `OfShader`, `Copy` or loading are also handed to `ShaderWarmUp`.
 */
#include "engine/render/Material.h"

#include "engine/base/Log.h"
#include "engine/reflect/Describe.h"
#include "engine/render/view/ShaderWarmUp.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

constexpr std::string_view COLOR = "_Color";
constexpr std::string_view MAIN_TEXTURE = "_MainTex";

/// Takes a property's number as a value from 0 to `last`, if the property is set.
template <class T>
void Override(T& value, const Vec4* property, T last) {
    // Clamping keeps the cast number within the enum: with a last value of 10, 12 gives 10 and -1
    // gives 0. For a bool, a number that rounds to 1 or more is true.
    if (property) value = static_cast<T>(std::clamp(Math::RoundToInt(property->x), 0, static_cast<int>(last)));
}

}  // namespace

// `m_properties` and `m_variant` are not described, so `OnAfterLoad` builds them from the fields
// that are.
DESCRIBE(Material, m_shader, m_keywords, m_tags, m_queue, m_floats, m_colors, m_vectors, m_textures)

Material::Material(std::shared_ptr<Shader> shader) {
    setShader(std::move(shader));
}

std::shared_ptr<Material> Material::OfShader(std::string_view path) {
    std::shared_ptr<Shader> shader = Resources::Load<Shader>(path);
    // A missing shader still gives a material, one without a shader, so callers never get null.
    if (!shader) Log::Error("There is no shader {}", path);
    auto material = std::make_shared<Material>(std::move(shader));
    material->setName(std::string(path));
    ShaderWarmUp::Add(*material);
    return material;
}

std::shared_ptr<Material> Material::Copy() const {
    auto copy = std::make_shared<Material>(m_shader);
    copy->setName(name());
    copy->CopyPropertiesFrom(*this);
    // The original may be gone before the next frame, as one made by code only to be copied.
    ShaderWarmUp::Add(*copy);
    return copy;
}

void Material::CopyPropertiesFrom(const Material& other) {
    m_keywords = other.m_keywords;
    m_tags = other.m_tags;
    m_queue = other.m_queue;
    m_properties = other.m_properties;
    // The bits are looked up again rather than copied, as the other material may have another
    // shader.
    FindVariant();
}

void Material::OnAfterLoad() {
    for (const auto& [id, value] : m_floats) SetFloat(id, value);
    for (const auto& [id, value] : m_colors) SetColor(id, value);
    for (const auto& [id, value] : m_vectors) SetVector(id, value);
    for (const auto& [id, value] : m_textures) SetTexture(id, value);
    FindVariant();
    ShaderWarmUp::Add(*this);
}

void Material::setShader(std::shared_ptr<Shader> shader) {
    m_shader = std::move(shader);
    FindVariant();
}

Color Material::GetColor(PropertyId id) const {
    return Color(GetVector(id));
}

Vec4 Material::GetVector(PropertyId id) const {
    const Vec4* value = m_properties.FindVector(id);
    if (!value && m_shader) value = m_shader->source().defaults.FindVector(id);
    return value ? *value : Vec4::zero;
}

std::shared_ptr<Texture> Material::GetTexture(PropertyId id) const {
    const std::shared_ptr<Texture>* texture = m_properties.FindTexture(id);
    return texture ? *texture : nullptr;
}

bool Material::HasProperty(PropertyId id) const {
    const auto has = [id](const PropertyBlock& block) { return block.FindVector(id) || block.FindTexture(id); };
    return has(m_properties) || (m_shader && has(m_shader->source().defaults));
}

Color Material::color() const {
    return GetColor(COLOR);
}

void Material::setColor(Color color) {
    SetColor(COLOR, color);
}

std::shared_ptr<Texture> Material::mainTexture() const {
    return GetTexture(MAIN_TEXTURE);
}

void Material::setMainTexture(std::shared_ptr<Texture> texture) {
    SetTexture(MAIN_TEXTURE, std::move(texture));
}

void Material::SetKeyword(std::string_view keyword, bool on) {
    // Returning here keeps a keyword from being listed twice.
    if (on == IsKeywordEnabled(keyword)) return;
    if (on) {
        m_keywords.emplace_back(keyword);
    } else {
        std::erase(m_keywords, keyword);
    }
    FindVariant();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::ranges::find(m_keywords, keyword) != m_keywords.end();
}

void Material::FindVariant() {
    m_variant = 0;
    if (!m_shader) return;
    // Each keyword adds its bit: bits 2 and 8 give the variant 10.
    for (const std::string& keyword : m_keywords) m_variant |= m_shader->source().KeywordBit(keyword);
    for (const auto& [tag, value] : m_tags) m_variant |= m_shader->source().KeywordBit("TAG_" + tag);
}

uint32_t Material::variant() const {
    // The global bits are read at each call, so a change to them needs no `FindVariant` here.
    return m_shader ? m_variant | m_shader->globalVariant() : 0;
}

std::string Material::Tag(std::string_view tag) const {
    if (const auto own = m_tags.find(std::string(tag)); own != m_tags.end()) return own->second;
    if (!m_shader) return {};
    const auto found = m_shader->source().tags.find(tag);
    return found == m_shader->source().tags.end() ? "" : found->second;
}

void Material::SetOverrideTag(const std::string& tag, const std::string& value) {
    if (value.empty()) {
        m_tags.erase(tag);
    } else {
        m_tags[tag] = value;
    }
    FindVariant();
}

int Material::renderQueue() const {
    // Zero is a queue of its own; only negative numbers fall back to the shader's.
    if (m_queue >= 0) return m_queue;
    return m_shader ? m_shader->source().queue : RenderQueue::GEOMETRY;
}

bool Material::Solid(const PropertyBlock* properties) const {
    if (!m_shader || m_queue >= 0) return false;
    const ShaderSource& source = m_shader->source();
    if (!source.solidWith) return false;
    const DrawState drawn = state();
    // The state is checked with the material's overrides in it, so a "_DstBlend" of 1, which adds
    // colours, rules this out.
    if (drawn.source != BlendFactor::SrcAlpha || drawn.destination != BlendFactor::OneMinusSrcAlpha) return false;
    // In the order in which drawing looks them up.
    for (const PropertyBlock* block :
         std::initializer_list<const PropertyBlock*>{properties, &m_properties, &Shader::globals(), &source.defaults}) {
        // The first block that has the colour decides: alpha 0.5 in `properties` gives false even
        // if the material's own is 1.
        if (const Vec4* value = block ? block->FindVector(*source.solidWith) : nullptr) return value->w >= 1.f;
    }
    return false;
}

DrawState Material::state() const {
    static const PropertyId SOURCE = "_SrcBlend";
    static const PropertyId DESTINATION = "_DstBlend";
    static const PropertyId CULL = "_Cull";
    static const PropertyId DEPTH_WRITE = "_ZWrite";
    static const PropertyId DEPTH_TEST = "_ZTest";

    DrawState state = m_shader ? m_shader->source().state : DrawState{};
    // Only the material's own values count here, not the shader's default properties or a draw's
    // property block. A "_SrcBlend" of 5 is SrcAlpha and a "_DstBlend" of 10 is OneMinusSrcAlpha,
    // the last enumerator and so the upper limit.
    Override(state.source, m_properties.FindVector(SOURCE), BlendFactor::OneMinusSrcAlpha);
    Override(state.destination, m_properties.FindVector(DESTINATION), BlendFactor::OneMinusSrcAlpha);
    Override(state.cull, m_properties.FindVector(CULL), CullMode::Back);
    Override(state.depthWrite, m_properties.FindVector(DEPTH_WRITE), true);
    Override(state.depthTest, m_properties.FindVector(DEPTH_TEST), true);
    return state;
}

}  // namespace engine
