/*
 * Gives the game service the achievements from the definitions and turns its answers into
 * broadcasts and a remembered sign-in choice. Signing in, cancelling and signing out each update
 * that choice in the cache, where LoginOnStart finds it at the next launch. The callbacks for
 * tokens, achievements and scores just write to the log.
 */
#include "game/app/services/GameCenterListener.h"

#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/devtools/ControlPanel.h"
#include "game/profile/CacheServerManager.h"

namespace game {
namespace {

/// Its presence in the cache means "do not".
constexpr std::string_view GC_ON_START_KEY = "gc_on_start";

void Note(std::string_view line) {
    ControlPanel::Log(line, ELogChannel::GameCenter);
}

/// In how many steps the service counts an achievement.
int StepsOf(const DefinitionNode& achievement) {
    // An amount of 100 with a stepSize of 10 gives 10 steps, and so does 105, as the division
    // drops the rest. Without an amount there is one step. A stepSize of 0 gives 0 instead of
    // dividing by it.
    if (!achievement.Has("amount")) return 1;
    const int64_t stepSize = achievement.GetAsInt("stepSize", 1);
    return stepSize == 0 ? 0 : static_cast<int>(achievement.GetAsInt("amount") / stepSize);
}

}  // namespace

void GameCenterListener::Connect() {
    GameCenterManager::Items items;
    for (const Definition& achievement :
         DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::ACHIEVEMENTS)) {
        items.push_back({.m_strSKU = achievement->sku(),
                         .m_strAppleID = achievement->Get("appleSku"),
                         .m_strGoogleID = achievement->Get("googleSku"),
                         .m_strAmazonID = achievement->Get("amazonSku"),
                         .m_iAmount = StepsOf(*achievement)});
    }
    // The listener is added first, so that an answer given during Initialise would reach it.
    GameCenterManager::SharedInstance()->AddGameCenterListener(this);
    GameCenterManager::SharedInstance()->Initialise(std::move(items));
}

// With no key in the cache, as on a first launch, the answer is yes.
bool GameCenterListener::LoginOnStart() {
    return !CacheServerManager::SharedInstance()->HasKey(GC_ON_START_KEY, false);
}

// Allowing the sign-in deletes the key. The value stored otherwise does not matter to
// LoginOnStart, which looks for the key alone.
void GameCenterListener::SetLoginOnStart(bool login) {
    CacheServerManager& cache = *CacheServerManager::SharedInstance();
    login ? cache.DeleteKey(GC_ON_START_KEY, false) : cache.SetVariable(GC_ON_START_KEY, "false", false);
}

void GameCenterListener::onAuthenticationFinished() {
    Note("onAuthenticationFinished");
    SetLoginOnStart(true);
    GameCenterManager::SharedInstance()->RequestUserToken();
    Messenger::Broadcast<MessengerEvents::GOOGLE_PLAY_STATE_UPDATE>();
}

// Unlike a cancelled sign-in, a failed one leaves the remembered choice as it was.
void GameCenterListener::onAuthenticationFailed() {
    Note("onAuthenticationFailed");
    Messenger::Broadcast<MessengerEvents::GOOGLE_PLAY_AUTH_FAILED>();
}

void GameCenterListener::onAuthenticationCancelled() {
    Note("onAuthenticationCancelled");
    SetLoginOnStart(false);
    Messenger::Broadcast<MessengerEvents::GOOGLE_PLAY_AUTH_CANCELLED>();
}

void GameCenterListener::onUnauthenticated() {
    Note("onUnauthenticated");
    SetLoginOnStart(false);
    // Signing in sends this same event without a state, so receivers must look up which of the two
    // happened.
    Messenger::Broadcast<MessengerEvents::GOOGLE_PLAY_STATE_UPDATE>();
}

void GameCenterListener::onGetToken(const Json&) {
    // The token is a secret, and whose it is is personal.
    Note("onGetToken");
}

void GameCenterListener::onNotAuthenticatedException() {
    Note("onNotAuthenticatedException");
}

void GameCenterListener::onGetAchievementsInfo(const Achievements& achievements) {
    Note("onGetAchievementsInfo");
    for (const auto& [id, info] : achievements) {
        Note(fmt::format("---------- {}: {}, {}%, unlocked {}, {} of {}", id, info.m_strDescription,
                         info.m_fPercentComplete, info.m_iIsUnlocked, info.m_iCurrentAmount, info.m_iTotalAmount));
    }
}

void GameCenterListener::onGetLeaderboardScore(const std::string& leaderboardSku, int score, int rank) {
    Note(fmt::format("onGetLeaderboardScore {} : {} , {}", leaderboardSku, score, rank));
}

}  // namespace game
