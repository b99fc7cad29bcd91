/*
 * Tests the row of flames that shows the fire meter, by passing it meter values from 0 to 1 and
 * reading back the state of each flame. Arrange sets the row at once, while Step moves it towards
 * a value, and a lit flame then fades in over the following frames. A mega fury event turns the
 * row from filling to draining, and an empty meter turns it back.
 */
#include "../ui/UiTest.h"
#include "game/fire/FuryRushToggled.h"
#include "game/hud/widgets/HUDMegaFire.h"

namespace game {
namespace {

using State = HUDMegaFireSlot::State;

/// A row of ten flames for a meter of eight.
class MegaFireTest : public UiTest {
protected:
    MegaFireTest() {
        std::string slots;
        std::string children;
        for (int i = 0; i < 10; ++i) {
            // The layout text needs a comma before each entry but the first; in the format string
            // below, doubled braces come out as single ones.
            slots += fmt::format("{}'S{}'", i ? ", " : "", i);
            children += fmt::format(
                "{}'S{}': {{'components': {{'HUDMegaFireSlot': {{}}}}, 'children': {{'PF_IconFire': {{'components': "
                "{{'UIIconFireColors': {{}}}}}}}}}}",
                i ? ", " : "", i);
        }
        SceneObject& row = Show("{'rect': {'size': [700, 62]}, 'components': {'HUDMegaFireRushBar': {'slotList': [" +
                                slots + "]}}, 'children': {" + children + "}}");
        RunFrames(2);
        m_row = row.GetComponent<HUDMegaFireRushBar>();
        for (int i = 0; i < 10; ++i)
            m_slots.push_back(row.FindDescendant(fmt::format("S{}", i))->GetComponent<HUDMegaFireSlot>());
    }

    std::vector<State> States() const {
        std::vector<State> states;
        // Leaves out the last two slots, which a meter of eight does not use.
        for (int i = 0; i < 8; ++i) states.push_back(m_slots[i]->state());
        return states;
    }

    Ptr<HUDMegaFireRushBar> m_row;
    std::vector<Ptr<HUDMegaFireSlot>> m_slots;
};

TEST_F(MegaFireTest, TheRowLightsAFlameAFrameAsTheMeterFillsAndHidesWhatTheMeterLacks) {
    // Half of eight is four full flames.
    m_row->Arrange(8, 0.5f);
    EXPECT_EQ(States(), (std::vector{State::Full, State::Full, State::Full, State::Full, State::Empty, State::Empty,
                                     State::Empty, State::Empty}));
    EXPECT_FALSE(m_slots[8]->object().activeSelf());
    EXPECT_FALSE(m_slots[9]->object().activeSelf());
    // Up to six of eight: one flame a frame, each lit in a quarter of a second.
    m_row->Step(0.75f);
    // 0.75 of eight aims at six, but one step goes from four to five. The second step reaches six
    // and the third has nothing left to light.
    EXPECT_EQ(m_row->progress(), 5);
    m_row->Step(0.75f);
    m_row->Step(0.75f);
    EXPECT_EQ(m_row->progress(), 6);
    EXPECT_EQ(m_slots[5]->state(), State::Fill);
    RunFor(0.125);
    EXPECT_EQ(m_slots[5]->state(), State::Fill);
    EXPECT_NEAR(m_slots[5]->iconAlpha(), 0.5f, 0.1f) << "half lit in an eighth of a second";
    RunFor(0.2);
    EXPECT_EQ(m_slots[5]->state(), State::Full);
    EXPECT_FLOAT_EQ(m_slots[5]->iconAlpha(), 1.f);
}

TEST_F(MegaFireTest, AMegaFuryPutsTheFlamesOutFromTheLastAndThenTheRowFillsAgain) {
    m_row->Arrange(8, 1.f);
    // The row learns of the fury from this event and not from the meter, so it has to come before
    // the falling values.
    Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>(FuryRushToggled(true, BreathType::Mega));
    EXPECT_EQ(m_row->state(), HUDMegaFireRushBar::State::Active);
    m_row->Step(1.f);
    // 7.5 of 8 left: the last flame burns at half.
    m_row->Step(7.5f / 8.f);
    m_row->Step(7.5f / 8.f);
    EXPECT_EQ(m_row->progress(), 7);
    EXPECT_EQ(m_slots[7]->state(), State::Consume);
    EXPECT_NEAR(m_slots[7]->iconAlpha(), 0.5f, 1e-4f);
    EXPECT_EQ(m_slots[6]->state(), State::Full);
    // Past it, the flame goes out and the next one burns.
    m_row->Step(6.9f / 8.f);
    m_row->Step(6.9f / 8.f);
    EXPECT_EQ(m_slots[7]->state(), State::Empty);
    EXPECT_NEAR(m_slots[6]->iconAlpha(), 0.9f, 1e-3f);
    // The empty meter ends the draining without any event for the end of the fury.
    m_row->Step(0.f);
    EXPECT_EQ(m_row->state(), HUDMegaFireRushBar::State::Filling_Up);
    EXPECT_EQ(m_row->progress(), 0);
}

}  // namespace
}  // namespace game
