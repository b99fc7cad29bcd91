#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Answers for the application's expansion file. This build ships whole, so there is never one to fetch.
class ExpansionFileDownloader : public Component {
    CLASS(ExpansionFileDownloader, Component)

public:
    enum class Result { Success, UserDownloadPermissionRequired, ErrorStorage, ErrorDownload };

    bool IsExpansionFileReady() const { return true; }
    /// Calls back, with the result and a message, before it returns.
    void GetExpansionFile(const Callback<Result, const std::string&>& callback, bool userAcceptedDownload) const;
};

}  // namespace game
