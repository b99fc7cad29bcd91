#pragma once

#include "engine/device/Device.h"
#include "game/assets/downloadables/Config.h"

namespace game::Downloadables {

/// An update fetches a file that was downloaded before; a load is a question whether one is there.
enum class TrackerAction { Download, Update, Load };

/// Turns downloads into analytics events, with a limit on those for each file and kind of error.
class Tracker {
public:
    using EAction = TrackerAction;

    /// How things stood at the start or the end of an action.
    struct Moment {
        double time = 0;
        int64_t existingSize = 0;
        Reachability reachability = Reachability::None;
    };
    struct Report {
        EAction action;
        std::string downloadableId;
        int64_t totalSize;
        Moment start;
        Moment end;
        Error::EType error = Error::EType::None;
        bool maxAttemptsReached = false;
    };

    explicit Tracker(Config config) : m_config(std::move(config)) {}
    virtual ~Tracker() = default;

    void NotifyDownloadStart(const std::string& downloadableId, Moment start, int64_t totalSize, bool isUpdate);
    /// Ignored unless that download was the last to start.
    void NotifyDownloadEnd(const std::string& downloadableId, Moment end, Error::EType error);

    virtual void TrackActionStart(const Report& report) = 0;
    virtual void TrackActionEnd(const Report& report) = 0;

private:
    Config m_config;
    std::map<std::pair<std::string, Error::EType>, int> m_errorCounts;
    std::optional<Report> m_currentDownload;
};

}  // namespace game::Downloadables
