/*
 * Works out which zip archives lead from the local deltas version to the server's, and keeps a
 * marker file that tells whether they were all fetched. PrepareFolder belongs before a download
 * and MarkComplete after its success; AreComplete reads that marker on a later check.
 */
#include "game/content/deltas/DeltaArchives.h"

#include "game/content/deltas/ContentDeltaData.h"
#include "game/core/files/BinaryStream.h"
#include "game/core/files/FileUtils.h"

namespace game {

DeltaArchives::DeltaArchives(std::string_view clientVersion, const ContentDeltaData& local,
                             const ContentDeltaData& server, bool keepOthers)
    : m_addressBase(fmt::format("{}{}", server.m_strURLBase, clientVersion)),
      m_folder(fmt::format("{}/{}/{}", CONTENT_DELTA_DOWNLOAD_FOLDER, clientVersion, local.m_iDeltasVersion)),
      m_localVersion(local.m_iDeltasVersion),
      m_serverVersion(server.m_iDeltasVersion),
      m_keepOthers(keepOthers) {
    // Gives each server version its own folder: local 12 and server 15 end in "/12/15".
    if (keepOthers) m_folder += fmt::format("/{}", m_serverVersion);
}

std::vector<std::string> DeltaArchives::Addresses() const {
    constexpr int64_t MAX_FRAGMENTS = 1000;
    const auto address = [&](std::string_view prefix, int version) {
        return fmt::format("{0}/{1}/{2}{1}.zip", m_addressBase, version, prefix);
    };
    if (m_serverVersion <= m_localVersion) return {};
    if (m_localVersion == 0) return {address(CONTENT_DELTA_COMPLETE_PREFIX, m_serverVersion)};
    // Local 12 and server 15 give the fragments 13, 14 and 15, while local 0 takes one complete
    // archive. A gap above 1000 gives no addresses, so nothing is downloaded. The subtraction is
    // done in 64 bits because it could overflow an int.
    if (int64_t{m_serverVersion} - m_localVersion > MAX_FRAGMENTS) return {};
    std::vector<std::string> addresses;
    for (int version = m_localVersion; version < m_serverVersion; ++version)
        addresses.push_back(address(CONTENT_DELTA_FRAGMENT_PREFIX, version + 1));
    return addresses;
}

bool DeltaArchives::AreComplete() const {
    if (m_localVersion == m_serverVersion) return true;
    const std::string marker = FileUtils::OpenBinaryFileInDeviceStorage(markerPath()).value_or("");
    // The size is checked first, as a short or absent marker has no number to read.
    return marker.size() >= sizeof(int32_t) && BinaryReader(marker).ReadInt32() == m_serverVersion;
}

bool DeltaArchives::PrepareFolder() const {
    return FileUtils::TryRemoveDirectoryInDeviceStorage(m_keepOthers ? m_folder : CONTENT_DELTA_DOWNLOAD_FOLDER) &&
           Files::CreateFolder(FileUtils::GetDeviceStoragePath(m_folder));
}

bool DeltaArchives::MarkComplete() const {
    BinaryWriter marker;
    marker.WriteInt32(m_serverVersion);
    return FileUtils::WriteFileInDeviceStorage(markerPath(), marker.bytes());
}

}  // namespace game
