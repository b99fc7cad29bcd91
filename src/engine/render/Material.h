#pragma once

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

/// A shader with values for its properties and a choice of its keywords. Without a shader it draws nothing.
class Material : public Asset {
    CLASS(Material, Asset)

public:
    Material() = default;
    explicit Material(std::shared_ptr<Shader> shader);

    /// A new material of the shader at that resource path.
    static std::shared_ptr<Material> OfShader(std::string_view path);
    std::shared_ptr<Material> Copy() const;
    /// Takes everything but the name and the shader.
    void CopyPropertiesFrom(const Material& other);

    const std::shared_ptr<Shader>& shader() const { return m_shader; }
    void setShader(std::shared_ptr<Shader> shader);

    /// A property that is not set reads as the shader's default, or else as zero.
    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    Color GetColor(PropertyId id) const;
    Vec4 GetVector(PropertyId id) const;
    std::shared_ptr<Texture> GetTexture(PropertyId id) const;
    bool HasProperty(PropertyId id) const;
    void SetFloat(PropertyId id, float value) { m_properties.SetFloat(id, value); }
    void SetColor(PropertyId id, Color value) { m_properties.SetColor(id, value); }
    void SetVector(PropertyId id, Vec4 value) { m_properties.SetVector(id, value); }
    void SetTexture(PropertyId id, std::shared_ptr<Texture> value) { m_properties.SetTexture(id, std::move(value)); }
    const PropertyBlock& properties() const { return m_properties; }

    /// "_Color" and "_MainTex".
    Color color() const;
    void setColor(Color color);
    std::shared_ptr<Texture> mainTexture() const;
    void setMainTexture(std::shared_ptr<Texture> texture);

    void SetKeyword(std::string_view keyword, bool on);
    void EnableKeyword(std::string_view keyword) { SetKeyword(keyword, true); }
    void DisableKeyword(std::string_view keyword) { SetKeyword(keyword, false); }
    bool IsKeywordEnabled(std::string_view keyword) const;

    /// The material's own value, or else the shader's, or else empty.
    std::string Tag(std::string_view tag) const;
    /// An empty value goes back to the shader's. While a tag is set, so is the keyword "TAG_" plus its name.
    void SetOverrideTag(const std::string& tag, const std::string& value);

    int renderQueue() const;
    /// -1 goes back to the shader's queue.
    void setRenderQueue(int queue) { m_queue = queue; }

    /// The shader's state, as "_SrcBlend", "_DstBlend", "_ZWrite", "_ZTest" and "_Cull" change it.
    DrawState state() const;
    /// Whether a draw with these properties over the material's own may leave out its blend by alpha and be drawn
    /// among the opaque things, in the Geometry queue: its shader gives the alpha of the colour that "solid_with"
    /// names, that colour's alpha is 1 now, and the material keeps the shader's queue.
    bool Solid(const PropertyBlock* properties) const;
    /// Which of the shader's variants the keywords choose, the global ones included.
    uint32_t variant() const;

private:
    void OnAfterLoad() override;
    void FindVariant();

    std::shared_ptr<Shader> m_shader;
    std::vector<std::string> m_keywords;
    std::map<std::string, std::string> m_tags;
    int m_queue = -1;
    // As data gives them; loading moves them into `m_properties`.
    std::map<std::string, float> m_floats;
    std::map<std::string, Color> m_colors;
    std::map<std::string, Vec4> m_vectors;
    std::map<std::string, std::shared_ptr<Texture>> m_textures;

    PropertyBlock m_properties;
    uint32_t m_variant = 0;
};

}  // namespace engine
