/*
 * Runs the download queues from `Update`, and chains the files of a bunch by starting the next one
 * when the last has ended. A download stays at the front of its queue while its call is under way
 * or waits for a retry, and `Finish` removes it.
 */
#include "game/net/transport/FileDownloads.h"

#include "engine/base/Guard.h"
#include "engine/http/Url.h"
#include "game/net/NetworkManager.h"

namespace game {
namespace {

constexpr float RETRY_MILLISECONDS = 2000.f;

// "a/b.zip?v=1/2" gives "b.zip": the query goes first, as it may hold a slash. Without a slash,
// `npos + 1` wraps to 0 and the whole path is the name.
std::string FileNameOf(std::string_view url) {
    const std::string_view path = url.substr(0, url.find_first_of("?#"));
    return std::string(path.substr(path.rfind('/') + 1));
}

void Tell(const FileDownloads::Download& download, bool failed, int64_t size) {
    Guard(download.onResponse.owner(), [&] { download.onResponse(failed, download.key, size); });
}

}  // namespace

void FileDownloads::Add(std::string_view queueName, Download download) {
    std::string& url = download.request.url;
    if (url.find('?') == url.npos) url += "?DownloaderThread=" + Url::Escape(queueName);
    m_queues[std::string(queueName)].waiting.push_back(std::move(download));
}

void FileDownloads::Update() {
    for (auto& [name, queue] : m_queues) {
        // Finishing comes first, so the next download can start in the same frame.
        if (queue.call && queue.call->done()) Finish(queue);
        if (!queue.call && !queue.waiting.empty() && queue.retryTimer.IsFinished())
            queue.call = Http::Send(queue.waiting.front().request);
    }
}

void FileDownloads::Finish(Queue& queue) {
    const std::shared_ptr<HttpCall> call = std::exchange(queue.call, nullptr);
    const bool cancelled = std::exchange(queue.cancelled, false);
    const bool failed = cancelled || !call->response().ok();
    // The download keeps its place, so those behind it wait as well. A cancelled one is not
    // retried.
    if (failed && !cancelled && queue.waiting.front().mustRetry) return queue.retryTimer.Start(RETRY_MILLISECONDS);

    // Taken off the queue before the answer, since the callback may add to or clear the queues.
    const Download download = std::move(queue.waiting.front());
    queue.waiting.pop_front();
    Tell(download, failed, failed ? 0 : call->receivedBytes());
}

void FileDownloads::Clear() {
    std::vector<Download> dropped;
    for (auto& [name, queue] : m_queues) {
        if (queue.call) queue.call->Cancel();
        queue.cancelled = queue.call != nullptr;
        // `Finish` needs the front entry of a running call, so that one stays: of three downloads
        // with a call under way, two are dropped here.
        for (; queue.waiting.size() > (queue.call ? 1 : 0); queue.waiting.pop_back())
            dropped.push_back(std::move(queue.waiting.back()));
    }
    // Told only after the loop, because a callback may change the queues being walked.
    for (const Download& download : dropped) Tell(download, true, 0);
}

BunchOfFilesToDownload::BunchOfFilesToDownload(std::string key, const std::vector<std::string>& urls,
                                               Files::Path folder, OnDownload onResponse)
    : m_key(std::move(key)),
      m_urls(urls.begin(), urls.end()),
      m_folder(std::move(folder)),
      m_onResponse(std::move(onResponse)) {}

void BunchOfFilesToDownload::DownloadNextFile() {
    if (m_urls.empty()) return Report(false);
    const std::string fileName = FileNameOf(m_urls.front());
    if (!Files::IsPlainName(fileName)) return OnFileEnded(true, fileName, 0);
    // `shared_from_this` needs the bunch to be held by a `shared_ptr`.
    NetworkManager::SharedInstance()->DownloadFile(fileName, m_urls.front(), m_folder / fileName,
                                                   {shared_from_this(), &BunchOfFilesToDownload::OnFileEnded});
}

// A failed file is listed too, as the last entry, and the URLs after it are not tried.
void BunchOfFilesToDownload::OnFileEnded(bool failed, const std::string& fileName, int64_t size) {
    m_files.Add(Json::Object({{"filename", fileName}, {"fileSize", size}, {"bDownloadFailed", failed}}));
    m_totalDownloaded += size;
    m_urls.pop_front();
    failed ? Report(true) : DownloadNextFile();
}

void BunchOfFilesToDownload::Report(bool failed) {
    m_onResponse(failed, Json::Object({{m_key, m_files}}).ToString(), m_totalDownloaded);
}

}  // namespace game
