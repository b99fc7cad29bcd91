// Sends interface events to the handlers on an object.
#pragma once

#include "engine/base/Guard.h"
#include "engine/scene/Component.h"

namespace engine {

template <class Handler>
Handler* AsLiveHandler(Component* component) {
    return component->activeAndEnabled() ? dynamic_cast<Handler*>(component) : nullptr;
}

/// The nearest object with an enabled `Handler`, from `object` upwards; or none. `object` may be none.
template <class Handler>
SceneObject* FindHandler(SceneObject* object) {
    while (object && std::ranges::none_of(object->components(), AsLiveHandler<Handler>)) object = object->parent();
    return object;
}

/// Calls `call(handler, arguments...)` on each enabled `Handler` of `object`, which may be none.
template <class Handler, class Call, class... Arguments>
void Dispatch(SceneObject* object, Call call, Arguments&... arguments) {
    if (!object) return;
    object->Notify([&](Component& component) {
        if (Handler* handler = AsLiveHandler<Handler>(&component)) std::invoke(call, *handler, arguments...);
    });
}

}  // namespace engine
