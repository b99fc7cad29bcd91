#pragma once

namespace game {

/// Asks whether the player likes the game, and leads to the rating or to the feedback.
class PopupAskLikeGame : public Component {
    CLASS(PopupAskLikeGame, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Message/PF_PopupAskLikeGame";

    void OnYes();
    void OnNo();
};

/// Asks for a rating in the store, now, later or never.
class PopupAskRateUs : public Component {
    CLASS(PopupAskRateUs, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Message/PF_PopupAskRateUs";
    static constexpr std::string_view KEY_CHECK = "Rate.Check";
    static constexpr std::string_view KEY_LATER = "Rate.Later";
    static constexpr std::string_view KEY_FUTURE_DATE = "Rate.FutureDate";

    void OnYes();
    /// Two days later the first times; a year once the player has put it off thrice.
    void OnLater();
    void OnNeverAskAgain();
};

/// Asks for a word by e-mail instead.
class PopupAskFeedback : public Component {
    CLASS(PopupAskFeedback, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Message/PF_PopupAskFeedback";

    void OnYes();
    void OnNeverAskAgain();
};

/// Asks the player to answer a survey in the browser.
class PopupAskSurvey : public Component {
    CLASS(PopupAskSurvey, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Message/PF_PopupSurvey";
    static constexpr std::string_view KEY_CHECK = "PopupAskSurvey.Check";
    static constexpr std::string_view KEY_LAST_SESSION = "PopupAskSurvey.LastDisplayedSession";
    static constexpr std::string_view USER_ID_PLACEHOLDER = "%USER_ID%";

    void OnYes();
    void OnNo();
    void OnLater();
    /// The survey's address for this player.
    std::string SurveyUrl() const;

private:
    void OnEnable() override;

    std::string m_surveyUrl;  // with the placeholder where the player's id goes
};

}  // namespace game
