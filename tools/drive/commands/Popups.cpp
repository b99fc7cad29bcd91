/*
 * Opens, queues and lists popups, and sets the language and the time scale, for a script. The
 * commands pass the script's words on to the game's managers and keep no state here. A change of
 * language takes several steps whose order matters, as what listens for it is told last.
 */
#include "drive/Driver.h"
#include "engine/base/Time.h"
#include "game/content/ContentManager.h"
#include "game/content/LocalizationManager.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/FontManager.h"

namespace drive {
namespace {

using namespace game;

Json OpenPopups() {
    Json names = Json::Array();
    // Before the manager exists the list is empty, which lets a script read it early without
    // failing.
    if (!PopupManager::isInstanceCreated()) return names;
    for (const auto& popup : PopupManager::openedPopups()) names.Add(popup->name());
    return names;
}

void OpenPopup(Driver&, Arguments& arguments) {
    PopupManager::OpenPopupInstant(arguments.Word());
}

void QueuePopup(Driver&, Arguments& arguments) {
    PopupManager::EnqueuePopup(arguments.Word());
}

void OpenMessage(Driver&, Arguments& arguments) {
    using Config = IPopupMessage::Config;
    // Only the message's text comes from the script; the title and the extra button's text are
    // fixed.
    PopupManager::PopupMessage_Open({.TitleTid = "TID_GEN_ERROR",
                                     .MessageTid = arguments.Word(),
                                     .ExtraButtonTid = "TID_GEN_RETRY",
                                     .ButtonMode = Config::EButtonsMode::ConfirmAndExtraAndCancel,
                                     .HighlightButton = Config::EHighlightButton::Confirm});
}

void SetLanguage(Driver&, Arguments& arguments) {
    // A script may set the language before the content has been set up, so that is done first if
    // need be.
    if (!ContentManager::ready()) ContentManager::InitContent(false);
    LocalizationManager::SharedInstance()->SetLanguage(arguments.Word());
    // Comes after the language is set and before the broadcast, so that listeners find both the
    // new language and the fonts set up.
    FontManager::instance()->Init();
    Broadcaster::Broadcast<BroadcastEventType::LANGUAGE_CHANGED>();
}

void SetTimeScale(Driver&, Arguments& arguments) {
    Time::setScale(static_cast<float>(arguments.Number()));
}

}  // namespace

DRIVE_COMMAND("open popup", "PATH", OpenPopup)
DRIVE_COMMAND("queue popup", "PATH", QueuePopup)
DRIVE_COMMAND("open message", "TID", OpenMessage)
DRIVE_COMMAND("language", "SKU", SetLanguage)
DRIVE_COMMAND("time scale", "NUMBER", SetTimeScale)
DRIVE_VALUE("popups", OpenPopups())

}  // namespace drive
