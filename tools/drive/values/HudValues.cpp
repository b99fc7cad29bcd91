// What a script can read of the run's HUD.

#include "drive/Driver.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "game/hud/root/HUDMessage.h"

namespace drive {
namespace {

using game::HUDMessage;

/// Fainter than this, a message is not seen.
constexpr float UNSEEN = 0.05f;

/// Each message of the HUD that is seen now, as "NAME: TEXT", its own words or those of its first line that has any.
Json MessagesSeen() {
    Json found = Json::Array();
    for (HUDMessage* message : Scenes::FindComponents<HUDMessage>()) {
        if (!message->onScreen() || CanvasGroup::EffectOn(message->object()).alpha < UNSEEN) continue;
        std::string words;
        for (const Text* text : message->object().GetComponentsInChildren<Text>()) {
            if (!text->enabled() || text->text().empty()) continue;
            words = text->text();
            break;
        }
        found.Add(message->object().name() + ": " + words);
    }
    return found;
}

}  // namespace

DRIVE_VALUE("hud.messages", MessagesSeen())

}  // namespace drive
