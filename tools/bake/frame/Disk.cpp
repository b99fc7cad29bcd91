/*
 * Reads, replaces and lists files for the bake, and makes the digests that stand for their bytes.
 */
#include "bake/frame/Disk.h"

#include <unistd.h>

#include <fstream>

#include "engine/base/codec/Digest.h"

namespace bake {

namespace fs = std::filesystem;

// An empty file gives an empty string; nothing at all means that it is missing or could not be
// read whole.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::error_code error;
    const uintmax_t size = fs::file_size(path, error);
    if (error) return std::nullopt;
    std::string bytes(size, '\0');
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes))) return std::nullopt;
    return bytes;
}

void ReplaceFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    // In the same folder the rename stays on one file system, and the thread's id keeps parallel
    // writers apart.
    const fs::path temporary = path.parent_path() / fmt::format(".writing-{}", gettid());
    std::ofstream file(temporary, std::ios::binary);
    file.write(bytes.data(), std::ssize(bytes));
    // Closing flushes the last bytes, so the check has to come after it.
    file.close();
    if (!file) throw std::runtime_error(fmt::format("cannot write {}", path.string()));
    fs::rename(temporary, path);
}

std::set<std::string> FilesUnder(const fs::path& folder) {
    std::set<std::string> files;
    if (!fs::is_directory(folder)) return files;
    // Counts the slash too: "out" gives 4, which turns "out/props/rock.glb" into "props/rock.glb".
    const size_t prefix = (folder / "").native().size();
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && !entry.path().filename().native().starts_with('.'))
            files.insert(entry.path().native().substr(prefix));
    }
    return files;
}

std::string DigestOfBytes(std::string_view bytes) {
    constexpr size_t HEX_DIGITS = 32;
    return engine::Digest::Sha256Hex(bytes).substr(0, HEX_DIGITS);
}

}  // namespace bake
