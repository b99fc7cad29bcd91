#pragma once

#include "engine/base/Json.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Shared.h"
#include "game/core/framework/KestioConstants.h"

namespace engine {
class Texture;
}

namespace game {

enum class ePopupButtonAction { CLOSE, GAME_LINK, OPEN_URL, BUY_PRODUCT, REWARD, NONE };

struct CustomiserPopupButton : KestioConstants::PopupButton {
    /// The action is a name or a number; one that the game does not know closes the popup.
    static CustomiserPopupButton FromJson(const Json& data);

    ePopupButtonAction m_eButtonAction = ePopupButtonAction::CLOSE;
};

struct CustomiserPopupReward {
    OrderedMap<std::string, int> m_kCurrencyRewards;
    OrderedMap<std::string, int> m_kStoreItemRewards;
};

/// A popup that the server sent.
struct CustomiserPopupConfig {
    /// What it shows in one language.
    struct Texts {
        std::string m_strTitle;
        std::string m_strMessage;
        /// Empty for no picture.
        std::string m_strIconURL;
        std::string m_strIconURLOnlyFilename;
        std::vector<CustomiserPopupButton> m_kPopupButtons;
    };

    struct PrepareState {
        /// It has pictures, and so is prepared for one language at a time.
        bool m_bNeedToBePreparedByLanguage = false;
        bool m_bIsPrepared = true;
        /// It was handed out, and is not handed out again.
        bool m_bIsReturned = false;
        std::string m_strLanguageToPrepare;
        std::string m_strPreparedLanguage;
    };

    /// None for a popup without languages.
    static Shared<CustomiserPopupConfig> FromJson(const Json& data, int64_t customizerCode, bool online);

    /// The customisation that sent it.
    int64_t m_iCustomizerCode = -1;
    int m_iLayout = 0;
    bool m_bHasCloseButton = true;
    bool m_bIsOnline = true;
    /// How often one that is not online may be shown.
    int m_iTimesToShow = 0;
    /// By the server's code of the language.
    OrderedMap<std::string, Texts> m_kPopupConfigByLanguage;
    std::optional<CustomiserPopupReward> m_kReward;
    PrepareState m_kPrepareState;
    /// May be none, even once it is prepared.
    std::shared_ptr<Texture> m_kImageTexture;
};

}  // namespace game
