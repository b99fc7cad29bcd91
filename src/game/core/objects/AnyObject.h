#pragma once

#include "engine/scene/Component.h"

namespace game {

/// A parameter that takes a scene object, a transform or any other component, by reference or by any kind of pointer.
/// Using one that was none throws.
class AnyObject {
public:
    AnyObject(const SceneObject& object) : m_object(const_cast<SceneObject*>(&object)) {}
    AnyObject(const Component& component) : m_object(&component.object()) {}
    template <class Pointer>
        requires std::is_convertible_v<Pointer, const SceneObject*> || std::is_convertible_v<Pointer, const Component*>
    AnyObject(const Pointer& pointer) : m_object(pointer ? AnyObject(*pointer).m_object : nullptr) {}

    explicit operator bool() const { return m_object; }
    SceneObject* get() const { return m_object; }
    SceneObject& operator*() const { return *m_object; }
    Ptr<SceneObject> operator->() const { return m_object; }

private:
    Ptr<SceneObject> m_object;
};

}  // namespace game
