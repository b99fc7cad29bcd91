/*
 * Demangles a runtime type name through the C++ ABI, falling back to the raw name if that fails.
 */
#include "engine/base/TypeName.h"

#include <cxxabi.h>

namespace engine {

std::string TypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    std::string_view name = demangled ? demangled.get() : type.name();
    // Each prefix is tried once, in this order, so `engine::(anonymous namespace)::Foo` becomes
    // `Foo`.
    for (const std::string_view prefix : {"engine::", "game::", "(anonymous namespace)::"}) {
        if (name.starts_with(prefix)) name.remove_prefix(prefix.size());
    }
    return std::string(name);
}

}  // namespace engine
