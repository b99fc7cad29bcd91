/*
 * Sets the label's text when the component starts, so its object needs a Text component by then.
 */
#include "game/devtools/panel/CPVersion.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "game/app/GameSettings.h"

namespace game {

DESCRIBE(CPVersion)

void CPVersion::OnStart() {
    GetComponent<Text>()->setText("Version " + GameSettings::internalVersion().ToString());
}

}  // namespace game
