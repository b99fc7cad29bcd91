#pragma once

#include "engine/base/Curve.h"
#include "game/devtools/tabs/CPTab.h"

namespace game {

class DragonBreathBehaviour;
class DragonEatBehaviour;
class DragonHealthBehaviour;
class DragonMotion;
class FireBreath;
class FireBreathNew;
class FireLightning;

/// Switches one behaviour of the player's dragon off and on; while off, it stays off whatever else turns it on.
template <class Behaviour>
class DragonBehaviourToggle {
public:
    /// Takes the behaviour of the dragon playing now, if any.
    void Start();
    void OnToggleChange(bool value);
    /// Once a frame.
    void Update();
    bool enabled() const { return m_enabled; }
    bool found() const { return m_component != nullptr; }

private:
    Ref<Behaviour> m_component;
    bool m_enabled = true;
};

using DragonFireToggle = DragonBehaviourToggle<DragonBreathBehaviour>;
using DragonHealthToggle = DragonBehaviourToggle<DragonHealthBehaviour>;
using DragonEatToggle = DragonBehaviourToggle<DragonEatBehaviour>;

/// The length of the player's breath: either flame, or lightning.
class DragonFireLength {
public:
    void Start();
    void SetLength(float length);
    float length() const { return m_length; }

private:
    float m_length = 0.f;
    Ref<FireBreath> m_fireBreath;
    Ref<FireBreathNew> m_fireArc;
    Ref<FireLightning> m_fireLightning;
};

/// The size of the player's breath: where a flame's size curve ends, or a lightning's second amplitude.
class DragonFireSize {
public:
    void Start();
    /// The flame's curve keeps its shape and ends at the size. Nothing for 0.
    void SetSize(float size);
    float sliderValue() const { return m_slider; }

private:
    float m_slider = 0.f;
    Curve m_size;
    float m_sizeValue = 0.f;
    Ref<FireBreath> m_fireBreath;
    Ref<FireLightning> m_fireLightning;
};

/// The dragon's movement physics, how eating tests overlap, the spawners' switches, where the player starts, the frame
/// rate, hit stop and the night look.
class QuickDragonSettings {
public:
    /// Takes the dragon playing now and builds the spawn lists again.
    void OnEnable();

    void SetDragonAcceleration(float value);
    void SetDragonMass(float value);
    void SetDragonFricction(float value);
    void SetGravityModifier(float value);
    /// 0 the entities manager, 1 a capsule, 2 a box.
    void SetEatType(int option);
    static void SetRespawnTo0(bool value);
    static void SetSpawnChance0(bool value);
    static void SetSpawnChance100(bool value);
    static void SetOverridePlayerSpawn(bool value);
    static void Toggle60FPS(bool value);
    static void ToggleHitStop(bool value);
    static void ToggleNight(bool value);
    void OnAreaChange(int option);
    void OnPointChange(int option);

    const std::vector<std::string>& areas() const { return m_areas; }
    const std::vector<std::vector<std::string>>& points() const { return m_points; }
    int areaSelected() const { return m_areaSelected; }
    int pointSelected() const { return m_pointSelected; }
    int eatType() const { return m_eatType; }
    /// The four sliders: acceleration, mass, friction and gravity.
    std::array<float, 4>& physics() { return m_physics; }
    bool hasMotion() const { return m_motion != nullptr; }
    static bool night() { return s_night; }
    static bool sixtyFps() { return s_sixtyFps; }

private:
    Ref<DragonMotion> m_motion;
    std::vector<std::string> m_areas;
    std::vector<std::vector<std::string>> m_points;
    int m_areaSelected = 0;
    int m_pointSelected = 0;
    int m_eatType = 0;
    std::array<float, 4> m_physics{};
    static inline bool s_night = false;
    static inline bool s_sixtyFps = false;
};

/// The controls above, on one page of the control panel, for the dragon of the run under way.
class CPDragonTab : public CPTab {
public:
    std::string_view title() const override { return "Dragon"; }
    void OnShow() override;
    void OnGui() override;
    void OnFrame() override;

    DragonFireToggle& fireToggle() { return m_fire; }
    DragonHealthToggle& healthToggle() { return m_health; }
    DragonEatToggle& eatToggle() { return m_eat; }
    DragonFireLength& fireLength() { return m_length; }
    DragonFireSize& fireSize() { return m_size; }
    QuickDragonSettings& quickSettings() { return m_quick; }

private:
    DragonFireToggle m_fire;
    DragonHealthToggle m_health;
    DragonEatToggle m_eat;
    DragonFireLength m_length;
    DragonFireSize m_size;
    QuickDragonSettings m_quick;
    float m_lengthSlider = 0.f;
    float m_sizeSlider = 0.f;
};

}  // namespace game
