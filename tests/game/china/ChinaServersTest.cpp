#include "engine/http/Http.h"
#include "game/GameFixture.h"
#include "game/china/platform/channel/HttpTool.h"
#include "game/china/platform/privacy/PrivacyPopups.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/net/GameServerManager.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServiceSettings.h"
#include "game/profile/UsersManager.h"
#include "standin/backend/routes/Orders.h"

namespace game {
namespace {

class ChinaServers : public GameFixture {
protected:
    static CNConnectionManager& china() { return *CNConnectionManager::SharedInstance(); }

    // The list starts with a marker, so a query that gets no reply is not mistaken for one that
    // found no paid orders.
    std::vector<std::string> PaidOrders(const OrderAccount& account) {
        std::vector<std::string> paid{"no answer"};
        HttpTool::QueryOrder(account, [&](const std::vector<std::string>& ids) { paid = ids; });
        RunFrames(3);
        return paid;
    }
};

// Before any reply the estimate is the device's own time. The first replies are spoilt by the Html
// fault, so the client has to ask again; three requests in all end in one setting of the clock,
// and the remaining seconds bring no further one.
TEST_F(ChinaServers, TheClockStartsFromTheDeviceAndIsSetOnceByTheServer) {
    static int s_timesSet = 0;
    Messenger::AddListener<MessengerEvents::GET_SERVER_TIME>([] { ++s_timesSet; });
    EXPECT_EQ(GameServerManager::GetEstimatedServerTime(), DateTime::UtcNow());

    // Moves the device's clock before the server is asked, so the time set at the end must include
    // the five hours.
    WallClock::Advance(TimeSpan::FromHours(5));
    backend().SetFault({standin::Backend::Fault::Kind::Html});
    TickServerClients();
    RunFor(2);
    backend().SetFault({});
    RunFor(10);
    EXPECT_EQ(s_timesSet, 1);
    EXPECT_EQ(backend().CountRequests("/china/servertime"), 3);
    EXPECT_NEAR(china().currentServerTime(), DateTime::UtcNow().unixSeconds(), 1);
}

TEST_F(ChinaServers, EachKindOfRequestIsAcceptedOnlyWithTheRightSecret) {
    // The first round runs with the right secret and salt and expects all 4 replies. The end of
    // the body spoils both, so the second round expects 0.
    for (const int expected : {4, 0}) {
        int answered = 0;
        // Only a reply that is a JSON object counts as an answer.
        const auto count = [&](const Json&, const Json& reply) { answered += reply.isObject(); };
        china().SendParamsHttpRequest(CNProtocol::ISHOLIDY, {}, count);
        china().SendV2HttpRequest(CNProtocol::V2_QUERYALLCARDINFO, count, {"ignored"});
        // The ID holds a space, a slash and a question mark, which have a meaning in an address,
        // and the request must still be accepted.
        china().SendPayChannelHttpRequest(CNProtocol::RESTRICTCHECK, "ch", count, {"an id/?"});
        china().SendCPChannelHttpRequest(CNProtocol::CROSSPROMOTION, "gva", count, {}, false, false);
        RunFrames(3);
        EXPECT_EQ(answered, expected);
        ServiceSettings::instance()->m_chinaSecret.back() = '?';
        ServiceSettings::instance()->m_paySalt = "???";
    }
    // The parameter given to the V2 request must not show up in what the backend was asked for.
    EXPECT_EQ(backend().CountRequests("ignored"), 0);
}

// Both calls go out before a frame has run, so the second finds the first still waiting. Its
// callback is never called; a caller cannot count on hearing back from a request made twice.
TEST_F(ChinaServers, ARequestToAnAddressStillAwaitingItsReplyLeavesItToTheFirstCaller) {
    std::string heard;
    china().SendParamsHttpRequest(CNProtocol::ISHOLIDY, {}, [&](const Json&, const Json&) { heard += "first "; });
    china().SendParamsHttpRequest(CNProtocol::ISHOLIDY, {}, [&](const Json&, const Json&) { heard += "second "; });
    RunFrames(3);
    EXPECT_EQ(heard, "first ");
}

// A server that drips its answer never trips the time-out for silence: while the game starts, the whole exchange is
// bounded, so that the title comes whatever the server does.
TEST_F(ChinaServers, WhileTheGameStartsARequestWhoseAnswerDripsGivesUpWithinTheStartsBound) {
    backend().SetFault({.kind = standin::Backend::Fault::Kind::Drip, .only = "restrictcheck", .seconds = 0.5});
    // Switches on the bound for the whole exchange, which holds only while the game is starting.
    NetworkManager::SharedInstance()->SetStartingUp(true);
    std::optional<Json> reply;
    // Real time is measured, not the game's clock, as the bound is on how long the player waits.
    const auto started = std::chrono::steady_clock::now();
    china().SendPayChannelHttpRequest(CNProtocol::RESTRICTCHECK, "ch", [&](const Json&, const Json& r) { reply = r; },
                                      {"an id"});
    const bool answered = RunUntil([&] { return reply.has_value(); }, 3000);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Switched back before the assertion, because a failing ASSERT leaves the test at once and the
    // shared manager would stay in its starting state.
    NetworkManager::SharedInstance()->SetStartingUp(false);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(reply->isNone()) << "given up, as if offline";
    EXPECT_LT(seconds, NetworkManager::START_UP_EXCHANGE_SECONDS + 2.0);
}

// The signature is a fixed text that goes with its timestamp, so the check does not rest on the
// game's own signing code.
TEST_F(ChinaServers, TheOrderServerAcceptsASignatureMadeWithMd5sum) {
    const auto call = Http::Send({.url = ServiceSettings::instance()->m_orderServerUrl + "/servertime",
                                  .headers = {{"auth-ts", "1747224000"}, {"auth-sig", "f99b98fc96b6ddad"}}});
    RunFrames(2);
    EXPECT_EQ(call->response().status, 200);
}

// Follows one order through its states. Created, it is not listed; paid, it is listed for its own
// account only; closed, it is gone from the list and a second payment is refused.
TEST_F(ChinaServers, AnOrderIsListedFromItsPaymentUntilItIsClosed) {
    const OrderAccount account{"ch", "guest"};
    TickServerClients();
    HttpTool::CreatOrder(account, "com.pellmark.gorvland.gems", {});
    RunFrames(3);
    const std::string id = HttpTool::orderID();
    EXPECT_EQ(HttpTool::GetTimeFromOrder(id), "05-14 12:00");
    // Closing an unpaid order must not report success, and the order has to stay open, as the
    // payment below is still accepted.
    HttpTool::CloseOrder(id, [] { ADD_FAILURE() << "it is not paid"; });
    EXPECT_THAT(PaidOrders(account), testing::IsEmpty());

    EXPECT_TRUE(standin::ReportPayment(id));
    EXPECT_THAT(PaidOrders(account), testing::ElementsAre(id));
    EXPECT_THAT(PaidOrders({"ch", "other"}), testing::IsEmpty());
    HttpTool::CloseOrder(id);
    EXPECT_THAT(PaidOrders(account), testing::IsEmpty());
    EXPECT_FALSE(standin::ReportPayment(id));
}

TEST_F(ChinaServers, DatesAreComparedAndWrittenInLocalTime) {
    WallClock::SetUtcOffset(TimeSpan::FromHours(8));
    LocalizationManager::SharedInstance()->SetLanguage("lang_chinese");
    // Eight hours ahead of UTC, 17:00 on the 13th is already 01:00 on the 14th, which is the local
    // day of the test's clock.
    EXPECT_TRUE(china().IsToday(DateTime(2025, 5, 13, 17).unixSeconds()));
    EXPECT_FALSE(china().IsToday(DateTime(2025, 4, 14, 12).unixSeconds()));
    // The same day of another month is another day: a daily claim a month ago is no claim today.
    for (const auto& [claimed, sameDay] : {std::pair{DateTime(2025, 5, 13, 17), true},
                                           {DateTime(2025, 4, 13, 17), false},
                                           {DateTime(2024, 5, 13, 17), false}}) {
        EXPECT_EQ(china().IsToday(claimed.unixSeconds()), sameDay) << claimed.unixSeconds();
        // IsSameDay takes no time of its own: it compares today with the claim time saved here.
        UsersManager::currentUser()->Save7dayLoginInfo(1, claimed.unixSeconds());
        EXPECT_EQ(china().IsSameDay(), sameDay) << claimed.unixSeconds();
    }
    const int64_t evening = DateTime(2025, 5, 13, 17, 2, 3).unixSeconds();
    EXPECT_EQ(china().GetDateTimeSecondFormat(evening), "2025年5月14日1:2:3");
    // 90061 seconds are 86400 + 3600 + 60 + 1, one of each unit. With 3661 the day part is left
    // out. Remaining times are padded to two digits, while the clock time in a date is not.
    EXPECT_EQ(china().GetLeftTimeFormat(90'061), "1天01小时01分钟01秒");
    EXPECT_EQ(china().GetLeftTimeFormat(3'661), "01小时01分钟01秒");
    // English writes its own dates, not the Chinese units in English words.
    LocalizationManager::SharedInstance()->SetLanguage("lang_english");
    EXPECT_EQ(china().GetDateTimeFormat(evening), "May 14, 2025");
    EXPECT_EQ(china().GetDateTimeFormat(DateTime(2025, 12, 31, 12).unixSeconds()), "December 31, 2025");
    EXPECT_EQ(china().GetDateTimeSecondFormat(evening), "May 14, 2025 1:2:3");
    EXPECT_EQ(china().GetLeftTimeFormat(90'061), "1d 01h 01m 01s");
    EXPECT_EQ(china().GetLeftTimeFormat(3'661), "01h 01m 01s");
    const DateTime monday(2025, 5, 12, 6);
    // Monday counts as 1, so a week ending on Monday at 06:00 opens on Sunday at 06:00. Half a day
    // before the end is Sunday 18:00 and inside; a day and a half before is Saturday 18:00 and
    // outside.
    EXPECT_TRUE(china().InSameWeek(monday.AddDays(-0.5), monday));
    EXPECT_FALSE(china().InSameWeek(monday.AddDays(-1.5), monday));
    // The week is taken to begin its weekday's number of days before the end, at the end's time of day.
    const DateTime wednesday = monday.AddDays(2);
    EXPECT_TRUE(china().InSameWeek(wednesday.AddDays(-2.9), wednesday));
    EXPECT_FALSE(china().InSameWeek(wednesday.AddDays(-3), wednesday)) << "exactly three days before";
    EXPECT_FALSE(china().InSameWeek(wednesday.AddDays(-7), wednesday.AddDays(4))) << "a week apart, on a Sunday";
}

TEST_F(ChinaServers, APriceIsWrittenOneWayInEachLanguage) {
    // The number, then the yuan: each price that a text writes, in each language.
    struct Case {
        std::string_view language, tid;
        std::vector<std::string> parameters;
        std::string_view written;
    };
    // Texts with a fixed price take no parameters; the others get the number as their only one.
    // The English texts join the number and the unit with a no-break space, so a line cannot break
    // between them.
    const Case cases[] = {
        {"lang_chinese", "TID_CN_BUYNOW", {"6"}, "6元购买"},
        {"lang_chinese", "TID_CN_BUYNOW10", {}, "10元购买"},
        {"lang_chinese", "TID_MONTHLYCARD_PRICE", {}, "30元"},
        {"lang_chinese", "TID_RECHARGE_PACKAGE_BTN_NOTCLAIM", {"98"}, "98元"},
        {"lang_chinese", "TID_RECHARGE_PACKAGE_BTN_REFRESH", {"6"}, "本期已充值：6元"},
        {"lang_chinese", "TID_CN_PRICE_128", {}, "128元"},
        {"lang_chinese", "TID_CNEVENT_SUB_DESC_2", {"60"}, "累计充值60元"},
        {"lang_english", "TID_CN_BUYNOW", {"6"}, "Buy for 6\u00a0yuan"},
        {"lang_english", "TID_CN_BUYNOW10", {}, "Buy for 10\u00a0yuan"},
        {"lang_english", "TID_WEEKLYCARD_PRICE", {}, "12\u00a0yuan"},
        {"lang_english", "TID_RECHARGE_PACKAGE_BTN_NOTCLAIM", {"98"}, "98\u00a0yuan"},
        {"lang_english", "TID_RECHARGE_PACKAGE_BTN_REFRESH", {"6"}, "Recharged this period: 6\u00a0yuan"},
        {"lang_english", "TID_CN_PRICE_30", {}, "30\u00a0yuan"},
        {"lang_english", "TID_CNEVENT_SUB_DESC_2", {"60"}, "Spend 60\u00a0yuan"},
    };
    for (const Case& c : cases) {
        LocalizationManager::SharedInstance()->SetLanguage(c.language);
        EXPECT_EQ(LocalizationManager::SharedInstance()->Localize(c.tid, c.parameters), c.written) << c.tid;
    }
}

TEST(LegalText, ShowsTheParagraphsOfThePlayersLanguage) {
    // Paragraphs are parted by blank lines, and a longer gap is still one break. The second
    // Chinese paragraph holds a Latin name and curly quotes, and must still count as Chinese.
    const std::string text = "第一段。\n\nThe first.\n\n\n第二段，\u201cGorvland\u201d。\n\nThe second.\n";
    EXPECT_EQ(LegalParagraphs(text, true), "第一段。\n\n第二段，\u201cGorvland\u201d。");
    EXPECT_EQ(LegalParagraphs(text, false), "The first.\n\nThe second.\n");
    // A text with no paragraph in the language asked for is shown whole, so the player does not
    // face an empty page.
    EXPECT_EQ(LegalParagraphs("Only English.", true), "Only English.");
    EXPECT_EQ(LegalParagraphs("", false), "");
    // The scripts run from U+3000, its punctuation first, to U+9FFF: a dash below them and a Yi syllable above them
    // are not Chinese.
    const std::string edges = "\u3001\u3002\n\n\u2014\n\n\ua000\n\n\u9fa5";
    EXPECT_EQ(LegalParagraphs(edges, true), "\u3001\u3002\n\n\u9fa5");
    EXPECT_EQ(LegalParagraphs(edges, false), "\u2014\n\n\ua000");
}

}  // namespace
}  // namespace game
