// Names of `enum class` values, with nothing to declare.
#pragma once

namespace engine {

/// Values from -2 up to this limit are found, and so are single bits. Specialise it for an enumeration with larger
/// ones.
template <class E>
inline constexpr int ENUM_LIMIT = 256;

struct EnumEntry {
    std::string_view name;
    int64_t value;
};

namespace detail {

constexpr int LOWEST_ENUM_VALUE = -2;
constexpr int ENUM_BITS = 31;

/// The values to try: a run from the lowest, then every single bit.
constexpr int64_t EnumCandidate(int index, int limit) {
    const int run = limit - LOWEST_ENUM_VALUE;
    return index < run ? index + LOWEST_ENUM_VALUE : int64_t{1} << (index - run);
}

/// The compiler prints a template argument by name when the value has one, and as a number when it has not.
template <auto... Values>
std::string_view PrintValues() {
    return __PRETTY_FUNCTION__;
}

std::vector<EnumEntry> ParsePrintedValues(std::string_view printed, int limit);

template <class E, int... Indices>
std::vector<EnumEntry> FindEnumEntries(std::integer_sequence<int, Indices...>) {
    return ParsePrintedValues(PrintValues<static_cast<E>(EnumCandidate(Indices, ENUM_LIMIT<E>))...>(), ENUM_LIMIT<E>);
}

}  // namespace detail

/// The named values in rising order. Of several names for one value, the first.
template <class E>
    requires std::is_enum_v<E>
std::span<const EnumEntry> EnumEntries() {
    constexpr int COUNT = ENUM_LIMIT<E> - detail::LOWEST_ENUM_VALUE + detail::ENUM_BITS;
    static const std::vector<EnumEntry> entries = detail::FindEnumEntries<E>(std::make_integer_sequence<int, COUNT>());
    return entries;
}

/// Empty for a value that has no name.
template <class E>
std::string_view EnumName(E value) {
    for (const EnumEntry& entry : EnumEntries<E>()) {
        if (static_cast<E>(entry.value) == value) return entry.name;
    }
    return {};
}

/// Case matters.
template <class E>
std::optional<E> ParseEnum(std::string_view name) {
    for (const EnumEntry& entry : EnumEntries<E>()) {
        if (entry.name == name) return static_cast<E>(entry.value);
    }
    return std::nullopt;
}

/// A set of values of an enumeration whose values are single bits. In data, a list of their names.
template <class E>
struct Flags {
    uint32_t bits = 0;

    constexpr Flags() = default;
    constexpr Flags(E flag) : bits(static_cast<uint32_t>(flag)) {}
    constexpr Flags(std::initializer_list<E> flags) {
        for (const E flag : flags) Set(flag);
    }

    /// Whether any of `flags` is set.
    constexpr bool Has(Flags flags) const { return (bits & flags.bits) != 0; }
    constexpr void Set(Flags flags, bool on = true) { bits = on ? bits | flags.bits : bits & ~flags.bits; }
    bool operator==(const Flags&) const = default;
};

}  // namespace engine
