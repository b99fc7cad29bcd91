/*
 * Flattens a ShareContentConfig into one call to the framework's native layer. The arguments go by
 * position, so their order has to stay as it is, and the file paths travel as one text, such as
 * "a.png;b.png".
 */
#include "game/platform/native/NativeSharingManager.h"

#include "engine/base/Strings.h"
#include "engine/reflect/Describe.h"
#include "game/platform/native/NativeClass.h"

namespace game {

DESCRIBE(NativeSharingManager)

void NativeSharingManager::Share(const ShareContentConfig& config) {
    KESTIO_NATIVE.Call("NativeSharingManager_ShareContent",
                       {config.m_strSubject, config.m_strBody, Strings::Join(config.m_strFilePaths, ";"),
                        config.m_strURL, config.m_strMimeType, config.m_bShowChooser, config.m_strChooserText});
}

}  // namespace game
