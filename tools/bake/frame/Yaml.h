#pragma once

#include "bake/frame/SourceMap.h"

namespace bake {

/// Parses YAML and notes in `map` the line of every node; `file` is only for that. Unquoted `true`, `false`, `null` and
/// numbers are what they look like, and anything else is text. Throws a `Problem` on bad YAML or a repeated key.
Json ParseYaml(const std::string& text, const std::string& file, SourceMap& map);

}  // namespace bake
