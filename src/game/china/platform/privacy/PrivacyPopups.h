#pragma once

#include "engine/resources/TextAsset.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace game {

/// Base of the popups in which the gate's two texts can be read again. A player who refuses one may read on, or quit.
/// The paragraphs of a legal text, each written once in Chinese and once in English, that are in one of the two: those
/// that hold Chinese, or those that hold none. A text with none of that language is kept whole.
std::string LegalParagraphs(std::string_view text, bool chinese);

class PopupCNLegalText : public Component {
    CLASS(PopupCNLegalText, Component)

public:
    /// Runs once, when the player accepts.
    void SetCallBackFunction(Callback<> callBack) { m_callBack = std::move(callBack); }
    void OnBtnAcceptClick();
    void OnBtnCancelClick();

protected:
    PopupCNLegalText(const char* refusalTitleTid, const char* refusalTid)
        : m_refusalTitleTid(refusalTitleTid), m_refusalTid(refusalTid) {}

private:
    void OnCreate() override;

    Ref<Text> m_text;
    std::shared_ptr<TextAsset> info;

    const char* m_refusalTitleTid;
    const char* m_refusalTid;
    Callback<> m_callBack;
};

class PopupCNPrivacy : public PopupCNLegalText {
    CLASS(PopupCNPrivacy, PopupCNLegalText)

public:
    static constexpr std::string_view PATH = "Popups/PF_PopupPrivacy";

    PopupCNPrivacy() : PopupCNLegalText("TID_CN_HUAWEI_PRIVACY_TITLE", "TID_CN_HUAWEI_PRIVACY_DISAGREEPOPUP") {}
};

class PopupCNUserPrivacy : public PopupCNLegalText {
    CLASS(PopupCNUserPrivacy, PopupCNLegalText)

public:
    static constexpr std::string_view PATH = "Popups/PF_PopupUserPrivacy";

    PopupCNUserPrivacy() : PopupCNLegalText("TID_CN_USERPRIVACY", "TID_CN_HUAWEI_USERPRIVACY_DISAGREEPOPUP") {}
};

/// The menu's badge that says what age the game is for.
class CNAgeTips : public Component {
    CLASS(CNAgeTips, Component)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/CNAgeTips";

    void OnBtnAgeHintClick();
};

}  // namespace game
