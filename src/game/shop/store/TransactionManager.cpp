/*
 * Runs a cycle of three states: wait, ask for pending transactions, confirm them, and wait again.
 * Each answer is accepted only in the state that expects it. A feature setting decides whether
 * goods are given before the confirmation or after it. In both cases the list of given ids,
 * mirrored in the user profile, keeps a transaction that the server lists again from being paid
 * twice. Given_Load has to bring that list back from the profile after a reset.
 */
#include "game/shop/store/TransactionManager.h"

#include "engine/base/Strings.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/FlowManager.h"
#include "game/core/collections/ListExt.h"
#include "game/net/GameServerManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UsersManager.h"
#include "game/profile/storage/PersistenceLocalDriver.h"

namespace game {

namespace {

constexpr float PENDING_TIME_BETWEEN_REQUESTS = 600.f;
constexpr std::string_view GIVEN_TRANSACTIONS_SEPARATOR = ":";

/// As it is saved: with no separator in it.
std::string GivenForm(std::string_view transactionId) {
    // An id a:b is kept as a%3Ab, so splitting the saved string cannot cut it in two. Lookups,
    // additions and removals all convert first and so compare the same form.
    return Strings::Replace(transactionId, GIVEN_TRANSACTIONS_SEPARATOR, "%3A");
}

// An error counts as an empty list. Entries that FromJSON rejects are dropped, so they are neither
// given nor confirmed.
std::vector<Transaction> ValidTransactions(const ErrorPtr& error, const ServerResponse& response) {
    std::vector<Transaction> transactions;
    const Json entries = error ? Json() : response.json()["txs"];
    for (const Json& entry : entries.items()) {
        if (Transaction transaction; transaction.FromJSON(entry)) transactions.push_back(std::move(transaction));
    }
    return transactions;
}

}  // namespace

// Clears the ids in memory only; the profile's string stays as it is.
void TransactionManager::Reset() {
    Pending_ForceRequestTransactions();
    m_givenIds.clear();
}

void TransactionManager::Update() {
    if (m_pendingState != EState::WaitingToRequest) return;
    // The countdown goes on during a run, so an overdue request leaves on the first suitable frame
    // after it.
    m_pendingTimeToRequest -= Time::Delta();
    if (m_pendingTimeToRequest > 0.f || FlowManager::IsInGameScene()) return;
    // What was given before the save has loaded would be lost.
    if (!PersistenceFacade::instance()->LocalDriver()->IsLoadedInGame) return;

    // Changed before the call, because the handler ignores an answer that finds any other state.
    m_pendingState = EState::WaitingForResponse;
    GameServerManager::SharedInstance()->GetPendingTransactions({this, &TransactionManager::OnTransactionsResponse});
}

// Unlike Pending_UrgeToRequestTransactions, this also gives up a request under way, whose answer
// is ignored if it arrives while waiting.
void TransactionManager::Pending_ForceRequestTransactions() {
    m_pendingState = EState::WaitingToRequest;
    m_pendingTimeToRequest = 0.f;
}

void TransactionManager::WaitToRequest() {
    m_pendingState = EState::WaitingToRequest;
    m_pendingTimeToRequest = PENDING_TIME_BETWEEN_REQUESTS;
}

void TransactionManager::OnTransactionsResponse(const ErrorPtr& error, const ServerResponse& response) {
    if (m_pendingState != EState::WaitingForResponse) return;  // reset since
    std::vector<Json> toConfirm;
    for (Transaction& transaction : ValidTransactions(error, response)) {
        if (!FeatureSettingsManager::NeedPendingTransactionsServerConfirm()) GiveOnce(transaction);
        // Added even if GiveOnce found it already given, since the server still lists it and needs
        // the confirmation.
        toConfirm.push_back(transaction.ToJSON());
    }
    // Also the way out after an error: the next try comes after the full interval.
    if (toConfirm.empty()) return WaitToRequest();

    // The server forgets what it is told was given: the goods are on the disk first.
    PersistenceFacade::instance()->LocalDriver()->FinishWriting();
    m_pendingState = EState::WaitingForConfirmation;
    GameServerManager::SharedInstance()->ConfirmPendingTransactions(toConfirm,
                                                                    {this, &TransactionManager::OnConfirmed});
}

void TransactionManager::OnConfirmed(const ErrorPtr& error, const ServerResponse& response) {
    if (m_pendingState != EState::WaitingForConfirmation) return;  // reset since
    std::vector<Transaction> confirmed = ValidTransactions(error, response);
    if (FeatureSettingsManager::NeedPendingTransactionsServerConfirm()) {
        for (Transaction& transaction : confirmed) GiveOnce(transaction);
    }
    // Once the server has confirmed, the ids need no more guarding. After an error the list is
    // empty, so the ids stay and block a second payment.
    for (const Transaction& transaction : confirmed) Given_RemoveTransactionId(transaction.GetId());
    WaitToRequest();
}

void TransactionManager::GiveOnce(Transaction& transaction) {
    if (Given_ContainsTransactionId(transaction.GetId())) return;
    // Recorded before the goods and without a save of its own: Perform requests one afterwards,
    // which then covers both.
    Given_AddTransactionId(transaction.GetId(), false);
    transaction.Perform(Transaction::EPerformType::AddToUserProfile);
}

void TransactionManager::Pending_ConfirmTransactionWithServer(const Transaction& transaction, Callback<bool> onResult) {
    if (!onResult) return;
    // The id is copied because the answer may come after the transaction itself is gone.
    const auto onAnswer = [id = transaction.GetId(), onResult](const ErrorPtr& error, const ServerResponse& response) {
        onResult(std::ranges::count(ValidTransactions(error, response), id, &Transaction::GetId) > 0);
    };
    GameServerManager::SharedInstance()->ConfirmPendingTransaction(transaction.ToJSON(), onAnswer);
}

// Adds to the ids already in memory instead of replacing them.
void TransactionManager::Given_Load() {
    for (const std::string& id :
         Strings::Words(UsersManager::currentUser()->GivenTransactions, GIVEN_TRANSACTIONS_SEPARATOR))
        ListExt::AddUnique(m_givenIds, id);
}

void TransactionManager::CopyGivenToProfile() const {
    UsersManager::currentUser()->GivenTransactions = Strings::Join(m_givenIds, GIVEN_TRANSACTIONS_SEPARATOR);
}

void TransactionManager::Given_Save() {
    CopyGivenToProfile();
    PersistenceFacade::instance()->Save_Request();
}

bool TransactionManager::Given_ContainsTransactionId(std::string_view transactionId) const {
    return ListExt::Contains(m_givenIds, GivenForm(transactionId));
}

void TransactionManager::Given_AddTransactionId(std::string_view transactionId, bool save) {
    // A known id changes nothing, so no save is requested either, even with save set.
    if (transactionId.empty() || !ListExt::AddUnique(m_givenIds, GivenForm(transactionId))) return;
    CopyGivenToProfile();
    if (save) PersistenceFacade::instance()->Save_Request();
}

void TransactionManager::Given_RemoveTransactionId(std::string_view transactionId) {
    if (ListExt::Remove(m_givenIds, GivenForm(transactionId))) Given_Save();
}

}  // namespace game
