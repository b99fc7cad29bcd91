/*
 * Ties a holder to its kept object. Destroying also forgets it, so a later Create looks it up or
 * makes it anew.
 */
#include "game/core/singletons/SingletonHolder.h"

#include "engine/scene/Engine.h"
#include "game/core/singletons/SingletonComponent.h"

namespace game {

bool ComponentHolder::Create() {
    if (m_object || Engine::quitting()) return false;
    m_object = &ISingleton::FindOrCreateKeptObject(m_name);
    return true;
}

void ComponentHolder::Destroy() {
    if (m_object) m_object->DestroyNow();
    Forget();
}

}  // namespace game
