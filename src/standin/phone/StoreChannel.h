#pragma once

#include "engine/base/Ref.h"
#include "standin/phone/Phone.h"

namespace standin {

class Prompt;

/// The code that an app store's edition of the game carries on the framework's activity: a login of that store's kind,
/// a certified adult, and payments that the player confirms and that the pay server hears of. It answers as that
/// store's code does, in the callback texts of the channel hub. Those stores that have an exit dialog of their own ask
/// before the game closes.
class StoreChannel : public Trackable {
public:
    /// `name` is the store's protocol name, such as "huawei".
    StoreChannel(Phone& phone, std::string name);

private:
    struct Payment {
        std::string orderId;
        std::string productId;
        std::string productName;
        int fen = 0;
    };

    void ProvideAccount();
    void ProvidePayments();
    void ProvideOthers();
    void LogIn();
    void Pay(Payment payment);
    void EndPayment(const Payment& payment, Phone::Answer answer);
    /// Hands over again what was paid and never consumed.
    void HandOverAgain();
    /// The store's own question before the game closes; only a yes closes it.
    void AskToExit();
    static void Report(int code, const std::vector<std::pair<std::string, std::string>>& fields);

    Phone& m_phone;
    std::string m_name;
    Ref<Prompt> m_prompt;
    /// Purchases of a store whose purchases are consumed, by token.
    std::map<std::string, Payment> m_unconsumed;
};

}  // namespace standin
