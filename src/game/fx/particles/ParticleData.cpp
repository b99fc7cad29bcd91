/*
 * Takes instances of an effect from its pool, sets them going and puts them back. A spawn runs
 * from the data to its shared handler, on to the pool, and then through `StartSystem`. The handler
 * loses its pool when that is cleared, and the data replaces such a handler at its next spawn.
 */
#include "game/fx/particles/ParticleData.h"

#include "engine/reflect/Describe.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/core/pools/Pool.h"
#include "game/fx/particles/ParticleControl.h"
#include "game/fx/particles/ParticleManager.h"

namespace game {

DESCRIBE(ParticleData, name, path, changeStartColor, startColor, startColorTwo, changeColorOvertime, colorOvertime,
         offset, scale, orientate)

void ParticleHandler::AssignPool(Pool* pool) {
    m_pool = pool;
}

Ptr<SceneObject> ParticleHandler::Spawn(const ParticleData* data, Vec3 at) const {
    return m_pool ? StartSystem(m_pool->Get(false), nullptr, data, at) : nullptr;
}

Ptr<SceneObject> ParticleHandler::Spawn(const ParticleData* data, Transform* parent, Vec3 offset) const {
    return m_pool ? StartSystem(m_pool->Get(true), parent, data, offset) : nullptr;
}

Ptr<SceneObject> ParticleHandler::StartSystem(SceneObject* instance, Transform* parent, const ParticleData* data,
                                              Vec3 position) {
    if (!instance) return nullptr;
    if (parent) instance->transform().SetParent(parent, Keep::Local);
    // Wipes the position, rotation and scale that an earlier use left on the instance. It comes
    // after the parenting, as these values are relative to the parent, and before `Play`, which
    // applies the scale of `data`.
    instance->transform().SetLocal(position, Quat::identity, Vec3::one);
    instance->SetActive(true);
    if (const Ptr<ParticleControl> control = instance->GetComponent<ParticleControl>()) control->Play(data);
    return instance;
}

void ParticleHandler::ReturnInstance(SceneObject* instance) const {
    if (m_pool) m_pool->Return(instance);
}

bool ParticleData::LoadShortForm(const Json& data, LoadContext&) {
    if (data.isText()) name = data.text();
    return data.isText();
}

void ParticleData::CreatePool() {
    // A template that failed to load leaves the handler invalid, so this tries again at every
    // later spawn.
    if (IsValid() && !(m_handler && m_handler->isValid())) m_handler = ParticleManager::CreatePool(*this);
}

const ParticleHandler* ParticleData::RefreshedHandler() {
    // Without an earlier `CreatePool` there is no handler to renew, and the spawn gives none.
    if (m_handler) CreatePool();
    return m_handler.get();
}

Ptr<SceneObject> ParticleData::Spawn(Vec3 at, Quat orientation) {
    const ParticleHandler* handler = RefreshedHandler();
    return handler ? Orientated(handler->Spawn(this, at), orientation) : nullptr;
}

Ptr<SceneObject> ParticleData::Spawn(Transform* parent, Vec3 localOffset, Quat orientation) {
    const ParticleHandler* handler = RefreshedHandler();
    return handler ? Orientated(handler->Spawn(this, parent, localOffset), orientation) : nullptr;
}

Ptr<SceneObject> ParticleData::Orientated(SceneObject* instance, Quat orientation) const {
    // A world rotation, set after `StartSystem` has put the local one at identity. Unless
    // `orientate` is set, the caller's orientation has no effect.
    if (instance && orientate) instance->transform().setRotation(orientation);
    return instance;
}

void ParticleData::ReturnInstance(SceneObject* instance) const {
    if (m_handler) m_handler->ReturnInstance(instance);
}

Ptr<SceneObject> ParticleData::CreateInstance() const {
    const Ptr<SceneObject> source = GVAddressablesManager::Instance()->LoadTemplate(name, ParticleManager::MASTER);
    return source ? source->Instantiate() : nullptr;
}

}  // namespace game
