#pragma once

#include <string>
#include <string_view>

#include "engine/base/OrderedMap.h"

namespace engine::Url {

/// Writes every byte but letters, digits and "-._~" as "%" and two digits.
std::string Escape(std::string_view text);
/// The reverse, which also reads "+" as a space. A "%" without its digits stays.
std::string Unescape(std::string_view text);
/// "a=1&b=2", escaped: what follows the "?" of an address, or the body of a form.
std::string Query(const OrderedMap<std::string, std::string>& fields);

}  // namespace engine::Url
