#pragma once

#include "engine/base/Ref.h"
#include "standin/phone/Phone.h"

namespace standin {

class Prompt;

/// An app store's SDK: a guest account that logs in by itself when the menu first appears, payments in which no money
/// moves, and placeholder ads.
class Channel : public Trackable {
public:
    explicit Channel(Phone& phone);

private:
    void ProvideSdk();
    void ProvideActivity();
    /// Calls a method of the game's listener.
    void Report(std::string method, const Json& result = Json::Object()) const;
    void Init();
    void LogIn();
    void Pay(const Json& order);
    void EndPayment(const std::string& orderId, Phone::Answer answer) const;
    void ShowAd();
    /// `Fail` if the player would have to be asked while being asked something else.
    Phone::Answer AnswerTo(Phone::Request request) const;

    Phone& m_phone;
    std::string m_listener;  // an object's name
    Ref<Prompt> m_prompt;
    bool m_initialised = false;
    bool m_triedLogin = false;
    bool m_menuSeen = false;
};

}  // namespace standin
