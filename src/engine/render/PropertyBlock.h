#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector.h"

namespace engine {

class Texture;

/// The name of a shader property as a small number. Making one is a hash look-up, so hot code keeps it in a static.
class PropertyId {
public:
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    const std::string& name() const;
    bool operator==(const PropertyId&) const = default;

private:
    uint32_t m_index;
};

/// Values of shader properties. A float, a vector and a colour are the same thing, of up to four numbers.
class PropertyBlock {
public:
    void SetFloat(PropertyId id, float value) { SetVector(id, {value, 0.f, 0.f, 0.f}); }
    void SetColor(PropertyId id, Color value) { SetVector(id, {value.r, value.g, value.b, value.a}); }
    void SetVector(PropertyId id, Vec4 value);
    void SetTexture(PropertyId id, std::shared_ptr<Texture> texture);

    /// None when the property is not set.
    const Vec4* FindVector(PropertyId id) const;
    const std::shared_ptr<Texture>* FindTexture(PropertyId id) const;

    /// Every vector set, in the order first set.
    std::span<const std::pair<PropertyId, Vec4>> vectors() const { return m_vectors; }
    bool empty() const { return m_vectors.empty() && m_textures.empty(); }
    void Clear();

private:
    std::vector<std::pair<PropertyId, Vec4>> m_vectors;
    std::vector<std::pair<PropertyId, std::shared_ptr<Texture>>> m_textures;
};

}  // namespace engine
