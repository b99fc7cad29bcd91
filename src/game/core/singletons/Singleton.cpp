/*
 * Subscribes an instance to the quit event and retires it in two steps: its life ends now, its
 * memory goes later.
 */
#include "game/core/singletons/Singleton.h"

#include "game/core/events/Messenger.h"

namespace game {

void SingletonBase::ListenForQuit() {
    Messenger::AddListener<MessengerEvents::APPLICATION_QUIT>({this, &SingletonBase::OnApplicationQuit});
}

void SingletonBase::Retire(std::unique_ptr<SingletonBase> instance) {
    if (!instance) return;
    instance->EndLife();
    ReleaseAtEndOfFrame(std::move(instance));
}

}  // namespace game
