/*
 * Builds a popup from its JSON description: settings shared by all languages first, then one set
 * of texts, buttons and picture for each language that is listed and has texts.
 */
#include "game/live/customiser/CustomiserPopupConfig.h"

#include "engine/base/Files.h"
#include "engine/reflect/Enum.h"

namespace game {

namespace {

/// Empty unless the address ends in one plain file name.
std::string FileNameOf(std::string_view url) {
    // Cuts off the query and fragment, then takes what follows the last slash: "a/b/pic.png?v=2"
    // gives "pic.png". With no slash, rfind gives npos, and adding 1 wraps to 0, so the whole path
    // is the name.
    const std::string_view path = url.substr(0, url.find_first_of("?#"));
    const std::string_view name = path.substr(path.rfind('/') + 1);
    return std::string(Files::IsPlainName(name) ? name : "");
}

CustomiserPopupConfig::Texts LoadTexts(const Json& popup, const std::string& language) {
    const Json data = popup["texts"][language];
    CustomiserPopupConfig::Texts texts{data["title"].AsString(), data["text"].AsString()};
    // Texts and buttons are matched by position and the surplus of either is dropped: three texts
    // for two buttons make two buttons.
    for (size_t i = 0; i < std::min(data["buttons"].size(), popup["buttons"].size()); ++i) {
        texts.m_kPopupButtons.push_back(CustomiserPopupButton::FromJson(popup["buttons"][i]));
        texts.m_kPopupButtons.back().m_strText = data["buttons"][i].AsString();
    }

    const Json pictures = popup["pictures"];
    // The language's own picture comes first, then the English one, then the first in the list.
    // The address is kept only if it yields a usable file name.
    const std::string fallback = pictures["en"].text().empty() ? pictures[0].text() : pictures["en"].text();
    const std::string url = language != "en" && pictures.Has(language) ? pictures[language].text() : fallback;
    texts.m_strIconURLOnlyFilename = FileNameOf(url);
    if (!texts.m_strIconURLOnlyFilename.empty()) texts.m_strIconURL = url;
    return texts;
}

OrderedMap<std::string, int> LoadAmounts(const Json& data) {
    OrderedMap<std::string, int> amounts;
    for (const auto& [key, amount] : data.members()) amounts[key] = amount.AsInt();
    return amounts;
}

}  // namespace

CustomiserPopupButton CustomiserPopupButton::FromJson(const Json& data) {
    CustomiserPopupButton button{{data["text"].AsString(), data["param"].AsString()}};
    const std::string action = data["action"].AsString();
    // Accepts an action by name or by number. The loop stops at NONE, so an enumerator placed
    // after it would not be recognised; an unknown action leaves the button's default.
    for (int number = 0; number <= static_cast<int>(ePopupButtonAction::NONE); ++number) {
        const auto known = static_cast<ePopupButtonAction>(number);
        if (action == EnumName(known) || action == std::to_string(number)) button.m_eButtonAction = known;
    }
    return button;
}

// Returns null when no languages are listed, so callers must check. A listed language without
// texts is skipped, which can leave a popup with no language at all.
Shared<CustomiserPopupConfig> CustomiserPopupConfig::FromJson(const Json& data, int64_t customizerCode, bool online) {
    if (data["languages"].empty()) return nullptr;
    const auto popup = std::make_shared<CustomiserPopupConfig>();
    popup->m_iCustomizerCode = customizerCode;
    popup->m_bIsOnline = online;
    popup->m_iTimesToShow = data["timesToShow"].AsInt();
    popup->m_iLayout = data["layout"].AsInt();
    popup->m_bHasCloseButton = data["hasCloseButton"].AsBool();
    if (data.Has("rewards"))
        popup->m_kReward = {LoadAmounts(data["rewards"]["currencies"]), LoadAmounts(data["rewards"]["products"])};
    for (const Json& language : data["languages"].items()) {
        if (data["texts"].Has(language.text()))
            popup->m_kPopupConfigByLanguage[language.text()] = LoadTexts(data, language.text());
    }
    if (!data["pictures"].empty())
        popup->m_kPrepareState = {.m_bNeedToBePreparedByLanguage = true, .m_bIsPrepared = false};
    return popup;
}

}  // namespace game
