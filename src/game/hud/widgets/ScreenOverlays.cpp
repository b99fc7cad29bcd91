/*
 * Feeds two screen effects through shader properties each frame: the darkness around the dragon,
 * and the snow. DARK_ZONE_TOGGLE reaches SetEnable, which remembers the entrance the dragon is in;
 * OnFrame blends that entrance's two looks by the dragon's position and writes them to
 * m_candleMaterial. Between entrances the last blended values stay in force. The snow holds a
 * wanted and a settled state and fades while they differ. Static calls reach both through
 * s_instance, which OnStart or OnCreate must have set first.
 */
#include "game/hud/widgets/ScreenOverlays.h"

#include "engine/base/Time.h"
#include "engine/device/Screen.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/WorldEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/fx/camera/GameCamera.h"
#include "game/hud/widgets/LevelHints.h"
#include "game/live/seasons/SeasonManager.h"

namespace game {

DESCRIBE(CandleData, m_radius, m_fallOff, m_Color, m_Color2, m_noEffect)
DESCRIBE(HUDDarkZoneEffect, m_candleMaterial, m_blackImage, m_fireRushMultiplier, m_enableState, m_currentRadius)
DESCRIBE(HUDSnow, m_fadeTime, m_region)

namespace {

constexpr float FIRE_RUSH_BLEND = 0.1f;  // of the way to the fire rush's size, each frame
constexpr float MIN_RADIUS = -0.1f;
constexpr float MAX_RADIUS = 2.f;

CandleData Lerp(const CandleData& from, const CandleData& to, float t) {
    return {Math::Lerp(from.m_radius, to.m_radius, t), Math::Lerp(from.m_fallOff, to.m_fallOff, t),
            Color::Lerp(from.m_Color, to.m_Color, t), Color::Lerp(from.m_Color2, to.m_Color2, t)};
}

}  // namespace

// The dark zones.

void HUDDarkZoneEffect::OnStart() {
    s_instance = this;
    if (!m_blackImage) m_blackImage = GetComponent<MeshRenderer>();
    if (m_blackImage) {
        // Kept so that TurnOff can give the renderer back what TurnOn replaces.
        m_oldMaterial = m_blackImage->sharedMaterial();
        m_blackImage->setEnabled(false);
    }
    m_enableState = false;
    m_gameCamera = InstanceManager::gameCamera();
    m_dragonPlayer = InstanceManager::player();
    m_goOut = false;
}

void HUDDarkZoneEffect::OnEnable() {
    Messenger::AddListener<MessengerEvents::DARK_ZONE_TOGGLE>({this, &HUDDarkZoneEffect::SetEnable});
}

void HUDDarkZoneEffect::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::DARK_ZONE_TOGGLE>({this, &HUDDarkZoneEffect::SetEnable});
}

void HUDDarkZoneEffect::TurnOn() {
    if (m_blackImage) {
        m_blackImage->setSharedMaterial(m_candleMaterial);
        m_blackImage->setEnabled(true);
    }
    m_enableState = true;
}

void HUDDarkZoneEffect::TurnOff() {
    if (m_blackImage) {
        m_blackImage->setSharedMaterial(m_oldMaterial);
        m_blackImage->setEnabled(false);
    }
    m_enableState = false;
}

// Does nothing before OnStart has set s_instance, or when the effect is already on, so a blend in
// progress is not overwritten. With no current trigger, OnFrame keeps these values until the
// dragon reaches an entrance.
void HUDDarkZoneEffect::hotInitialize(const CandleData& data) {
    HUDDarkZoneEffect* effect = s_instance.get();
    if (!effect || effect->m_enableState) return;
    effect->TurnOn();
    effect->m_currentTrigger = nullptr;
    effect->m_currentColor = data.m_Color;
    effect->m_currentColor2 = data.m_Color2;
    effect->m_currentRadius = data.m_radius;
    effect->m_currentFallOff = data.m_fallOff;
}

bool HUDDarkZoneEffect::IsEnabled() {
    return s_instance && s_instance->m_enableState;
}

void HUDDarkZoneEffect::SetEnable(bool enter, CandleEffectTrigger* trigger) {
    if (enter) {
        m_currentTrigger = trigger;
        if (!m_enableState) TurnOn();
        return;
    }
    // Where two entrances overlap, entering the second before leaving the first makes the second
    // current, and the late exit from the first must not clear it.
    if (!trigger || trigger != m_currentTrigger.get()) return;
    // m_goOut comes from the last blended frame and tells by which end the dragon left. Leaving by
    // a dark end keeps the effect on.
    const CandleData& left = m_goOut ? trigger->outData() : trigger->inData();
    if (left.m_noEffect) TurnOff();
    m_currentTrigger = nullptr;
}

void HUDDarkZoneEffect::OnFrame() {
    if (!m_enableState) return;
    if (!m_dragonPlayer) m_dragonPlayer = InstanceManager::player();
    if (const Ptr<CandleEffectTrigger> trigger = m_currentTrigger) {
        const CandleData& in = trigger->inData().m_noEffect ? m_defaultCandleData : trigger->inData();
        const CandleData& out = trigger->outData().m_noEffect ? m_defaultCandleData : trigger->outData();
        Vec3 along =
            (m_dragonPlayer ? m_dragonPlayer->transform().position() : Vec3()) - trigger->transform().position();
        along.z = 0.f;
        // How far along the entrance the dragon is, from 0 at the trigger or behind it to 1 at its
        // full length. With a length of 10 and the dragon 4 along, t is 0.4, so an inner radius of
        // 0.5 and an outer one of 1 give 0.7. A length of 0 counts as the inner end.
        const float t =
            trigger->Length() > 0.f ? Math::Clamp01(Vec3::Dot(along, trigger->Direction()) / trigger->Length()) : 0.f;
        m_goOut = t > 0.5f;
        const CandleData now = Lerp(in, out, t);
        m_currentColor = now.m_Color;
        m_currentColor2 = now.m_Color2;
        m_currentRadius = now.m_radius;
        m_currentFallOff = now.m_fallOff;
    }
    const float target = m_dragonPlayer && m_dragonPlayer->IsFuryOn() ? m_fireRushMultiplier : 1.f;
    m_currentFireRushMultiplier = Math::Lerp(m_currentFireRushMultiplier, target, FIRE_RUSH_BLEND);
    if (!m_candleMaterial) return;
    m_candleMaterial->SetColor("_Tint", m_currentColor);
    m_candleMaterial->SetColor("_Tint2", m_currentColor2);
    // The multiplier is applied only on the way to the shader: stored back into m_currentRadius,
    // it would compound each frame while no trigger refreshes that value.
    m_candleMaterial->SetFloat("_Radius",
                               std::clamp(m_currentFireRushMultiplier * m_currentRadius, MIN_RADIUS, MAX_RADIUS));
    m_candleMaterial->SetFloat("_FallOff", m_currentFireRushMultiplier * m_currentFallOff);
    // Where the light is: the dragon, as this camera sees it.
    const Ptr<Transform> parent = transform().parent();
    const Ptr<Camera> camera = parent ? parent->object().GetComponent<Camera>() : nullptr;
    if (camera && m_dragonPlayer) {
        const Vec3 at = camera->WorldToViewportPoint(m_dragonPlayer->transform().position());
        m_candleMaterial->SetVector("_Center", {at.x, at.y, 0.f, 0.f});
    }
}

// The snow.

void HUDSnow::OnCreate() {
    // Leaves before s_instance is set, so enableSnow never gets hold of an object that is being
    // destroyed here.
    if (FeatureSettingsManager::Device_CurrentProfile() == "very_low" || SeasonManager::IsFireworksDay()) {
        object().Destroy();
        return;
    }
    s_instance = this;
    m_image = GetComponent<Image>();
    if (m_image) m_snowMaterial = m_image->material();
}

void HUDSnow::enableSnow(bool enable) {
    HUDSnow* snow = s_instance.get();
    if (!snow) return;
    snow->m_enable = enable;
    if (snow->m_image) snow->m_image->setEnabled(true);
}

bool HUDSnow::Snowing(Vec3 camera) const {
    // The ramp reaches down from y, so the image has to be on from its lower end: with the default
    // region, at x below -320 or y above 110.
    return camera.x < m_region.x || camera.y > m_region.y - m_region.z;
}

void HUDSnow::OnFrame() {
    if (!m_image) return;
    const Ptr<GameCamera> camera = InstanceManager::gameCamera();
    const Vec3 at = camera ? camera->transform().position() : Vec3();
    if (m_snowMaterial) {
        if (camera) m_snowMaterial->SetVector(m_wposId, {at.x, at.y, at.z, 0.f});
        m_snowMaterial->SetFloat(m_aspectId, static_cast<float>(Screen::Height()) / std::max(1, Screen::Width()));
        m_snowMaterial->SetVector("_Region", m_region);
    }
    // m_enable_bk is the state the last finished fade reached. With m_fadeTime at 2 and frames of
    // 0.02 seconds, alpha moves by 0.01 a frame. The fade ends once alpha passes 1 or 0, and when
    // fading out the image is disabled only then.
    if (m_enable != m_enable_bk) {
        const float step = Time::Delta() / std::max(m_fadeTime, 0.001f);
        float alpha = m_image->color().a + (m_enable ? step : -step);
        if (alpha > 1.f) {
            alpha = 1.f;
            m_enable_bk = m_enable;
        } else if (alpha < 0.f) {
            alpha = 0.f;
            m_image->setEnabled(false);
            m_enable_bk = m_enable;
        }
        m_image->setColor(m_image->color().WithAlpha(alpha));
        return;
    }
    // Full-screen snow is dear to draw without a graphics card: only where it falls.
    if (m_enable_bk) m_image->setEnabled(Snowing(at));
}

}  // namespace game
