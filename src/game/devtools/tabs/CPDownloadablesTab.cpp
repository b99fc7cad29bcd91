/*
 * Shows the state of downloadable content and lets it be deleted, slowed down or permitted over
 * mobile data. The tab owns one view per group and each group view owns one per bundle, while the
 * groups and entries themselves belong to the download manager and are held by plain pointer.
 * OnFrame refreshes the views from that data, and OnGui draws the texts and colours they keep.
 * User actions write to the manager's objects or to the preferences, and the following refresh
 * picks the result up. Nothing is refreshed until Start has found a manager.
 */
#include "game/devtools/tabs/CPDownloadablesTab.h"

#include "engine/panels/Gui.h"
#include "engine/reflect/Enum.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/assets/bundles/AssetBundlesManager.h"
#include "game/assets/downloadables/Catalog.h"
#include "game/assets/downloadables/CatalogEntryStatus.h"
#include "game/assets/downloadables/Manager.h"
#include "game/assets/downloadables/MockDrivers.h"
#include "game/assets/flow/AssetsDownloadFlowSettings.h"
#include "game/core/text/StringUtils.h"
#include "game/core/values/Prefs.h"

namespace game {

using Downloadables::CatalogEntryStatus;
using Downloadables::CatalogGroup;

// A downloadable

void CPDownloadablesBundleView::InitWithData(CatalogEntryStatus* entry) {
    m_entry = entry;
    if (!m_entry) return;
    Refresh(true);
}

void CPDownloadablesBundleView::Refresh(bool forced) {
    if (!m_entry) return;
    // An error that blocks the download takes precedence; the latest error is shown only when
    // nothing blocks.
    EType type = m_entry->GetErrorBlockingDownload();
    if (type == EType::None && m_entry->latestError()) type = m_entry->latestError().type;
    // The text and colour are rebuilt only when the error type changes. The forced call from
    // InitWithData fills them the first time, when the type may equal the one already held.
    if (forced || type != m_errorType) {
        m_errorType = type;
        m_errorText = fmt::format("Error: {}", EnumName(type));
        m_errorTextColor = GetErrorColor(type);
    }

    const int64_t total = m_entry->GetTotalBytes();
    const int64_t soFar = m_entry->GetBytesDownloadedSoFar();
    // The division is done in double because byte counts above 16,777,216 do not all fit a float
    // exactly. 50 of 200 bytes give 0.25, and a total of zero gives 0 instead of a division by
    // zero.
    m_progress = total > 0 ? static_cast<float>(static_cast<double>(soFar) / static_cast<double>(total)) : 0.f;
    // The error comes first, so a bundle that is available but has an error still gets the error
    // colour.
    if (type != EType::None) {
        m_barColor = BAR_COLOR_ERROR;
    } else if (m_entry->IsAvailable(false)) {
        m_barColor = BAR_COLOR_FINISHED;
    } else {
        m_barColor = BAR_COLOR_PROGRESS;
    }
    m_progressText = fmt::format("{}/{}", StringUtils::FormatFileSize(static_cast<double>(soFar), 2),
                                 StringUtils::FormatFileSize(static_cast<double>(total), 0));
}

void CPDownloadablesBundleView::OnDelete() {
    if (m_entry) m_entry->DeleteDownload();
}

void CPDownloadablesBundleView::OnGui() {
    if (!m_entry) return;
    // Every bundle draws a button labelled "Delete", and the entry's id keeps them apart. The
    // return for a missing entry comes before the push, so push and pop stay paired.
    Gui::PushId(m_entry->id());
    Gui::Text(m_entry->id());
    Gui::SameLine(Gui::FontSize() * 9.f);
    Gui::ProgressBar(m_progress, m_barColor, m_progressText, Gui::FontSize() * 14.f);
    Gui::SameLine();
    Gui::TextColored(m_errorTextColor, m_errorText);
    Gui::SameLine();
    if (Gui::Button("Delete")) OnDelete();
    Gui::PopId();
}

// A group

void CPDownloadablesGroupView::InitWithGroup(CatalogGroup* group, const Downloadables::Manager& manager) {
    m_group = group;
    m_bundles.clear();
    if (m_group) {
        for (const std::string& id : m_group->entryIds()) {
            // Ids that the catalogue does not know get no bundle view, so a group can end up with
            // fewer views than ids, or with none.
            if (CatalogEntryStatus* entry = manager.Catalog_GetEntryStatus(id)) {
                m_bundles.emplace_back().InitWithData(entry);
            }
        }
    }
    // Forces only the group's own fields. The bundles were already filled by InitWithData, and
    // Refresh passes them false.
    Refresh(true);
}

void CPDownloadablesGroupView::Refresh(bool forced) {
    if (!m_group) return;
    if (forced || m_group->priority != m_priority) {
        m_priority = m_group->priority;
        m_priorityText = std::to_string(m_priority);
    }
    // The switches follow the group's flags, whoever changes them.
    if (forced || m_permissionRequested != m_group->permissionRequested())
        m_permissionRequested = m_group->permissionRequested();
    if (forced || m_permissionGranted != m_group->permissionOverCarrierGranted())
        m_permissionGranted = m_group->permissionOverCarrierGranted();
    for (CPDownloadablesBundleView& bundle : m_bundles) bundle.Refresh(false);
}

// Only the group is changed here; m_permissionRequested follows at the next Refresh.
void CPDownloadablesGroupView::OnPermissionRequestToggle(bool on) {
    if (m_group) m_group->setPermissionRequested(on);
}

void CPDownloadablesGroupView::OnPermissionGrantedToggle(bool on) {
    if (m_group) m_group->setPermissionOverCarrierGranted(on);
}

void CPDownloadablesGroupView::OnGui() {
    if (!m_group) return;
    Gui::PushId(m_group->id());
    // The alpha of the background colour is replaced by 1, so that the heading text is opaque.
    const Color heading(m_background.r, m_background.g, m_background.b, 1.f);
    Gui::TextColored(heading, fmt::format("Group {}", m_group->id()));
    Gui::SameLine();
    Gui::Text(fmt::format("Priority {}", m_priorityText));
    Gui::SameLine();
    // The checkbox changes the variable it is given, so it gets a copy and the member keeps
    // mirroring the group.
    bool requested = m_permissionRequested;
    if (Gui::Checkbox("Mobile data asked", requested)) OnPermissionRequestToggle(requested);
    Gui::SameLine();
    bool granted = m_permissionGranted;
    if (Gui::Checkbox("Mobile data granted", granted)) OnPermissionGrantedToggle(granted);
    Gui::Indent();
    for (CPDownloadablesBundleView& bundle : m_bundles) bundle.OnGui();
    if (m_bundles.empty()) Gui::Text("No downloadable of this group is in the catalogue.");
    Gui::Unindent();
    Gui::PopId();
}

// The tab

Downloadables::Manager* CPDownloadablesTab::Manager() {
    // Asked for again on each use instead of being kept. The result is null while either the
    // bundles manager or its downloads manager is absent, so callers have to check it.
    const Ptr<AssetBundlesManager> bundles = AssetBundlesManager::Instance();
    const Ptr<Downloadables::Manager> manager = bundles ? bundles->downloadablesManager() : nullptr;
    return manager.get();
}

void CPDownloadablesTab::Start() {
    Downloadables::Manager* manager = Manager();
    // OnShow calls this each time, so a tab opened before the manager exists gets its views at a
    // later opening. Once started, the views are not built again.
    if (m_started || !manager) return;
    m_started = true;
    m_groupsSortedByPriorityFromManager = {manager->Groups_GetGroup(Downloadables::Manager::GROUPS_ALL_ID)};
    m_groupsSortedByPriority = m_groupsSortedByPriorityFromManager;
    for (size_t i = 0; i < m_groupsSortedByPriority.size(); ++i) {
        CatalogGroup* group = m_groupsSortedByPriority[i];
        if (!group || group->entryIds().empty()) continue;
        CPDownloadablesGroupView& view = m_views.emplace_back();
        view.InitWithGroup(group, *manager);
        // The colour goes by the group's place in the list, not by the number of views: a skipped
        // group still uses up its colour, and the colours repeat after the last.
        view.SetBackgroundColor(GROUP_BG_COLORS[i % GROUP_BG_COLORS.size()]);
    }
}

void CPDownloadablesTab::OnShow() {
    Start();
    const Ptr<GVAddressablesManager> addressables = GVAddressablesManager::Instance();
    m_automaticDownloaderAllowed = addressables && addressables->IsAutomaticDownloaderAllowed();
}

void CPDownloadablesTab::OnFrame() {
    if (!m_started) return;
    // When the order differs, the existing views are moved into the new one, matched by group id.
    // Groups without a view are passed over, and views whose group has left the list are dropped.
    if (m_groupsSortedByPriorityFromManager != m_groupsSortedByPriority) {
        m_groupsSortedByPriority = m_groupsSortedByPriorityFromManager;
        std::vector<CPDownloadablesGroupView> sorted;
        for (const CatalogGroup* group : m_groupsSortedByPriority) {
            const auto view = std::ranges::find_if(m_views, [&](const CPDownloadablesGroupView& candidate) {
                return group && candidate.group() && candidate.group()->id() == group->id();
            });
            if (view != m_views.end()) sorted.push_back(std::move(*view));
        }
        m_views = std::move(sorted);
    }
    // Read every frame, so the checkbox also follows a change of the preference made elsewhere.
    m_downloadCompletedPopup =
        Prefs::GetBoolPlayer(AssetsDownloadFlowSettings::OTA_SHOW_DOWNLOAD_COMPLETE_POPUP, false);
    for (CPDownloadablesGroupView& view : m_views) view.Refresh(false);
}

void CPDownloadablesTab::DeleteAll() {
    if (Downloadables::Manager* manager = Manager()) manager->ClearCache();
}

void CPDownloadablesTab::NetworkSpeedSetOptionId(int option) {
    // The check keeps the index inside the table of sleep times; a refused option leaves the speed
    // as it was.
    if (option < 0 || option >= static_cast<int>(NETWORK_SPEED_SLEEP_TIME_BY_MODE.size())) return;
    m_networkSpeed = option;
    Downloadables::MockNetworkDriver::mockThrottleSleepTime = NETWORK_SPEED_SLEEP_TIME_BY_MODE[option];
}

void CPDownloadablesTab::OnDownloadCompletedPopupToggleClick(bool on) {
    m_downloadCompletedPopup = on;
    Prefs::SetBoolPlayer(AssetsDownloadFlowSettings::OTA_SHOW_DOWNLOAD_COMPLETE_POPUP, on);
}

void CPDownloadablesTab::OnGui() {
    if (Gui::Button("Delete all downloads")) DeleteAll();
    Gui::SameLine();
    // The labels go by position with NETWORK_SPEED_SLEEP_TIME_BY_MODE, so the two must keep the
    // same order and length.
    static const std::vector<std::string> SPEEDS = {"Full speed", "Fast", "Slow", "Crawling"};
    int speed = m_networkSpeed;
    Gui::SetNextItemWidth(Gui::FontSize() * 8.f);
    if (Gui::Combo("Network speed", speed, SPEEDS)) NetworkSpeedSetOptionId(speed);
    Gui::SameLine();
    bool automatic = m_automaticDownloaderAllowed;
    // This box only displays a state, which is read in OnShow; it is disabled and its result is
    // not used.
    Gui::BeginDisabled();
    Gui::Checkbox("Automatic downloads", automatic);
    Gui::EndDisabled();
    Gui::SameLine();
    bool popup = m_downloadCompletedPopup;
    if (Gui::Checkbox("Popup when a download ends", popup)) OnDownloadCompletedPopupToggleClick(popup);
    Gui::Separator();
    // The controls above are drawn even before the start; only the group list needs the catalogue.
    if (!m_started) {
        Gui::Text("The downloadable content has no catalogue yet.");
        return;
    }
    if (m_views.empty()) Gui::Text("No group holds a downloadable.");
    for (CPDownloadablesGroupView& view : m_views) view.OnGui();
}

}  // namespace game
