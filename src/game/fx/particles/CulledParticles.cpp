/*
 * Effects register with the manager of their class, which holds a sphere for each and hears from
 * its culling group when one enters or leaves the view. That news arrives as an index, goes
 * through Resume or Pause, and ends in the Show or Hide of the effect's class. The pooled classes
 * take instances from a pool and give them back, while CustomParticlesCulling plays and pauses
 * emitters that stay in the scene. The manager's list and the group's spheres must keep the same
 * order, since the index is all that links them.
 */
#include "game/fx/particles/CulledParticles.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"

namespace game {
namespace {

/// One for each class. Never destroyed, as the engine's list of culling groups may be gone before it at exit.
template <class T>
CulledEffects& ManagerOf() {
    static CulledEffects& manager = *new CulledEffects;
    return manager;
}

void ShowAt(Transform& place, ParticleData& particle, Ref<SceneObject>& instance) {
    // A second call while an instance is out takes no other from the pool. If the spawn gives
    // nothing, the next call tries again.
    if (instance) return;
    instance = particle.Spawn(&place);
    if (instance) instance->transform().setPosition(place.position() + particle.offset);
}

void TakeBack(const ParticleData& particle, Ref<SceneObject>& instance) {
    // The reference is emptied as the instance is handed over, so a repeated call cannot return it
    // twice.
    if (instance) particle.ReturnInstance(std::exchange(instance, nullptr));
}

}  // namespace

DESCRIBE(CulledEffect, m_cullingCenter, m_cullingRadius)
DESCRIBE(ParticleDataPlace, m_particle)
DESCRIBE(SceneParticlePooling, m_particle)
DESCRIBE(SceneParticlePoolingGroup, m_parent)
DESCRIBE(CustomParticlesCulling, m_parent)

CulledEffects::CulledEffects() {
    m_group.onChanged().Add({this, &CulledEffects::OnStateChanged});
}

void CulledEffects::AddItem(CulledEffect& item) {
    if (!enabled) return;
    // The group learns its camera only here, so a new main camera is taken up at the next add,
    // even if that add is then refused.
    if (const Ptr<Camera> camera = Camera::Main()) m_group.setCamera(camera);
    // The check for duplicates matters because the pooled classes register from both OnStart and
    // OnEnable.
    if (m_items.size() == MANAGER_MAX_ITEMS || std::ranges::count(m_items, Ref(&item)) > 0) return;
    m_items.emplace_back(&item);
    m_group.spheres().push_back(item.BoundingSphere());
    item.Pause();  // until the group has seen it
}

void CulledEffects::RemoveItem(const CulledEffect& item) {
    const auto found = std::ranges::find(m_items, item.lifeId(), &Ref<CulledEffect>::id);
    if (found == m_items.end()) return;
    // Both lists fill the gap with their last entry, which keeps the indices equal: taking B from
    // A B C D leaves A D C in each.
    m_group.EraseSwapBack(static_cast<int>(found - m_items.begin()));
    *found = m_items.back();
    m_items.pop_back();
}

void CulledEffects::Clear() {
    for (; !m_items.empty(); m_items.pop_back()) m_group.EraseSwapBack(static_cast<int>(m_items.size()) - 1);
}

void CulledEffects::OnStateChanged(int index, bool visible) {
    if (index >= std::ssize(m_items) || !m_items[index]) return;
    visible ? m_items[index]->Resume() : m_items[index]->Pause();
}

void CulledEffect::Pause() {
    // Hide runs only on a real change of state, so repeated calls cost nothing.
    if (!std::exchange(m_paused, true)) Hide();
}

void CulledEffect::Resume() {
    if (std::exchange(m_paused, false)) Show();
}

CullingSphere CulledEffect::BoundingSphere() const {
    return {(m_cullingCenter ? *m_cullingCenter : transform()).position(), m_cullingRadius};
}

void ParticleDataPlace::ShowParticle() {
    ShowAt(transform(), m_particle, m_particleInstance);
}

void ParticleDataPlace::HideParticle() {
    TakeBack(m_particle, m_particleInstance);
}

CulledEffects& SceneParticlePooling::Manager() {
    return ManagerOf<Self>();
}

void SceneParticlePooling::OnEnable() {
    m_particle.CreatePool();
    Manager().AddItem(*this);
}

void SceneParticlePooling::OnDisable() {
    // Must come first in effect: RemoveItem only drops the entry, and the instance would otherwise
    // stay out of its pool.
    Pause();
    Manager().RemoveItem(*this);
}

void SceneParticlePooling::Show() {
    ShowAt(transform(), m_particle, m_particleInstance);
}

void SceneParticlePooling::Hide() {
    TakeBack(m_particle, m_particleInstance);
}

CulledEffects& SceneParticlePoolingGroup::Manager() {
    return ManagerOf<Self>();
}

std::vector<ParticleDataPlace*> SceneParticlePoolingGroup::Places() const {
    return (m_parent ? *m_parent : object()).GetComponentsInChildren<ParticleDataPlace>(true);
}

void SceneParticlePoolingGroup::OnEnable() {
    for (ParticleDataPlace* place : Places()) place->Init();
    Manager().AddItem(*this);
}

void SceneParticlePoolingGroup::OnDisable() {
    Pause();
    Manager().RemoveItem(*this);
}

void SceneParticlePoolingGroup::Show() {
    for (ParticleDataPlace* place : Places()) place->ShowParticle();
}

void SceneParticlePoolingGroup::Hide() {
    for (ParticleDataPlace* place : Places()) place->HideParticle();
}

CulledEffects& CustomParticlesCulling::Manager() {
    return ManagerOf<Self>();
}

void CustomParticlesCulling::OnStart() {
    // The emitters may be running already. With the initial true, the Pause in AddItem would do
    // nothing and leave them playing off screen.
    m_paused = false;
    for (ParticleEmitter* emitter : (m_parent ? *m_parent : object()).GetComponentsInChildren<ParticleEmitter>(true)) {
        m_particleSystems.emplace_back(emitter);
    }
    if (!m_particleSystems.empty()) Manager().AddItem(*this);
}

void CustomParticlesCulling::Show() {
    for (ParticleEmitter* emitter : m_particleSystems) {
        if (emitter && emitter->object().activeSelf()) emitter->Play();
    }
}

void CustomParticlesCulling::Hide() {
    for (ParticleEmitter* emitter : m_particleSystems) {
        if (emitter && emitter->object().activeSelf()) emitter->Pause();
    }
}

void CustomParticlesCulling::Manager_SimulateForAll(bool hasBecomeVisible, bool hasBecomeInvisible) {
    if (!hasBecomeVisible && !hasBecomeInvisible) return;
    for (CulledEffect* item : Manager().items()) {
        // The cast relies on this manager holding nothing but CustomParticlesCulling, which is
        // what OnStart adds.
        auto* culling = static_cast<CustomParticlesCulling*>(item);
        // Calls Show and Hide directly, so m_paused keeps its value. Becoming visible wins if both
        // flags are set.
        if (culling) hasBecomeVisible ? culling->Show() : culling->Hide();
    }
}

}  // namespace game
