#pragma once

#include "engine/base/DateTime.h"

/// Dates as headers carry them: "Sun, 06 Nov 1994 08:49:37 GMT".
namespace engine::HttpDate {

std::string Format(DateTime universalTime);
std::optional<DateTime> Parse(std::string_view text);

}  // namespace engine::HttpDate
