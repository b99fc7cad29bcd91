#pragma once

#include "engine/base/Ref.h"
#include "game/assets/common/PellListUtils.h"
#include "game/assets/downloadables/Error.h"

namespace game::Downloadables {

class CatalogEntryStatus;
class Manager;

/// The game's view of some downloadable files: how far they are, whether the player must be asked, and what is wrong.
class Handle {
public:
    /// What the player is told. A lower value is the more pressing.
    enum class EError {
        NO_WIFI,
        NO_CONNECTION,
        STORAGE,
        STORAGE_PERMISSION,
        AUTOMATIC_DOWNLOAD_DISABLED,
        AUTOMATIC_DOWNLOAD_NOT_ALLOWED,
        UNKNOWN,
        NONE
    };
    enum class DownloadState { NOT_STARTED, DOWNLOADING, SUCCESSFUL, ERROR };

    static EError ErrorTypeToEError(Error::EType type);
    static Error::EType EErrorToErrorType(EError error);

    virtual ~Handle() = default;

    virtual bool IsAvailable() const = 0;
    virtual int64_t GetDownloadedBytes() const = 0;
    virtual int64_t GetTotalBytes() const = 0;
    /// Bytes per second.
    virtual float GetSpeed() const = 0;
    virtual void SetIsPermissionRequested(bool requested) = 0;
    /// For mobile data.
    virtual void SetIsPermissionGranted(bool granted) = 0;
    virtual void AddDownloadableIds(const IdList& ids) {}
    virtual IdList GetDownloadableIds() const { return {}; }
    /// Forgets the latest errors, and so the rest that follows one.
    virtual void Retry() {}
    /// Keeps the download going. Whoever shows the handle or waits for it calls this.
    virtual void Update() {}

    /// 0..1.
    float Progress() const;
    bool NeedsToRequestPermission() const { return !IsAvailable() && ExtendedNeedsToRequestPermission(); }
    bool GetIsPermissionGranted() const { return !NeedsToRequestPermission() && ExtendedGetIsPermissionGranted(); }
    Error::EType GetErrorType() const { return IsAvailable() ? Error::EType::None : ExtendedGetErrorType(); }
    int GetErrorCode() const { return static_cast<int>(GetErrorType()); }
    EError GetError() const { return ErrorTypeToEError(GetErrorType()); }
    DownloadState GetState() const;
    int64_t GetDiskOverflowBytes() const { return GetTotalBytes() - GetDownloadedBytes(); }

protected:
    virtual bool ExtendedNeedsToRequestPermission() const = 0;
    virtual bool ExtendedGetIsPermissionGranted() const = 0;
    virtual Error::EType ExtendedGetErrorType() const = 0;
};

/// Reads every answer from the manager. With no groups it needs no permission, and with no ids it is available.
class ProductionHandle : public Handle {
public:
    explicit ProductionHandle(Manager& manager, IdList groupIds = {}, IdList downloadableIds = {});
    ProductionHandle() = default;

    bool IsAvailable() const override;
    int64_t GetDownloadedBytes() const override;
    int64_t GetTotalBytes() const override;
    float GetSpeed() const override;
    void SetIsPermissionRequested(bool requested) override;
    void SetIsPermissionGranted(bool granted) override;
    void AddDownloadableIds(const IdList& ids) override { PellListUtils::AddRange(m_downloadableIds, ids); }
    IdList GetDownloadableIds() const override { return m_downloadableIds; }
    void Retry() override;
    /// Once the player has been asked, requests the missing files that are not resting after an error.
    void Update() override;

private:
    bool ExtendedNeedsToRequestPermission() const override;
    bool ExtendedGetIsPermissionGranted() const override;
    Error::EType ExtendedGetErrorType() const override;
    std::vector<CatalogEntryStatus*> entries() const;

    Ref<Manager> m_manager;
    IdList m_groupIds;
    IdList m_downloadableIds;
};

}  // namespace game::Downloadables
