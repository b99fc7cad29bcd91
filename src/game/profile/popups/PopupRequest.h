#pragma once

#include "game/profile/popups/PopupMerge.h"

namespace game {

class PopupController;
enum class ESocialPlatform;

/// A chooser that waits with the `PersistenceFacade` until the loading scene is over. It takes itself off when done.
class PopupRequest : public Trackable {
public:
    /// Only the first call does anything.
    void Open() {
        if (!std::exchange(m_isOpen, true)) ExtendedOpen();
    }

protected:
    virtual void ExtendedOpen() = 0;
    void OnDone();

private:
    bool m_isOpen = false;
};

class PopupSyncPersistencesRequest final : public PopupRequest {
public:
    PopupSyncPersistencesRequest(SaveConflict conflict, bool dismissable, Callback<EConflictResult> onResolve)
        : m_conflict(std::move(conflict)), m_dismissable(dismissable), m_onResolve(std::move(onResolve)) {}

private:
    void ExtendedOpen() override;

    SaveConflict m_conflict;
    bool m_dismissable;
    Callback<EConflictResult> m_onResolve;
};

/// Keeping the local progress takes a sync of its own, which forces the implicit account over to this one.
class PopupImplicitMergeRequest final : public PopupRequest {
public:
    /// `onKeep` is told whether that worked.
    PopupImplicitMergeRequest(ESocialPlatform platformId, SaveConflict conflict, Callback<bool> onKeep,
                              Callback<> onRestore)
        : m_platformId(platformId),
          m_conflict(std::move(conflict)),
          m_onKeep(std::move(onKeep)),
          m_onRestore(std::move(onRestore)) {}

private:
    void ExtendedOpen() override;
    void OnKeepButton();
    void OnForcedMergeDone(ESyncResult result, ESyncResultDetail detail);
    void OpenErrorWhenForcingLocalProgress();
    void OnKeepProgress(bool success);
    void OnRestore();
    void Finish();
    void CloseChooser();

    ESocialPlatform m_platformId;
    SaveConflict m_conflict;
    Callback<bool> m_onKeep;
    Callback<> m_onRestore;
    Ref<PopupController> m_chooser;
    bool m_needsToPopRequest = false;
};

}  // namespace game
