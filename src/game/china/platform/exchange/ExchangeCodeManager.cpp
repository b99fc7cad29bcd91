/*
 * Redeems a player's exchange code for a pack of rewards. A code not yet used on this device is
 * posted to the exchange service, whose reply names a pack; that pack is looked up in a table read
 * from the feature config, and its rewards are given one after another and saved. Used codes are
 * kept in the preferences, apart from the profile. The outcome reaches the form as
 * EXCHANGE_SUCCESSFUL or EXCHANGE_FAILED, the latter with a localized message.
 */
#include "game/china/platform/exchange/ExchangeCodeManager.h"

#include "engine/base/DateTime.h"
#include "engine/base/Json.h"
#include "engine/base/Preferences.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/TrackingEnums.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/FeatureData.h"
#include "game/china/features/offers/CNLimitedActivitiesManager.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/channel/HttpTool.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/time/RoutineRunner.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/china/ChinaGrants.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/rewards/PendingRewardScreen.h"
#include "game/meta/rewards/Reward.h"
#include "game/meta/rewards/eggs/RewardEgg.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/net/ServiceSettings.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game::ExchangeCodeManager {
namespace {

constexpr int LAST_ACCEPTED_RECODE = 299;
constexpr int ORDER_TYPE_EXCHANGE = 5;
constexpr int LIMITED_TRIAL_COUNT = 7;
constexpr float DRESS_DELAY = 1.f;  // real seconds

std::vector<ExchargeCodeData>& Table() {
    static std::vector<ExchargeCodeData> table;
    return table;
}

Json UsedCodes() {
    // Stored text that is not a JSON object reads as no codes used, so callers can count on an
    // object.
    Json used = Json::Parse(Preferences::GetString(redeemCodeUseedKeyData));
    return used.isObject() ? used : Json::Object();
}

void Fail(const std::string& message) {
    Messenger::Broadcast<MessengerEvents::EXCHANGE_FAILED>(message);
}

std::string Localized(std::string_view tid) {
    return LocalizationManager::SharedInstance()->Localize(tid);
}

std::string NoConnection() {
    return Localized("TID_GEN_NO_CONNECTION");
}

void ToPendingRewards() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    // Without a menu there is no screen to open, but rewards already pushed to the user stay
    // there.
    if (!menu) return;
    // The flow is started before the change of screen, and only if the screen's data, its UI and
    // the component all exist.
    if (ScreenData* const screen = menu->GetScreenData(MenuScreen::PENDING_REWARD); screen && screen->ui) {
        if (const Ptr<PendingRewardScreen> pending = screen->ui->GetComponent<PendingRewardScreen>())
            pending->StartFlow(false);
    }
    menu->GoToScreen(MenuScreen::PENDING_REWARD);
}

void GiveDragon(const ExchargeCodeRewardData& reward) {
    const Shared<IDragonData> dragon = DragonManager::GetDragonData(reward.key);
    // An unknown sku gives nothing and does not stop the rest of the pack.
    if (!dragon) return;
    dragon->Acquire(true);
    GVTrackingManager::Instance()->Notify_DragonUnlocked(dragon->sku(), dragon->GetOrder());
    if (reward.key == "dragon_dark") {
        const Ptr<CNLimitedActivitiesManager> limited = CNLimitedActivitiesManager::SharedInstance();
        // For this dragon the count selects the kind of gift: 7 makes it a limited trial and
        // reports it with the server's time, while another count, such as 1, gives it for good and
        // clears a trial that is still running.
        if (reward.count == LIMITED_TRIAL_COUNT) {
            limited->SetLimitedDragonPreuse(reward.key);
            limited->RequestBuyLimitedDragon(
                reward.key, std::to_string(CNConnectionManager::SharedInstance()->currentServerTime() * 1000));
        } else if (dragon->IsPreUse()) {
            dragon->DeleteDragonPreUse();
            limited->DeleteLimitedDragon(reward.key);
        }
    }
    // The cast yields null for a dragon that is not a classic one, which has no such progression
    // to raise.
    if (const auto classic = std::dynamic_pointer_cast<DragonDataClassic>(dragon)) {
        if (reward.key == "dragon_jawfrey") classic->progression()->LevelUp(3);
        if (reward.key == "dragon_balrog") classic->progression()->LevelUp(15);
    }
    // On the dragon selection, which scrolls to the dragon and plays its unlock.
    ChinaGrants::ShowNewDragon(reward.key);
}

void GiveSkin(const std::string& skinSku) {
    const Definition skin =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DISGUISES, skinSku);
    // A sku missing from the disguise definitions leaves the wardrobe and the equipped skin as
    // they are.
    if (!skin) return;
    UserProfile& user = *UsersManager::currentUser();
    const std::string dragon = skin->Get("dragonSku");
    user.wardrobe()->SetSkinState(skinSku, Wardrobe::SkinState::OWNED);
    user.EquipDisguise(dragon, skinSku, true);
    // The message goes out a second after the skin is equipped, when this function has long
    // returned, so the dragon's sku is captured by value.
    RoutineRunner::DelayedCall([dragon] { Messenger::Broadcast<MessengerEvents::MENU_DRAGON_DISGUISE_CHANGE>(dragon); },
                               DRESS_DELAY, true);
}

void Give(const ExchargeCodeRewardData& reward) {
    UserProfile& user = *UsersManager::currentUser();
    if (reward.key == "m_coin") user.EarnCurrency(Currency::SOFT, reward.count, false, EEconomyGroup::REWARD_EXCHANGE);
    if (reward.key == "m_gem") user.EarnCurrency(Currency::HARD, reward.count, false, EEconomyGroup::REWARD_EXCHANGE);
    // The order of these tests matters, as they look for parts of the key. A key such as
    // "egg_dragon" contains both words and is taken as an egg because that test comes first.
    // "GetDragonSkin" has a capital D, so it does not match "dragon" and reaches its own branch.
    if (reward.key.find("pet_") != std::string::npos || reward.key.find("baby_") != std::string::npos) {
        KPXManager::instance()->CheckAndUnlockPet(reward.key, 1);
    } else if (reward.key.find("egg") != std::string::npos) {
        // A count of 0 or less still gives one egg, and a count of 3 gives three. All are pushed
        // before the screen opens, so it finds them together.
        for (int i = 0; i < std::max(reward.count, 1); ++i)
            user.PushReward(Metagame::Reward::CreateTypeEgg(reward.key, ""));
        ToPendingRewards();
    } else if (reward.key.find("dragon") != std::string::npos) {
        GiveDragon(reward);
    } else if (reward.key == "GetDragonSkin") {
        // The key is only a fixed word here; the skin's sku travels in converterkey.
        GiveSkin(reward.converterkey);
    }
}

void OnReply(const std::string& code, const std::string& text) {
    const Json reply = Json::Parse(text);
    // What cannot be read is a failure to reach the service, and the player is told so.
    if (!reply.isObject()) return Fail(NoConnection());
    const std::string request = reply["request"].AsString();
    // A recode of 299 passes and 300 is refused. A missing one defaults to 300, so a reply without
    // it is refused too.
    if (reply["recode"].AsInt(LAST_ACCEPTED_RECODE + 1) > LAST_ACCEPTED_RECODE || request.empty())
        return failedFun(request);
    // On success the request field is itself JSON text that names the pack; on refusal it is a
    // plain phrase, which failedFun turns into a message.
    const Json answer = Json::Parse(request);
    if (!answer.isObject()) return Fail(Localized("TID_EXCHANGE_ERROR_UNREADABLE"));
    const std::string pack = answer["gvGiftPackName"].AsString();
    // The JSON text matches none of the phrases failedFun knows, so the player sees the wrong pack
    // message.
    if (pack.empty()) return failedFun(request);
    Json used = UsedCodes();
    // The code is marked as used before the gift is given, so this device refuses it from here on
    // whatever the gift's outcome.
    used.Set(code, DateTime::Now().ToString("yyyy-MM-ddTHH:mm:ss"));
    Preferences::SetString(redeemCodeUseedKeyData, used.ToString());
    if (sendExchangeCodeGift(pack)) {
        Messenger::Broadcast<MessengerEvents::EXCHANGE_SUCCESSFUL>("");
    } else {
        Fail(Localized("TID_EXCHANGE_ERROR_NOT_GIVEN"));
    }
}

}  // namespace

void InitExchargeCodeData() {
    // Filled aside and moved in at the end, so the shared table is replaced in one step and a
    // repeated call does not double its packs.
    std::vector<ExchargeCodeData> table;
    const Json config = ReadFeatureConfig(CONFIG_PATH);
    for (const Json& entry : config["ExchargeCodeData"].items()) {
        ExchargeCodeData pack{.code = entry["m_code"].AsString()};
        for (const Json& reward : entry["m_rewards"].items()) {
            if (!reward.isObject()) continue;
            pack.rewards.push_back({.key = reward["m_key"].AsString(),
                                    .count = reward["m_count"].AsInt(),
                                    .converterkey = reward["m_converterkey"].AsString(),
                                    .convertercount = reward["m_convertercount"].AsInt()});
        }
        table.push_back(std::move(pack));
    }
    Table() = std::move(table);
}

const std::vector<ExchargeCodeData>& exchargeCodeDataList() {
    return Table();
}

void getRedeemCodeInfoServer(const std::string& redeemCode) {
    const Json used = UsedCodes();
    // Writing the codes back replaces stored text that could not be read with an empty object.
    Preferences::SetString(redeemCodeUseedKeyData, used.ToString());
    // A code already used here is refused without asking the service, with the same message as the
    // service's own phrase would bring.
    if (used.Has(redeemCode)) return failedFun("RedeemCode used");
    const std::string& word = ServiceSettings::instance()->m_exchangeAccessWord;
    // The player's code goes in PassWord, and the access word from the settings fills both Token
    // and MacSting. The other fields are constants.
    const Json order = Json::Object({{"OrderType", ORDER_TYPE_EXCHANGE},
                                     {"Token", word},
                                     {"PassWord", redeemCode},
                                     {"MacSting", word},
                                     {"coin", 0},
                                     {"gem", 0},
                                     {"GameData", Json::Null()},
                                     {"lastLoginTime", 0},
                                     {"userName", ""},
                                     {"verNum", 1}});
    // The reply comes after this function has returned, when the caller's string may be gone, so
    // the callback holds its own copy.
    const std::string code = redeemCode;
    HttpUtils::Post(
        ServiceSettings::instance()->m_exchangeCodeUrl, order.ToString(),
        Callback<const std::string&>(KPXManager::instance().get(),
                                     [code](const std::string& text) { OnReply(code, text); }),
        // A failure, a refusal of the request or a time-out leaves the player told, and the form free.
        Callback<const std::string&>(KPXManager::instance().get(), [](const std::string&) { Fail(NoConnection()); }),
        TIMEOUT);
}

bool sendExchangeCodeGift(const std::string& exchargeCode) {
    if (exchargeCode.empty()) return false;
    // The table is read on first need if nobody has loaded it. While it holds no packs, each call
    // reads the config again.
    if (Table().empty()) InitExchargeCodeData();
    const auto pack = std::ranges::find(Table(), exchargeCode, &ExchargeCodeData::code);
    // An unknown pack gives nothing and saves nothing; OnReply then reports that the gift was not
    // given.
    if (pack == Table().end()) return false;
    try {
        // Rewards are given in the config's order. If one throws, those before it stay with the
        // player and are saved, those after it are skipped, and the result is false.
        for (const ExchargeCodeRewardData& reward : pack->rewards) Give(reward);
    } catch (const std::exception&) {
        PersistenceFacade::instance()->Save_Request(true);
        return false;
    }
    PersistenceFacade::instance()->Save_Request(true);
    return true;
}

void failedFun(std::string_view request) {
    if (request == "RedeemCode non-existent" || request == "RedeemCode use failed")
        return Fail(Localized("TID_EXCHANGE_ERROR_UNKNOWN"));
    if (request == "RedeemCode used") return Fail(Localized("TID_EXCHANGE_ERROR_USED"));
    // Any other phrase ends here, including the empty one OnReply passes on when the reply has no
    // request.
    Fail(Localized("TID_EXCHANGE_ERROR_WRONG_PACK"));
}

}  // namespace game::ExchangeCodeManager
