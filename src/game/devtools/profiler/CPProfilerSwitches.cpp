/*
 * Draws the page afresh on each call and passes presses on to ApplicationManager. The states shown
 * are read back while drawing, so a change made elsewhere shows here too; only the mesh distance
 * is held by the page itself. Some boxes hand their new value to a setter, while others call a
 * toggle that takes no value, so what the box wrote is dropped.
 */
#include "game/devtools/profiler/CPProfilerSwitches.h"

#include "engine/panels/Gui.h"
#include "game/app/ApplicationManager.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/GameSettings.h"
#include "game/world/entities/EntityManager.h"

namespace game {

void CPProfilerSwitches::OnGui() {
    // An ApplicationManager must exist whenever this page is drawn.
    ApplicationManager& app = *ApplicationManager::instance();

    // The label names what a press will do, so it is the opposite of the current state.
    if (Gui::Button(app.Debug_IsPaused() ? "Resume" : "Pause")) app.Debug_ToggleIsPaused();
    Gui::SameLine();
    if (Gui::Button("Restart")) app.Debug_RestartFlow();
    Gui::SameLine();
    if (Gui::Button(GameSettings::Get(GameSettings::SOUND_ENABLED) ? "Sound off" : "Sound on"))
        ApplicationManager::Debug_TestToggleSound();
    Gui::SameLine();
    if (Gui::Button("Server quality")) ApplicationManager::Debug_TestFeatureSettingsFromServer();
    Gui::SameLine();
    if (Gui::Button("Next quality level")) app.Debug_TestUserProfileLevel();
    Gui::SameLine();
    // While a tour runs, text takes the button's place, so a second one can't be started from
    // here.
    if (FeatureSettingsManager::instance()->IsTestingQualitySettings()) {
        Gui::Text("Touring the quality profiles...");
    } else if (Gui::Button("Tour the quality profiles")) {
        ApplicationManager::Debug_TestQualitySettings();
    }
    Gui::Text(fmt::format("Quality profile: {}", FeatureSettingsManager::Device_CurrentProfile()));
    Gui::Separator();

    // EntityManager is asked only if it has been created; without it the box is drawn unticked.
    // The local value just feeds the box, as the handler takes none.
    bool entities = EntityManager::isInstanceCreated() && EntityManager::instance()->Debug_EntitiesVisibility();
    if (Gui::Checkbox("Creatures", entities)) ApplicationManager::Debug_TestToggleEntitiesVisibility();
    Gui::SameLine();
    if (bool particles = app.Debug_ParticlesVisibility(); Gui::Checkbox("Particles", particles))
        app.setDebug_ParticlesVisibility(particles);
    Gui::SameLine();
    if (bool player = app.Debug_PlayerParticlesVisibility(); Gui::Checkbox("Dragon's particles", player))
        app.setDebug_PlayerParticlesVisibility(player);
    Gui::SameLine();
    if (bool ground = app.Debug_GroundVisibility(); Gui::Checkbox("Ground", ground))
        app.setDebug_GroundVisibility(ground);

    static const std::vector<std::string> STATES = {"Playing", "Paused", "Stopped"};
    // The state's number serves as an index into STATES, and the chosen index is sent back as a
    // state, so the names must stand in the order of the manager's values.
    int state = static_cast<int>(app.Debug_ParticlesState());
    Gui::SetNextItemWidth(Gui::FontSize() * 7.f);
    if (Gui::Combo("Particles state", state, STATES)) app.Debug_SetParticlesState(state);
    Gui::SameLine();
    if (bool culling = app.Debug_PlayParticlesCulling(); Gui::Checkbox("Play culled particles", culling))
        app.Debug_TestToggleParticlesCulling();
    Gui::SameLine();
    if (Gui::Button("Particle culling on/off")) ApplicationManager::Debug_TestToggleCustomParticlesCullingEnabled();

    if (Gui::Button("Mesh colliders on/off")) app.Debug_DisableColliders();
    Gui::SameLine();
    if (bool frame = app.Debug_IsFrameColorOn(); Gui::Checkbox("Frame colour", frame)) app.Debug_TestToggleFrameColor();
    Gui::SetNextItemWidth(Gui::FontSize() * 12.f);
    // The distance is sent only when the slider changes, so the 0 it starts from is not applied by
    // merely opening the page.
    if (Gui::SliderFloat("Hide meshes out of view beyond", m_meshesDistance, 0.f, 500.f, "%.0f"))
        app.Debug_DisableMeshesAt(m_meshesDistance);
    Gui::Separator();

    if (Gui::Button("Memory profiler")) ApplicationManager::Debug_ToggleProfilerMemoryScene();
    Gui::SameLine();
    if (Gui::Button("Load scenes profiler")) ApplicationManager::Debug_ToggleProfilerLoadScenesScene();
    Gui::SameLine();
    if (bool fogOff = app.MemoryProfiler_IsEnabled(); Gui::Checkbox("Memory profiling (no fog)", fogOff))
        app.setMemoryProfiler_IsEnabled(fogOff);
    if (Gui::Button("Notifications")) ApplicationManager::Debug_ScheduleNotification();
    Gui::SameLine();
    if (Gui::Button("Save soon")) ApplicationManager::Debug_TestPersistenceSave();
    Gui::SameLine();
    if (Gui::Button(app.Debug_AgeProtection() ? "Age protection off" : "Age protection on"))
        app.Debug_TestSocialPlatformToggleAgeProtection();
}

}  // namespace game
