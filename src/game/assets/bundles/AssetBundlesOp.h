#pragma once

#include "engine/base/Shared.h"
#include "game/assets/common/PellAsyncOperation.h"

namespace game {

/// Work on bundles. The manager performs it once, and then updates it each frame until it has a result.
class AssetBundlesOp : public PellAsyncOperation {
public:
    enum class EResult {
        None,
        Success,
        Canceled,
        Error_Internal,
        Error_AB_Handle_Not_Found,
        Error_AB_Couldnt_Be_Loaded,
        Error_Asset_Not_Found_In_AB,
        Error_AB_Is_Not_A_Scene_Bundle,
        Error_AB_Is_Not_Loaded,
        Error_AB_Is_Not_Downloadable,
        Error_AB_Disk_IOException,
        Error_AB_Disk_UnauthorizedAccess,
        Error_AB_Download_Internal,
    };
    /// Called once, whatever happens afterwards.
    using OnDoneCallback = Callback<EResult>;

    static bool IsResultError(EResult result) { return result > EResult::Success; }

    void Perform(OnDoneCallback onDone) {
        m_onDone = std::move(onDone);
        ExtendedPerform();
    }
    void Update() {
        if (!isDone()) ExtendedUpdate();
    }

    EResult result() const { return m_result; }
    bool isDone() const override { return m_result != EResult::None; }
    float progress() const override { return ShownProgress(ExtendedProgress()); }
    void Cancel() override { NotifyOnDone(EResult::Canceled); }

protected:
    virtual void ExtendedPerform() = 0;
    virtual void ExtendedUpdate() {}
    virtual float ExtendedProgress() const { return 0.f; }

    void NotifyOnDone(EResult result) {
        if (isDone()) return;
        m_result = result;
        std::exchange(m_onDone, {})(result);
    }

private:
    OnDoneCallback m_onDone;
    EResult m_result = EResult::None;
};

/// The caller's hold on an operation. Dropping it stops nothing.
using AssetBundlesOpRequest = Shared<AssetBundlesOp>;

}  // namespace game
