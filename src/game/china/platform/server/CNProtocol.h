/*
 * Supplies the command words for request paths as compile-time constants, with no state and no
 * code to run. Being inline, each constant is one object shared by all sources that include the
 * header. The groups follow the server that answers, but the type of a constant does not tie it to
 * its group: a caller must pair the word with the method that sends to the right server, since a
 * wrong pairing still compiles.
 */
#pragma once

#include <string_view>

/// The commands of the China servers, spelt as they spell them. Each is the first segment of a path.
namespace game::CNProtocol {

// The game server.
inline constexpr std::string_view SERVER_TIME = "servertime";
inline constexpr std::string_view ISHOLIDY = "isholidy";
inline constexpr std::string_view ANNOUNCEMENT = "announcement";
inline constexpr std::string_view ADVERTISEMENT = "advertisement";
inline constexpr std::string_view EVENTS = "events";
// Letter case is part of the text: the month card commands are in camel case while their
// neighbours are all lower case.
inline constexpr std::string_view QUERYMONTHCARDINFO = "queryMonthCardInfo";
inline constexpr std::string_view DRAWMONTHCARDREWARD = "drawMonthCardReward";
inline constexpr std::string_view ALTER_SERVERTIME = "alter_servertime";

// The game server's versioned requests.
inline constexpr std::string_view V2_QUERYWEEKLYCARDINFO = "queryWeeklyCardInfo";
// The V2_ prefix belongs to the constant's name and not to the text, so this one yields plain
// "drawWeeklyCardReward".
inline constexpr std::string_view V2_DRAWWEEKLYCARDREWARD = "drawWeeklyCardReward";
inline constexpr std::string_view V2_QUERYALLCARDINFO = "queryAllCardInfo";
inline constexpr std::string_view V2_GETTIMELIMITEDACTIVITIES = "getTimeLimitedActivities";
inline constexpr std::string_view V2_PURCHASEGIFTDRAGON = "purchaseGiftDragon";
inline constexpr std::string_view V2_QUERYGIFTDRAGONINFO = "queryGiftDragonInfo";

// The payment server.
inline constexpr std::string_view CREATEORDER = "createorder";
inline constexpr std::string_view QUERYORDER = "queryorder";
inline constexpr std::string_view CLOSEORDER = "closeorder";
inline constexpr std::string_view GENSIGNATURE = "gensignature";
inline constexpr std::string_view ACCAMOUNT = "accamount";
inline constexpr std::string_view CONSUMEREDEEM = "consumeredeem";
inline constexpr std::string_view GETREALNAMEINFO_GOV = "getrealnameinfo_gov";
inline constexpr std::string_view REALNAMEVERIFY_GOV = "realnameverify_gov";
// Here the suffix is part of the text, which makes this a different command from
// REALNAMEVERIFY_GOV.
inline constexpr std::string_view REALNAMEVERIFY_GOV_V2 = "realnameverify_gov_v2";
inline constexpr std::string_view BEHAVIORCOLLECTION = "behaviorcollection";

// The cross-promotion server.
inline constexpr std::string_view CROSSPROMOTION = "crosspromotion";
inline constexpr std::string_view CPUPLOAD = "cpupload";
inline constexpr std::string_view QUERYCPCOMPLETION = "querycpcompletion";

// The payment server's accounts.
inline constexpr std::string_view DEVICEBIND = "devicebind";
inline constexpr std::string_view GETALLBOUNDDEVICES = "getallbounddevices";
inline constexpr std::string_view CLOUDSAVEUPLOAD = "cloudsaveupload";
inline constexpr std::string_view CLOUDSAVEFETCH = "cloudsavefetch";
inline constexpr std::string_view FETCHACCOUNTID = "fetchaccountid";
inline constexpr std::string_view RESTRICTCHECK = "restrictcheck";

}  // namespace game::CNProtocol
