#include "game/devtools/panel/CPVersion.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"

namespace game {

DESCRIBE(CPVersion)

void CPVersion::OnStart() {
    const std::string version;  // TODO(app): GameSettings::internalVersion
    GetComponent<Text>()->setText("Version " + version);
}

}  // namespace game
