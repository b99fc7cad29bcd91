#pragma once

#include "engine/ui/RectTransform.h"

namespace engine {

/// Base of the components that stand on a rectangle.
class UiComponent : public Component {
    CLASS(UiComponent, Component)

public:
    /// The object's transform. Throws if that is a plain one.
    RectTransform& rectTransform() const;
};

/// The first component of `object` that is a `T` and is enabled, or none.
template <class T>
T* FindEnabled(const SceneObject& object) {
    for (Component* component : object.components()) {
        T* found = ObjectCast<T>(component);
        if (found && component->enabled()) return found;
    }
    return nullptr;
}

}  // namespace engine
