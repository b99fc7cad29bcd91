#pragma once

#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "game/StartedGameFixture.h"
#include "game/live/GVLiveDataManager.h"
#include "game/meta/rewards/Reward.h"
#include "game/net/GameServerManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "standin/backend/Backend.h"

namespace game {

/// The started game, with an operator who can put things on.
class LiveFixture : public StartedGameFixture {
protected:
    using Fault = standin::Backend::Fault;

    LiveFixture() {
        user().tutorialStep = TutorialStep::ALL;
        EXPECT_TRUE(RunUntil([] { return GameServerManager::SharedInstance()->IsLoggedIn(); }));
        Settle();
    }

    static standin::Backend& backend() { return *standin::Backend::current(); }
    static UserProfile& user() { return *UsersManager::currentUser(); }

    /// In `json`, "$N" stands for the time N hours from now, in Unix milliseconds.
    static void Schedule(std::string_view what, std::string json) {
        for (int hours = 0; hours < 10; ++hours) {
            const int64_t time = DateTime::UtcNow().AddHours(hours).AddMinutes(-1).unixMilliseconds();
            json = Strings::Replace(json, fmt::format("${}", hours), std::to_string(time));
        }
        ASSERT_TRUE(
            backend().WithStore([&](standin::Store& store) { store.Document("schedule").Set(what, TestJson(json)); }));
    }

    /// Lets a few requests go to the server and back.
    void Settle() { RunFor(4); }

    void Refresh() {
        GVLiveDataManager::instance()->RequestMyLiveData(true);
        Settle();
    }

    void Pass(TimeSpan span) {
        Time::SkipReal(span.totalSeconds());
        WallClock::Advance(span);
        RunFrames(2);
    }
};

}  // namespace game
