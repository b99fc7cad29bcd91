#include "bake/bundles/Delivery.h"

#include "engine/base/Strings.h"
#include "engine/resources/Bundle.h"
#include "engine/resources/Shelf.h"

namespace bake {

namespace {

constexpr std::string_view PLAN = ".plan";

void BakePlan(Job& job) {
    const Json plan = job.ReadInherited(job.source());
    job.AllowKeys(plan, {"location", "contents", "dependencies", "groups"});
    const std::string location = plan["location"].AsString();
    if (location != "Local" && location != "Remote" && location != "Resources")
        job.Fail(plan["location"], "'location:' must be Local, Remote or Resources");
    const Json contents = plan["contents"];
    for (const Json& item : contents.items()) job.AllowKeys(item, {"path", "variant"});
    const Json dependencies = plan["dependencies"];
    for (const Json& id : dependencies.items()) {
        if (!job.Exists(fmt::format("bundles/{}.yaml", id.AsString()))) job.Fail(id, "there is no such bundle");
    }
    job.Write(job.resourcePath() + std::string(PLAN), plan.ToString());
}

bool IsAtOrBelow(const std::string& path, const std::string& folder) {
    return Strings::EqualsIgnoringCase(std::string_view(path).substr(0, folder.size()), folder) &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

class Planner {
public:
    Planner(std::span<const Product> products, const Cache& cache, std::set<Problem>& problems)
        : m_products(products), m_cache(cache), m_problems(problems) {}

    Delivery Run() {
        for (const Product& product : m_products) {
            if (product.path.ends_with(PLAN)) Follow(product);
        }
        for (const Product& product : m_products) {
            if (!product.path.ends_with(PLAN) && !m_delivery.bundleOf.contains(product.path))
                m_delivery.shipped.push_back(product);
        }
        WriteCatalogues();
        return std::move(m_delivery);
    }

private:
    void Follow(const Product& planFile) {
        const Json plan = Json::Parse(m_cache.Read(planFile.digest));
        const std::string bundle = plan["location"].text() == "Resources" ? "" : BakedName(planFile.path).path;
        const Json contents = plan["contents"];
        Bundle::Contents packed;
        for (const Json& item : contents.items()) {
            for (const Product* product : Matching(item.isObject() ? item["path"] : item, planFile)) {
                AddEntry(BakedName(product->path).path, item["variant"].AsString(), bundle, planFile);
                if (bundle.empty()) continue;
                const std::string& first = m_delivery.bundleOf.emplace(product->path, bundle).first->second;
                if (first != bundle)
                    Report(planFile, fmt::format("{} is in the bundle '{}' already", product->path, first));
                packed[product->path] = m_cache.Read(product->digest);
            }
        }
        if (!bundle.empty()) AddBundle(bundle, plan, Bundle::Pack(packed));
    }

    std::vector<const Product*> Matching(const Json& path, const Product& planFile) {
        std::vector<const Product*> found;
        for (const Product& product : m_products) {
            if (!product.path.ends_with(PLAN) && IsAtOrBelow(BakedName(product.path).path, path.AsString()))
                found.push_back(&product);
        }
        if (found.empty()) Report(planFile, fmt::format("there is nothing at '{}'", path.AsString()));
        return found;
    }

    void AddEntry(const std::string& path, const std::string& variant, const std::string& bundle, const Product& plan) {
        const std::string id = path.substr(path.rfind('/') + 1);
        const auto [first, isNew] = m_pathById.emplace(std::pair(id, variant), path);
        if (first->second != path) Report(plan, fmt::format("{} and {} would share an id", first->second, path));
        if (!isNew) return;

        Json entry = Json::Object({{"id", id}});
        if (!variant.empty()) entry.Set("variant", variant);
        entry.Set("locationType", bundle.empty() ? "Resources" : "AssetBundles");
        if (!bundle.empty()) entry.Set("abName", bundle);
        m_entries.Add(entry.Set("assetName", path));
    }

    void AddBundle(const std::string& id, const Json& plan, const std::string& bytes) {
        if (plan["location"].text() == "Local") {
            m_local.Add(id);
            m_delivery.shipped.push_back({fmt::format("{}/{}", LOCAL_BUNDLES, id), m_cache.Keep(bytes)});
        } else {
            m_delivery.remote.push_back({fmt::format("{}/{}", REMOTE_BUNDLES, id), m_cache.Keep(bytes)});
        }
        m_delivery.dependencies.Set(id, plan.Has("dependencies") ? plan["dependencies"] : Json::Array());
        const Json groups = plan["groups"];
        for (const Json& group : groups.items()) m_groups[group.AsString()].Add(id);
    }

    void WriteCatalogues() {
        Json groups = Json::Array();
        for (const auto& [id, bundles] : m_groups) groups.Add(Json::Object({{"id", id}, {"assetBundles", bundles}}));
        const auto write = [&](std::string path, const Json& catalogue) {
            m_delivery.shipped.push_back({std::move(path), m_cache.Keep(catalogue.ToString())});
        };
        write("Addressables/addressablesCatalog.json", Json::Object({{"entries", m_entries}}));
        write("Addressables/assetBundlesCatalog.json",
              Json::Object({{"local", m_local}, {"dependencies", m_delivery.dependencies}, {"groups", groups}}));
    }

    void Report(const Product& plan, std::string message) { m_problems.insert({{plan.source}, std::move(message)}); }

    std::span<const Product> m_products;
    const Cache& m_cache;
    std::set<Problem>& m_problems;

    Delivery m_delivery;
    std::map<std::pair<std::string, std::string>, std::string> m_pathById;  // by id and variant
    Json m_entries = Json::Array();
    Json m_local = Json::Array();
    std::map<std::string, Json> m_groups;
};

}  // namespace

BAKER("bundles", ".yaml", BakePlan)

bool Delivery::Brings(const std::string& from, const std::string& to) const {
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
