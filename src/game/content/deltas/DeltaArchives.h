#pragma once

namespace game {

struct ContentDeltaData;

/// The archives that lead from the built-in content to a server's table: where they come from, where they are stored,
/// and the marker file that says they are all there.
class DeltaArchives {
public:
    static constexpr std::string_view CONTENT_DELTA_DOWNLOAD_FOLDER = "deltaContent";
    static constexpr std::string_view CONTENT_DELTA_DOWNLOADED_FILE = "deltaFilesDownloaded.0";
    static constexpr std::string_view CONTENT_DELTA_COMPLETE_PREFIX = "dc_";
    static constexpr std::string_view CONTENT_DELTA_FRAGMENT_PREFIX = "d_";

    /// With `keepOthers` each server version has a folder of its own, so that the cache can fall back on an older one.
    DeltaArchives(std::string_view clientVersion, const ContentDeltaData& local, const ContentDeltaData& server,
                  bool keepOthers);

    /// In device storage.
    const std::string& folder() const { return m_folder; }
    /// One complete archive for a game with no deltas built in, else one for each later version. Empty when the
    /// server's version is not ahead, or absurdly far.
    std::vector<std::string> Addresses() const;

    bool AreComplete() const;
    /// Removes stale archives and makes the folder.
    bool PrepareFolder() const;
    bool MarkComplete() const;

private:
    std::string markerPath() const { return fmt::format("{}/{}", m_folder, CONTENT_DELTA_DOWNLOADED_FILE); }

    std::string m_addressBase;
    std::string m_folder;
    int m_localVersion;
    int m_serverVersion;
    bool m_keepOthers;
};

}  // namespace game
