#pragma once

#include "game/core/singletons/Singleton.h"
#include "game/net/facade/ServerCommand.h"
#include "game/shop/store/Transaction.h"

namespace game {

/// Asks the game server every ten minutes, outside runs, what the player is owed, gives it, and confirms it.
///
/// The "given" ids are those of transactions that the player has received and the server may still list. They are saved
/// with the goods, so that nothing is given twice.
class TransactionManager : public Singleton<TransactionManager> {
public:
    enum class EState { WaitingToRequest, WaitingForResponse, WaitingForConfirmation };

    void Initialise() { Reset(); }
    /// Forgets everything, and asks at the next chance.
    void Reset();
    void Update();

    EState Pending_GetState() const { return m_pendingState; }
    float Pending_GetTimeToRequest() const { return m_pendingTimeToRequest; }
    /// Asks at the next chance, unless a request is under way.
    void Pending_UrgeToRequestTransactions() { m_pendingTimeToRequest = 0.f; }
    void Pending_ForceRequestTransactions();
    /// Gives nothing. The result says whether the server's answer lists it.
    void Pending_ConfirmTransactionWithServer(const Transaction& transaction, Callback<bool> onResult);

    /// Once the profile has loaded.
    void Given_Load();
    void Given_Save();
    bool Given_ContainsTransactionId(std::string_view transactionId) const;
    /// An empty id is ignored.
    void Given_AddTransactionId(std::string_view transactionId, bool save);
    void Given_RemoveTransactionId(std::string_view transactionId);

private:
    void WaitToRequest();
    void OnTransactionsResponse(const ErrorPtr& error, const ServerResponse& response);
    void OnConfirmed(const ErrorPtr& error, const ServerResponse& response);
    void GiveOnce(Transaction& transaction);
    void CopyGivenToProfile() const;

    EState m_pendingState = EState::WaitingToRequest;
    float m_pendingTimeToRequest = 0.f;
    std::vector<std::string> m_givenIds;
};

}  // namespace game
