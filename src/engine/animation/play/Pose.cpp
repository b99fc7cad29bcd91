/*
 * Samples clips, blends them in layers and sets the outcome on transforms, objects and component
 * fields. For a showing, Add sums the weighted samples of one layer, EndLayer merges that sum into
 * the values of the layers before, and Write applies them and clears the marks. The sums and
 * values sit in lists shared by the thread, while the pose itself keeps the marks, owners and rest
 * values. Slots, marks, owners and rests all go by the index of the property in the clip set,
 * which is also what a track names.
 */
#include "engine/animation/play/Pose.h"

#include "engine/base/Guard.h"
#include "engine/resources/ResourceContext.h"
#include "engine/scene/Component.h"

namespace engine {
namespace {

constexpr uint8_t XYZ = 0b0111;
/// The value of a property that does not blend, while it has its rest value.
constexpr Vec4 OTHER_AT_REST(-1.f, 0.f, 0.f, 0.f);

Quat AsQuat(Vec4 value) {
    return std::bit_cast<Quat>(value);
}
Vec4 AsFloats(Quat rotation) {
    return std::bit_cast<Vec4>(rotation);
}
Vec4 AsFloats(bool on) {
    return on ? Vec4::one : Vec4::zero;
}

/// Of a rotation's two quaternions, the one that blends the short way with `other`.
Vec4 Nearer(Vec4 rotation, Vec4 other) {
    // A quaternion and its negative are the same turn, but summing two that point apart would
    // nearly cancel them. Against a zero sum, as for a layer's first clip, the rotation stays as
    // it is.
    return Vec4::Dot(rotation, other) < 0.f ? -rotation : rotation;
}

// Bit 0 stands for x and bit 3 for w: 0b0101 takes x and z from `chosen`, y and w from
// `otherwise`.
Vec4 Pick(uint8_t floats, Vec4 chosen, Vec4 otherwise) {
    return {floats & 1 ? chosen.x : otherwise.x, floats & 2 ? chosen.y : otherwise.y,
            floats & 4 ? chosen.z : otherwise.z, floats & 8 ? chosen.w : otherwise.w};
}

bool Same(const Vec3& a, const Vec3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

template <class T>
bool Change(void* field, T value) {
    // The value is stored either way; the result only says whether it differed. The field must
    // really hold a T.
    return std::exchange(*static_cast<T*>(field), value) != value;
}

/// A list that lasts as long as `memory`, which frees it.
template <class T>
std::span<T> MakeList(std::pmr::memory_resource& memory, size_t count) {
    // Nothing runs destructors on this list; its memory is simply given up.
    static_assert(std::is_trivially_destructible_v<T>);
    T* const first = static_cast<T*>(memory.allocate(count * sizeof(T), alignof(T)));
    std::uninitialized_value_construct_n(first, count);
    return {first, count};
}

}  // namespace

Pose::Pose(const ClipSet& clips, SceneObject& root, std::pmr::memory_resource* memory)
    : m_marks(MakeList<Marks>(*memory, clips.properties().size())),
      m_owners(MakeList<Ref<Component>>(*memory, clips.properties().size())),
      m_clips(clips) {
    const size_t count = clips.properties().size();
    m_fields.reserve(count);
    std::vector<Vec4> rests;
    rests.reserve(count);
    for (const AnimatedProperty& property : clips.properties()) {
        Component* owner = property.FindOwner(root);
        FieldSlot& field = m_fields.emplace_back();
        // Kinds from Floats on are reached through a field of the component, so the order of the
        // enum matters here.
        if (owner && property.kind >= Kind::Floats) {
            field.field = FindValue(owner->described(), property.field);
            // A field that is not found counts as a missing owner. The slot stays, so that the
            // indexes still fit the tracks.
            if (!field.field) owner = nullptr;
            if (owner && property.kind == Kind::Other) field.rest = field.field.Save();
        }
        const size_t index = m_fields.size() - 1;
        // The kind and the owner must be in place before Read, which goes by both.
        m_marks[index] = {.kind = property.kind};
        m_owners[index] = owner;
        rests.push_back(owner ? Read(index) : Vec4::one);
    }
    m_rests = clips.ShareRests(std::move(rests));
}

size_t Pose::MemoryFor(const ClipSet& clips) {
    // The added alignment covers the gap that may be needed between the last mark and the first
    // owner.
    return clips.properties().size() * (sizeof(Marks) + sizeof(Ref<Component>)) + alignof(Ref<Component>);
}

// The slot must have an owner. Single numbers and switches fill all four floats, and writing takes
// x.
Vec4 Pose::Read(size_t index) const {
    const Component& owner = *m_owners[index];
    const void* field = m_fields[index].field.address;
    switch (m_marks[index].kind) {
        case Kind::Position: return {owner.transform().localPosition(), 0.f};
        case Kind::Rotation: return AsFloats(owner.transform().localRotation());
        case Kind::Scale: return {owner.transform().localScale(), 0.f};
        case Kind::Active: return AsFloats(owner.object().activeSelf());
        case Kind::Enabled: return AsFloats(owner.enabled());
        case Kind::Turn: return AsFloats(*static_cast<const Quat*>(field));
        case Kind::Integer: return Vec4::one * static_cast<float>(*static_cast<const int*>(field));
        case Kind::Switch: return AsFloats(*static_cast<const bool*>(field));
        case Kind::Other: return OTHER_AT_REST;
        case Kind::Floats: break;
    }
    std::array<float, 4> floats{};
    // Only the floats that the field has are copied; the others stay zero.
    std::memcpy(floats.data(), field, m_clips.properties()[index].floatCount * sizeof(float));
    return std::bit_cast<Vec4>(floats);
}

std::span<Pose::LayerSum> Pose::LayerSums(size_t count) {
    thread_local std::vector<LayerSum> sums;
    if (sums.size() < count) sums.resize(count);
    return sums;
}

Pose::ValueLists& Pose::Values() {
    thread_local ValueLists values;
    return values;
}

std::span<Vec4> Pose::TakeValues() {
    if (!m_values.empty()) return m_values;
    ValueLists& values = Values();
    const size_t taken = values.taken++;
    // Growing the outer list moves the inner ones but not their elements, so the span of a pose
    // that is still being written stays valid.
    if (values.lists.size() <= taken) values.lists.resize(taken + 1);
    std::vector<Vec4>& list = values.lists[taken];
    if (list.size() < m_owners.size()) list.resize(m_owners.size());
    m_values = std::span(list).first(m_owners.size());
    m_valueList = static_cast<int>(taken);
    // EndLayer fills in the rest value only where no float is marked as driven, so a mark left
    // over would otherwise blend with whatever the list last held.
    if (std::exchange(m_cutShort, false)) {
        // What a writing that was cut short left driven starts from rest.
        for (size_t index = 0; index < m_owners.size(); ++index) {
            if (m_marks[index].driven != 0) m_values[index] = (*m_rests)[index];
        }
    }
    return m_values;
}

void Pose::ReturnValues() {
    if (m_valueList < 0) return;
    // The count goes back to this pose's own index: with lists 0 and 1 taken, the inner pose sets
    // it to 1 and the outer one to 0.
    Values().taken = static_cast<size_t>(std::exchange(m_valueList, -1));
    m_values = {};
}

// Each float gathers its own weight. Values 4 and 8 at weights 0.25 and 0.75, with full reach, sum
// to 7 at weight 1; if the second clip has no such track, the sum is 1 at weight 0.25.
void Pose::Add(const ClipSet::Motion& motion, float seconds, float weight) {
    const std::span<LayerSum> sums = LayerSums(m_owners.size());
    for (const ClipSet::Track& track : motion.tracks) {
        LayerSum& layer = sums[track.property];
        m_marks[track.property].added = true;
        Vec4 value = track.keys->Sample(seconds);
        // These values are indexes, which cannot be averaged. A sample of 2 with a first value of
        // 10 is kept as 12, an index into the set's other values. On equal weights the clip added
        // first stays.
        if (track.firstOtherValue >= 0) {
            // The heaviest clip has its way.
            if (weight > layer.weight.x) layer.sum.x = value.x + static_cast<float>(track.firstOtherValue);
            layer.weight.x = std::max(layer.weight.x, weight);
            continue;
        }
        if (track.isRotation) value = Nearer(value, layer.sum);
        const Vec4 share = track.keys->reach() * weight;
        layer.sum += value * share;
        layer.weight += share;
    }
}

void Pose::EndLayer(float weight, bool additive) {
    const std::span<LayerSum> sums = LayerSums(m_owners.size());
    for (size_t index = 0; index < m_owners.size(); ++index) {
        // A slot that no clip of the layer added to has no weight in it.
        if (!std::exchange(m_marks[index].added, false)) continue;
        // Taking the sum also zeroes the shared slot, which the next layer, of this pose or
        // another, counts on.
        const LayerSum layer = std::exchange(sums[index], LayerSum{});
        const int floats = (layer.weight.x > 0.f) | (layer.weight.y > 0.f) << 1 | (layer.weight.z > 0.f) << 2 |
                           (layer.weight.w > 0.f) << 3;
        // Clips that had no weight here leave the slot undriven.
        if (floats == 0) continue;
        // Taken only once something is driven; later calls in the same showing return the same
        // list.
        const std::span<Vec4> values = TakeValues();
        // Until a layer of this showing drives it, a slot has its rest value.
        if (std::exchange(m_marks[index].driven, m_marks[index].driven | floats) == 0) {
            values[index] = (*m_rests)[index];
        }
        Merge(index, values[index], layer, weight, additive);
    }
}

void Pose::Merge(size_t index, Vec4& value, const LayerSum& layer, float weight, bool additive) {
    const Kind kind = m_marks[index].kind;
    const Vec4& rest = (*m_rests)[index];
    // What the layer does not cover keeps the value below. With 10 below, a full layer sum of 4
    // and weight 0.25, 0.75 is kept and the result is 8.5.
    const Vec4 kept = Vec4::one - layer.weight * weight;
    if (kind == Kind::Other) {
        // The layer's index wins once its heaviest clip, times the layer's weight, comes to half:
        // 0.8 times 0.6 is 0.48, which is too little.
        if (kept.x <= 0.5f) value = layer.sum;
    } else if (kind == Kind::Rotation || kind == Kind::Turn) {
        const Vec4 under = additive ? rest : value;
        const Vec4 blended = (under * kept + Nearer(layer.sum, under) * weight).normalized();
        // An additive turn is blended from rest, then rest is taken out and what remains is
        // applied to the value. At weight 0 the blend is rest itself, so nothing changes.
        value = additive ? AsFloats(AsQuat(value) * AsQuat(rest).inverse() * AsQuat(blended)) : blended;
    } else if (additive) {
        // Only the departure from rest is added: with rest 2, a sum of 5 at layer weight 1 and
        // weight 0.5, a value of 10 becomes 11.5.
        value += (layer.sum - rest * layer.weight) * weight;
    } else {
        value = value * kept + layer.sum * weight;
    }
}

void Pose::Write() {
    // The list goes back however the writing ends; a pose shown inside this one takes the next.
    const std::span<const Vec4> values = m_values;
    struct GiveBack {
        Pose& pose;
        // Compared with the count at the end, so that a writing done while another exception
        // unwinds does not count as cut short.
        int exceptions = std::uncaught_exceptions();
        ~GiveBack() {
            if (std::uncaught_exceptions() > exceptions) pose.m_cutShort = true;
            pose.ReturnValues();
        }
    } giveBack{*this};
    for (size_t index = 0; index < m_owners.size(); ++index) {
        Marks& marks = m_marks[index];
        // A float that was driven last time but not now is written once more. If x and y were
        // driven and now only x is, y still holds its rest value in the list.
        const uint8_t floats = marks.driven | marks.drivenBefore;
        if (floats == 0) continue;
        // One that was driven before, but by no layer this time, goes back to rest.
        const Vec4 value = marks.driven != 0 && !values.empty() ? values[index] : (*m_rests)[index];
        // The marks move on before anything is set, so an exception leaves only the later slots
        // marked as driven.
        marks.drivenBefore = std::exchange(marks.driven, 0);
        if (Component* owner = m_owners[index]) Write(index, *owner, value, floats);
    }
    // Each component hears once, when all its fields have their values.
    while (!m_changed.empty()) {
        Component* component = m_changed.back();
        // Taken off before the call, so that the list no longer holds a component while its
        // handler runs.
        m_changed.pop_back();
        if (component) Guard(component, [&] { component->OnValuesAnimated(); });
    }
}

void Pose::Write(size_t index, Component& owner, Vec4 value, uint8_t floats) {
    // Floats that no clip drives keep what the object has now: with only y driven to 5, a position
    // of 1, 2, 3 becomes 1, 5, 3. Plain floats are always picked, since their fourth may count
    // too.
    if ((floats & XYZ) != XYZ || m_marks[index].kind == Kind::Floats) value = Pick(floats, value, Read(index));
    // A value that stays is not set again, so that a pose which is held does not keep its objects on the move.
    switch (m_marks[index].kind) {
        case Kind::Position:
            if (auto& transform = static_cast<Transform&>(owner); !Same(transform.localPosition(), value.xyz())) {
                transform.setLocalPosition(value.xyz());
            }
            return;
        case Kind::Scale:
            if (auto& transform = static_cast<Transform&>(owner); !Same(transform.localScale(), value.xyz())) {
                transform.setLocalScale(value.xyz());
            }
            return;
        case Kind::Rotation:
            if (auto& transform = static_cast<Transform&>(owner); AsFloats(transform.localRotation()) != value) {
                transform.setLocalRotation(AsQuat(value));
            }
            return;
        case Kind::Active: return owner.object().SetActive(value.x >= 0.5f);
        case Kind::Enabled: return owner.setEnabled(value.x >= 0.5f);
        default:
            if (WriteField(index, value) && std::ranges::count(m_changed, m_owners[index]) == 0) {
                m_changed.push_back(m_owners[index]);
            }
    }
}

/// Says whether the field changed.
bool Pose::WriteField(size_t index, Vec4 value) {
    FieldSlot& slot = m_fields[index];
    void* field = slot.field.address;
    const Kind kind = m_marks[index].kind;
    if (kind == Kind::Integer) return Change(field, Math::RoundToInt(value.x));
    if (kind == Kind::Switch) return Change(field, value.x >= 0.5f);
    if (kind == Kind::Other) {
        // Compared with the index written last, not with the field, so a held value is not loaded
        // again. At -1 the saved rest value is loaded.
        if (!Change(&slot.shown, static_cast<int>(value.x))) return false;
        ResourceContext context(m_clips.properties()[index].ToString());
        context.origin = m_owners[index];
        slot.field.type->load(field, slot.shown < 0 ? slot.rest : m_clips.otherValues()[slot.shown], context);
        return true;
    }
    const size_t size = kind == Kind::Turn ? sizeof(Quat) : m_clips.properties()[index].floatCount * sizeof(float);
    // Equal bytes count as no change, so the component is not told of it.
    if (std::memcmp(field, &value, size) == 0) return false;
    std::memcpy(field, &value, size);
    return true;
}

}  // namespace engine
