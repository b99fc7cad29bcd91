#pragma once

#include "engine/reflect/Class.h"

namespace engine {

/// The names of the 32 layers. The engine names the first few; the game defines the rest before anything is loaded.
class Layers {
public:
    static constexpr int COUNT = 32;
    static constexpr int DEFAULT = 0;
    static constexpr int IGNORE_RAYCAST = 1;
    static constexpr int UI = 2;

    /// Gives each name that has none yet the next free layer. Returns true, to initialise a static with.
    static bool Define(std::initializer_list<std::string_view> names);
    /// -1 for an unknown name. Case matters.
    static int Find(std::string_view name);
    /// Empty for a layer that has none.
    static std::string_view Name(int layer);
};

/// A set of layers. In data: a name or a list of names, among which "all" is every layer and "-Name" takes one out.
struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask All() { return {~0u}; }
    /// Empty for -1.
    static constexpr LayerMask Of(int layer) { return {layer >= 0 && layer < Layers::COUNT ? 1u << layer : 0u}; }
    /// Unknown names add nothing.
    static LayerMask Named(std::initializer_list<std::string_view> names);

    constexpr bool Has(int layer) const { return (bits & Of(layer).bits) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    bool operator==(const LayerMask&) const = default;
};

template <class T>
struct DataForm;

template <>
struct DataForm<LayerMask> {
    static void Load(LayerMask& mask, const Json& data, LoadContext& context);
    static Json Save(LayerMask mask);
};

}  // namespace engine
