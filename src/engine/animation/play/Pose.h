#pragma once

#include <memory_resource>

#include "engine/animation/play/ClipSet.h"

namespace engine {

/// Blends clips and writes the result to one animator's objects.
///
/// What a property was when the pose was made is its rest value. That stands in wherever a blended clip has no track,
/// and is written back once when the last clip lets go. Otherwise a property that nothing drives is left alone.
class Pose {
public:
    /// The lists that each showing walks come from `memory`, which must outlive it.
    Pose(const ClipSet& clips, SceneObject& root, std::pmr::memory_resource* memory);
    /// What those lists take of the memory.
    static size_t MemoryFor(const ClipSet& clips);

    /// Adds one clip to the layer that is being blended. A layer's weights add up to 1.
    void Add(const ClipSet::Motion& motion, float seconds, float weight);
    /// Lays the clips that were added over, or adds them to, the layers before.
    void EndLayer(float weight, bool additive);
    /// Writes what the layers came to, and starts afresh.
    void Write();

private:
    using Kind = AnimatedProperty::Kind;

    /// What the layer that is being blended adds up for one slot. It lives only from the layer's first clip to its
    /// end, with no call out in between, so the poses of a thread share one list of them, and a pose keeps only what
    /// outlasts a showing.
    struct LayerSum {
        Vec4 sum;     // of the values, each times its weight
        Vec4 weight;  // for each float
    };

    /// What the layers come to for each slot, from the first layer of a showing that drives it to the writing. That
    /// too lives only while the pose is shown, but writing can call out to code that shows another pose: so the poses
    /// of a thread take these lists in turn, the one shown inside another the next list.
    struct ValueLists {
        std::vector<std::vector<Vec4>> lists;
        size_t taken = 0;
    };

    /// What each pass asks of every slot, and the kind of its property, kept apart from the slots, so that a pass over
    /// them all touches only the few that clips drive.
    struct Marks {
        Kind kind;
        bool added = false;  // by a clip of the present layer
        uint8_t driven = 0;  // one bit for each float
        uint8_t drivenBefore = 0;
    };

    /// What only the properties that are fields need.
    struct FieldSlot {
        Value field;
        Json rest;
        int shown = -1;  // the index of the value last written; -1 is the rest value
    };

    Vec4 Read(size_t index) const;
    /// Zero for each slot, between layers.
    static std::span<LayerSum> LayerSums(size_t count);
    static ValueLists& Values();
    /// This showing's list of values, taken at its first call.
    std::span<Vec4> TakeValues();
    /// Gives the list back, to be taken by the next pose shown.
    void ReturnValues();
    void Merge(size_t index, Vec4& value, const LayerSum& layer, float weight, bool additive);
    void Write(size_t index, Component& owner, Vec4 value, uint8_t floats);
    bool WriteField(size_t index, Vec4 value);

    // What each showing reads comes first.
    std::span<Marks> m_marks;            // one for each property, in the block of memory that it was given
    std::span<Ref<Component>> m_owners;  // as many, none where it is missing
    /// What each property was when the pose was made. Most poses of a set have the same, and share one list.
    std::shared_ptr<const std::vector<Vec4>> m_rests;
    // While it is shown, the thread's list that it holds.
    std::span<Vec4> m_values;
    int m_valueList = -1;
    bool m_cutShort = false;  // the last writing ended in an exception
    std::vector<Ref<Component>> m_changed;
    const ClipSet& m_clips;
    std::vector<FieldSlot> m_fields;
};

}  // namespace engine
