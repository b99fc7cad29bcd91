/*
 * Turns the baked rule files into lists of `Rule`, grouped by product path without its extension.
 * `ReadRules` picks the products and `ReadRuleFile` parses each one from the cache. Locations name
 * the source file but count lines in the baked text, which agrees because rule files are baked as
 * unchanged copies.
 */
#include "bake/checks/RuleBook.h"

#include <pugixml.hpp>

namespace bake {

namespace {

std::vector<Rule> ReadRuleFile(Audit& audit, const Product& file) {
    const std::string text = audit.content().cache().Read(file.digest);
    // Offsets are asked for in rising order.
    auto locate = [&, line = 1, counted = text.begin()](ptrdiff_t offset) mutable {
        const auto end = text.begin() + std::min(offset, std::ssize(text));
        line += static_cast<int>(std::count(std::exchange(counted, end), end, '\n'));
        return Location{file.source, line};
    };

    pugi::xml_document document;
    if (const pugi::xml_parse_result result = document.load_string(text.c_str()); !result) {
        audit.Report(locate(result.offset), result.description());
        return {};
    }
    pugi::xpath_node_set elements = document.select_nodes("//Definition");
    // XPath does not promise document order, and `locate` needs it.
    elements.sort();
    std::vector<Rule> rules;
    for (const pugi::xpath_node& element : elements) {
        Rule& rule =
            rules.emplace_back(Rule{locate(element.node().offset_debug()), element.node().attribute("sku").value()});
        for (const pugi::xml_attribute& attribute : element.node().attributes())
            rule.properties[attribute.name()] = attribute.value();
    }
    return rules;
}

}  // namespace

std::map<std::string, std::vector<Rule>> ReadRules(Audit& audit) {
    std::map<std::string, std::vector<Rule>> files;
    for (const Product& product : audit.content().gameProducts()) {
        if (product.path.starts_with("Rules/") && product.path.ends_with(".xml"))
            files[product.path.substr(0, product.path.rfind('.'))] = ReadRuleFile(audit, product);
    }
    return files;
}

}  // namespace bake
