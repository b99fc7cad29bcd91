#pragma once

#include "game/assets/downloadables/Handle.h"

namespace game::Downloadables {

/// Acts out a download, for work on the screens that show one. Times are seconds of real time.
class MockHandle : public Handle {
public:
    MockHandle(int64_t downloadedBytesAtStart, int64_t totalBytes, double timeToDownload);

    /// From `time` after its start, this is its error. No bytes come while there is one.
    void AddAction(double time, EError error);

    bool IsAvailable() const override { return GetDownloadedBytes() >= m_totalBytes; }
    int64_t GetDownloadedBytes() const override;
    int64_t GetTotalBytes() const override { return m_totalBytes; }
    float GetSpeed() const override { return m_downloadSpeed; }
    void SetIsPermissionRequested(bool requested) override { m_permissionRequested = requested; }
    void SetIsPermissionGranted(bool granted) override { m_permissionGranted = granted; }
    void Update() override;

private:
    bool ExtendedNeedsToRequestPermission() const override { return !m_permissionRequested; }
    bool ExtendedGetIsPermissionGranted() const override { return m_permissionGranted; }
    Error::EType ExtendedGetErrorType() const override { return EErrorToErrorType(m_error); }
    void AdvanceTo(double time);

    int64_t m_downloadedBytesAtStart;
    int64_t m_totalBytes;
    double m_timeToDownload;
    double m_timeAtStart;
    double m_lastUpdateTime = 0;  // since the start
    double m_downloadingTime = 0;
    float m_downloadSpeed = 0.f;
    bool m_permissionRequested = false;
    bool m_permissionGranted = false;
    EError m_error = EError::NONE;
    std::multimap<double, EError> m_actions;
};

/// The same, but it stands still until the player has been asked.
class AllDownloadablesMockHandle : public MockHandle {
public:
    using MockHandle::MockHandle;

    void Update() override {
        if (!NeedsToRequestPermission()) MockHandle::Update();
    }
};

}  // namespace game::Downloadables
