/*
 * Decides for each baked product whether it ships loose or goes into a local or remote bundle, and
 * writes the catalogues that lead from an id to its asset. `BakePlan` turns each bundle
 * description into a plan file among the products; `Planner` later reads those plans back from the
 * cache, sorts the other products by their rules, packs the bundles and lists them. Its steps
 * build on each other's members, so their order matters. Conflicts are added to the caller's
 * problems and do not stop the planning.
 */
#include "bake/bundles/Delivery.h"

#include "engine/base/Strings.h"
#include "engine/base/codec/Digest.h"
#include "engine/resources/Bundle.h"
#include "engine/resources/Shelf.h"

namespace bake {

namespace {

constexpr std::string_view PLAN = ".plan";
constexpr std::string_view DEFAULT_EDITION = "ww";
constexpr std::string_view ASSETS_TABLE = "AssetsLUT/assetsLUT.json";

// Checks the keys, the location and that each dependency has a file. The paths under `contents`
// are not checked against the assets, since a folder may be empty.
void BakePlan(Job& job) {
    const Json plan = job.ReadInherited(job.source());
    job.AllowKeys(plan, {"location", "contents", "dependencies", "groups"});
    const std::string location = plan["location"].AsString();
    if (location != "Local" && location != "Remote" && location != "Resources")
        job.Fail(plan["location"], "'location:' must be Local, Remote or Resources");
    const Json contents = plan["contents"];
    for (const Json& item : contents.items()) job.AllowKeys(item, {"path", "variant", "edition", "withFolder"});
    const Json dependencies = plan["dependencies"];
    for (const Json& id : dependencies.items()) {
        if (!job.Exists(fmt::format("bundles/{}.yaml", id.AsString()))) job.Fail(id, "there is no such bundle");
    }
    job.Write(job.resourcePath() + std::string(PLAN), plan.ToString());
}

// Ignores case, and matches whole path parts only: "fx/low" holds "fx/low/PF_A" but not
// "fx/lowest", where an 'e' follows instead of a slash. A path shorter than the folder fails the
// first comparison, so the index stays in range.
bool IsAtOrBelow(const std::string& path, const std::string& folder) {
    return Strings::EqualsIgnoringCase(std::string_view(path).substr(0, folder.size()), folder) &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

/// The game asks for no model or atlas by id, so their names need not be unique.
bool NeedsId(const BakedName& name) {
    return name.extension != ".glb" && !Strings::Contains(name.path, "-atlas");
}

/// One line of a plan's contents.
struct Rule {
    std::string path;
    Json item;
    std::string bundle;  // empty for built-in resources
    // Points into the span given to the planner, which must outlive the rules.
    const Product* plan;
};

class Planner {
public:
    Planner(std::span<const Product> products, const Cache& cache, std::set<Problem>& problems)
        : m_products(products), m_cache(cache), m_problems(problems) {}

    // All plans are read before anything is placed, because a later plan may hold a longer path
    // for the same asset. Packing waits until every product is placed, and the catalogues need the
    // groups and dependencies that `AddBundle` collects. The result is moved out, so a planner
    // runs once.
    Delivery Run() {
        for (const Product& product : m_products) {
            if (product.path.ends_with(PLAN)) ReadPlan(product);
        }
        for (const Product& product : m_products) {
            if (!product.path.ends_with(PLAN)) Place(product);
        }
        // For a bundle that no product went into, `m_packed[id]` creates empty contents, so it is
        // still packed and listed.
        for (const auto& [id, plan] : m_plans) AddBundle(id, plan, Bundle::Pack(m_packed[id]));
        WriteCatalogues();
        ListRemoteBundles();
        return std::move(m_delivery);
    }

private:
    void ReadPlan(const Product& file) {
        const Json plan = Json::Parse(m_cache.Read(file.digest));
        const std::string bundle = plan["location"].text() == "Resources" ? "" : BakedName(file.path).path;
        // A plan for built-in resources adds rules with an empty bundle but never enters
        // `m_plans`, so it gets no bundle, no dependencies and no groups.
        if (!bundle.empty()) m_plans[bundle] = plan;
        for (const Json& item : plan["contents"].items())
            m_rules.push_back({(item.isObject() ? item["path"] : item).AsString(), item, bundle, &file});
    }

    /// Those with the longest path that holds the asset.
    std::vector<const Rule*> RulesFor(const std::string& path) const {
        // Rules "fx" and "fx/low" both hold "fx/low/PF_A". If "fx" comes first, it is dropped once
        // the longer one turns up; if it comes later, its length of 2 does not equal 6 and it is
        // passed over. What remains is of one length, and so the same path but for case. The
        // pointers stay valid because `m_rules` no longer grows once placing begins.
        std::vector<const Rule*> found;
        for (const Rule& rule : m_rules) {
            if (!IsAtOrBelow(path, rule.path)) continue;
            if (!found.empty() && found[0]->path.size() < rule.path.size()) found.clear();
            if (found.empty() || found[0]->path.size() == rule.path.size()) found.push_back(&rule);
        }
        return found;
    }

    // The first rule found decides the bundle, and a rule of equal length from another bundle is
    // reported. Several rules of one bundle are fine, and each adds its own entries, for instance
    // for two variants. A product without a rule ships loose and gets no entry.
    void Place(const Product& product) {
        const BakedName name(product.path);
        const std::vector<const Rule*> rules = RulesFor(name.path);
        const std::string bundle = rules.empty() ? "" : rules[0]->bundle;
        for (const Rule* rule : rules) {
            if (rule->bundle != bundle)
                Report(*rule->plan, fmt::format("{} is in the bundle '{}' already", product.path, bundle));
            if (NeedsId(name)) AddEntries(product, name.path, *rule);
        }
        if (bundle.empty()) return m_delivery.shipped.push_back(product);
        m_delivery.bundleOf[product.path] = bundle;
        m_packed[bundle][product.path] = m_cache.Read(product.digest);
    }

    /// A load asks for an edition's form of a variant, and a question about dependencies for the variant as it stands.
    void AddEntries(const Product& product, const std::string& path, const Rule& rule) {
        // For variant "Low", the default edition gives entries under "Low" and "ww/Low"; edition
        // "cn" gives only "cn/Low". Without a variant these are the empty variant and "ww", or
        // just "cn".
        const std::string variant = rule.item["variant"].AsString();
        const std::string edition = rule.item["edition"].AsString(DEFAULT_EDITION);
        const std::vector<std::string> parts = Strings::Split(path, '/');
        // For "beasts/air/PF_Finch", `withFolder` gives the ids "PF_Finch" and "air/PF_Finch". The
        // limit to `parts.size()` keeps `last` within a path that has no folder.
        const size_t longest = std::min<size_t>(rule.item["withFolder"].AsBool() ? 2 : 1, parts.size());
        for (size_t length = 1; length <= longest; ++length) {
            const std::string id = Strings::Join(std::span(parts).last(length), "/");
            if (edition == DEFAULT_EDITION) AddEntry(product, id, variant, rule.bundle);
            AddEntry(product, id, variant.empty() ? edition : edition + '/' + variant, rule.bundle);
        }
    }

    void AddEntry(const Product& product, const std::string& id, const std::string& variant,
                  const std::string& bundle) {
        const std::string path = BakedName(product.path).path;
        // `emplace` keeps the first path for an id and variant. Meeting the same path again,
        // through a second rule or another file of that path, is no conflict and adds no second
        // entry; a different path is reported and left out of the catalogue.
        const auto [first, isNew] = m_pathById.emplace(std::pair(id, variant), path);
        if (first->second != path) Report(product, fmt::format("{} and {} would share an id", first->second, path));
        if (!isNew) return;

        Json entry = Json::Object({{"id", id}});
        if (!variant.empty()) entry.Set("variant", variant);
        entry.Set("locationType", bundle.empty() ? "Resources" : "AssetBundles");
        if (!bundle.empty()) entry.Set("abName", bundle);
        m_entries.Add(entry.Set("assetName", path));
    }

    void AddBundle(const std::string& id, const Json& plan, const std::string& bytes) {
        // Plans for built-in resources never get here, so whatever is not local is remote.
        if (plan["location"].text() == "Local") {
            m_local.Add(id);
            m_delivery.shipped.push_back({fmt::format("{}/{}", LOCAL_BUNDLES, id), m_cache.Keep(bytes)});
        } else {
            m_delivery.remote.push_back({fmt::format("{}/{}", REMOTE_BUNDLES, id), m_cache.Keep(bytes)});
            // Size and checksum are taken from the packed bytes, the same ones that are installed;
            // they end up in the assets table.
            m_remote.Set(id,
                         Json::Object({{"crc32", Digest::Crc32(bytes)}, {"size", bytes.size()}, {"type", "bundle"}}));
        }
        // Set for every bundle, if only to an empty list; `Brings` follows these lists.
        m_delivery.dependencies.Set(id, plan.Has("dependencies") ? plan["dependencies"] : Json::Array());
        const Json groups = plan["groups"];
        for (const Json& group : groups.items()) m_groups[group.AsString()].push_back(id);
    }

    /// The game loads exactly what a group lists.
    Json WithDependencies(const std::vector<std::string>& bundles) const {
        // If a group names only "forest" and that depends on "shared", both are listed. Going
        // through `m_plans` names each bundle once, in the order of ids, and leaves out
        // dependencies that are not bundles.
        Json all = Json::Array();
        for (const auto& [id, plan] : m_plans) {
            if (std::ranges::any_of(bundles, [&](const std::string& from) { return m_delivery.Brings(from, id); }))
                all.Add(id);
        }
        return all;
    }

    void ListRemoteBundles() {
        const auto file = std::ranges::find(m_delivery.shipped, ASSETS_TABLE, &Product::path);
        if (file == m_delivery.shipped.end() || m_remote.empty()) return;
        Json table = Json::Parse(m_cache.Read(file->digest));
        for (const auto& [id, entry] : m_remote.members()) table.EnsureObject("assets").Set(id, entry);
        // The table is baked like any other product, so its remote bundles can only be added now.
        // The changed text is kept under a new digest, and the shipped product is pointed at it.
        // Without a loose table or a remote bundle nothing changes.
        file->digest = m_cache.Keep(table.ToString());
    }

    // Has to follow `AddBundle` for all bundles, since groups, local ids and dependencies are
    // incomplete before that.
    void WriteCatalogues() {
        Json groups = Json::Array();
        for (const auto& [id, bundles] : m_groups)
            groups.Add(Json::Object({{"id", id}, {"assetBundles", WithDependencies(bundles)}}));
        const auto write = [&](std::string path, const Json& catalogue) {
            m_delivery.shipped.push_back({std::move(path), m_cache.Keep(catalogue.ToString())});
        };
        write("Addressables/addressablesCatalog.json", Json::Object({{"entries", m_entries}}));
        write("Addressables/assetBundlesCatalog.json",
              Json::Object({{"local", m_local}, {"dependencies", m_delivery.dependencies}, {"groups", groups}}));
    }

    void Report(const Product& about, std::string message) { m_problems.insert({{about.source}, std::move(message)}); }

    std::span<const Product> m_products;
    const Cache& m_cache;
    std::set<Problem>& m_problems;

    std::map<std::string, Json> m_plans;  // of the bundles, by id
    std::vector<Rule> m_rules;
    std::map<std::string, Bundle::Contents> m_packed;
    Delivery m_delivery;
    std::map<std::pair<std::string, std::string>, std::string> m_pathById;  // by id and variant
    Json m_entries = Json::Array();
    Json m_local = Json::Array();
    Json m_remote = Json::Object();
    std::map<std::string, std::vector<std::string>> m_groups;
};

}  // namespace

BAKER("bundles", ".yaml", BakePlan)

bool Delivery::Brings(const std::string& from, const std::string& to) const {
    // The list grows while it is walked, hence the index: `push_back` could invalidate iterators.
    // With a needing b and b needing a, it becomes [a, b] and the walk ends, as neither is added
    // twice. A bundle brings itself.
    std::vector<std::string> brought{from};
    for (size_t i = 0; i < brought.size(); ++i) {
        for (const Json& id : dependencies[brought[i]].items()) {
            if (std::ranges::count(brought, id.AsString()) == 0) brought.push_back(id.AsString());
        }
    }
    return std::ranges::count(brought, to) > 0;
}

Delivery PlanDelivery(std::span<const Product> products, const Cache& cache, std::set<Problem>& problems) {
    return Planner(products, cache, problems).Run();
}

}  // namespace bake
