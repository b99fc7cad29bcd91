#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// A type's name as written in code, without its outermost namespace.
std::string TypeName(const std::type_info& type);

}  // namespace engine
