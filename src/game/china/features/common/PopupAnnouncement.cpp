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

void PopupAnnouncement::InitAnnouncement(std::optional<std::string> title, std::optional<std::string> desc) {
    if (title && desc) {
        titleTxt->setText(*title);
        announcementTxt->setText(*desc);
    } else {
        titleTxt->setText(LocalizationManager::SharedInstance()->Get("TID_BROADCAST"));
        announcementTxt->setText(CNConnectionManager::SharedInstance()->announcement);
    }
    StartRoutine(ScrollToTop());
}

Routine PopupAnnouncement::ScrollToTop() {
    co_await RealSeconds(SCROLL_DELAY);
    if (scrollBar) scrollBar->setValue(1.f);
}

void PopupAnnouncement::OnBackButton() {
    GetComponent<PopupController>()->Close(true);
}

}  // namespace game
