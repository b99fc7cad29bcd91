/*
 * Turns a handle into a bar, a text and a state with its colours. Refresh sets the bar and the
 * text every time, but calls the virtual RefreshProgressBarElements only when the state changes.
 * The radial kind lets the base store the state and colour the fill, then shows the group for that
 * state and tints its icons.
 */
#include "game/assets/flow/AssetsDownloadFlowProgressBar.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Slider.h"
#include "game/assets/downloadables/Handle.h"
#include "game/assets/flow/AssetsDownloadFlowSettings.h"
#include "game/content/LocalizationManager.h"
#include "game/core/text/StringUtils.h"
#include "game/ui/fx/UIGradient.h"

namespace game {
namespace {

using Downloadables::Handle;
using Settings = AssetsDownloadFlowSettings;

std::string DescribeProgress(const Handle& handle) {
    const LocalizationManager& texts = *LocalizationManager::SharedInstance();
    std::string text = texts.Localize("TID_FRACTION",
                                      {StringUtils::FormatFileSize(static_cast<double>(handle.GetDownloadedBytes()), 2),
                                       StringUtils::FormatFileSize(static_cast<double>(handle.GetTotalBytes()), 0)});
    // During an error the text keeps to the sizes and leaves out the speed.
    if (handle.GetError() == Handle::EError::NONE) {
        text += fmt::format(" ({}/{})", StringUtils::FormatFileSize(handle.GetSpeed(), 2),
                            texts.Localize("TID_GEN_TIME_SECONDS_ABBR"));
    }
    return text;
}

}  // namespace

DESCRIBE(AssetsDownloadFlowProgressBar, m_progressBar, m_progressBarFill, m_progressText)
DESCRIBE(AssetsDownloadFlowRadialProgressBar, m_progressIcon, m_inProgressGroup, m_inProgressArrow, m_inProgressBucket,
         m_completedGroup, m_errorGroup, m_errorIcon1, m_errorIcon2, m_errorBucket)

void AssetsDownloadFlowProgressBar::Refresh(const Handle* handle) {
    if (!handle) return;
    if (m_progressBar) m_progressBar->setNormalizedValue(handle->Progress());
    if (m_progressText) m_progressText->setText(DescribeProgress(*handle));
    // An error goes before completeness, so a full bar with an error counts as ERROR. Progress
    // must be exactly 1 for COMPLETED: 0.999 is still IN_PROGRESS.
    const State state = handle->GetError() != Handle::EError::NONE ? State::ERROR
                        : handle->Progress() == 1.f                ? State::COMPLETED
                                                                   : State::IN_PROGRESS;
    // NOT_INITIALIZED never results from the choice above, so the first Refresh of a new bar
    // applies its colours.
    if (state != m_state) RefreshProgressBarElements(state);
}

void AssetsDownloadFlowProgressBar::RefreshProgressBarElements(State newState) {
    // Stored before the early return, so that a bar without a fill still reports its state.
    m_state = newState;
    if (!m_progressBarFill) return;
    m_progressBarFill->setGradient(newState == State::IN_PROGRESS ? Settings::progressBarDownloadingColor()
                                   : newState == State::COMPLETED ? Settings::progressBarFinishedColor()
                                                                  : Settings::progressBarErrorColor());
}

void AssetsDownloadFlowRadialProgressBar::RefreshProgressBarElements(State newState) {
    // Without this call m_state would not change, and Refresh would redo the elements every time.
    AssetsDownloadFlowProgressBar::RefreshProgressBarElements(newState);
    const auto present = [&](const SceneObject* shown, Color color, std::initializer_list<Graphic*> icons) {
        // If the group to show is missing, the others are still hidden, since none of them equals
        // null.
        for (SceneObject* group : {m_inProgressGroup.get(), m_completedGroup.get(), m_errorGroup.get()}) {
            if (group) group->SetActive(group == shown);
        }
        for (Graphic* icon : icons) {
            if (icon) icon->setColor(color);
        }
    };
    if (newState == State::IN_PROGRESS) {
        present(m_inProgressGroup, Settings::iconDownloadingColor(),
                {m_progressIcon, m_inProgressArrow, m_inProgressBucket});
    } else if (newState == State::COMPLETED) {
        present(m_completedGroup, Settings::iconFinishedColor(), {m_progressIcon});
    } else {
        present(m_errorGroup, Settings::iconErrorColor(), {m_progressIcon, m_errorIcon1, m_errorIcon2, m_errorBucket});
    }
}

}  // namespace game
