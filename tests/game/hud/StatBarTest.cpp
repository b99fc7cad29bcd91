// The dragon's bars in a run: what they show and the trail that damage leaves.
#include "engine/base/Strings.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Slider.h"
#include "game/StartedGameFixture.h"
#include "game/app/InstanceManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/RosterEvents.h"
#include "game/dragon/DamageType.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/boost/DragonBoostBehaviour.h"
#include "game/dragon/shield/DragonShieldBehaviour.h"
#include "game/fire/FuryRushToggled.h"
#include "game/hud/root/GameHUD.h"
#include "game/hud/widgets/HUDStatBar.h"
#include "game/meta/roster/IDragonData.h"
#include "game/ui/fx/UIColorFX.h"
#include "game/ui/fx/UIGradient.h"

namespace game {
namespace {

// The first two tests read the bar that the HUD ships with; the others build one with MakeBar,
// because they need pieces such as a gradient, sparks or a lives label in known places.
class StatBarTest : public StartedGameFixture {
protected:
    /// A bar of the given type with every piece that a bar may have, on the run's HUD.
    HUDStatBar& MakeBar(std::string_view type);
};

// The health slider follows the dragon within a frame or so, while the trail stays where the
// health was and drains at a fixed rate. Hunger lowers the health all the time, so the comparisons
// allow one percent of the maximum.
TEST_F(StatBarTest, AHitDropsTheHealthAtOnceAndLeavesATrailThatDrainsAQuarterOfTheBarASecond) {
    StartRun();
    RunFor(1);
    const SceneObject& bar = *InstanceManager::gameHUD()->object().FindDescendant("HealthBar");
    const Slider& health = *bar.FindDescendant("ExtraSlider")->GetComponent<Slider>();
    const Slider& trail = *bar.FindDescendant("DamageSlider")->GetComponent<Slider>();
    DragonPlayer& dragon = *InstanceManager::player();
    ASSERT_FALSE(dragon.IsInvulnerable());
    EXPECT_EQ(health.maxValue(), dragon.healthMax());
    EXPECT_NEAR(health.value(), dragon.health(), 0.01f * dragon.healthMax());
    // The threshold is a length along the bar, and dividing it by the bar's width turns it into a
    // fraction that can be compared with normalizedValue().
    const float threshold = HUDStatBar::DAMAGE_BAR_ANIMATION_THRESHOLD / bar.GetComponent<RectTransform>()->size().x;
    const auto expectTrailCaughtUp = [&] {
        EXPECT_GE(trail.normalizedValue(), health.normalizedValue());
        // The upper bound is the threshold plus half a percent of the bar, since the trail may lag
        // by a frame of hunger.
        EXPECT_LE(trail.normalizedValue(), health.normalizedValue() + threshold + 0.005f);
    };
    expectTrailCaughtUp();  // the slow hunger leaves none

    dragon.AddLife(-0.5f * dragon.healthMax(), DamageType::NORMAL, nullptr);
    RunFor(0.1);
    EXPECT_NEAR(health.value(), dragon.health(), 0.01f * dragon.healthMax());
    // By now 0.1 s of draining has passed, so of the gap of 0.5 about 0.475 is left. The rate is
    // measured from this point and not from the hit: 0.8 s at 0.25 a second is 0.2.
    const float start = trail.normalizedValue();
    EXPECT_GT(start, health.normalizedValue() + 0.4f);
    RunFor(0.8);
    EXPECT_NEAR(start - trail.normalizedValue(), 0.2f, 0.03f);

    // It stops within the threshold of the health, and is never below it on the way.
    float lowestGap = 1.f;
    // About 0.275 of the gap is left here, which takes 1.1 s to drain; 90 frames are 3 s at 30
    // frames a second. Each frame is looked at, because a dip below the health that mends itself
    // would not show at the end.
    for (int frame = 0; frame < 90; ++frame) {
        RunFrames(1);
        lowestGap = std::min(lowestGap, trail.normalizedValue() - health.normalizedValue());
    }
    EXPECT_GE(lowestGap, 0.f);
    expectTrailCaughtUp();
    // A trail that ran all the way down to the health would pass the checks above, so this one
    // asks for a gap that remains.
    EXPECT_GT(trail.normalizedValue() - health.normalizedValue(), threshold / 4);  // it rests just above
}

// The shipped bar has no gradient for a mummy's revive to tint, and keeps its own colour.
TEST_F(StatBarTest, AMummysReviveLeavesTheShippedHealthBarAsItIs) {
    StartRun();
    RunFor(1);
    const SceneObject& bar = *InstanceManager::gameHUD()->object().FindDescendant("HealthBar");
    const Slider& health = *bar.FindDescendant("ExtraSlider")->GetComponent<Slider>();
    const float before = health.value();
    // The message reaches the bar although its base slider has no gradient, so the handler has to
    // cope with finding none. Two frames of updates follow, and the one percent allows for hunger.
    Messenger::Broadcast<MessengerEvents::PLAYER_MUMMY_REVIVE>();
    RunFrames(2);
    EXPECT_NEAR(health.value(), before, 0.01f * health.maxValue());
}

// Builds the bar from a template string and hangs it on the run's HUD, so StartRun() has to come
// first. The bar may not have set itself up on return: callers wait for ready() before they read
// it.
HUDStatBar& StatBarTest::MakeBar(std::string_view type) {
    // The outermost brace is left open on purpose. The damage and extra sliders close it directly,
    // while the base slider first adds its children, the fill with the gradient.
    const std::string slider = "{'rect': 'fill', 'components': {'Slider': {'interactable': false}}";
    // The starting width of 400 is half of maxScreenSize, which leaves room for the bar to be
    // sized either way. The height of 40 is there to show that sizing leaves it alone.
    SceneObject& bar =
        *MakeTemplate("{'rect': {'size': [400, 40]}, 'components': {'CanvasGroup': {}, 'HUDStatBar': {'type': '" +
                      std::string(type) +
                      "', 'maxScreenSize': 800, 'livesAmount': 'Lives'}}, 'children': {"
                      "'Background': {'rect': 'fill'}, 'DamageSlider': " +
                      slider + "}, 'ExtraSlider': " + slider +
                      "}, "
                      "'BaseSlider': " +
                      slider +
                      ", 'children': {'fill': {'rect': 'fill', 'components': {'Image': {}, "
                      "'UIGradient_OLD': {'color1': '#102030', 'color2': '#405060'}}}}}, "
                      "'TextValue': {'rect': {}, 'components': {'Text': {}}}, 'Title': {'rect': {}, 'components': "
                      "{'Text': {}}}, "
                      "'Lives': {'rect': {}, 'components': {'Text': {}}}, 'InvulnerabilityGlow': {'rect': {}}, "
                      "'Icon': {'rect': {}, 'components': {'Image': {}, 'UIColorFX': {}}}, "
                      "'sparks': {'components': {'ParticleEmitter': {'loop': true, 'rate': 10, 'startLifetime': 1}}}}}")
             .Instantiate(&InstanceManager::gameHUD()->object());
    return *bar.GetComponent<HUDStatBar>();
}

// A piece without a slider gives -1, which no slider starting at 0 can show, so a missing slider
// fails a comparison instead of passing as an empty bar.
float Value(const HUDStatBar& bar, HUDStatBar::Bars which) {
    return bar.SliderValue(which).value_or(-1.f);
}

// One bar goes through all of its behaviour in sequence, and later steps build on the health,
// lives and colours that earlier ones left. Values polled from the dragon need a frame before they
// show, while messages act before Broadcast() returns.
TEST_F(StatBarTest, AHealthBarShowsTheBaseTheBonusAndTheRestOfTheDragonsStateOnItsPieces) {
    StartRun();
    RunFor(1);
    DragonPlayer& dragon = *InstanceManager::player();
    dragon.SetHealthBonus(25);  // a base of 80 in a maximum of 100
    const float base = dragon.healthBase(), max = dragon.healthMax();
    ASSERT_NEAR(base / max, 0.8f, 1e-4f);
    // Puts the health at 0.9 of the maximum, between the base at 0.8 and the full bar, so that the
    // base and extra sliders must differ. It is done before the bar exists, so the first values it
    // shows are these and not a rise towards them.
    dragon.AddLife(0.9f * max - dragon.health(), DamageType::NORMAL, nullptr);
    HUDStatBar& bar = MakeBar("Health");
    ASSERT_TRUE(RunUntil([&] { return bar.ready(); }, 10));
    RunFrames(2);
    const SceneObject& object = bar.object();
    using enum HUDStatBar::Bars;
    // At once at first: the base bar stops at the base, the others show all of it (less a frame's hunger).
    const float frameOfHunger = 0.005f * max;
    EXPECT_NEAR(Value(bar, EXTRA), dragon.health(), frameOfHunger);
    EXPECT_NEAR(Value(bar, EXTRA), 0.9f * max, 0.01f * max);
    // The base slider shows the smaller of health and base: with a maximum of 100 that is min(90,
    // 80) = 80, while the extra slider goes on to 90.
    EXPECT_NEAR(Value(bar, BASE), base, 1e-3f);
    EXPECT_NEAR(Value(bar, DAMAGE), Value(bar, EXTRA), frameOfHunger);
    EXPECT_FALSE(bar.SliderValue(BACK)) << "the background has no slider";
    // All three sliders share the range from 0 to the maximum with the bonus, so equal values end
    // at the same place on the bar and the fills can lie over one another.
    for (const std::string_view name : {"BaseSlider", "ExtraSlider", "DamageSlider"}) {
        const Slider& slider = *object.FindDescendant(name)->GetComponent<Slider>();
        EXPECT_EQ(slider.minValue(), 0.f) << name;
        EXPECT_EQ(slider.maxValue(), max) << name;
    }
    // The text takes the number from the slider's value, not from the dragon, and cuts off the
    // fraction: 89.9 of 100 reads 89/100.
    EXPECT_EQ(object.FindDescendant("TextValue")->GetComponent<Text>()->text(),
              fmt::format("{}/{}", static_cast<int>(Value(bar, EXTRA)), static_cast<int>(max)));
    // The width grows with the base health and not with the bonus. A product of 0.5 gives 400 of
    // the 800 that MakeBar allows, and anything from 1 upwards gives the full 800.
    const float width = std::clamp(base * dragon.data()->statsBarRatio(), 0.f, 1.f) * 800.f;
    EXPECT_NEAR(RectTransform::Of(object)->sizeDelta().x, width, 0.01f);
    EXPECT_EQ(RectTransform::Of(object)->sizeDelta().y, 40.f);

    // A rise comes in smoothly; the base bar's part of it stops at the base.
    dragon.AddLife(0.1f * max, DamageType::NORMAL, nullptr);
    RunFrames(1);
    // After one frame the slider has left 0.9 but is still more than 0.05 short of the new health,
    // so less than half of the rise of 0.1 has been shown.
    const float rising = Value(bar, EXTRA);
    EXPECT_GT(rising, 0.9f * max);
    EXPECT_LT(rising, dragon.health() - 0.05f * max);
    EXPECT_NEAR(Value(bar, BASE), base, 1e-3f);
    EXPECT_GE(Value(bar, DAMAGE), rising - 1e-3f) << "healing covers the trail at once";
    RunFor(3);
    EXPECT_NEAR(Value(bar, EXTRA), dragon.health(), 0.01f * max);
    EXPECT_GT(Value(bar, EXTRA), base);
    EXPECT_EQ(object.FindDescendant("TextValue")->GetComponent<Text>()->text(),
              fmt::format("{}/{}", static_cast<int>(Value(bar, EXTRA)), static_cast<int>(max)));
    // A fall below the base takes both bars down at once.
    dragon.AddLife(-0.5f * max, DamageType::NORMAL, nullptr);
    RunFrames(1);
    EXPECT_NEAR(Value(bar, EXTRA), dragon.health(), frameOfHunger);
    // Both sliders now show the same health, about half of the maximum and so under the base of
    // 0.8; that is why exact equality can be asked. The trail stays near the full bar, at least
    // 0.4 above them.
    EXPECT_EQ(Value(bar, BASE), Value(bar, EXTRA));
    EXPECT_GT(Value(bar, DAMAGE), dragon.health() + 0.4f * max);

    // The lives that free revives give, counting the one being lived.
    const Text& lives = *object.FindDescendant("Lives")->GetComponent<Text>();
    // With no revives left the label is hidden instead of reading x1. One revive makes x2, since
    // the current life is counted as well.
    ASSERT_EQ(dragon.GetReminingLives(), 0);
    EXPECT_FALSE(lives.object().activeSelf());
    dragon.AddFreeRevives(1);
    RunFrames(1);
    EXPECT_TRUE(lives.object().activeSelf());
    EXPECT_EQ(lives.text(), "x2");
    dragon.AddFreeRevives(1);
    RunFrames(1);
    EXPECT_EQ(lives.text(), "x3");

    // The glow while the dragon cannot be hurt.
    const SceneObject& glow = *object.FindDescendant("InvulnerabilityGlow");
    EXPECT_FALSE(glow.activeSelf());
    dragon.setModInvulnerable(true);
    RunFrames(1);
    EXPECT_TRUE(glow.activeSelf());
    dragon.setModInvulnerable(false);
    RunFrames(1);
    EXPECT_FALSE(glow.activeSelf());

    // A mummy's revive tints the base bar, and a knock-out or a revive gives it back its own colours.
    const UIGradient_OLD& gradient = *object.FindDescendant("BaseSlider")->GetComponentInChildren<UIGradient_OLD>();
    // Kept before the first tint, since these are the colours that the knock-out and the revive
    // have to bring back.
    const Color color1 = gradient.color1(), color2 = gradient.color2();
    Messenger::Broadcast<MessengerEvents::PLAYER_MUMMY_REVIVE>();
    EXPECT_EQ(Color32(gradient.color1()), Color32(201, 140, 9));
    EXPECT_EQ(Color32(gradient.color2()), Color32(124, 112, 84));
    Messenger::Broadcast<MessengerEvents::PLAYER_KO>(DamageType::NORMAL, nullptr);
    EXPECT_EQ(gradient.color1(), color1);
    EXPECT_EQ(gradient.color2(), color2);
    // The knock-out has already restored the colours, so they are tinted again; otherwise the
    // check after the revive would pass even if the revive did nothing.
    Messenger::Broadcast<MessengerEvents::PLAYER_MUMMY_REVIVE>();
    Messenger::Broadcast<MessengerEvents::PLAYER_REVIVE>(ReviveReason::FREE_REVIVE_POWER);
    EXPECT_EQ(gradient.color1(), color1);
    EXPECT_EQ(gradient.color2(), color2);

    // The fire's start plays its sparks, once, and its end stops them.
    const ParticleEmitter& sparks = *object.GetComponentInChildren<ParticleEmitter>(true);
    EXPECT_FALSE(sparks.playing());
    // The same message carries both the start and the end of the fire in its flag. The emitter
    // loops in the template, so it can only fall silent because the bar stops it.
    Messenger::Broadcast<MessengerEvents::CN_FIRE_START_PARCITLE>(true);
    EXPECT_TRUE(sparks.playing());
    EXPECT_TRUE(bar.particlesPlaying());
    Messenger::Broadcast<MessengerEvents::CN_FIRE_START_PARCITLE>(false);
    EXPECT_FALSE(sparks.playing());
    EXPECT_FALSE(bar.particlesPlaying());

    // A level up sizes the bar again.
    RectTransform::Of(object)->setSizeDelta({10.f, 40.f});
    Messenger::Broadcast<MessengerEvents::DRAGON_LEVEL_UP>(dragon.data());
    EXPECT_NEAR(RectTransform::Of(object)->sizeDelta().x, width, 0.01f);

    // With no dragon the bars keep what they last showed.
    const std::array<float, 3> shown{Value(bar, BASE), Value(bar, EXTRA), Value(bar, DAMAGE)};
    // The player is held here while the run has none, and is put back once the sliders have been
    // compared, for the frames that follow.
    const Ptr<DragonPlayer> player = InstanceManager::player();
    InstanceManager::setPlayer(nullptr);
    RunFrames(3);
    // The second pair of parentheses keeps the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array{Value(bar, BASE), Value(bar, EXTRA), Value(bar, DAMAGE)}), shown);
    InstanceManager::setPlayer(player.get());

    // The turn is applied to the sliders and the background one by one, so each piece is checked
    // for it.
    bar.SetBarsRotations(30.f);
    for (const std::string_view name : {"BaseSlider", "ExtraSlider", "DamageSlider", "Background"}) {
        EXPECT_NEAR(object.FindDescendant(name)->transform().localEuler().z, 30.f, 0.01f) << name;
    }
}

// The shield's bar shakes at a big hit for a moment and settles straight again; a small hit leaves it still.
TEST_F(StatBarTest, TheShieldsBarShakesAtABigHitAndSettlesStraight) {
    StartRun();
    RunFor(1);
    HUDStatBar& bar = MakeBar("Shield");
    ASSERT_TRUE(RunUntil([&] { return bar.ready(); }, 10));
    bar.object().SetActive(true);  // as for a dragon with a shield
    RunFrames(2);
    const Transform& slider = bar.object().FindDescendant("BaseSlider")->transform();
    // The remainder brings the angle into the range from -180 to 180, so a lean of one degree to
    // the other side, stored as 359, counts as 1 and not as 359.
    const auto tilt = [&] { return std::abs(std::remainder(slider.localEuler().z, 360.f)); };
    // The small hit goes first, so that no shake left over from the big one can be taken for its
    // own. Both carry the same value, which leaves the flag alone to decide.
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big);
        ShieldHit hit;
        hit.value = 5.f;
        hit.bigHit = big;
        Broadcaster::Broadcast<BroadcastEventType::SHIELD_HIT>(hit);
        RunFrames();
        EXPECT_EQ(bar.particlesPlaying(), big);
        float most = 0.f;
        // The largest tilt of ten frames is kept, because a shaking bar also passes through
        // straight and a single frame could catch it there.
        for (int frame = 0; frame < 10; ++frame, RunFrames()) most = std::max(most, tilt());
        EXPECT_EQ(most > 1.f, big);
        RunFor(3);
        EXPECT_LT(tilt(), 1e-3f);
        EXPECT_FALSE(bar.particlesPlaying());
    }
}

// Entry i of a sampled list is the alpha at (i + 1) / 2 seconds. The ten seconds include both
// fades of a second each: half faded in at 0.5 s, full from 1 s to 9 s, half faded out at 9.5 s
// and gone at 10 s.
TEST_F(StatBarTest, TheSuperFuryBarShowsForTenSecondsAfterARushAndAsLongAsAMegaRushBurns) {
    StartRun();
    HUDStatBar& bar = MakeBar("SuperFury");
    ASSERT_TRUE(RunUntil([&] { return bar.ready(); }, 10));
    const CanvasGroup& group = *bar.GetComponent<CanvasGroup>();
    const auto toggled = [](bool activated, BreathType type) {
        Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>(FuryRushToggled(activated, type));
    };
    // The alphas over a span of seconds, sampled each half second.
    const auto alphas = [&](int halves) {
        std::vector<float> seen;
        for (int half = 0; half < halves; ++half) {
            RunFor(0.5);
            // Rounding to tenths absorbs a frame more or less: at 30 frames a second a fade moves
            // by 0.033 a frame, so 0.467 and 0.533 both become 0.5 and the lists can be compared
            // exactly.
            seen.push_back(std::round(group.alpha() * 10.f) / 10.f);
        }
        return seen;
    };
    toggled(false, BreathType::Standard);
    const std::vector<float> shown = alphas(22);
    EXPECT_EQ(shown[0], 0.5f) << "fading in";
    EXPECT_EQ(std::vector(shown.begin() + 1, shown.begin() + 18), std::vector(17, 1.f));
    EXPECT_EQ(shown[18], 0.5f) << "fading out";
    EXPECT_EQ(std::vector(shown.begin() + 19, shown.end()), std::vector(3, 0.f));

    toggled(true, BreathType::Standard);  // a rush that starts changes nothing
    toggled(true, BreathType::None);
    EXPECT_EQ(alphas(1), std::vector{0.f});
    toggled(true, BreathType::Mega);
    // Only the passing of 1.5 s matters here, enough for the fade in to finish. The two minutes
    // after it go far beyond the ten seconds of an ordinary rush.
    alphas(3);
    RunFor(120);
    EXPECT_EQ(alphas(1), std::vector{1.f}) << "while the mega rush burns";
    toggled(false, BreathType::Mega);
    // The end of a mega rush fades the bar out at once, whereas the end of a standard rush is what
    // shows it for ten seconds.
    EXPECT_EQ(alphas(3), (std::vector{0.5f, 0.f, 0.f}));
}

TEST_F(StatBarTest, AnEnergyBarNamesTheBoostAndGreysItsIconWhileTheDragonCannotBoost) {
    StartRun();
    RunFor(1);
    DragonPlayer& dragon = *InstanceManager::player();
    HUDStatBar& bar = MakeBar("Energy");
    ASSERT_TRUE(RunUntil([&] { return bar.ready(); }, 10));
    RunFrames(2);
    const SceneObject& object = bar.object();
    EXPECT_EQ(
        object.FindDescendant("Title")->GetComponent<Text>()->text(),
        engine::Strings::ToUpper(LocalizationManager::SharedInstance()->Localize(dragon.data()->tidBoostAction())));
    EXPECT_NEAR(Value(bar, HUDStatBar::Bars::EXTRA), dragon.energy(), 1e-3f);
    EXPECT_EQ(object.FindDescendant("BaseSlider")->GetComponent<Slider>()->maxValue(), dragon.energyMax());
    // A hundredth of the base energy is the share of the full width: 60 gives 480 of 800, and 100
    // or more gives all of it.
    EXPECT_NEAR(RectTransform::Of(object)->sizeDelta().x, std::clamp(dragon.energyBase() * 0.01f, 0.f, 1.f) * 800.f,
                0.01f);
    const UIColorFX& icon = *object.FindDescendant("Icon")->GetComponent<UIColorFX>();
    RunFor(1);
    EXPECT_NEAR(icon.saturation(), 0.f, 0.01f) << "full of energy";
    // The energy is emptied again before each frame, so that whatever comes back in between cannot
    // bring the icon's colour back while it fades to grey.
    for (int frame = 0; frame < 15; ++frame) {
        dragon.AddEnergy(-dragon.energy());
        RunFrames(1);
    }
    EXPECT_NEAR(icon.saturation(), -1.f, 0.01f) << "out of energy";
    // On an energy bar this glow depends on the boost and not on whether the dragon can be hurt:
    // it is lit while boosting drains nothing.
    EXPECT_TRUE(object.FindDescendant("InvulnerabilityGlow")->activeSelf() ==
                !dragon.dragonBoostBehaviour()->IsDraining());
    // A boost plays the bar's sparks for as long as it lasts.
    const ParticleEmitter& sparks = *object.GetComponentInChildren<ParticleEmitter>(true);
    // Only the message is sent and no boost is begun, so the sparks answer to the message alone.
    Broadcaster::Broadcast<BroadcastEventType::BOOST_TOGGLED>(ToggleParam(true));
    EXPECT_TRUE(sparks.playing());
    Broadcaster::Broadcast<BroadcastEventType::BOOST_TOGGLED>(ToggleParam(false));
    EXPECT_FALSE(sparks.playing());

    // The fury bar names the fire, and both are as wide as the bar may be.
    HUDStatBar& fury = MakeBar("Fury");
    ASSERT_TRUE(RunUntil([&] { return fury.ready(); }, 10));
    EXPECT_EQ(fury.object().FindDescendant("Title")->GetComponent<Text>()->text(),
              engine::Strings::ToUpper(LocalizationManager::SharedInstance()->Localize(dragon.data()->tidEnergyBar())));
    EXPECT_EQ(RectTransform::Of(fury.object())->sizeDelta().x, 800.f);

    // Refreshed every frame from the third quality level, and less often below.
    for (const auto& [level, interval] : {std::pair(0, 0.2f), {1, 0.1f}, {2, 0.1f}, {3, 0.f}, {4, 0.f}}) {
        EXPECT_EQ(fury.GetUpdateIntervalByQualityLevel(level), interval) << level;
    }
    EXPECT_TRUE(HUDStatBar::IsEqual(0.5f, 0.5f));
    // Floats near 0.5 lie about 6e-8 apart, so a step of 1e-6 is a real difference and has to
    // count as one.
    EXPECT_FALSE(HUDStatBar::IsEqual(0.5f, 0.5f + 1e-6f));
}

}  // namespace
}  // namespace game
