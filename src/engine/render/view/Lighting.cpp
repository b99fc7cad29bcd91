/*
 * Gathers the enabled lights and scene lightings and sends the surroundings to the shaders as
 * globals. Enabling a scene lighting copies its values into the current one, so later changes to
 * either leave the other alone. Publishing reads the lighting it is called on, the last enabled
 * light and the clock.
 */
#include "engine/render/view/Lighting.h"

#include "engine/base/FrameStep.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"

namespace engine {
namespace {

constexpr Vec3 PLAIN_SUN_DIRECTION{-0.36f, 0.8f, -0.48f};
constexpr Color PLAIN_SUN_COLOR{0.6f, 0.58f, 0.52f};
/// Shader time starts again after this long, before a float loses its milliseconds.
constexpr double TIME_PERIOD = 3600.0;

// Both in the order they were enabled.
std::vector<const Light*> lights;
std::vector<const Lighting*> sceneLightings;

}  // namespace

DESCRIBE(Lighting, sky, ambient, fog, fogColor, fogStart, fogEnd)
DESCRIBE(SceneLighting, m_lighting)
DESCRIBE(Light, m_color, m_intensity)
FRAME_STEP(Phase::Shutdown, [] { Lighting::Current() = {}; })

Lighting& Lighting::Current() {
    static Lighting current;
    return current;
}

void Lighting::Publish() const {
    PropertyBlock& globals = Shader::globals();
    const Light* sun = lights.empty() ? nullptr : lights.back();
    globals.SetVector("u_sunDirection", {sun ? -sun->transform().forward() : PLAIN_SUN_DIRECTION, 0.f});
    globals.SetColor("u_sunColor", sun ? sun->color() * sun->intensity() : PLAIN_SUN_COLOR);
    globals.SetColor("u_ambient", ambient);
    globals.SetColor("u_fogColor", fogColor);
    // The second value is one over the fog's length: 0 to 300 gives 1/300. Without fog it is 0,
    // and the lower bound keeps equal ends from dividing by zero.
    globals.SetVector("u_fogRange", {fogStart, fog ? 1.f / std::max(fogEnd - fogStart, TinyLength) : 0.f, 0.f, 0.f});
    globals.SetVector("u_time", Vec4(std::fmod(Time::Now(), TIME_PERIOD), std::fmod(Time::UnscaledNow(), TIME_PERIOD),
                                     static_cast<float>(Time::SinceLevelLoad()), 0.f));
}

void SceneLighting::OnEnable() {
    sceneLightings.push_back(&m_lighting);
    Lighting::Current() = m_lighting;
}

void SceneLighting::OnDisable() {
    // Must be asked before the erase, which changes the last entry. Disabling an earlier lighting
    // leaves the current one alone, with any changes made to it.
    const bool wasCurrent = !sceneLightings.empty() && sceneLightings.back() == &m_lighting;
    std::erase(sceneLightings, &m_lighting);
    if (wasCurrent) Lighting::Current() = sceneLightings.empty() ? Lighting{} : *sceneLightings.back();
}

void Light::OnEnable() {
    lights.push_back(this);
}

void Light::OnDisable() {
    std::erase(lights, this);
}

}  // namespace engine
