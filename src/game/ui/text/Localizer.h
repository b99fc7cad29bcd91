#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class Text;
}

namespace game {

/// Keeps the text on its object in the current language. The bake gives one to every text that is a text id.
class Localizer : public Component, public IBroadcastListener {
    CLASS(Localizer, Component)

public:
    enum class Case { DEFAULT, UPPER_CASE, LOWER_CASE, TITLE_CASE };

    /// Whatever the case, rich-text tags come out in small letters.
    static std::string ApplyCase(Case caseType, std::string text);

    const std::string& tid() const { return m_tid; }
    const std::vector<std::string>& replacements() const { return m_replacements; }
    Case caseType() const { return m_caseType; }
    /// Shows at the next refresh.
    void setCaseType(Case caseType) { m_caseType = caseType; }
    /// None if the object has no text.
    Ptr<Text> text() const;

    /// A replacement that is itself a text id, as a dragon's name, is written in the current language at every refresh.
    void Localize(std::string_view tid, std::vector<std::string> replacements = {});
    /// Writes the text again. With no id it is emptied.
    void Localize();
    /// Shows a literal text, which stays through changes of language.
    void Set(std::string_view text);

    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) override { Localize(); }

protected:
    void OnCreate() override;

    std::string m_tid;

private:
    void OnEnable() override;
    void OnStart() override { Localize(); }
    void OnDisable() override;

    Case m_caseType = Case::DEFAULT;
    std::vector<std::string> m_replacements;

    bool m_ignoreLanguageChange = false;
};

/// Has a text id for each kind of phone. This edition shows that of Android.
class LocalizerByPlatform : public Localizer {
    CLASS(LocalizerByPlatform, Localizer)

public:
    const std::string& androidTid() const { return m_androidTid; }
    const std::string& iOSTid() const { return m_iosTid; }

private:
    void OnCreate() override;

    std::string m_androidTid;
    std::string m_iosTid;
};

/// For a text that is shown before the font manager is ready. The engine has one kind of text, so nothing differs.
class LocalizerSystem : public Localizer {
    CLASS(LocalizerSystem, Localizer)
};

}  // namespace game
