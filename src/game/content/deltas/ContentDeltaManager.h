#pragma once

#include "engine/base/Shared.h"
#include "engine/scene/Component.h"
#include "game/content/deltas/ContentDeltaData.h"
#include "game/content/deltas/DeltaArchives.h"
#include "game/content/deltas/DeltaFilesInfo.h"

namespace game {

class CachedServerDeltaDataManager;

enum class eDeltaContentResult {
    E_DELTA_CONTENT_OK,
    E_DELTA_CONTENT_NOT_READY,     ///< The packaged text, since no download has ended yet.
    E_DELTA_CONTENT_CRC_ISSUE,     ///< The patched text, which failed its check.
    E_DELTA_CONTENT_PAROLE_ISSUE,  ///< The packaged text, since the archives would not open.
    E_DELTA_CONTENT_ERROR,         ///< There is no such file.
    E_DELTA_CONTENT_UNKNOWN,
};

/// A packaged text file as the game should see it.
struct DeltaContent {
    eDeltaContentResult result = eDeltaContentResult::E_DELTA_CONTENT_UNKNOWN;
    std::string text;
};

class ContentDeltaListener : public Trackable {
public:
    virtual void onContentDeltaInitialised(bool wasSuccessful) {}
    virtual void onContentDeltaAllDownloaded(bool wasSuccessful, int64_t downloadedSize) {}
    /// Comes in every outcome.
    virtual void onContentReady() {}
    virtual void onServerAssetsLUTReceived(const ContentDeltaData& serverTable) {}
};

/// Keeps the packaged rules and texts in step with the server. It compares the built-in lookup table with the server's,
/// downloads the delta archives between them and serves every packaged text file. The archives are tracked but not
/// opened: patches reach it only through `AddPatch`.
class ContentDeltaManager : public Component {
    CLASS(ContentDeltaManager, Component)

public:
    static constexpr std::string_view CONTENT_DELTA_ENDPOINT = "/assetsLUT";

    struct Options {
        std::string assetsLUTPath;
        /// Uses a server's table from the next launch on, and so never waits for the server.
        bool cacheServerAssetsLUT = false;
        /// Whether the network layer keeps its other requests when it gives up on this one.
        bool commandResponseToRetries = true;
        bool combinedData = false;
        bool useAssetBundlesFormat = false;
        std::string platform;
    };

    /// How the work on one table ended.
    struct Outcome {
        bool tableReceived = false;
        bool neededToDownload = false;
        bool downloaded = false;

        bool succeeded() const { return tableReceived && (!neededToDownload || downloaded); }
    };
    using Completion = Callback<Outcome>;

    static Ptr<ContentDeltaManager> SharedInstance();
    ContentDeltaManager();
    ~ContentDeltaManager() override;

    /// A second call does nothing. Throws when the built-in table is missing.
    void Initialise(Options options);
    bool CheckIfInitialised() const { return m_bInitialised; }
    const Options& options() const { return m_options; }
    bool NeedsToCacheAssetsLUTFromServer() const { return m_kCachedServerDeltaDataManager != nullptr; }

    void AddListener(ContentDeltaListener* listener);
    void RemoveListener(ContentDeltaListener* listener);

    const ContentDeltaData& localDeltaData() const { return m_kLocalDeltaData; }
    /// None until one has come from the server or the cache.
    Shared<const ContentDeltaData> serverDeltaData() const { return m_kServerDeltaData; }
    /// With the address completed for this build's environment.
    ContentDeltaData ProcessDeltaData(const Json& document) const;
    /// None, with a warning, for a text that is no JSON object or whose release is no number.
    Shared<const ContentDeltaData> ParseTable(std::string_view text) const;

    /// Asks the cache if there is one, else the server. Does nothing before `Initialise`.
    void RequestAssetsLUT();
    void RequestAssetsLUTFromServer();
    /// The parameters of that request, in order.
    OrderedMap<std::string, std::string> RequestParameters() const;
    bool OnContentDeltaResponse(const std::string& response, const std::string& command, int httpCode);
    void OnRequestAssetsLUTResponse(bool success, std::string_view text, bool downloadAllowed, Completion onReady,
                                    bool notifyInit);

    /// Drops any download under way. `onReady` runs in a later frame.
    void CheckAndDownloadAllDeltaContent(const ContentDeltaData& table, bool downloadAllowed, Completion onReady);
    void OnDownloadedFile(bool failed, const std::string& fileName, int64_t size);
    void OnAllContentDeltasAreDownloaded(Outcome outcome);
    void ResetDeltaContentDownloaded();
    /// Whether the download has ended, however it went.
    bool AreContentDeltasDownloadedAndReady() const { return m_bInitialised && m_download.ended; }

    /// For after the rules were reloaded. From a success on, the server is told its table's revision.
    void ContentIsReadyForServerRevision(bool deltasSuccess);
    void OnContentReady();

    /// With `cacheResult`, the next read of the path takes this one's result.
    DeltaContent ProcessContentDeltasForFile(const std::string& path, bool cacheResult = false,
                                             bool useOriginalFile = false);
    /// The delta versions that patch the file, in order.
    std::vector<int> IsFileWithDeltas(std::string_view path) const;
    /// These two hold until the next download starts.
    void AddPatch(int deltaVersion, DeltaFilesInfo patch) {
        m_download.patches.emplace(deltaVersion, std::move(patch));
    }
    void ReportParoleIssue() { m_download.paroleFailed = true; }
    bool IsThereParoleIssue() const { return m_download.paroleFailed; }

    /// Checks the packaged files against the built-in table, one a frame. Only those of `gameContentFolder` can fail.
    Routine ReviewCurrentServerCRCs(std::vector<std::string> contentFolders, std::string gameContentFolder);
    bool GetContentCRCCheckFailed() const { return m_download.crcCheckFailed; }

private:
    /// Everything that starts afresh with a new table.
    struct Download {
        std::optional<DeltaArchives> archives;
        Completion onReady;
        Outcome outcome;
        int64_t size = 0;
        bool ended = false;
        bool unreported = false;
        bool paroleFailed = false;
        bool crcCheckFailed = false;
        std::multimap<int, DeltaFilesInfo> patches;  // by delta version
        std::map<std::string, DeltaContent> cachedResults;
    };

    void OnFrame() override;
    void NotifyListeners(const std::function<void(ContentDeltaListener&)>& notify);
    void StartDownload();
    DeltaContent Patch(std::string_view path, std::string text) const;

    Options m_options;
    bool m_bInitialised = false;
    std::vector<Ref<ContentDeltaListener>> m_kContentDeltaListeners;
    ContentDeltaData m_kLocalDeltaData;
    Shared<const ContentDeltaData> m_kServerDeltaData;
    std::unique_ptr<CachedServerDeltaDataManager> m_kCachedServerDeltaDataManager;
    Download m_download;
    int m_downloadNumber = 0;
};

}  // namespace game
