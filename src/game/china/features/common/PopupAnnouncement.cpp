/*
 * Fills a scrolling text popup from plain strings, from text ids or from the server's
 * announcement, then opens it. The two stored ids decide what a change of language rewrites: an id
 * that is set is looked up again, an empty one leaves its text alone. Both ways of opening write
 * the texts first, start the delayed scroll and open the popup last.
 */
#include "game/china/features/common/PopupAnnouncement.h"

#include "engine/reflect/Describe.h"
#include "engine/scene/Routine.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Slider.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/content/LocalizationManager.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

DESCRIBE(PopupAnnouncement, titleTxt, announcementTxt, content, scrollBar, OnBackButton)

void PopupAnnouncement::Open(std::optional<std::string> title, std::optional<std::string> desc) {
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PATH);
    popup->GetComponent<PopupAnnouncement>()->InitAnnouncement(std::move(title), std::move(desc));
    popup->Open();
}

void PopupAnnouncement::OpenTids(std::string_view titleTid, std::string_view descTid) {
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PATH);
    const Ptr<PopupAnnouncement> announcement = popup->GetComponent<PopupAnnouncement>();
    announcement->m_titleTid = titleTid;
    announcement->m_descTid = descTid;
    // The ids must be stored before this call, which reads them to write both texts.
    announcement->Localize();
    announcement->StartRoutine(announcement->ScrollToTop());
    popup->Open();
}

void PopupAnnouncement::OnCreate() {
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void PopupAnnouncement::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void PopupAnnouncement::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::LANGUAGE_CHANGED) Localize();
}

void PopupAnnouncement::Localize() {
    const LocalizationManager& texts = *LocalizationManager::SharedInstance();
    if (!m_titleTid.empty()) titleTxt->setText(texts.Get(m_titleTid));
    if (!m_descTid.empty()) announcementTxt->setText(texts.Get(m_descTid));
}

void PopupAnnouncement::InitAnnouncement(std::optional<std::string> title, std::optional<std::string> desc) {
    // Ids left from an earlier fill would replace the plain strings at the next change of
    // language.
    m_titleTid.clear();
    m_descTid.clear();
    // A title without a text, or a text without a title, is dropped in favour of the server's
    // announcement.
    if (title && desc) {
        titleTxt->setText(*title);
        announcementTxt->setText(*desc);
    } else {
        // The server's announcement comes in one language; its title follows the game's.
        m_titleTid = "TID_BROADCAST";
        Localize();
        // m_descTid stays empty here, so a later Localize rewrites the title and leaves the
        // server's text in place.
        announcementTxt->setText(CNConnectionManager::SharedInstance()->announcement);
    }
    StartRoutine(ScrollToTop());
}

Routine PopupAnnouncement::ScrollToTop() {
    co_await RealSeconds(SCROLL_DELAY);
    // The value 1 is the top end of the bar, and 0 would show the end of the text.
    if (scrollBar) scrollBar->setValue(1.f);
}

void PopupAnnouncement::OnBackButton() {
    GetComponent<PopupController>()->Close(true);
}

}  // namespace game
