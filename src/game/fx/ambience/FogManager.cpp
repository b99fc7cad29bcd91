/*
 * Keeps two lists of active areas, ordinary and fire, and publishes one fog to the global shader
 * values. Each frame SelectArea picks the latest entry of the list that applies, or the default
 * fog, and EaseTo records the start, the goal and the duration. Update then blends between them
 * and Show publishes the result, remembering it as the start of the next change. A forced fog
 * skips the selection but uses the same path.
 */
#include "game/fx/ambience/FogManager.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "game/app/InstanceManager.h"
#include "game/fire/FuryRushToggled.h"
#include "game/fx/ambience/FogArea.h"

namespace game {
namespace {

/// Into fury's fog, and out of it.
constexpr float FIRE_TRANSITION_SECONDS = 0.1f;

void Publish(float start, float end, const FogAttributes::Ramp& ramp, const std::shared_ptr<Texture>& texture) {
    for (int i = 0; i < FogAttributes::TEXTURE_SIZE; ++i) texture->SetPixel(i, 0, ramp[i]);
    Shader::globals().SetFloat("_FogStart", start);
    Shader::globals().SetFloat("_FogEnd", end);
    Shader::globals().SetTexture("_FogTexture", texture);
}

std::shared_ptr<Texture> MakeRampTexture() {
    return std::make_shared<Texture>(FogAttributes::TEXTURE_SIZE, 1);
}

}  // namespace

DESCRIBE(FogAttributes, m_fogGradient, m_fogStart, m_fogEnd)
DESCRIBE(FogManager, m_defaultAreaFog)

FogAttributes::Ramp FogAttributes::MakeRamp() const {
    Ramp ramp;
    // Samples run from 0 to 127/128, so the gradient's value at exactly 1 is not taken.
    for (int i = 0; i < TEXTURE_SIZE; ++i) ramp[i] = m_fogGradient.Evaluate(static_cast<float>(i) / TEXTURE_SIZE);
    return ramp;
}

void FogAttributes::FogSetup() const {
    Publish(m_fogStart, m_fogEnd, MakeRamp(), MakeRampTexture());
}

void FogManager::OnCreate() {
    InstanceManager::setFogManager(this);
    m_texture = MakeRampTexture();
    Broadcaster::AddListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
}

void FogManager::OnDestroy() {
    // The next scene must not inherit the level's fog.
    m_shown.colors.fill(Color::clear);
    // Start and end keep their last values; only the colours are cleared.
    Show(m_shown);
}

void FogManager::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo& info) {
    m_usingFire = Broadcaster::Payload<BroadcastEventType::FURY_RUSH_TOGGLED>(info).activated;
}

void FogManager::ActivateArea(FogArea* area) {
    (area->isFireFog() ? m_activeFireFogAreaList : m_activeFogAreaList).emplace_back(area);
}

void FogManager::DeactivateArea(FogArea* area) {
    auto& list = area->isFireFog() ? m_activeFireFogAreaList : m_activeFogAreaList;
    const auto found = std::ranges::find(list, Ref(area));
    // Erases a single entry, the oldest for this area, so an area activated twice stays listed
    // after one call.
    if (found != list.end()) list.erase(found);
}

void FogManager::ForceAttributes(const FogAttributes* attributes) {
    m_forced = attributes;
    if (!attributes) return;
    // The null source matches neither an area nor this manager, so SelectArea chooses afresh once
    // the force is lifted.
    EaseTo(*attributes, nullptr, 0.f);
    Show(m_selected);
}

void FogManager::SelectArea() {
    for (auto* list : {&m_activeFogAreaList, &m_activeFireFogAreaList}) {
        // Drops references that have become null, because the chosen entry is dereferenced below.
        std::erase_if(*list, [](const FogArea* area) { return !area; });
    }
    // Fury without an active fire area falls back to the ordinary list.
    const bool fire = m_usingFire && !m_activeFireFogAreaList.empty();
    if (!fire && m_activeFogAreaList.empty()) {
        if (m_selectedSource.get() != this) EaseTo(m_defaultAreaFog, this, m_exitDuration);
        return;
    }

    const FogArea& area = *(fire ? m_activeFireFogAreaList : m_activeFogAreaList).back();
    const bool furyChanged = std::exchange(m_wasUsingFire, fire) != fire;
    // Stored while the area is at hand: the fade to the default fog happens when the lists are
    // empty and no area is left to ask.
    m_exitDuration = area.exitTransitionDuration();
    if (m_selectedSource.get() == &area) return;
    EaseTo(area.attributes(), &area, furyChanged ? FIRE_TRANSITION_SECONDS : area.enterTransitionDuration());
}

void FogManager::EaseTo(const FogAttributes& attributes, const Trackable* source, float seconds) {
    m_selectedSource = source;
    m_selected = {attributes.m_fogStart, attributes.m_fogEnd, attributes.MakeRamp()};
    // Starting from what is on screen lets a change in the middle of a transition go on without a
    // jump.
    m_from = m_shown;
    m_transitionDuration = m_transitionTimer = seconds;
    // Update divides by the duration, so a change of zero length takes the jump instead.
    if (seconds <= 0.f) m_firstTime = true;
}

void FogManager::Update() {
    if (!m_forced) SelectArea();
    if (std::exchange(m_firstTime, false)) {
        // The timer may still be running; with both ends equal, the remaining blends leave the fog
        // where it is.
        m_from = m_selected;
        return Show(m_selected);
    }
    if (m_transitionTimer <= 0.f) return;

    m_transitionTimer -= Time::Delta();
    // With a duration of 1.6 and 0.4 left, t is 0.75.
    const float t = 1.f - m_transitionTimer / m_transitionDuration;
    Look blend{Math::Lerp(m_from.start, m_selected.start, t), Math::Lerp(m_from.end, m_selected.end, t)};
    for (size_t i = 0; i < blend.colors.size(); ++i)
        blend.colors[i] = Color::Lerp(m_from.colors[i], m_selected.colors[i], t);
    Show(blend);
}

void FogManager::Show(const Look& look) {
    m_shown = look;
    Publish(look.start, look.end, look.colors, m_texture);
}

}  // namespace game
