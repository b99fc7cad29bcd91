#pragma once

#include "engine/render/PropertyBlock.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class Image;
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class CandleEffectTrigger;
class DragonPlayer;
class GameCamera;

/// The look of a dark zone on one side of its entrance: the lit circle around the dragon, its soft edge and the two
/// tints, or no darkness at all.
struct CandleData {
    RECORD(CandleData)

    CandleData() = default;
    CandleData(float radius, float fallOff, Color color, Color color2)
        : m_radius(radius), m_fallOff(fallOff), m_Color(color), m_Color2(color2) {}

    float m_radius = 0.5f;   // heights of the screen
    float m_fallOff = 0.5f;  // heights of the screen
    Color m_Color = Color::black;
    Color m_Color2 = Color::black;
    bool m_noEffect = false;
};

/// While the dragon is in a dark zone the screen goes dark but for a candle-lit circle around it, blended across the
/// zone's entrance and widened in a fire rush. It is a quad before the camera, its parent, over all but the flames.
class HUDDarkZoneEffect : public Component {
    CLASS(HUDDarkZoneEffect, Component)

public:
    using CandleData = game::CandleData;

    /// Switches it on at once, for a dragon that starts inside a dark zone.
    static void hotInitialize(const CandleData& data);
    static bool IsEnabled();
    static Ptr<HUDDarkZoneEffect> instance() { return s_instance; }

    void SetEnable(bool enter, CandleEffectTrigger* trigger);
    bool enableState() const { return m_enableState; }
    float currentRadius() const { return m_currentRadius; }
    float currentFireRushMultiplier() const { return m_currentFireRushMultiplier; }

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void TurnOn();
    void TurnOff();

    std::shared_ptr<Material> m_candleMaterial;
    Ref<MeshRenderer> m_blackImage;
    std::shared_ptr<Material> m_oldMaterial;
    bool m_enableState = false;
    Ref<GameCamera> m_gameCamera;
    Ref<DragonPlayer> m_dragonPlayer;
    bool m_goOut = false;
    Color m_currentColor = Color::black;
    Color m_currentColor2 = Color::black;
    float m_currentRadius = 0.5f;
    float m_currentFallOff = 0.5f;
    static inline Ref<HUDDarkZoneEffect> s_instance;
    // A side with no darkness of its own: black, but clear, so that the dark fades in across a volume from that side
    // rather than covering the screen's edges already at the side where there is none.
    CandleData m_defaultCandleData{0.5f, 0.5f, Color::clear, Color::clear};
    float m_fireRushMultiplier = 1.f;
    Ref<CandleEffectTrigger> m_currentTrigger;
    float m_currentFireRushMultiplier = 1.f;
};

/// Snow before the camera, where the level has it: its shader lets it fall over the frozen lands and high in the
/// clouds, and it fades in and out when switched.
class HUDSnow : public Component {
    CLASS(HUDSnow, Component)

public:
    static void enableSnow(bool enable);
    static Ptr<HUDSnow> instance() { return s_instance; }

private:
    void OnCreate() override;
    void OnFrame() override;
    /// Whether the camera is where snow falls, as the shader reckons it.
    bool Snowing(Vec3 camera) const;

    PropertyId m_wposId{"_WorldPosition"};
    PropertyId m_aspectId{"_Aspect"};
    std::shared_ptr<Material> m_snowMaterial;
    Ref<Image> m_image;
    static inline Ref<HUDSnow> s_instance;
    bool m_enable = true;
    float m_fadeTime = 2.f;  // seconds
    bool m_enable_bk = true;
    Vec4 m_region{-320.f, 150.f, 40.f, 0.f};  // west of x, above y, over a ramp of z world units
};

}  // namespace game
