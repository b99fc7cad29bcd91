/*
 * Bakes all the sources and puts the results into a folder. `BakeAll` turns the files into orders,
 * fulfils them in parallel from the cache or by running a job, and then merges the batches on one
 * thread. A failed order becomes a problem in its batch and does not stop the others. `Install`
 * takes the merged products and writes only those that the folder does not have yet.
 */
#include "bake/frame/Oven.h"

#include "bake/frame/Disk.h"
#include "bake/frame/SourceTree.h"
#include "engine/base/Strings.h"

namespace bake {

namespace {

struct Order {
    const Baker* baker;
    std::string source;

    // Sorts by the baker's place in the span, then by source. The pointers are good only while the
    // span's bakers stay where they are.
    auto operator<=>(const Order&) const = default;
};

/// A baker of the file's own kind goes before one that takes any kind.
const Baker* BakerFor(const std::string& file, std::span<const Baker> bakers) {
    const std::string kind = file.substr(0, file.find('/'));
    for (const std::string& wanted : {kind, std::string(Baker::ANY_KIND)}) {
        // The first match wins, so of two extensions that fit the same file, the longer must come
        // first in the list.
        for (const Baker& baker : bakers) {
            if (baker.kind == wanted && file.ends_with(baker.extension)) return &baker;
        }
    }
    return nullptr;
}

std::vector<Order> ListOrders(const SourceTree& sources, std::span<const Baker> bakers, std::set<Problem>& problems) {
    std::set<Order> orders;
    for (const std::string& file : sources.files()) {
        // An underscore counts at any depth: "models/_parts/bolt.yaml" is skipped as well.
        if (file.starts_with('_') || file.find("/_") != std::string::npos || file.ends_with(".md")) continue;
        const Baker* baker = file.find('/') == std::string::npos ? nullptr : BakerFor(file, bakers);
        if (!baker) {
            problems.insert({{sources.DisplayPath(file)}, "nothing bakes such a file in this folder"});
            continue;
        }
        // The files of one folder all give the same order here, and the set keeps it once.
        orders.insert({baker, baker->each == Each::Folder ? file.substr(0, file.rfind('/')) : file});
    }
    return {orders.begin(), orders.end()};
}

// Nothing may be thrown out of here, since an exception that leaves a worker thread ends the
// program. Failures are not stored, so a broken source is tried again in each bake.
Batch Fulfil(const Order& order, const SourceTree& sources, const Cache& cache) {
    try {
        if (auto products = cache.Find(*order.baker, sources, order.source)) return {std::move(*products)};
        Job job(sources, order.source);
        order.baker->bake(job);
        return {cache.Store(*order.baker, sources, job), {}, 1};
    } catch (const Problem& problem) {
        return {{}, {problem}, 1};
    } catch (const std::exception& error) {
        return {{}, {{{sources.DisplayPath(order.source)}, error.what()}}, 1};
    }
}

void ForEachInParallel(size_t count, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next = 0;
    // Declared after the counter, so that the threads are joined before it goes away.
    std::vector<std::jthread> workers;
    // `hardware_concurrency` may return 0, and one worker is needed at least.
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) {
        workers.emplace_back([&] {
            for (size_t index = next++; index < count; index = next++) work(index);
        });
    }
}

}  // namespace

Batch BakeAll(const SourceTree& sources, const Cache& cache, std::span<const Baker> bakers) {
    Batch all;
    const std::vector<Order> orders = ListOrders(sources, bakers, all.problems);
    std::vector<Batch> results(orders.size());
    // Each worker writes only to its own slot, which needs no lock, and the merge below does not
    // depend on who finishes first.
    ForEachInParallel(orders.size(), [&](size_t i) { results[i] = Fulfil(orders[i], sources, cache); });

    std::map<std::string, std::string> sourceByPath;
    for (Batch& result : results) {
        all.jobsRun += result.jobsRun;
        all.problems.merge(result.problems);
        for (Product& product : result.products) {
            // Paths that differ only in case count as one: after "props/Rock.glb",
            // "props/rock.glb" is a problem and is dropped.
            const auto [first, isNew] = sourceByPath.emplace(Strings::ToLower(product.path), product.source);
            if (isNew) {
                all.products.push_back(std::move(product));
            } else {
                all.problems.insert({{product.source}, fmt::format("{} makes {} too", first->second, product.path)});
            }
        }
    }
    std::ranges::sort(all.products, {}, &Product::path);
    return all;
}

// Deletes every file in the folder that is not a product, apart from hidden ones, so the folder
// must belong to the bake alone.
void Install(std::span<const Product> products, const Cache& cache, const std::filesystem::path& folder) {
    const std::filesystem::path listPath = folder / ".installed";
    const Json before = Json::Parse(ReadFile(listPath).value_or("{}"));
    std::set<std::string> leftOver = FilesUnder(folder);

    Json now = Json::Object();
    bool changed = false;
    for (const Product& product : products) {
        now.Set(product.path, product.digest);
        // The erase comes first because it must happen for changed products too, or they would be
        // deleted below. The list alone is not enough, as it may still name a file that has since
        // been removed.
        if (leftOver.erase(product.path) && before[product.path].AsString() == product.digest) continue;
        // With no list, a bake that is cut short leaves nothing that the next would take for up to date.
        if (!std::exchange(changed, true)) remove(listPath);
        ReplaceFile(folder / product.path, cache.Read(product.digest));
    }
    for (const std::string& file : leftOver) remove(folder / file);
    // Written last, when all that it names is in place.
    if (changed) ReplaceFile(listPath, now.ToString());
}

}  // namespace bake
