#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

/// The surroundings that every shader is told of.
struct Lighting {
    RECORD(Lighting)

    /// What is drawn with; change it freely.
    static Lighting& Current();
    /// Hands this, the sun and the time to the shaders.
    void Publish() const;

    std::shared_ptr<Material> sky;  // may be none
    Color ambient{0.5f, 0.5f, 0.55f};
    bool fog = false;
    Color fogColor = Color::gray;
    float fogStart = 0.f;  // linear, by distance in front of the camera
    float fogEnd = 300.f;
};

/// Makes its lighting the current one while it is enabled.
class SceneLighting : public Component {
    CLASS(SceneLighting, Component)

public:
    static constexpr int ORDER = ENGINE_ORDER;

private:
    void OnEnable() override;
    void OnDisable() override;

    Lighting m_lighting;
};

/// The sun, which shines along its object's +z. Of several, the last enabled counts; with none there is a plain one.
class Light : public Component {
    CLASS(Light, Component)

public:
    static constexpr int ORDER = ENGINE_ORDER;

    Color color() const { return m_color; }
    void setColor(Color color) { m_color = color; }
    float intensity() const { return m_intensity; }
    void setIntensity(float intensity) { m_intensity = intensity; }

private:
    void OnEnable() override;
    void OnDisable() override;

    Color m_color = Color::white;
    float m_intensity = 0.6f;
};

}  // namespace engine
