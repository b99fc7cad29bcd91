#pragma once

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/http/Http.h"
#include "game/core/time/DeltaTimer.h"
#include "game/net/transport/Packets.h"

namespace game {

/// Named queues of downloads. Each fetches one file at a time, and the queues run side by side.
class FileDownloads : public Trackable {
public:
    static constexpr std::string_view DEFAULT_QUEUE = "default_download_thread";

    struct Download {
        std::string key;
        HttpRequest request;
        OnDownload onResponse;
        /// Tries again after every failure, until it works or is cleared.
        bool mustRetry = false;
    };

    void Add(std::string_view queueName, Download download);
    void Update();
    /// Every download fails: those that wait at once, those under way in a later frame.
    void Clear();

private:
    struct Queue {
        std::deque<Download> waiting;
        /// Of the first download, while it is under way.
        std::shared_ptr<HttpCall> call;
        bool cancelled = false;
        DeltaTimer retryTimer;
    };

    static void Finish(Queue& queue);

    std::map<std::string, Queue, std::less<>> m_queues;
};

/// Downloads a list of files into one folder, in order, and reports them together. The first failure ends it.
class BunchOfFilesToDownload : public std::enable_shared_from_this<BunchOfFilesToDownload> {
public:
    BunchOfFilesToDownload(std::string key, const std::vector<std::string>& urls, Files::Path folder,
                           OnDownload onResponse);
    /// Starts the next file, or reports if there is none.
    void DownloadNextFile();

private:
    void OnFileEnded(bool failed, const std::string& fileName, int64_t size);
    void Report(bool failed);

    std::string m_key;
    std::deque<std::string> m_urls;
    Files::Path m_folder;
    OnDownload m_onResponse;
    Json m_files = Json::Array();
    int64_t m_totalDownloaded = 0;
};

}  // namespace game
