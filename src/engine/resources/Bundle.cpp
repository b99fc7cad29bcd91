#include "engine/resources/Bundle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/resources/Deferred.h"
#include "engine/resources/Shelf.h"

// The format: the line `SIGNATURE`, a line of JSON that maps each file's name to its size, and the files in that order.

namespace engine {

namespace {

constexpr std::string_view SIGNATURE = "Gorvland bundle 1\n";
/// How much of the file is read at a time while looking for the end of the line of sizes.
constexpr size_t HEADER_CHUNK = 64 * 1024;

/// An open bundle file, whose files are read from it one at a time as they are asked for, so that a bundle holds no
/// more memory than its list of names. The file stays open while the bundle is loaded: a bundle replaced on disk
/// meanwhile, as a download replaces one, is read as it was when it was opened.
class BundleFile {
public:
    struct Span {
        int64_t offset = 0;
        int64_t size = 0;
    };

    explicit BundleFile(const std::filesystem::path& file) : m_fd(open(file.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~BundleFile() {
        if (m_fd >= 0) close(m_fd);
    }
    BundleFile(const BundleFile&) = delete;
    BundleFile& operator=(const BundleFile&) = delete;

    /// The names of the files in the bundle in order, or none for a file that is missing or damaged.
    std::optional<std::vector<std::string>> ReadIndex() {
        struct stat status{};
        if (m_fd < 0 || fstat(m_fd, &status) != 0) return std::nullopt;
        const auto length = static_cast<int64_t>(status.st_size);
        std::string header;
        size_t lineEnd = std::string::npos;
        while (lineEnd == std::string::npos && std::ssize(header) < length) {
            const std::optional<std::string> chunk =
                Read({std::ssize(header), std::min<int64_t>(HEADER_CHUNK, length - std::ssize(header))});
            if (!chunk || chunk->empty()) return std::nullopt;
            const size_t searchFrom = std::max(header.size(), SIGNATURE.size());
            header += *chunk;
            if (header.size() > SIGNATURE.size()) lineEnd = header.find('\n', searchFrom);
        }
        if (!header.starts_with(SIGNATURE) || lineEnd == std::string::npos) return std::nullopt;
        const Json sizes = Json::Parse(std::string_view(header).substr(SIGNATURE.size(), lineEnd - SIGNATURE.size()));
        if (!sizes.isObject()) return std::nullopt;

        std::vector<std::string> names;
        int64_t offset = static_cast<int64_t>(lineEnd) + 1;
        for (const auto& [name, sizeNode] : sizes.members()) {
            const int64_t size = sizeNode.AsLong(-1);
            if (size < 0 || size > length - offset) return std::nullopt;
            m_spans[name] = {offset, size};
            names.push_back(name);
            offset += size;
        }
        if (offset != length) return std::nullopt;
        return names;
    }

    /// None for a name that the bundle lacks, or when the file can no longer be read.
    std::optional<std::string> ReadFile(const std::string& name) const {
        const auto found = m_spans.find(name);
        if (found == m_spans.end()) return std::nullopt;
        return Read(found->second);
    }

private:
    std::optional<std::string> Read(Span span) const {
        std::string bytes(static_cast<size_t>(span.size), '\0');
        for (size_t done = 0; done < bytes.size();) {
            const ssize_t got =
                pread(m_fd, bytes.data() + done, bytes.size() - done, span.offset + static_cast<int64_t>(done));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return std::nullopt;
            done += static_cast<size_t>(got);
        }
        return bytes;
    }

    int m_fd;
    std::map<std::string, Span, std::less<>> m_spans;
};

}  // namespace

std::string Bundle::Pack(const Contents& contents) {
    Json sizes = Json::Object();
    for (const auto& [name, bytes] : contents) sizes.Set(name, bytes.size());
    std::string packed = fmt::format("{}{}\n", SIGNATURE, sizes.ToString());
    for (const auto& [name, bytes] : contents) packed += bytes;
    return packed;
}

std::shared_ptr<Bundle> Bundle::Load(const std::filesystem::path& file) {
    auto opened = std::make_shared<BundleFile>(file);
    const std::optional<std::vector<std::string>> names = opened->ReadIndex();
    if (!names) {
        Log::Warning("The bundle {} is missing or damaged", file.string());
        return nullptr;
    }
    auto read = [opened](const std::string& name) { return opened->ReadFile(name); };

    auto bundle = std::make_shared<Bundle>();
    bundle->m_shelf = Shelf::Mounted().emplace_back(std::make_shared<Shelf>(*names, std::move(read)));
    return bundle;
}

std::shared_ptr<BundleLoad> Bundle::LoadAsync(const std::filesystem::path& file) {
    auto load = std::make_shared<BundleLoad>();
    DeferLoad([load, file] {
        load->m_bundle = Load(file);
        load->Finish(load->m_bundle ? "" : fmt::format("the bundle {} did not load", file.string()));
    });
    return load;
}

std::shared_ptr<Asset> Bundle::LoadAsset(std::string_view name, const Class& type) const {
    const std::shared_ptr<Shelf> shelf = m_shelf.lock();
    if (!shelf) return nullptr;
    if (std::shared_ptr<Asset> asset = shelf->Load(name, type)) return asset;
    const std::string ending = '/' + Strings::ToLower(name);
    for (const std::string& path : shelf->List("", type)) {
        if (Strings::ToLower(path).ends_with(ending)) return shelf->Load(path, type);
    }
    return nullptr;
}

std::shared_ptr<AssetLoad> Bundle::LoadAssetAsync(std::string_view name, const Class& type) const {
    auto load = std::make_shared<AssetLoad>();
    DeferLoad(
        [load, self = *this, name = std::string(name), &type] { load->Deliver(self.LoadAsset(name, type), name); });
    return load;
}

std::vector<std::string> Bundle::assetPaths() const {
    const std::shared_ptr<Shelf> shelf = m_shelf.lock();
    return shelf ? shelf->List("", Asset::StaticClass()) : std::vector<std::string>();
}

std::vector<std::string> Bundle::scenePaths() const {
    std::vector<std::string> paths;
    if (const std::shared_ptr<Shelf> shelf = m_shelf.lock()) {
        for (const BakedName& scene : shelf->scenes()) paths.push_back(scene.path);
    }
    return paths;
}

void Bundle::Unload() {
    std::erase(Shelf::Mounted(), m_shelf.lock());
}

}  // namespace engine
