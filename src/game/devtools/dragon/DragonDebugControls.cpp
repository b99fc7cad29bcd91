/*
 * Connects a page of the control panel to the components of the player's dragon and to the global
 * debug settings. CPDragonTab::OnShow looks the components up and copies their current values into
 * the sliders. OnGui then draws from those copies and hands each change to the control that owns
 * it, while OnFrame holds down the behaviours that are switched off. The components are those
 * found when the page was shown, so a dragon that arrives later needs another OnShow. The lower
 * half of the page writes static state, and so stays usable without a dragon.
 */
#include "game/devtools/dragon/DragonDebugControls.h"

#include "engine/base/Time.h"
#include "engine/panels/Gui.h"
#include "engine/render/Shader.h"
#include "game/app/InstanceManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/devtools/DebugSettings.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/eating/DragonEatBehaviour.h"
#include "game/dragon/health/DragonHealthBehaviour.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/fire/breath/FireBreath.h"
#include "game/fire/breath/FireBreathNew.h"
#include "game/fire/breath/FireLightning.h"
#include "game/world/entities/EntityManager.h"

namespace game {
namespace {

constexpr int FAST_RATE = 60;
constexpr int NORMAL_RATE = 30;

// Gives null without a player, so one test of the result is enough for the callers.
template <class T>
Ptr<T> OnPlayer() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    return player ? player->object().GetComponent<T>() : nullptr;
}

}  // namespace

// The behaviour switches

template <class Behaviour>
void DragonBehaviourToggle<Behaviour>::Start() {
    // The switch begins as on without asking the component, and the component itself is left as it
    // is.
    m_component = OnPlayer<Behaviour>();
    m_enabled = true;
}

template <class Behaviour>
void DragonBehaviourToggle<Behaviour>::OnToggleChange(bool value) {
    // With no component m_enabled stays true, so the checkbox, drawn from enabled(), shows a tick
    // again on the next frame.
    if (!m_component) return;
    m_component->setEnabled(value);
    m_enabled = value;
}

template <class Behaviour>
void DragonBehaviourToggle<Behaviour>::Update() {
    // Repeated every frame because other code may turn the behaviour back on. Only the off state
    // is enforced: while the switch is on, the game may disable the behaviour for its own reasons.
    if (m_component && !m_enabled) m_component->setEnabled(false);
}

// The members are defined in this file, not in the header, so a toggle for a further behaviour
// needs its own line here or it will not link.
template class DragonBehaviourToggle<DragonBreathBehaviour>;
template class DragonBehaviourToggle<DragonHealthBehaviour>;
template class DragonBehaviourToggle<DragonEatBehaviour>;

// The breath

void DragonFireLength::Start() {
    m_fireBreath = OnPlayer<FireBreath>();
    m_fireArc = OnPlayer<FireBreathNew>();
    m_fireLightning = OnPlayer<FireLightning>();
    // The later assignment wins: with a flame of length 10 and a lightning of length 15, the
    // slider starts at 15. With none of the three, m_length keeps its former value.
    if (m_fireBreath) m_length = m_fireBreath->length();
    if (m_fireArc) m_length = m_fireArc->length();
    if (m_fireLightning) m_length = m_fireLightning->length();
}

void DragonFireLength::SetLength(float length) {
    // Without a player even m_length stays as it was. With one, the length is stored although no
    // breath may have been found.
    if (!InstanceManager::player()) return;
    m_length = length;
    if (m_fireBreath) m_fireBreath->setLength(length);
    if (m_fireArc) m_fireArc->setLength(length);
    if (m_fireLightning) m_fireLightning->setLength(length);
}

void DragonFireSize::Start() {
    m_fireBreath = OnPlayer<FireBreath>();
    m_fireLightning = OnPlayer<FireLightning>();
    if (m_fireBreath) {
        // The curve is kept as a member because SetSize scales this copy and hands it back whole.
        // An empty curve leaves the slider's value alone.
        m_size = m_fireBreath->curve();
        if (!m_size.keys.empty()) m_slider = m_size.keys.back().value;
    }
    // Read last, so a lightning's amplitude takes the slider over from a flame's curve.
    if (m_fireLightning) m_slider = m_sizeValue = m_fireLightning->maxAmplitude2();
}

void DragonFireSize::SetSize(float size) {
    // A size of 0 would flatten every key to 0 and leave no last value to scale from at the next
    // call.
    if (size == 0.f || !InstanceManager::player()) return;
    m_slider = size;
    if (m_fireBreath && !m_size.keys.empty()) {
        // Copied before the loop, which overwrites the last key too.
        const float last = m_size.keys.back().value;
        // A curve that ends at nothing has no size to scale.
        if (last != 0.f) {
            // Keys of 1, 2 and 4 with a size of 6 are multiplied by 6 / 4 and become 1.5, 3 and 6.
            // The result stays in m_size, so the next call scales from there.
            for (Keyframe& key : m_size.keys) key.value = size / last * key.value;
            m_fireBreath->setCurve(m_size);
        }
    }
    if (m_fireLightning) m_fireLightning->setMaxAmplitude2(size);
}

// The quick settings

void QuickDragonSettings::OnEnable() {
    m_motion = OnPlayer<DragonMotion>();
    if (m_motion) {
        // The order is that of the indices used by the four setters below and by the sliders in
        // OnGui: force, mass, friction, gravity.
        m_physics = {m_motion->dragonForce(), m_motion->dragonMass(), m_motion->dragonFricction(),
                     m_motion->dragonGravityModifier()};
        if (EntityManager::isInstanceCreated()) {
            // The reverse of METHODS in SetEatType: both must give a method the same number, which
            // is also its place in the combo's list. Without an EntityManager the last choice
            // stays.
            switch (EntityManager::instance()->overlapingMethod()) {
                case EntityManager::OverlapingMethod::EntitiesManager: m_eatType = 0; break;
                case EntityManager::OverlapingMethod::Capsule: m_eatType = 1; break;
                case EntityManager::OverlapingMethod::Box: m_eatType = 2; break;
            }
        }
    }
    // Cleared together, because m_points[i] holds the points of m_areas[i].
    m_areas.clear();
    m_points.clear();
    for (const Definition& point :
         DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::LEVEL_SPAWN_POINTS)) {
        const std::string area = point->Get("area");
        // Areas are listed in the order in which they first appear: p1 in A, p2 in B and p3 in A
        // give the areas A, B and the points {p1, p3}, {p2}.
        auto found = std::ranges::find(m_areas, area);
        if (found == m_areas.end()) {
            m_areas.push_back(area);
            m_points.emplace_back();
            // push_back may move the vector's storage, so the iterator is taken anew before the
            // index is computed from it.
            found = m_areas.end() - 1;
        }
        m_points[found - m_areas.begin()].push_back(point->sku());
    }
    // The old indices could lie beyond the end of the rebuilt lists.
    m_areaSelected = 0;
    m_pointSelected = 0;
}

void QuickDragonSettings::SetDragonAcceleration(float value) {
    // The page's slider has already written this element; storing it here keeps m_physics in step
    // for other callers, and also when there is no motion to set.
    m_physics[0] = value;
    if (m_motion) m_motion->setDragonForce(value);
}

void QuickDragonSettings::SetDragonMass(float value) {
    m_physics[1] = value;
    if (m_motion) m_motion->setDragonMass(value);
}

void QuickDragonSettings::SetDragonFricction(float value) {
    m_physics[2] = value;
    if (m_motion) m_motion->setDragonFricction(value);
}

void QuickDragonSettings::SetGravityModifier(float value) {
    m_physics[3] = value;
    if (m_motion) m_motion->setDragonGravityModifier(value);
}

void QuickDragonSettings::SetEatType(int option) {
    if (!EntityManager::isInstanceCreated()) return;
    using Method = EntityManager::OverlapingMethod;
    static constexpr std::array METHODS{Method::EntitiesManager, Method::Capsule, Method::Box};
    // Rejected before m_eatType changes, so the combo goes on showing the method in force.
    if (option < 0 || option >= static_cast<int>(METHODS.size())) return;
    m_eatType = option;
    EntityManager::instance()->setOverlapingMethod(METHODS[option]);
}

void QuickDragonSettings::SetRespawnTo0(bool value) {
    DebugSettings::ignoreSpawnTime = value;
}

void QuickDragonSettings::SetSpawnChance0(bool value) {
    DebugSettings::spawnChance0 = value;
}

void QuickDragonSettings::SetSpawnChance100(bool value) {
    DebugSettings::spawnChance100 = value;
}

void QuickDragonSettings::SetOverridePlayerSpawn(bool value) {
    DebugSettings::overrideSpawnPoint = value;
}

void QuickDragonSettings::Toggle60FPS(bool value) {
    // Kept for the checkbox, since the engine's rate is not read back.
    s_sixtyFps = value;
    Time::setTargetRate(value ? FAST_RATE : NORMAL_RATE);
}

void QuickDragonSettings::ToggleHitStop(bool value) {
    DebugSettings::hitStopEnabled = value;
}

void QuickDragonSettings::ToggleNight(bool value) {
    // Static like the keyword it mirrors, so the tick outlives the page's object.
    s_night = value;
    Shader::SetGlobalKeyword("NIGHT", value);
}

void QuickDragonSettings::OnAreaChange(int option) {
    if (option < 0 || option >= static_cast<int>(m_areas.size())) return;
    m_areaSelected = option;
    m_pointSelected = 0;
    DebugSettings::spawnArea = m_areas[option];
    // The area's first point is chosen along with it, so that area and point belong together:
    // picking B from the example in OnEnable gives "B" and "p2".
    DebugSettings::spawnPoint = m_points[option].empty() ? std::string() : m_points[option].front();
}

void QuickDragonSettings::OnPointChange(int option) {
    // With no areas at all m_areaSelected is 0 and the list is empty, which this catches before
    // the indexing.
    if (m_areaSelected >= static_cast<int>(m_points.size())) return;
    const std::vector<std::string>& points = m_points[m_areaSelected];
    if (option < 0 || option >= static_cast<int>(points.size())) return;
    m_pointSelected = option;
    DebugSettings::spawnPoint = points[option];
}

// The page

void CPDragonTab::OnShow() {
    m_fire.Start();
    m_health.Start();
    m_eat.Start();
    m_length.Start();
    m_size.Start();
    m_quick.OnEnable();
    // Read after the Start calls, which fetch the values from the dragon.
    m_lengthSlider = m_length.length();
    m_sizeSlider = m_size.sliderValue();
}

void CPDragonTab::OnFrame() {
    m_fire.Update();
    m_health.Update();
    m_eat.Update();
}

void CPDragonTab::OnGui() {
    const bool playing = InstanceManager::player() != nullptr;
    if (!playing) Gui::TextWrapped("Start a run, then open this page again, for the dragon's switches.");
    // Greys out everything up to EndDisabled, as those controls act on the dragon of a run.
    Gui::BeginDisabled(!playing);
    // The checkbox edits a copy; the switch itself changes in OnToggleChange, which may refuse.
    if (bool on = m_fire.enabled(); Gui::Checkbox("Breath", on)) m_fire.OnToggleChange(on);
    Gui::SameLine();
    if (bool on = m_health.enabled(); Gui::Checkbox("Health", on)) m_health.OnToggleChange(on);
    Gui::SameLine();
    if (bool on = m_eat.enabled(); Gui::Checkbox("Eating", on)) m_eat.OnToggleChange(on);
    const float slider = Gui::FontSize() * 14.f;
    Gui::SetNextItemWidth(slider);
    if (Gui::SliderFloat("Breath length", m_lengthSlider, 0.f, 40.f)) m_length.SetLength(m_lengthSlider);
    Gui::SameLine();
    Gui::SetNextItemWidth(slider);
    // The range starts at 0.1 because SetSize ignores 0.
    if (Gui::SliderFloat("Breath size", m_sizeSlider, 0.1f, 20.f)) m_size.SetSize(m_sizeSlider);

    static constexpr std::array<std::string_view, 4> PHYSICS = {"Acceleration", "Mass", "Friction", "Gravity"};
    static constexpr std::array<float, 4> MOST = {200.f, 50.f, 50.f, 2.f};
    // A reference, so the slider writes straight into the settings before the setter passes the
    // value on.
    std::array<float, 4>& physics = m_quick.physics();
    for (size_t i = 0; i < PHYSICS.size(); ++i) {
        // Two sliders to a row: the odd ones, 1 and 3, join the one before.
        if (i % 2 == 1) Gui::SameLine();
        Gui::SetNextItemWidth(slider);
        if (!Gui::SliderFloat(PHYSICS[i], physics[i], 0.f, MOST[i])) continue;
        switch (i) {
            case 0: m_quick.SetDragonAcceleration(physics[i]); break;
            case 1: m_quick.SetDragonMass(physics[i]); break;
            case 2: m_quick.SetDragonFricction(physics[i]); break;
            default: m_quick.SetGravityModifier(physics[i]); break;
        }
    }
    static const std::vector<std::string> EAT_TYPES = {"Entities manager", "Capsule", "Box"};
    Gui::SetNextItemWidth(slider);
    if (int option = m_quick.eatType(); Gui::Combo("Eating overlap", option, EAT_TYPES)) m_quick.SetEatType(option);
    Gui::EndDisabled();
    Gui::Separator();

    // Read from DebugSettings each frame, so a change made elsewhere shows here too.
    if (bool on = DebugSettings::ignoreSpawnTime; Gui::Checkbox("Respawn at once", on))
        QuickDragonSettings::SetRespawnTo0(on);
    Gui::SameLine();
    if (bool on = DebugSettings::spawnChance0; Gui::Checkbox("Spawn chance 0", on))
        QuickDragonSettings::SetSpawnChance0(on);
    Gui::SameLine();
    if (bool on = DebugSettings::spawnChance100; Gui::Checkbox("Spawn chance 100", on))
        QuickDragonSettings::SetSpawnChance100(on);
    Gui::SameLine();
    if (bool on = DebugSettings::hitStopEnabled; Gui::Checkbox("Hit stop", on)) QuickDragonSettings::ToggleHitStop(on);
    if (bool on = QuickDragonSettings::sixtyFps(); Gui::Checkbox("60 frames a second", on))
        QuickDragonSettings::Toggle60FPS(on);
    Gui::SameLine();
    if (bool on = QuickDragonSettings::night(); Gui::Checkbox("Night", on)) QuickDragonSettings::ToggleNight(on);
    Gui::SameLine();
    if (bool on = DebugSettings::overrideSpawnPoint; Gui::Checkbox("Start the next run at", on))
        QuickDragonSettings::SetOverridePlayerSpawn(on);
    Gui::SetNextItemWidth(slider);
    if (int option = m_quick.areaSelected(); Gui::Combo("Area", option, m_quick.areas())) m_quick.OnAreaChange(option);
    Gui::SameLine();
    static const std::vector<std::string> NO_POINTS;
    const auto& points = m_quick.points();
    // Read after the area's combo, so the list of points follows a new area within the same frame.
    // With no areas, 0 < 0 fails and the empty list is shown.
    const int area = m_quick.areaSelected();
    Gui::SetNextItemWidth(slider);
    if (int option = m_quick.pointSelected();
        Gui::Combo("Point", option, area < static_cast<int>(points.size()) ? points[area] : NO_POINTS))
        m_quick.OnPointChange(option);
}

}  // namespace game
