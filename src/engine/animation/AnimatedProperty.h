#pragma once

#include "engine/base/Vector.h"
#include "engine/reflect/Class.h"

namespace engine {

class Component;
class SceneObject;

/// Something that a clip drives, named from the animator's object.
struct AnimatedProperty {
    enum class Kind : uint8_t {
        Position,
        Rotation,
        Scale,
        Active,
        Enabled,
        Floats,   ///< A field of one to four floats: a number, a vector, a colour, a rectangle.
        Turn,     ///< A `Quat` field.
        Integer,  ///< An `int` field.
        Switch,   ///< A `bool` field.
        Other,    ///< A field of any other type, whose values follow each other without blending.
    };

    std::string path;  // empty for the animator's own object
    Kind kind = Kind::Position;
    const Class* component = nullptr;
    std::string field;
    int floatCount = 0;  // of `Floats`

    bool isRotation() const { return kind == Kind::Rotation || kind == Kind::Turn; }
    /// The path's first name may lie at any depth below `root`. None when the object or its component is missing.
    Component* FindOwner(SceneObject& root) const;
    /// As a track names it.
    std::string ToString() const;

    bool operator==(const AnimatedProperty&) const = default;
};

}  // namespace engine
