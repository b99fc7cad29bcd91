#pragma once

#include "engine/scene/Component.h"
#include "standin/phone/Phone.h"

namespace standin {

/// A screen of the phone's own, over all of the game. Its template has the buttons "no" and perhaps "yes"; the back key
/// is a no. It answers once, and goes. Like the phone's other screens for the game, it speaks the language that the
/// game has chosen: its template is the one of that language, "Phone/PF_PhonePayment_zh" or "_en", and when the game
/// chooses another while it shows, it is written again in that one.
class Prompt : public Component {
    CLASS(Prompt, Component)

public:
    /// So that it has the back key before the game.
    static constexpr int ORDER = ENGINE_ORDER;

    /// The screen goes by the name of the path's last step.
    static Prompt& Show(std::string_view templatePath, Callback<Phone::Answer> onAnswer);
    /// "zh" or "en": the phone's screens speak no other.
    static std::string_view Language();
    /// A price in whole yuan as the game writes one in that language: "6 yuan", "6元".
    static std::string Price(std::string_view yuan);
    void Write(std::string_view label, std::string text);
    /// The payment sheet's bill: what is bought, by the picture that the store's listing "Phone/listing" gives the
    /// product's id and by its name, and the price in whole yuan.
    void Bill(std::string_view productId, std::string goods, std::string_view yuan);
    /// The picture of a product in the store's listing: the first entry whose text the id holds.
    static std::string PictureOf(std::string_view productId);
    /// Meanwhile the bar "progress" fills.
    void AgreeAfter(float seconds) { m_duration = seconds; }

private:
    void OnFrame() override;
    void End(Phone::Answer answer);
    /// Its buttons answer through it.
    void Wire();
    /// Takes the content of the template of the language now chosen in place of its own.
    void Relocalise();

    struct BillLines {
        std::string productId;
        std::string goods;
        std::string yuan;
    };

    Callback<Phone::Answer> m_onAnswer;
    std::string m_templatePath;
    std::string_view m_language;
    std::optional<BillLines> m_bill;
    std::optional<float> m_duration;
    float m_elapsed = 0.f;
};

}  // namespace standin
