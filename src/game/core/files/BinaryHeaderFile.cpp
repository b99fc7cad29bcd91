/*
 * Loads a header and a data file whole into memory, each from disk or over HTTP, and then cuts
 * named pieces out of the data on request. Prepare fetches both before it touches the object, and
 * ReadHeader turns the header bytes into the table that GetBinaryFile searches. A lookup gives
 * none until the data is loaded, and again after CloseDataFile.
 */
#include "game/core/files/BinaryHeaderFile.h"

#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "engine/http/Http.h"
#include "game/core/files/BinaryStream.h"

namespace game::FileUtils {
namespace {

/// `bytes` belongs to the routine that waits for this one.
Routine Fetch(std::string location, std::string* bytes) {
    std::optional<std::string> read;
    // The text "://" decides the way: "pack/a.bin" is read from disk, an address with a scheme is
    // requested.
    if (Strings::Contains(location, "://")) {
        const std::shared_ptr<HttpCall> call = Http::Send({.url = location});
        co_await call;
        // A failed response leaves the optional empty, so both branches end in the same throw
        // below.
        if (call->response().ok()) read = call->response().body;
    } else {
        read = Files::Read(location);
    }
    if (!read) throw std::runtime_error(fmt::format("Cannot read {}", location));
    *bytes = std::move(*read);
}

}  // namespace

BinaryHeaderFile::BinaryHeaderFile(std::string_view folder, std::string_view headerName, std::string_view dataName)
    : m_strFilePathHeader(fmt::format("{}/{}", folder, headerName)),
      m_strFilePathData(fmt::format("{}/{}", folder, dataName)) {
    if (!Files::IsPlainName(headerName) || !Files::IsPlainName(dataName)) {
        throw std::invalid_argument(fmt::format("\"{}\" and \"{}\" must be names of files", headerName, dataName));
    }
}

Routine BinaryHeaderFile::Prepare(Ref<BinaryHeaderFile> self) {
    std::string header;
    std::string data;
    co_await Fetch(self->m_strFilePathHeader, &header);
    co_await Fetch(self->m_strFilePathData, &data);
    // Parsing comes before the data is stored: if it throws, the old table and the old data both
    // stay.
    self->ReadHeader(header);
    self->m_data = std::move(data);
    co_await NextFrame();
}

void BinaryHeaderFile::ReadHeader(std::string_view bytes) {
    BinaryReader reader(bytes);
    // Filled apart and moved in after the last entry, so a header that is cut short never leaves
    // half a list. A count of zero or less gives an empty table.
    OrderedMap<std::string, BinaryHeaderFileInfo> entries;
    for (int left = reader.ReadInt32(); left > 0; --left) {
        BinaryHeaderFileInfo& entry = entries[reader.ReadString()];
        entry.m_iSeekPosition = reader.ReadInt64();
        entry.m_iFileSize = reader.ReadInt64();
    }
    m_kFileHeaders = std::move(entries);
}

std::optional<std::string> BinaryHeaderFile::GetBinaryFile(std::string_view name) const {
    const BinaryHeaderFileInfo* entry = m_kFileHeaders.Find(name);
    if (!entry || !m_data || entry->m_iSeekPosition > m_data->size()) return std::nullopt;
    // Compared with what is left rather than by adding, which could overflow: in 100 bytes, an
    // entry at 90 of size 20 fails because 20 > 10. The check above keeps the subtraction from
    // wrapping. A negative number in the header becomes a huge unsigned one and is refused too.
    if (entry->m_iFileSize > m_data->size() - entry->m_iSeekPosition) return std::nullopt;
    return m_data->substr(entry->m_iSeekPosition, entry->m_iFileSize);
}

}  // namespace game::FileUtils
