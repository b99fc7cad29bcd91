#pragma once

#include "engine/animation/AnimatedProperty.h"
#include "engine/base/Json.h"
#include "engine/tween/Ease.h"

namespace engine {

struct ModelChannel;

/// The keys of one property. Whatever its type, a value is up to four floats.
class ClipTrack {
public:
    struct Key {
        Vec4 value;  // of an `Other` property, x is an index into `otherValues`
        float time = 0.f;
        Ease ease = Ease::Linear;  // on the way to this key
        bool jumps = false;        // the key before holds until this one
    };

    explicit ClipTrack(const ModelChannel& channel);
    /// Reads one entry of a clip's `tracks`. None after reporting an error.
    static std::optional<ClipTrack> Load(std::string_view name, const Json& keys, LoadContext& context);

    const AnimatedProperty& property() const { return m_property; }
    /// 1 for each of the four floats that this track drives, and 0 for the others.
    Vec4 reach() const { return m_reach; }
    /// Whether the object or component that it drives may be missing.
    bool optional() const { return m_optional; }
    float length() const { return m_keys.back().time; }
    size_t keyCount() const { return m_keys.size(); }
    const std::vector<Json>& otherValues() const { return m_otherValues; }

    /// A rotation comes as a quaternion, not quite of unit length.
    Vec4 Sample(float seconds) const;

private:
    ClipTrack() = default;

    const Type* LoadTarget(std::string_view name, const Json& at, LoadContext& context);
    const Type* LoadField(std::string_view className, const Json& at, LoadContext& context);
    void LoadKey(std::string_view label, const Json& value, const Type& type, LoadContext& context);
    Vec4 LoadKeyValue(const Json& value, const Type& type, LoadContext& context);
    Vec4 Interpolate(float seconds) const;

    std::vector<Key> m_keys;  // at least one, by rising time
    Vec4 m_reach = Vec4::one;
    bool m_euler = false;  // keys are angles, so that one step can be a whole turn
    bool m_optional = false;
    AnimatedProperty m_property;
    std::vector<Json> m_otherValues;
};

}  // namespace engine
