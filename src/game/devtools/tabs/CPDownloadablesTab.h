#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "game/assets/downloadables/Error.h"
#include "game/devtools/tabs/CPTab.h"

namespace game {

namespace Downloadables {
class CatalogEntryStatus;
class CatalogGroup;
class Manager;
}  // namespace Downloadables

/// One downloadable: its id, how much of it is on the device, the error that holds it back, and a button that
/// deletes its files.
class CPDownloadablesBundleView {
public:
    using EType = Downloadables::Error::EType;

    static constexpr Color ERROR_TEXT_COLOR{1.f, 0.f, 0.f, 1.f};
    static constexpr Color ERROR_TEXT_COLOR_NO_ERROR{0.85f, 0.85f, 0.85f, 1.f};
    static constexpr Color BAR_COLOR_ERROR{1.f, 0.6f, 0.8f, 1.f};
    static constexpr Color BAR_COLOR_PROGRESS{1.f, 1.f, 0.5f, 1.f};
    static constexpr Color BAR_COLOR_FINISHED{0.5f, 1.f, 0.5f, 1.f};

    /// Without an entry the view shows nothing.
    void InitWithData(Downloadables::CatalogEntryStatus* entry);
    void Refresh(bool forced);
    void OnDelete();
    void OnGui();
    Color GetErrorColor(EType type) const { return type != EType::None ? ERROR_TEXT_COLOR : ERROR_TEXT_COLOR_NO_ERROR; }

    bool active() const { return m_entry != nullptr; }
    const Downloadables::CatalogEntryStatus* entry() const { return m_entry; }
    const std::string& errorText() const { return m_errorText; }
    const Color& errorTextColor() const { return m_errorTextColor; }
    const Color& barColor() const { return m_barColor; }
    const std::string& progressText() const { return m_progressText; }

private:
    Downloadables::CatalogEntryStatus* m_entry = nullptr;
    EType m_errorType = EType::None;
    std::string m_errorText;
    Color m_errorTextColor = ERROR_TEXT_COLOR_NO_ERROR;
    Color m_barColor = BAR_COLOR_PROGRESS;
    float m_progress = 0.f;
    std::string m_progressText;
};

/// One group of downloadables: its id and priority, its two mobile-data permissions, which can be switched, and a view
/// for each of its downloadables that the catalogue knows.
class CPDownloadablesGroupView {
public:
    void InitWithGroup(Downloadables::CatalogGroup* group, const Downloadables::Manager& manager);
    void Refresh(bool forced);
    void SetBackgroundColor(const Color& color) { m_background = color; }
    void OnPermissionRequestToggle(bool on);
    void OnPermissionGrantedToggle(bool on);
    void OnGui();

    Downloadables::CatalogGroup* group() const { return m_group; }
    std::span<const CPDownloadablesBundleView> bundles() const { return m_bundles; }
    std::span<CPDownloadablesBundleView> bundles() { return m_bundles; }
    const std::string& priorityText() const { return m_priorityText; }
    bool permissionRequested() const { return m_permissionRequested; }
    bool permissionGranted() const { return m_permissionGranted; }

private:
    Downloadables::CatalogGroup* m_group = nullptr;
    std::vector<CPDownloadablesBundleView> m_bundles;
    Color m_background;
    int m_priority = -1;
    std::string m_priorityText;
    bool m_permissionRequested = false;
    bool m_permissionGranted = false;
};

/// The downloadable content: a view of each group with its files, deleting them, a slower network and the popup that a
/// finished download may open.
class CPDownloadablesTab : public CPTab {
public:
    /// How long the network driver sleeps between reads, in milliseconds, for each speed of the list.
    static constexpr std::array<int, 4> NETWORK_SPEED_SLEEP_TIME_BY_MODE{0, 16, 80, 800};
    static constexpr std::array<Color, 2> GROUP_BG_COLORS{Color{0.2f, 0.8f, 1.f, 0.25f}, Color{0.f, 0.5f, 0.5f, 0.25f}};

    std::string_view title() const override { return "Downloads"; }
    void OnShow() override;
    void OnGui() override;
    void OnFrame() override;

    void DeleteAll();
    void NetworkSpeedSetOptionId(int option);
    void OnDownloadCompletedPopupToggleClick(bool on);
    // The disk filler has no behaviour.
    void Dumper_FillUpDisk() {}
    void Dumper_CancelFillUpDisk() {}
    void Dumper_CleanUpDisk() {}

    std::span<const CPDownloadablesGroupView> views() const { return m_views; }
    std::span<CPDownloadablesGroupView> views() { return m_views; }
    bool started() const { return m_started; }

private:
    /// Builds the views once, when the catalogue first exists.
    void Start();
    static Downloadables::Manager* Manager();

    std::vector<Downloadables::CatalogGroup*> m_groupsSortedByPriorityFromManager;
    std::vector<Downloadables::CatalogGroup*> m_groupsSortedByPriority;
    std::vector<CPDownloadablesGroupView> m_views;
    bool m_started = false;
    bool m_automaticDownloaderAllowed = false;
    bool m_downloadCompletedPopup = false;
    int m_networkSpeed = 0;
};

}  // namespace game
