#pragma once

#include "bake/checks/Audit.h"

namespace bake {

/// One "Definition" element of a rule file.
struct Rule {
    Location location;
    std::string sku;
    std::map<std::string, std::string> properties;
};

/// The definitions of each rule file, by resource path. A file that is not well-formed is reported, and is empty.
std::map<std::string, std::vector<Rule>> ReadRules(Audit& audit);

}  // namespace bake
