/*
 * Drives the privacy scene by pressing its buttons and reads the outcome from which panels are
 * active, which scene is active and what the preferences hold. The first test walks a new device
 * through both texts and unloads the preferences after each answer, so that the next read has to
 * come from the disk. The second writes the stored answers itself and checks which combinations
 * let a launch through. The scene can be loaded several times within one test because the answers
 * outlive it.
 */
#include "engine/base/Preferences.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Button.h"
#include "game/StartedGameFixture.h"

namespace game {
namespace {

/// The first scene of a launch: the privacy policy, then the user agreement, each to be accepted once on a device.
class PrivacyGateTest : public StartedGameFixture {
protected:
    // Start::Later leaves the loading of the privacy scene to Launch, so a test can set the stored
    // answers first.
    PrivacyGateTest() : StartedGameFixture(Start::Later) {}

    void Launch() {
        Scenes::LoadNow("SC_Privacy");
        RunFrames(2);
    }
    // A panel that cannot be found counts as not shown, so a false alone does not prove that the
    // panel exists.
    static bool Shown(std::string_view panel) {
        const Ptr<SceneObject> found = Scenes::FindObject(fmt::format("PrivacyGate/{}", panel));
        return found && found->activeInHierarchy();
    }
    static void Tap(std::string_view button) {
        Scenes::FindObject(fmt::format("PrivacyGate/{}", button))->GetComponent<Button>()->Press();
    }
    bool Leaves() {
        return RunUntil([] { return Scenes::active().name() == "SC_Loading"; }, 30);
    }
    static std::string Said(std::string_view key) { return Preferences::GetString(key); }
};

TEST_F(PrivacyGateTest, ANewDeviceAcceptsThePolicyThenTheAgreementAndEachIsKeptForTheLaunchesToCome) {
    Launch();
    EXPECT_TRUE(Shown("privacy"));
    EXPECT_FALSE(Shown("agreement"));
    EXPECT_FALSE(
        Scenes::FindObject("PrivacyGate/privacy/page/viewport/content/words")->GetComponent<Text>()->text().empty());
    Tap("privacy/accept");
    EXPECT_FALSE(Shown("privacy"));
    EXPECT_TRUE(Shown("agreement"));
    // On the disk at once: a launch that ends now does not ask again.
    Preferences::Unload();
    EXPECT_EQ(Said("privacyAcc"), "True");
    // Accepting the first text must not answer for the second: its key is still absent, not merely
    // "False".
    EXPECT_FALSE(Preferences::Has("userAcc"));
    RunFor(1);
    EXPECT_EQ(Scenes::active().name(), "SC_Privacy") << "the agreement still waits";
    Tap("agreement/accept");
    EXPECT_FALSE(Shown("agreement"));
    Preferences::Unload();
    EXPECT_EQ(Said("userAcc"), "True");
    EXPECT_TRUE(Leaves());

    // The next launch passes on at once.
    Launch();
    EXPECT_FALSE(Shown("privacy"));
    EXPECT_FALSE(Shown("agreement"));
    EXPECT_TRUE(Leaves());
}

TEST_F(PrivacyGateTest, OnlyBothTextsAcceptedLetALaunchPassAndARefusalQuits) {
    // A null answer leaves its key out, which is a different case from a stored "False". The last
    // row shows that letter case does not matter: "true" and "TRUE" pass.
    const struct {
        const char* privacy;
        const char* agreement;
        bool passes;
    } cases[] = {
        {nullptr, nullptr, false}, {"True", nullptr, false}, {nullptr, "True", false},
        {"False", "True", false},  {"true", "TRUE", true},
    };
    for (const auto& [privacy, agreement, passes] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", privacy ? privacy : "-", agreement ? agreement : "-"));
        // The rows share one set of preferences. Without the deletion the third row, {nullptr,
        // "True"}, would inherit the "True" that the second stored for the policy, and would pass.
        Preferences::Delete("privacyAcc");
        Preferences::Delete("userAcc");
        if (privacy) Preferences::SetString("privacyAcc", privacy);
        if (agreement) Preferences::SetString("userAcc", agreement);
        Launch();
        EXPECT_EQ(Shown("privacy"), !passes);
        // Even in the second row, where only the agreement is missing, the gate begins again with
        // the policy.
        EXPECT_FALSE(Shown("agreement"));
        RunFor(1);
        EXPECT_EQ(Scenes::active().name() == "SC_Loading", passes);
    }
    // The last row left both texts accepted, and such a launch passes on without a panel to
    // refuse.
    Preferences::DeleteAll();
    Launch();
    ASSERT_FALSE(Engine::quitRequested());
    Tap("privacy/refuse");
    EXPECT_TRUE(Engine::quitRequested());
}

}  // namespace
}  // namespace game
