#pragma once

#include <span>
#include <vector>

#include "engine/base/codec/Compression.h"

namespace engine {

struct ZipEntry {
    /// With "/" between folders.
    std::string name;
    std::string bytes;

    bool operator==(const ZipEntry&) const = default;
};

/// ZIP archives in memory.
namespace Zip {

/// The same entries always give the same bytes. There must be at least one, and no name twice.
std::string Pack(std::span<const ZipEntry> entries);
/// The files of an archive. None if it is damaged, needs another password, holds more than `limit` bytes in all, or
/// has a name that would lead out of the folder it is unpacked into.
std::optional<std::vector<ZipEntry>> Unpack(std::string_view archive, const std::string& password = {},
                                            size_t limit = Compression::DEFAULT_LIMIT);

}  // namespace Zip

}  // namespace engine
