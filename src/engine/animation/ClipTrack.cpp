/*
 * Turns the keys of one animated property into a track and samples it at a given time. A track
 * comes from a model's channel or from a written name with its keys; there the name is resolved
 * first, because the type it leads to decides how the keys are read. Whatever the type, a key
 * holds four floats, so sampling needs only one way of blending. It relies on the keys being
 * sorted by time and on at least one being there.
 */
#include "engine/animation/ClipTrack.h"

#include "engine/animation/ClipEvent.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Quat.h"
#include "engine/reflect/DataForm.h"
#include "engine/render/model/ModelAnimation.h"

namespace engine {
namespace {

using Kind = AnimatedProperty::Kind;

/// How many floats a value of this type consists of; 0 for any other type.
int FloatCountOf(const Type& type) {
    if (*type.id == typeid(float)) return 1;
    if (*type.id == typeid(Vec2)) return 2;
    if (*type.id == typeid(Vec3)) return 3;
    if (*type.id == typeid(Vec4) || *type.id == typeid(Color) || *type.id == typeid(Rect)) return 4;
    return 0;
}

Kind KindOf(const Type& type) {
    if (FloatCountOf(type) > 0) return Kind::Floats;
    if (*type.id == typeid(Quat)) return Kind::Turn;
    if (*type.id == typeid(int)) return Kind::Integer;
    if (*type.id == typeid(bool)) return Kind::Switch;
    return Kind::Other;
}

const Type* FindFieldType(const Class& type, std::string_view path) {
    if (const Field* field = type.FindField(path)) return field->type;
    if (!type.creatable()) return nullptr;
    // Where the class itself does not know the path, it is followed through the values of a sample
    // object, which takes a class that can be created.
    const std::unique_ptr<Object> sample = type.Create();
    const Value value = FindValue(sample->described(), path);
    return value ? value.type : nullptr;
}

/// Takes a last ".x" or ".a" off a name, and gives its index.
std::optional<int> TakeAxis(std::string_view& name) {
    if (name.size() < 3 || name[name.size() - 2] != '.') return {};
    // "r" is found at 4 and "a" at 7, so the remainder makes them 0 and 3, the same as "x" and
    // "w".
    const size_t found = std::string_view("xyzwrgba").find(name.back());
    if (found == std::string_view::npos) return {};
    name.remove_suffix(2);
    return static_cast<int>(found % 4);
}

template <class T>
T Loaded(const Json& data, LoadContext& context, T value = {}) {
    LoadValue(value, data, context);
    return value;
}

}  // namespace

ClipTrack::ClipTrack(const ModelChannel& channel) {
    m_property.path = channel.path;
    switch (channel.property) {
        case ModelProperty::Position: m_property.kind = Kind::Position, m_property.field = "position"; break;
        case ModelProperty::Rotation: m_property.kind = Kind::Rotation, m_property.field = "rotation"; break;
        case ModelProperty::Scale: m_property.kind = Kind::Scale, m_property.field = "scale"; break;
    }
    const size_t stride = m_property.isRotation() ? 4 : 3;
    for (size_t i = 0; i < channel.times.size(); ++i) {
        // at() checks the last float of the key, which covers those before it: with a stride of 3,
        // key 2 checks index 8 and reads from 6.
        const float* floats = &channel.values.at(i * stride + stride - 1) - (stride - 1);
        Vec4 value(floats[0], floats[1], floats[2], stride == 4 ? floats[3] : 0.f);
        // Of a rotation's two quaternions, the one that is the short way from the key before.
        if (m_property.isRotation() && i > 0 && Vec4::Dot(value, m_keys.back().value) < 0.f) value = -value;
        m_keys.push_back({.value = value, .time = channel.times[i], .jumps = channel.stepped});
    }
}

std::optional<ClipTrack> ClipTrack::Load(std::string_view name, const Json& keys, LoadContext& context) {
    // One bad key drops the whole track: comparing the counts catches errors reported by the calls
    // below.
    const int errorsBefore = context.errorCount();
    ClipTrack track;
    track.m_optional = name.ends_with('?');
    if (track.m_optional) name.remove_suffix(1);
    const Type* type = track.LoadTarget(name, keys, context);
    if (!type) return {};

    // A bare value is a single key at time 0, which then holds throughout.
    if (!keys.isObject()) track.LoadKey("0", keys, *type, context);
    for (const auto& [label, value] : keys.members()) track.LoadKey(label, value, *type, context);
    if (track.m_keys.empty()) context.Error(keys, fmt::format("the track '{}' has no keys", name));
    if (context.errorCount() != errorsBefore) return {};

    std::ranges::stable_sort(track.m_keys, {}, &Key::time);
    return track;
}

const Type* ClipTrack::LoadTarget(std::string_view name, const Json& at, LoadContext& context) {
    if (const size_t slash = name.rfind('/'); slash != name.npos) {
        m_property.path = name.substr(0, slash);
        name.remove_prefix(slash + 1);
    }
    // Has to come before the search for a dot, or "position.x" would be taken for a field of a
    // class.
    const std::optional<int> axis = TakeAxis(name);
    const size_t dot = name.find('.');
    m_property.field = dot == name.npos ? name : name.substr(dot + 1);

    const Type* type = &TypeOf<Vec3>();
    if (dot != name.npos) {
        type = LoadField(name.substr(0, dot), at, context);
    } else if (name == "position" || name == "scale") {
        m_property.kind = name == "scale" ? Kind::Scale : Kind::Position;
    } else if (name == "rotation") {
        m_property.kind = Kind::Rotation;
    } else if (name == "active") {
        m_property.kind = Kind::Active;
        type = &TypeOf<bool>();
    } else {
        context.Error(at, fmt::format("'{}' is not position, rotation, scale, active or Class.field", name));
        return nullptr;
    }
    m_euler = m_property.isRotation();
    if (!type || !axis) return type;

    // "position.w" asks for index 3 of three floats and is refused, as is a part of an int or a
    // bool, whose count is 0.
    if (m_euler || *axis >= FloatCountOf(*type)) {
        context.Error(at, fmt::format("'{}' has no such part to animate by itself", name));
        return nullptr;
    }
    m_reach = Vec4::zero;
    // For "position.y" the reach is (0, 1, 0, 0). LoadKeyValue puts the single number into all
    // four places, so the one that is reached has it.
    m_reach[*axis] = 1.f;
    return &TypeOf<float>();
}

const Type* ClipTrack::LoadField(std::string_view className, const Json& at, LoadContext& context) {
    m_property.component = Class::Find(className);
    if (!m_property.component) {
        context.Error(at, fmt::format("there is no class '{}'", className));
        return nullptr;
    }
    if (m_property.field == "enabled") {
        m_property.kind = Kind::Enabled;
        return &TypeOf<bool>();
    }
    const Type* type = FindFieldType(*m_property.component, m_property.field);
    if (!type) {
        context.Error(at, fmt::format("{} has no field '{}'", className, m_property.field));
        return nullptr;
    }
    m_property.kind = KindOf(*type);
    m_property.floatCount = FloatCountOf(*type);
    return type;
}

void ClipTrack::LoadKey(std::string_view label, const Json& value, const Type& type, LoadContext& context) {
    const size_t space = label.find(' ');
    const std::string_view easeName = space == label.npos ? "Linear" : label.substr(space + 1);
    const std::optional<float> time = ParseTime(label.substr(0, space));
    // "Step" is handled apart from the eases: Linear fills the place, and the jump flag below does
    // the work.
    const std::optional<Ease> ease = easeName == "Step" ? Ease::Linear : ParseEnum<Ease>(easeName);
    if (!time || !ease) return context.Error(value, fmt::format("'{}' is not a time, or a time and an ease", label));

    const bool jumps = easeName == "Step" || m_property.kind == Kind::Other || *type.id == typeid(bool);
    m_keys.push_back({LoadKeyValue(value, type, context), *time, *ease, jumps});
}

Vec4 ClipTrack::LoadKeyValue(const Json& value, const Type& type, LoadContext& context) {
    if (m_property.kind == Kind::Other) {
        m_otherValues.push_back(value);
        // This is the index of the value, not the value: the third one gives 2. Such keys always
        // jump, so an index is never blended.
        return Vec4::one * static_cast<float>(m_otherValues.size() - 1);
    }
    if (m_euler)
        return {value.isArray() ? Loaded<Vec3>(value, context) : Vec3::forward * Loaded<float>(value, context), 0.f};
    if (m_property.kind == Kind::Scale && FloatCountOf(type) == 3) return {Loaded(value, context, Vec3::one), 0.f};
    if (*type.id == typeid(bool)) return Loaded<bool>(value, context) ? Vec4::one : Vec4::zero;
    // An int comes here too, as its float count is 0.
    if (FloatCountOf(type) <= 1) return Vec4::one * Loaded<float>(value, context);
    if (*type.id == typeid(Vec2)) return {Vec3(Loaded<Vec2>(value, context)), 0.f};
    if (*type.id == typeid(Vec3)) return {Loaded<Vec3>(value, context), 0.f};
    if (*type.id == typeid(Color)) return std::bit_cast<Vec4>(Loaded<Color>(value, context));
    return Loaded<Vec4>(value, context);
}

Vec4 ClipTrack::Sample(float seconds) const {
    const Vec4 value = Interpolate(seconds);
    // Angles are blended as angles and converted afterwards, so a track from 0 to 360 makes a
    // whole turn, which blending its two equal end rotations would lose.
    return m_euler ? std::bit_cast<Vec4>(Quat::Euler(value.xyz())) : value;
}

Vec4 ClipTrack::Interpolate(float seconds) const {
    // Past this test and the next, the time lies strictly between the first key and the last,
    // which keeps the searches below inside the array.
    if (seconds >= m_keys.back().time) return m_keys.back().value;
    // Negated so that a time that is not a number gets the first key.
    if (!(seconds > m_keys.front().time)) return m_keys.front().value;

    // Keys are often evenly spaced, and then the first guess is right.
    const float guess = seconds / m_keys.back().time * static_cast<float>(m_keys.size() - 1);
    // With five keys over 4 s, a time of 2.5 s guesses key 2; where the spacing is uneven, the
    // loops below walk on from the guess.
    const Key* from = &m_keys[static_cast<size_t>(std::max(guess, 0.f))];
    while (from->time > seconds) --from;
    while (from[1].time <= seconds) ++from;

    // Ease and jump belong to the key being approached: until a stepped key is reached, the one
    // before it holds.
    const Key& to = from[1];
    if (to.jumps) return from->value;
    // The divisor is never 0: among keys of the same time the search has moved on to the last, so
    // `to` lies after `seconds`. Between keys at 1 and 3, a time of 2.5 gives 0.75.
    const float progress = (seconds - from->time) / (to.time - from->time);
    return Vec4::LerpUnclamped(from->value, to.value, to.ease == Ease::Linear ? progress : Eased(to.ease, progress));
}

}  // namespace engine
