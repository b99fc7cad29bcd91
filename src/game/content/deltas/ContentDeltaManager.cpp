/*
 * Compares the built-in lookup table with one from the server or the cache, downloads the archives
 * between the two and serves packaged texts with their patches applied. Initialise has to come
 * first, since it loads the local table and registers the endpoint. A response then passes through
 * OnRequestAssetsLUTResponse to CheckAndDownloadAllDeltaContent, and OnFrame reports the end of
 * that work through the stored completion. State that belongs to one table sits in m_download and
 * is replaced as a whole when work on the next table begins.
 */
#include "game/content/deltas/ContentDeltaManager.h"

#include "engine/base/Log.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "game/content/deltas/CachedServerDeltaDataManager.h"
#include "game/content/settings/KestioSettings.h"
#include "game/core/collections/ListExt.h"
#include "game/core/files/FileUtils.h"
#include "game/core/framework/GameContext.h"
#include "game/core/text/StringUtils.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerManager.h"

namespace game {
namespace {

using enum eDeltaContentResult;

constexpr int HTTP_OK = 200;

// Without a slash, rfind gives npos, and adding 1 wraps it to 0, so the whole path is returned.
std::string_view FileNameOf(std::string_view path) {
    return path.substr(path.rfind('/') + 1);
}

/// Leaves out line ends, so that it is the same on every system.
int64_t ContentChecksum(std::string text) {
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    return StringUtils::CRC32(text);
}

}  // namespace

DESCRIBE(ContentDeltaManager)

ContentDeltaManager::ContentDeltaManager() = default;
// Defined here, where CachedServerDeltaDataManager is a complete type; the header only declares
// it, and the unique_ptr member could not delete it there.
ContentDeltaManager::~ContentDeltaManager() = default;

Ptr<ContentDeltaManager> ContentDeltaManager::SharedInstance() {
    static Ref<ContentDeltaManager> s_pInstance;
    if (!s_pInstance) s_pInstance = GameContext::AddMainComponent<ContentDeltaManager>();
    return s_pInstance;
}

// The initialised flag is set last, so a throw for a missing table leaves the manager
// uninitialised and a later call can try again.
void ContentDeltaManager::Initialise(Options options) {
    if (m_bInitialised) return;
    m_options = std::move(options);
    const std::shared_ptr<TextAsset> builtIn = Resources::Load<TextAsset>(m_options.assetsLUTPath);
    if (!builtIn) throw std::runtime_error("==LL== load resource error:" + m_options.assetsLUTPath);
    if (const Shared<const ContentDeltaData> table = ParseTable(builtIn->text())) {
        m_kLocalDeltaData = *table;
    } else {
        // The local table keeps its defaults. Its empty release does not equal a server release
        // such as 1.4.0, so OnRequestAssetsLUTResponse starts no download for that table.
        Log::Error("The lookup table {} is damaged, so no content deltas will be used", m_options.assetsLUTPath);
    }
    NetworkManager::SharedInstance()->RegistryEndPoint(CONTENT_DELTA_ENDPOINT, EPacketEncryption::E_ENCRYPTION_NONE,
                                                       {HTTP_OK, 500},
                                                       {this, &ContentDeltaManager::OnContentDeltaResponse});
    ServerManager::SharedInstance()->SetRevisionVersion(m_kLocalDeltaData.m_iRevisionVersion);
    // The existence of this object is the switch for cached mode: requests, responses and
    // NeedsToCacheAssetsLUTFromServer all test the pointer.
    if (m_options.cacheServerAssetsLUT)
        m_kCachedServerDeltaDataManager = std::make_unique<CachedServerDeltaDataManager>(*this);
    m_bInitialised = true;
}

void ContentDeltaManager::AddListener(ContentDeltaListener* listener) {
    ListExt::AddUnique(m_kContentDeltaListeners, Ref(listener));
}

void ContentDeltaManager::RemoveListener(ContentDeltaListener* listener) {
    ListExt::Remove(m_kContentDeltaListeners, Ref(listener));
}

void ContentDeltaManager::NotifyListeners(const std::function<void(ContentDeltaListener&)>& notify) {
    // Walks a copy, because a listener may add or remove listeners from inside its callback, which
    // would invalidate iterators of the member. One added meanwhile is first called in the next
    // round.
    for (ContentDeltaListener* listener : std::vector(m_kContentDeltaListeners)) {
        if (listener) notify(*listener);
    }
}

ContentDeltaData ContentDeltaManager::ProcessDeltaData(const Json& document) const {
    ContentDeltaData table = ContentDeltaData::FromJson(document);
    // Without an address there is nothing to complete, so the table goes back as parsed.
    if (!document.Has("urlBase")) return table;
    if (m_options.useAssetBundlesFormat) {
        const auto environment = ServerManager::SharedInstance()->GetServerConfig().m_eBuildEnvironment;
        table.m_strURLBase = KestioConstants::GetUrlWithEnvironment(table.m_strURLBase, environment);
    }
    table.m_strURLBase = ServerManager::SharedInstance()->ProcessURLWithHTTPS(table.m_strURLBase);
    return table;
}

Shared<const ContentDeltaData> ContentDeltaManager::ParseTable(std::string_view text) const {
    auto table = std::make_shared<const ContentDeltaData>(ProcessDeltaData(Json::Parse(text)));
    if (table->HasValidRelease()) return table;
    Log::Warning("An assets lookup table is refused: it is not JSON, or its release is not a number");
    return nullptr;
}

void ContentDeltaManager::RequestAssetsLUT() {
    m_kCachedServerDeltaDataManager ? m_kCachedServerDeltaDataManager->RequestAssetsLUT()
                                    : RequestAssetsLUTFromServer();
}

void ContentDeltaManager::RequestAssetsLUTFromServer() {
    if (!m_bInitialised) return;
    ServerManager::SharedInstance()->SendCommand(CONTENT_DELTA_ENDPOINT, RequestParameters());
}

// The first two parameters are switches: their presence carries the meaning and their value stays
// empty. Bundles format with platform "x" gives v2 = "" and platform = "x".
OrderedMap<std::string, std::string> ContentDeltaManager::RequestParameters() const {
    OrderedMap<std::string, std::string> parameters;
    if (m_options.useAssetBundlesFormat) parameters["v2"] = "";
    if (m_options.combinedData) parameters["combined"] = "";
    if (!m_options.platform.empty()) parameters["platform"] = m_options.platform;
    return parameters;
}

// The return value comes from the options alone and does not tell whether the response was usable.
bool ContentDeltaManager::OnContentDeltaResponse(const std::string& response, const std::string& command,
                                                 int httpCode) {
    const bool success = httpCode == HTTP_OK;
    if (m_kCachedServerDeltaDataManager) {
        m_kCachedServerDeltaDataManager->OnRequestAssetsLUTResponseFromServer(success, response);
    } else {
        OnRequestAssetsLUTResponse(success, response, true,
                                   {this, &ContentDeltaManager::OnAllContentDeltasAreDownloaded}, true);
    }
    return m_options.commandResponseToRetries;
}

// Listeners hear of the initialisation first, then of the table, and onReady comes last. A table
// of another release is still stored and announced, but downloads nothing. In that case, as after
// a failure, onReady runs at once with an empty outcome, which counts as not succeeded; otherwise
// it waits for OnFrame.
void ContentDeltaManager::OnRequestAssetsLUTResponse(bool success, std::string_view text, bool downloadAllowed,
                                                     Completion onReady, bool notifyInit) {
    const Shared<const ContentDeltaData> table = success ? ParseTable(text) : nullptr;
    if (notifyInit)
        NotifyListeners([&](ContentDeltaListener& listener) { listener.onContentDeltaInitialised(success); });
    if (table) {
        m_kServerDeltaData = table;
        NotifyListeners([&](ContentDeltaListener& listener) { listener.onServerAssetsLUTReceived(*table); });
        if (table->m_iReleaseVersion == m_kLocalDeltaData.m_iReleaseVersion) {
            return CheckAndDownloadAllDeltaContent(*table, downloadAllowed, std::move(onReady));
        }
    }
    onReady({});
}

// With local and server deltas both at 12 nothing is needed, and the outcome succeeds without a
// download. With 12 against 15, no complete archives and downloads not allowed, the work ends at
// once as well, but the outcome has neededToDownload without downloaded and so fails.
void ContentDeltaManager::CheckAndDownloadAllDeltaContent(const ContentDeltaData& table, bool downloadAllowed,
                                                          Completion onReady) {
    ResetDeltaContentDownloaded();
    const DeltaArchives& archives =
        m_download.archives.emplace(KestioSettings::LoadOrDefault()->GetClientBuildVersion(), m_kLocalDeltaData, table,
                                    NeedsToCacheAssetsLUTFromServer());
    m_download.onReady = std::move(onReady);
    m_download.outcome = {.tableReceived = true, .neededToDownload = !archives.AreComplete()};
    // The order matters: PrepareFolder removes what was stored before, so it must not run when the
    // archives are already complete.
    const bool canDownload =
        m_download.outcome.neededToDownload && archives.PrepareFolder() && !archives.Addresses().empty();
    if (canDownload && downloadAllowed) return StartDownload();
    m_download.ended = m_download.unreported = true;
}

void ContentDeltaManager::StartDownload() {
    // A download that ends after a later one has begun no longer counts.
    const auto onEnded = [this, number = ++m_downloadNumber](bool failed, const std::string& files, int64_t size) {
        if (number == m_downloadNumber) OnDownloadedFile(failed, files, size);
    };
    NetworkManager::SharedInstance()->DownloadBunchOfFiles(
        "deltaBunch", m_download.archives->Addresses(), FileUtils::GetDeviceStoragePath(m_download.archives->folder()),
        {this, onEnded});
}

// Only records the result; OnFrame passes it on. Without archives no table is being worked on, and
// the call is ignored.
void ContentDeltaManager::OnDownloadedFile(bool failed, const std::string& fileName, int64_t size) {
    if (!m_download.archives) return;
    if (!failed) m_download.size += size;
    m_download.outcome.downloaded = !failed;
    m_download.ended = m_download.unreported = true;
}

// Listeners hear of a download from here, never from inside the network layer's call.
void ContentDeltaManager::OnFrame() {
    // Cleared before the completion runs, since that may begin work on another table and set the
    // flag again. Clearing it afterwards would lose the second report.
    if (!std::exchange(m_download.unreported, false)) return;
    if (m_download.outcome.downloaded && !m_download.archives->MarkComplete()) {
        Log::Warning("Cannot mark the content deltas in {} complete; they will be downloaded again",
                     m_download.archives->folder());
    }
    // Copies, since falling back on another table starts `m_download` afresh from inside the call.
    const Completion onReady = m_download.onReady;
    onReady(Outcome(m_download.outcome));
}

// With a cached table manager, onContentReady is held back here and goes out through
// OnContentReady instead.
void ContentDeltaManager::OnAllContentDeltasAreDownloaded(Outcome outcome) {
    NotifyListeners([&](ContentDeltaListener& listener) {
        listener.onContentDeltaAllDownloaded(outcome.succeeded(), m_download.size);
        if (!m_kCachedServerDeltaDataManager) listener.onContentReady();
    });
}

// Raising the number disowns a running download. From 0, a reset gives 1 and the start takes 2;
// the next reset and start give 3 and 4, so a late callback holding 2 no longer matches.
void ContentDeltaManager::ResetDeltaContentDownloaded() {
    m_download = {};
    ++m_downloadNumber;
}

// Acts only on a server table of the built-in release. The cached table manager is told of
// failures too, while the revision set by Initialise changes only on success.
void ContentDeltaManager::ContentIsReadyForServerRevision(bool deltasSuccess) {
    if (!m_kServerDeltaData || m_kServerDeltaData->m_iReleaseVersion != m_kLocalDeltaData.m_iReleaseVersion) return;
    if (m_kCachedServerDeltaDataManager)
        m_kCachedServerDeltaDataManager->ContentIsReadyForServerRevision(deltasSuccess);
    if (deltasSuccess) ServerManager::SharedInstance()->SetRevisionVersion(m_kServerDeltaData->m_iRevisionVersion);
}

void ContentDeltaManager::OnContentReady() {
    NotifyListeners(&ContentDeltaListener::onContentReady);
}

DeltaContent ContentDeltaManager::ProcessContentDeltasForFile(const std::string& path, bool cacheResult,
                                                              bool useOriginalFile) {
    // extract removes the entry, so a cached result serves a single read. A read with
    // useOriginalFile drops it too, but goes on to the packaged text.
    if (auto cached = m_download.cachedResults.extract(path); cached && !useOriginalFile)
        return std::move(cached.mapped());
    const std::shared_ptr<TextAsset> file = Resources::Load<TextAsset>(path);
    if (!file) return {E_DELTA_CONTENT_ERROR};
    std::string packaged(file->text());
    // Tested before readiness, so this problem is reported even while no download has ended.
    if (m_download.paroleFailed) return {E_DELTA_CONTENT_PAROLE_ISSUE, std::move(packaged)};
    if (!AreContentDeltasDownloadedAndReady()) return {E_DELTA_CONTENT_NOT_READY, std::move(packaged)};
    // A file without patches is returned as it is, with no checksum comparison.
    if (useOriginalFile || IsFileWithDeltas(path).empty()) return {E_DELTA_CONTENT_OK, std::move(packaged)};

    DeltaContent content = Patch(path, std::move(packaged));
    if (cacheResult) m_download.cachedResults[path] = content;
    return content;
}

DeltaContent ContentDeltaManager::Patch(std::string_view path, std::string text) const {
    const std::string_view name = FileNameOf(path);
    // The multimap runs in ascending version order, and each patch works on the result of the one
    // before: 13 first, then 14 on its output. The first patch that fails ends the chain.
    for (const auto& [version, patch] : m_download.patches) {
        if (patch.m_strContentFilename != name) continue;
        std::optional<std::string> patched = patch.ProcessDeltaModifiers(text);
        if (!patched) return {E_DELTA_CONTENT_CRC_ISSUE, std::move(text)};
        text = std::move(*patched);
    }
    // A file the server table does not list, or a missing server table, passes unchecked. Line
    // ends do not count: "a\r\nb" and "a\nb" are both summed as "ab".
    const int64_t* expected = m_kServerDeltaData ? m_kServerDeltaData->m_kAssetCRCs.Find(name) : nullptr;
    const bool passed = !expected || *expected == ContentChecksum(text);
    return {passed ? E_DELTA_CONTENT_OK : E_DELTA_CONTENT_CRC_ISSUE, std::move(text)};
}

std::vector<int> ContentDeltaManager::IsFileWithDeltas(std::string_view path) const {
    std::vector<int> versions;
    for (const auto& [version, patch] : m_download.patches) {
        if (patch.m_strContentFilename == FileNameOf(path)) versions.push_back(version);
    }
    return versions;
}

// The parameters are taken by value because the coroutine outlives the call; references could
// dangle after the first wait.
Routine ContentDeltaManager::ReviewCurrentServerCRCs(std::vector<std::string> contentFolders,
                                                     std::string gameContentFolder) {
    for (const auto& [name, expected] : m_kLocalDeltaData.m_kAssetCRCs) {
        for (const std::string& folder : contentFolders) {
            const std::shared_ptr<TextAsset> file = Resources::Load<TextAsset>(fmt::format("{}/{}", folder, name));
            if (file && !folder.empty() && folder == gameContentFolder &&
                ContentChecksum(std::string(file->text())) != expected) {
                // The flag is part of m_download, so starting on a new table clears it.
                m_download.crcCheckFailed = true;
            }
            // Waits after each folder tried, found or not: a file in the third folder takes three
            // frames. The break comes after the wait, so that a hit also costs a frame.
            co_await NextFrame();
            if (file) break;
        }
    }
}

}  // namespace game
