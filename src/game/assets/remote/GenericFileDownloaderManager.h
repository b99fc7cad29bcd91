#pragma once

#include "engine/base/Files.h"
#include "engine/base/OrderedMap.h"
#include "engine/scene/Component.h"

namespace game {

/// Keeps local copies of remote files, and fetches one again only when the server's date for it has changed.
class GenericFileDownloaderManager : public Component {
    CLASS(GenericFileDownloaderManager, Component)

public:
    enum class eResult {
        E_OK,
        E_NO_URL,       ///< The server did not describe the file, but there is an older copy.
        E_NO_DOWNLOAD,  ///< It did not deliver the file, but there is an older copy.
        E_ERROR,        ///< There is no copy.
    };
    /// Called once, on a later frame, with the request's id.
    using OnResult = Callback<const std::string&, eResult>;

    static constexpr std::string_view DOWNLOAD_FOLDER = "GenericFileDownloader_versioned";
    static constexpr std::string_view KEY_DATE_TIMES = "TPendingFile.DateTimes";

    static Ptr<GenericFileDownloaderManager> SharedInstance();
    /// Empty when the address ends in nothing that would do as a file name.
    static std::string GetFileNameFromUrl(std::string_view url);

    /// Into `DOWNLOAD_FOLDER` when there is no destination. Returns the request's id.
    std::string DownloadFile(const std::string& url, const Files::Path& destination, OnResult callback);
    /// Forgets the dates of the files whose paths start so.
    void UntrackFileDateTimeUnder(std::string_view filepath);

private:
    void OnCreate() override;
    Routine Refresh(std::string id, std::string url, Files::Path path, OnResult callback);
    Routine Fetch(std::string url, Files::Path path, std::shared_ptr<eResult> result);
    void SaveDates() const;

    int m_currentId = 0;
    OrderedMap<std::string, DateTime> m_dateTimeDownloadFile;  // by path
};

}  // namespace game
