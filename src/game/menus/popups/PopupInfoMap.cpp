/*
 * Puts the map's unlock time into the message before the popup opens. The message keeps its own
 * text id and takes the formatted time as its one parameter.
 */
#include "game/menus/popups/PopupInfoMap.h"

#include "engine/reflect/Describe.h"
#include "game/core/time/TimeUtils.h"
#include "game/profile/PersistenceUtils.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(PopupInfoMap, m_messageTxt_2, OnOpenPreAnimation)

void PopupInfoMap::OnOpenPreAnimation() {
    if (!m_messageTxt_2) return;
    const double seconds = PersistenceUtils::MapUnlockTime().totalSeconds();
    m_messageTxt_2->Localize(
        m_messageTxt_2->tid(),
        {TimeUtils::FormatTime(seconds, TimeUtils::EFormat::WORDS_WITHOUT_0_VALUES, 3, TimeUtils::EPrecision::DAYS)});
}

}  // namespace game
