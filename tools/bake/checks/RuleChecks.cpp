// The game passes over a missing rule file, a file with a repeated sku and an unknown sku without a word.
#include "bake/checks/RuleBook.h"
#include "engine/base/Strings.h"
#include "game/content/RuleFiles.h"

namespace bake {

namespace {

using RulesByFile = std::map<std::string, std::vector<Rule>>;

/// The skus of every category, each with where it is defined.
std::map<std::string, std::map<std::string, Location>> ReadCategories(Audit& audit, const RulesByFile& files) {
    std::map<std::string, std::map<std::string, Location>> categories;
    for (const auto& [category, paths] : game::GameRuleFiles()) {
        for (const std::string& path : paths) {
            if (!files.contains(path)) {
                audit.Report({"data/rules"}, fmt::format("the game loads {}, which is missing", path));
                continue;
            }
            for (const Rule& rule : files.at(path)) {
                const auto [first, isNew] = categories[category].emplace(rule.sku, rule.location);
                if (isNew) continue;
                audit.Report(rule.location, fmt::format("the sku '{}' is taken at {}:{}", rule.sku, first->second.file,
                                                        first->second.line));
            }
        }
    }
    return categories;
}

/// A field or property names definitions when it is called "sku" or "skus", or ends so.
bool HoldsSkus(std::string_view name) {
    if (name == "trackingSku") return false;  // a name for analytics
    if (name.ends_with('s')) name.remove_suffix(1);
    return name == "sku" || name.ends_with("Sku");
}

/// A bonus challenge names the items of its level that it switches on by the key between the first two "_" of
/// their skus; the level's items carry that key as theirs.
std::optional<std::string> BonusItemKey(const Rule& rule) {
    static const std::set<std::string, std::less<>> kinds{"trap", "wall", "powerup", "spawner", "path"};
    const auto type = rule.properties.find("type");
    if (type == rule.properties.end() || !kinds.contains(type->second)) return std::nullopt;
    const size_t first = rule.sku.find('_');
    if (first == std::string::npos) return std::nullopt;
    return rule.sku.substr(first + 1, rule.sku.find('_', first + 1) - first - 1);
}

void CheckSkus(Audit& audit, const RulesByFile& files) {
    std::set<std::string> skus;
    for (const auto& [path, rules] : files) {
        for (const Rule& rule : rules) {
            skus.insert(rule.sku);
            if (path.find("challenge") == std::string::npos) continue;
            if (const std::optional<std::string> key = BonusItemKey(rule)) skus.insert(*key);
            // A challenge is known by the sku of its settings, "<challenge>_config".
            if (rule.sku.ends_with("_config")) skus.insert(rule.sku.substr(0, rule.sku.size() - 7));
        }
    }
    const auto unknown = [](const std::string& sku) { return fmt::format("no rule file defines the sku '{}'", sku); };

    audit.ForEachText([&](const Document& document, const std::string& key, const Json& text) {
        if (HoldsSkus(key) && !skus.contains(text.text())) audit.Report(document, text, unknown(text.text()));
    });
    for (const auto& [path, rules] : files) {
        for (const Rule& rule : rules) {
            for (const auto& [name, value] : rule.properties) {
                if (name == "sku" || !HoldsSkus(name)) continue;
                for (const std::string& sku : Strings::Words(value, ";, ")) {
                    if (sku == "not_owned") continue;  // a reward's stand-in for whatever the player lacks
                    if (!skus.contains(sku)) audit.Report(rule.location, unknown(sku));
                }
            }
        }
    }
}

/// Spawners name what they make in fields that start with "entityTemplate": as texts, or as records with a `name`.
void ForEachSpawned(const Json& node, bool spawned, const std::function<void(const Json&)>& visit) {
    if (spawned && !node.text().empty()) visit(node);
    for (const Json& item : node.items()) ForEachSpawned(item, spawned, visit);
    for (const auto& [key, value] : node.members())
        ForEachSpawned(value, key.starts_with("entityTemplate") || (spawned && key == "name"), visit);
}

void CheckPools(Audit& audit, const std::set<std::string>& pooled) {
    for (const auto& [file, document] : audit.documents()) {
        if (document.forTests) continue;
        ForEachSpawned(document.json, false, [&](const Json& name) {
            if (!pooled.contains(name.text()))
                audit.Report(document, name, fmt::format("no NPC_Pools file gives '{}' a pool", name.text()));
        });
    }
}

void CheckRules(Audit& audit) {
    const RulesByFile files = ReadRules(audit);
    std::set<std::string> pooled;
    for (const auto& [category, skus] : ReadCategories(audit, files)) {
        if (!category.starts_with("POOL_MANAGER_SETTINGS_")) continue;
        for (const auto& [sku, location] : skus) pooled.insert(sku);
    }
    CheckSkus(audit, files);
    CheckPools(audit, pooled);
}

}  // namespace

CONTENT_CHECK(CheckRules)

}  // namespace bake
