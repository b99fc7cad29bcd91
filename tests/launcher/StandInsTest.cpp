#include "launcher/StandIns.h"

#include "engine/base/Files.h"
#include "engine/http/Http.h"
#include "standin/backend/Backend.h"

namespace launcher {
namespace {

// The servers named in the game's settings are sent to the chosen ones only while the stand-ins last.
TEST(StandIns, TheSettingsServersAreSentToTheChosenOnesOnlyWhileTheyLast) {
    standin::Backend servers({.folder = Files::MakeTemporaryFolder() / "servers"});
    const auto ask = [] { return Http::Fetch({.url = "http://127.0.0.1/api/while-they-last", .timeout = 2}); };
    {
        const StandIns standIns({.url = servers.url() + "/"});
        ask();
        EXPECT_EQ(servers.CountRequests("while-they-last"), 1);
    }
    ask();
    EXPECT_EQ(servers.CountRequests("while-they-last"), 1);
}

TEST(StandIns, OnlyAnAddressOfTheWebIsAServerOfOurOwn) {
    for (const char* url : {"ftp://127.0.0.1", "127.0.0.1:8080", "HTTP://127.0.0.1", "http:/127.0.0.1"})
        EXPECT_THROW(StandIns({.url = url}), std::runtime_error) << url;
    for (const char* url : {"http://127.0.0.1:9", "https://example.org"})
        EXPECT_NO_THROW(StandIns({.url = url})) << url;
}

}  // namespace
}  // namespace launcher
