#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// One reward of a gift pack: "m_coin", "m_gem", a pet, egg or dragon sku, or "GetDragonSkin" with the skin in
/// `converterkey`.
struct ExchargeCodeRewardData {
    std::string key;
    int count = 0;
    std::string converterkey;
    int convertercount = 0;
};

/// A gift pack, by the name that the exchange service answers with.
struct ExchargeCodeData {
    std::string code;
    std::vector<ExchargeCodeRewardData> rewards;
};

/// Redeems exchange codes. The exchange service says whether a code is good and which gift pack it names; the
/// game's own table says what the pack gives, and the pack is given at once. A code is remembered as used on this
/// device once the service has accepted it. The outcome comes as EXCHANGE_SUCCESSFUL or EXCHANGE_FAILED, also when
/// the service cannot be reached or answers nonsense. Neither codes nor replies go to the log.
namespace ExchangeCodeManager {

/// The gift-pack table, a JSON text asset.
inline constexpr std::string_view CONFIG_PATH = "Config/exchangeGiftPacks";
/// The stored preference that maps each used code to the local time of its redemption.
inline constexpr std::string_view redeemCodeUseedKeyData = "redeemCodeUseedKeyData";
/// Seconds that the service may take.
inline constexpr double TIMEOUT = 50;

/// Reads the table, once a run of the game or again after a test changes it.
void InitExchargeCodeData();
const std::vector<ExchargeCodeData>& exchargeCodeDataList();

void getRedeemCodeInfoServer(const std::string& redeemCode);
/// Gives the pack; false for an unknown one.
bool sendExchangeCodeGift(const std::string& exchargeCode);
/// Announces the failure with the message that its service text calls for.
void failedFun(std::string_view request);

}  // namespace ExchangeCodeManager

}  // namespace game
