/*
 * Serves a request for a remote file by asking the server for its date, downloading it when that
 * date differs from the stored one or the local copy is missing or empty, and reporting the
 * outcome. DownloadFile picks the path and starts Refresh, which awaits Fetch and alone calls
 * back. Fetch moves a shared result forward as it passes each stage, so stopping early leaves the
 * right outcome behind. The dates live in one map by path, read from the preferences in OnCreate
 * and written back whole after a change.
 */
#include "game/assets/remote/GenericFileDownloaderManager.h"

#include "engine/base/Preferences.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/http/HttpDate.h"
#include "engine/http/Url.h"
#include "engine/reflect/Describe.h"
#include "game/core/files/FileUtils.h"
#include "game/core/framework/GameContext.h"
#include "game/net/NetworkManager.h"

namespace game {
namespace {

constexpr int HTTP_OK = 200;
constexpr float SETTLE_SECONDS = 1.f;
/// The network layer drops its requests without a word when it is reset.
constexpr double GIVE_UP_SECONDS = 300;

/// What a routine waits for from the network layer.
template <class T>
struct Answer {
    // After a timeout the value still has its default, so the waiting routine treats silence like
    // a failure.
    bool due() const { return came || Time::Real() >= deadline; }

    double deadline = Time::Real() + GIVE_UP_SECONDS;
    bool came = false;
    T value{};
};

std::optional<DateTime> LastModified(const std::string& headersJson) {
    const Json headers = Json::Parse(headersJson);
    for (const auto& [name, value] : headers.members()) {
        if (Strings::EqualsIgnoringCase(name, "Last-Modified")) return HttpDate::Parse(value.AsString());
    }
    return std::nullopt;
}

}  // namespace

DESCRIBE(GenericFileDownloaderManager)

Ptr<GenericFileDownloaderManager> GenericFileDownloaderManager::SharedInstance() {
    static Ref<GenericFileDownloaderManager> s_pInstance;
    if (!s_pInstance) s_pInstance = GameContext::AddMainComponent<GenericFileDownloaderManager>();
    return s_pInstance;
}

std::string GenericFileDownloaderManager::GetFileNameFromUrl(std::string_view url) {
    const bool absolute = Strings::Contains(url, "://");
    if (absolute) url = url.substr(0, url.find_first_of("?#"));
    std::string name(url.substr(url.rfind('/') + 1));
    // A plus is escaped beforehand so that it is still a plus after the unescaping.
    if (absolute) name = Url::Unescape(Strings::Replace(name, "+", "%2B"));
    // The stored dates are separated by these two.
    return Files::IsPlainName(name) && name.find_first_of("#;") == name.npos ? name : "";
}

void GenericFileDownloaderManager::OnCreate() {
    for (const std::string& entry : Strings::Words(Preferences::GetString(KEY_DATE_TIMES), ";")) {
        const size_t mark = entry.rfind('#');
        // Without a mark, npos + 1 wraps to 0 and the whole entry is parsed as a date, so the
        // second test is what rejects it.
        if (const auto date = DateTime::Parse(entry.substr(mark + 1)); date && mark != entry.npos)
            m_dateTimeDownloadFile.emplace(entry.substr(0, mark), *date);
    }
}

void GenericFileDownloaderManager::SaveDates() const {
    std::vector<std::string> entries;
    for (const auto& [path, date] : m_dateTimeDownloadFile) entries.push_back(path + '#' + date.ToString());
    Preferences::SetString(KEY_DATE_TIMES, Strings::Join(entries, ";"));
}

void GenericFileDownloaderManager::UntrackFileDateTimeUnder(std::string_view filepath) {
    for (const std::string& path : m_dateTimeDownloadFile.keys()) {
        // The comparison is plain text: "img/a" also matches "img/ab.png".
        if (path.starts_with(filepath)) m_dateTimeDownloadFile.erase(path);
    }
    SaveDates();
}

std::string GenericFileDownloaderManager::DownloadFile(const std::string& url, const Files::Path& destination,
                                                       OnResult callback) {
    const Files::Path folder = destination.empty() ? FileUtils::GetDeviceStoragePath(DOWNLOAD_FOLDER) : destination;
    const std::string name = GetFileNameFromUrl(url);
    const std::string id = std::to_string(m_currentId++);
    // A request that cannot be stored still gets an id and its callback; the empty path makes
    // Refresh skip the fetch.
    const bool storable = !name.empty() && Files::CreateFolder(folder);
    StartRoutine(Refresh(id, url, storable ? folder / name : Files::Path(), std::move(callback)));
    return id;
}

Routine GenericFileDownloaderManager::Refresh(std::string id, std::string url, Files::Path path, OnResult callback) {
    const auto result = std::make_shared<eResult>(eResult::E_NO_URL);
    if (!path.empty() && Strings::Contains(url, "://")) co_await Fetch(url, path, result);
    if (!Files::Size(path)) *result = eResult::E_ERROR;
    // Even when nothing was awaited above, the caller has the id before the callback brings it.
    co_await NextFrame();
    callback(id, *result);
}

Routine GenericFileDownloaderManager::Fetch(std::string url, Files::Path path, std::shared_ptr<eResult> result) {
    // The reply handler shares ownership, so a reply after the deadline still writes to live
    // memory.
    const auto date = std::make_shared<Answer<std::optional<DateTime>>>();
    NetworkManager::SharedInstance()->UploadExternalPacket(
        url, "HEAD", "Rarizov", {}, [date](const std::string&, int status, const std::string& headers) {
            date->came = true;
            if (status == HTTP_OK) date->value = LastModified(headers);
        });
    co_await Until([&] { return date->due(); });
    // No date leaves the result at E_NO_URL and the old copy untouched.
    if (!date->value) co_return;

    const DateTime* stored = m_dateTimeDownloadFile.Find(path.string());
    // Any difference counts, not just a newer date: a server that goes back from 5 May to 3 May
    // causes a download too.
    if (!stored || *stored != *date->value || Files::Size(path).value_or(0) == 0) {
        *result = eResult::E_NO_DOWNLOAD;
        // Only an existing empty file equals 0 here, a missing one does not. With it gone, a
        // failed download ends as E_ERROR instead of passing for an older copy.
        if (Files::Size(path) == 0 && !Files::Delete(path)) co_return;
        const auto fetched = std::make_shared<Answer<bool>>();
        NetworkManager::SharedInstance()->DownloadFile(path.string(), url, path,
                                                       [fetched](bool failed, const std::string&, int64_t) {
                                                           fetched->came = true;
                                                           fetched->value = !failed;
                                                       });
        co_await Until([&] { return fetched->due(); });
        if (!fetched->value) co_return;
        co_await Seconds(SETTLE_SECONDS);
        // Stored only after a successful download, so a failed one is tried again on the next
        // request.
        m_dateTimeDownloadFile[path.string()] = *date->value;
        SaveDates();
    }
    *result = eResult::E_OK;
}

}  // namespace game
