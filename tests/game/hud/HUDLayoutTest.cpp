/*
 * Starts a run and measures the real HUD in screen pixels, to catch bars that hang too low and
 * labels that run under the flames. The helpers turn the corners of a rect, or the caret of a
 * text, into screen positions, and the test compares those with each other and with the screen's
 * height. Languages are switched while the HUD is up, so the labels are measured as they change in
 * a run.
 */
#include "engine/device/Screen.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "game/StartedGameFixture.h"
#include "game/app/InstanceManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Broadcaster.h"
#include "game/hud/root/GameHUD.h"

namespace game {
namespace {

class HUDLayoutTest : public StartedGameFixture {};

/// Its lowest and highest points on the screen, in pixels from the top.
std::pair<float, float> ScreenSpan(const SceneObject& object) {
    // Each bound starts at the far extreme, so the first corner replaces both.
    float top = std::numeric_limits<float>::max();
    float bottom = std::numeric_limits<float>::lowest();
    for (const Vec3& corner : object.GetComponent<RectTransform>()->WorldCorners()) {
        // Screen heights count from the bottom, so they are turned over: on a screen 1536 high, a
        // corner at 1500 is 36 from the top.
        const float fromTop = static_cast<float>(Screen::Height()) - RectTransform::WorldToScreen(corner, nullptr).y;
        top = std::min(top, fromTop);
        bottom = std::max(bottom, fromTop);
    }
    return {top, bottom};
}

/// Its leftmost point on the screen, in pixels.
float ScreenLeft(const SceneObject& object) {
    float left = std::numeric_limits<float>::max();
    for (const Vec3& corner : object.GetComponent<RectTransform>()->WorldCorners())
        left = std::min(left, RectTransform::WorldToScreen(corner, nullptr).x);
    return left;
}

/// Where its words end on the screen, in pixels from the left: the caret after the last of them.
float ScreenEndOfWords(const Text& text) {
    // The index is the text's size, one past its last character, which puts the caret behind the
    // last word.
    const Rect caret = text.CaretRect(text.text().size());
    return RectTransform::WorldToScreen(text.transform().TransformPoint({caret.x, caret.y, 0.f}), nullptr).x;
}

TEST_F(HUDLayoutTest, TheDragonsBarsKeepToTheTopSixthOfTheScreenWithTheMegaFuryFlamesInsideTheirBar) {
    StartRun();
    const SceneObject& hud = InstanceManager::gameHUD()->object();
    const float limit = static_cast<float>(Screen::Height()) / 6.f;
    for (const std::string_view bar : {"HealthBar", "Lives", "SpeedBar", "FuryBar", "SuperFuryBar", "SuperFurySlot"}) {
        const Ptr<SceneObject> found = hud.FindDescendant(bar);
        ASSERT_TRUE(found) << bar;
        EXPECT_LE(ScreenSpan(*found).second, limit) << bar;
    }
    const auto [rowTop, rowBottom] = ScreenSpan(*hud.FindDescendant("MegaFireRow"));
    const auto [barTop, barBottom] = ScreenSpan(*hud.FindDescendant("SuperFurySlot"));
    EXPECT_GE(rowTop, barTop);
    EXPECT_LE(rowBottom, barBottom);
    // The flames follow the bar's label, whether the bar or its greyed place shows it, in the widest language too.
    float rowLeft = std::numeric_limits<float>::max();
    // The left edge comes from the flames themselves, as the row's own rect may begin elsewhere.
    for (const SceneObject* pip : hud.FindDescendant("MegaFireRow")->children())
        rowLeft = std::min(rowLeft, ScreenLeft(*pip));
    for (const std::string_view language : {"lang_chinese", "lang_english"}) {
        LocalizationManager::SharedInstance()->SetLanguage(language);
        Broadcaster::Broadcast<BroadcastEventType::LANGUAGE_CHANGED>();
        // The labels get two frames to take the new language before their ends are measured.
        RunFrames(2);
        for (const std::string_view path : {"SuperFuryBar/Title", "SuperFurySlot/title"}) {
            const Ptr<SceneObject> label = hud.FindDescendant("FireBarsGroup")->Find(path);
            ASSERT_TRUE(label) << path;
            const Ptr<Text> text = label->GetComponent<Text>();
            ASSERT_TRUE(text && !text->text().empty()) << path;
            const float wordsEnd = ScreenEndOfWords(*text);
            // An empty or collapsed label would pass the next check without proving anything, so
            // the words must first reach 50 pixels past the label's left edge.
            EXPECT_GT(wordsEnd, ScreenLeft(*label) + 50.f) << path << " has no words to speak of: " << text->text();
            EXPECT_LT(wordsEnd, rowLeft) << path << " \"" << text->text() << "\" runs under the flames";
        }
    }
}

}  // namespace
}  // namespace game
