#pragma once

namespace game {

/// The rule files that fill one category, as resource paths in load order.
struct CategoryFiles {
    std::string category;
    std::vector<std::string> paths;
};

/// In load order, which is also the order in which a look-up by sku alone searches the categories.
using RuleFileTable = std::vector<CategoryFiles>;

/// The game's table of rule files.
RuleFileTable GameRuleFiles();

}  // namespace game
