/*
 * ParticleControl gathers the emitters and custom systems below it once, then starts or stops them
 * as one effect. Play can first apply the scale and colours of a ParticleData; Stop ends the loops
 * and reports whether anything is still running. CustomParticleController passes a single switch
 * on to the controls it found at its start.
 */
#include "game/fx/particles/ParticleControl.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Scenes.h"
#include "game/fx/particles/CustomParticleSystem.h"
#include "game/fx/particles/ParticleData.h"
#include "game/fx/particles/ParticleScaler.h"

namespace game {
namespace {

template <class T>
std::vector<Ref<T>> Kept(const std::vector<T*>& found) {
    return {found.begin(), found.end()};
}

void Recolor(ParticleEmitter& emitter, const ParticleData& data) {
    if (data.changeStartColor) {
        emitter.startColor.color = data.startColor;
        // The second colour is set only where the emitter already uses two.
        if (emitter.startColor.other) emitter.startColor.other = data.startColorTwo;
    }
    if (data.changeColorOvertime) emitter.colorOverLife = data.colorOvertime;
}

}  // namespace

DESCRIBE(ParticleControl)
DESCRIBE(CustomParticleController, SetParticles)

void ParticleControl::OnCreate() {
    if (!m_initialized) FindSystems();
}

void ParticleControl::FindSystems() {
    m_scaler = GetComponent<ParticleScaler>();
    m_subsystems = Kept(GetComponentsInChildren<ParticleEmitter>(true));
    m_customSubsystems = Kept(GetComponentsInChildren<CustomParticleSystem>(true));
    m_initialized = true;
}

void ParticleControl::Play(const ParticleData* data) {
    // Play and Stop may be called before OnCreate has run.
    if (!m_initialized) FindSystems();
    // Scaling is done only when the size differs, and before anything plays.
    if (data && m_scaler && m_scaler->m_scale != data->scale) {
        m_scaler->m_scale = data->scale;
        m_scaler->DoScale();
    }
    for (const Ref<ParticleEmitter>& emitter : m_subsystems) {
        // The list already holds the emitters at every depth, so each is handled alone; otherwise
        // a nested one would be restarted again for each emitter above it.
        emitter->Clear(Children::Without);
        if (data) Recolor(*emitter, *data);
        // Undoes an earlier Stop, which switches emission off.
        emitter->emission = true;
        emitter->Play(Children::Without);
    }
    for (const Ref<CustomParticleSystem>& system : m_customSubsystems) {
        system->Clear();
        if (data && data->changeColorOvertime) system->setColorAnimation(data->colorOvertime);
        system->Play();
    }
}

bool ParticleControl::Stop() {
    if (!m_initialized) FindSystems();
    bool alive = false;
    for (const Ref<ParticleEmitter>& emitter : m_subsystems) {
        // One-shot emitters are left to run out. The check of emission means that repeated calls
        // stop a loop only once.
        if (emitter->emission && emitter->loop) {
            emitter->emission = false;
            emitter->Stop(Children::Without);
        }
        alive |= emitter->IsAlive(Children::Without);
    }
    for (const Ref<CustomParticleSystem>& system : m_customSubsystems) {
        if (system->loop()) system->Stop(true);
        alive |= system->IsPlaying();
    }
    // True once nothing is left running, so a caller can repeat Stop until the effect is over.
    return !alive;
}

void CustomParticleController::OnStart() {
    m_particleControlArray = Kept(Scenes::FindComponents<ParticleControl>());
}

void CustomParticleController::SetParticles(bool play) {
    for (ParticleControl* control : m_particleControlArray) {
        // The list is made once, and a control may have gone since.
        if (!control) continue;
        if (play) {
            control->Play();
        } else {
            control->Stop();
        }
    }
}

}  // namespace game
