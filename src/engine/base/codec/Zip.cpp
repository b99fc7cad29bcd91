/*
 * Packs named files into a ZIP archive in memory and unpacks one again, through libzip. Libzip
 * counts references to its sources, so the smart pointers and `zip_source_keep` together decide
 * who frees what. Entry bytes are borrowed, not copied, and must live until `zip_close` reads
 * them. Packing fails with an exception, unpacking with an empty optional.
 */
#include "engine/base/codec/Zip.h"

#include <zip.h>

#include "engine/base/Files.h"
#include "engine/base/Strings.h"

namespace engine::Zip {
namespace {

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

/// 1 January 1980, the first date that an archive can hold.
constexpr zip_uint16_t FIRST_DOS_DATE = 0x21;

Source SourceOf(std::string_view bytes) {
    Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free);
    if (!source) throw std::bad_alloc();
    return source;
}

/// The caller keeps its own reference to the source.
Archive Open(const Source& source, int flags) {
    Archive archive(zip_open_from_source(source.get(), flags, nullptr), zip_discard);
    // An opened archive owns one reference and frees it when closed or discarded; this adds one
    // for the caller's pointer. If opening fails, libzip has taken none, so none is added.
    if (archive) zip_source_keep(source.get());
    return archive;
}

bool Add(zip_t* archive, const ZipEntry& entry) {
    const Source source = SourceOf(entry.bytes);
    // Without an overwrite flag libzip refuses a name that is already present, so a duplicate
    // makes `Pack` throw.
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source.get(), ZIP_FL_ENC_UTF_8);
    if (index < 0) return false;
    zip_source_keep(source.get());
    // A fixed date instead of the current time keeps the archive's bytes repeatable.
    return zip_file_set_dostime(archive, index, 0, FIRST_DOS_DATE, 0) == 0;
}

/// Reads to the end, which is also when a file's checksum is tested.
std::optional<std::string> ReadAll(size_t limit, const std::function<zip_int64_t(std::span<char>)>& read) {
    std::string bytes;
    std::array<char, 32768> piece;
    while (const zip_int64_t count = read(piece)) {
        // A negative count is an error, tested first because the unsigned sum would wrap. With a
        // limit of 100 and 90 bytes read, a piece of 10 still fits and one of 11 ends the reading.
        if (count < 0 || bytes.size() + count > limit) return std::nullopt;
        bytes.append(piece.data(), count);
    }
    return bytes;
}

std::optional<std::string> ReadEntry(zip_t* archive, zip_int64_t index, size_t limit) {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, index, 0), zip_fclose);
    if (!file) return std::nullopt;
    return ReadAll(limit, [&](std::span<char> piece) { return zip_fread(file.get(), piece.data(), piece.size()); });
}

}  // namespace

std::string Pack(std::span<const ZipEntry> entries) {
    const Source target = SourceOf({});
    Archive archive = Open(target, ZIP_TRUNCATE);
    if (!archive) throw std::bad_alloc();
    const bool added = std::ranges::all_of(entries, [&](const ZipEntry& entry) { return Add(archive.get(), entry); });
    if (!added || zip_close(archive.get()) != 0) {
        throw std::runtime_error(fmt::format("An archive could not be made: {}", zip_strerror(archive.get())));
    }
    std::ignore = archive.release();  // Closing has freed it.

    // Closing an archive without entries leaves the target with nothing to open.
    if (zip_source_open(target.get()) != 0) throw std::invalid_argument("An archive needs at least one entry");
    return ReadAll(SIZE_MAX,
                   [&](std::span<char> piece) { return zip_source_read(target.get(), piece.data(), piece.size()); })
        .value();
}

std::optional<std::vector<ZipEntry>> Unpack(std::string_view bytes, const std::string& password, size_t limit) {
    if (bytes.empty()) return std::nullopt;
    const Archive archive = Open(SourceOf(bytes), ZIP_RDONLY);
    if (!archive) return std::nullopt;
    if (!password.empty()) zip_set_default_password(archive.get(), password.c_str());

    std::vector<ZipEntry> entries;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive.get(), 0); ++index) {
        const char* name = zip_get_name(archive.get(), index, 0);
        if (!name) return std::nullopt;
        if (std::string_view(name).ends_with('/')) continue;
        // Each part is judged by itself, "a/b.txt" as "a" and "b.txt"; one refused part rejects
        // the whole archive.
        if (!std::ranges::all_of(Strings::Split(name, '/'), Files::IsPlainName)) return std::nullopt;
        std::optional<std::string> content = ReadEntry(archive.get(), index, limit);
        if (!content) return std::nullopt;
        // The limit covers all files together: of 100 bytes, a first file of 60 leaves 40.
        // `ReadAll` keeps within the limit, so this cannot wrap.
        limit -= content->size();
        entries.push_back({name, std::move(*content)});
    }
    return entries;
}

}  // namespace engine::Zip
