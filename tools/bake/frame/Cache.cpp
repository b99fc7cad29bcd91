/*
 * Remembers what each baker made of a source, so that a job is not run again while all that it
 * read stays the same. `Store` keeps the outputs' bytes under their digests and adds a run to the
 * source's record. `Find` reaches that record by the same key and returns the first run whose
 * reads still have their old digests. The products carry digests only; their bytes are fetched
 * later with `Read`.
 */
#include "bake/frame/Cache.h"

#include "bake/frame/Disk.h"
#include "bake/frame/SourceTree.h"

// A record belongs to one baker and one state of one source. It lists the latest runs, which differ in the other files
// that they read: [{"read": {path: digest}, "made": [[path, digest, locations]]}].

namespace bake {

namespace {

// A run is still found while fewer than eight newer ones have been added to its record.
constexpr size_t RUNS_KEPT = 8;

Json ReadRecord(const std::filesystem::path& path) {
    return Json::Parse(ReadFile(path).value_or("[]"));
}

}  // namespace

std::optional<std::vector<Product>> Cache::Find(const Baker& baker, const SourceTree& sources,
                                                const std::string& source) const {
    const auto unchanged = [&](const auto& read) { return sources.DigestOf(read.first) == read.second.AsString(); };
    const auto kept = [&](const Product& product) {
        return exists(BytesPath(product.digest)) && (product.locations.empty() || exists(BytesPath(product.locations)));
    };
    const Json record = ReadRecord(RecordPath(baker, sources, source));
    for (const Json& run : record.items()) {
        if (!std::ranges::all_of(run["read"].members(), unchanged)) continue;
        std::vector<Product> products;
        for (const Json& made : run["made"].items())
            products.push_back(
                {made[0].AsString(), made[1].AsString(), made[2].AsString(), sources.DisplayPath(source)});
        // A run whose bytes are gone is passed over, so the job runs again and `Keep` writes them
        // anew.
        if (std::ranges::all_of(products, kept)) return products;
    }
    return std::nullopt;
}

// The job must have finished, because the run is matched later by the full list of its
// dependencies.
std::vector<Product> Cache::Store(const Baker& baker, const SourceTree& sources, const Job& job) const {
    std::vector<Product> products;
    Json made = Json::Array();
    for (const Job::Output& output : job.outputs()) {
        products.push_back({output.path, Keep(output.bytes), output.locations.empty() ? "" : Keep(output.locations),
                            sources.DisplayPath(job.source())});
        Json entry = Json::Array();
        // `Find` reads these by position: 0 is the path, 1 the digest, 2 the locations.
        for (const std::string& text : {output.path, products.back().digest, products.back().locations})
            entry.Add(text);
        made.Add(entry);
    }
    Json read = Json::Object();
    for (const auto& [path, digest] : job.dependencies()) read.Set(path, digest);
    Json run = Json::Object();
    run.Set("read", read);
    run.Set("made", made);

    const std::filesystem::path path = RecordPath(baker, sources, job.source());
    const Json earlier = ReadRecord(path);
    Json record = Json::Array();
    // The newest run goes first and at most seven earlier ones follow, so a ninth pushes out the
    // oldest.
    record.Add(run);
    for (const Json& old : earlier.items()) {
        if (record.size() < RUNS_KEPT) record.Add(old);
    }
    ReplaceFile(path, record.ToString());
    return products;
}

std::string Cache::Keep(std::string_view bytes) const {
    std::string digest = DigestOfBytes(bytes);
    // The name is the digest, so equal outputs share one file and need only one write.
    if (!exists(BytesPath(digest))) ReplaceFile(BytesPath(digest), bytes);
    return digest;
}

std::string Cache::Read(const std::string& digest) const {
    std::optional<std::string> bytes = ReadFile(BytesPath(digest));
    if (bytes && DigestOfBytes(*bytes) == digest) return std::move(*bytes);
    // `Keep` skips a file that exists, so a damaged one has to go before the next bake can replace
    // it.
    remove(BytesPath(digest));
    throw std::runtime_error(fmt::format("{} was damaged; bake again", BytesPath(digest).string()));
}

std::filesystem::path Cache::RecordPath(const Baker& baker, const SourceTree& sources,
                                        const std::string& source) const {
    // The key covers the baker's code and the source's own digest, so a change to either leads to
    // another record, and undoing the change leads back to the old one.
    const std::string key = DigestOfBytes(fmt::format("{}\n{}\n{}\n{}", baker.codeDigest, baker.extension,
                                                      sources.DisplayPath(source), sources.DigestOf(source)));
    return m_folder / "records" / key.substr(0, 2) / key;
}

std::filesystem::path Cache::BytesPath(const std::string& digest) const {
    return m_folder / "bytes" / digest.substr(0, 2) / digest;
}

}  // namespace bake
