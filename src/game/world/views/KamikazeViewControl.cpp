/*
 * Ties a jet effect and a dash sound to special animation B: its start spawns the one and plays
 * the other, and its end gives the jets back. PreDisable also gives them back, for a creature
 * disabled in the middle of a dash.
 */
#include "game/world/views/KamikazeViewControl.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(KamikazeViewControl, m_jetParticleData, m_jetParticleTransform, m_dashAudio)

void KamikazeViewControl::Spawn(ISpawner* spawner) {
    ViewControl::Spawn(spawner);
    m_jetParticleData.CreatePool();
    m_jetParticles = nullptr;
}

void KamikazeViewControl::OnSpecialAnimationEnter(SpecialAnims anim) {
    if (anim != SpecialAnims::B) return;
    // Any jets still held go back first, as the next line overwrites the only reference to them.
    GiveBack(m_jetParticleData, m_jetParticles);
    m_jetParticles = m_jetParticleData.Spawn(m_jetParticleTransform ? m_jetParticleTransform.get() : &transform());
    m_dashAudioGO.Play(m_dashAudio, transform());
}

void KamikazeViewControl::OnSpecialAnimationExit(SpecialAnims anim) {
    if (anim == SpecialAnims::B) GiveBack(m_jetParticleData, m_jetParticles);
}

void KamikazeViewControl::PreDisable() {
    GiveBack(m_jetParticleData, m_jetParticles);
    ViewControl::PreDisable();
}

void KamikazeViewControl::RemoveAudios() {
    ViewControl::RemoveAudios();
    m_dashAudioGO.Release();
}

}  // namespace game
