/*
 * Drives the typed Messenger, the Broadcaster and a component that sends the event its data names,
 * and fixes the order, lifetime and failure rules of delivery. The shared listener appends its
 * one-letter name to a common text, so an expected string such as "aba" reads as the order of
 * calls. It can then run a reaction that changes registrations while a broadcast is still under
 * way. Messenger calls the oldest registration first, Broadcaster the newest. Which signatures an
 * event accepts is checked at compile time.
 */
#include "game/core/events/Broadcaster.h"
#include "game/core/events/GameEventDispatcher.h"
#include "game/core/events/ProfileEvents.h"
#include "support/Allocations.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using enum MessengerEvents;

// True when the call would compile. A rejected argument list makes this false instead of stopping
// the build, which is what lets the negative cases below be asserted.
template <MessengerEvents event, class... A>
constexpr bool SENDS = requires(A... arguments) { Messenger::Broadcast<event>(arguments...); };
template <MessengerEvents event, class Listener>
constexpr bool LISTENS = requires(Listener listener) { Messenger::AddListener<event>(listener); };

// Pins two enumerator values, so an event inserted before either of them stops the build here.
static_assert(static_cast<int>(ENTITY_KILLED) == 165 && static_cast<int>(COUNT) == 219);
static_assert(SENDS<CAMERA_SHAKE, float, int> && SENDS<SCENE_LOADED, const char*> && SENDS<GAME_STARTED>);
static_assert(!SENDS<CAMERA_SHAKE, float> && !SENDS<GAME_STARTED, int> && !SENDS<UI_LOCK_INPUT, float, bool>);
static_assert(!SENDS<BONUS_ADD_TIME, float> && !SENDS<LOGGED, const char*>);
static_assert(LISTENS<LOGGED, void (*)(bool)> && !LISTENS<LOGGED, void (*)()> &&
              !LISTENS<LOGGED, void (*)(std::string)>);

// The record of who was called. Send takes the text and empties it; a test that does not use Send
// reads it directly.
std::string s_heard;

struct Listener : Trackable, IBroadcastListener {
    explicit Listener(char name) : name(name) {}
    void Hear() {
        // The name is written before the reaction runs, so a listener whose reaction throws still
        // shows up as called.
        s_heard += name;
        if (reaction) reaction();
    }
    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) override { Hear(); }
    Callback<> callback() { return {this, &Listener::Hear}; }

    char name;
    std::function<void()> reaction;
};

// When a listener throws, the exchange is not reached and the text stays in s_heard for the test
// to read.
std::string Send() {
    Messenger::Broadcast<GAME_STARTED>();
    return std::exchange(s_heard, "");
}

TEST(Messenger, CallsOldestFirstAndRemovesTheLatestRegistration) {
    Listener a('a'), b('b');
    for (Listener* listener : {&a, &b, &a}) Messenger::AddListener<GAME_STARTED>(listener->callback());
    EXPECT_EQ(Send(), "aba");
    // Registered as a, b, a. Dropping the latest a leaves "ab"; dropping the first would leave
    // "ba".
    Messenger::RemoveListener<GAME_STARTED>(a.callback());
    EXPECT_EQ(Send(), "ab");
}

TEST(EventBuses, DeliverWithoutAllocating) {
    struct Counter : Trackable, IBroadcastListener {
        void OnScene(const std::string&) { ++calls; }
        void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) override { ++calls; }
        int calls = 0;
    } counter;
    for (int i = 0; i < 5; ++i) {
        Messenger::AddListener<SCENE_LOADED>({&counter, &Counter::OnScene});
        Broadcaster::AddListener(BroadcastEventType::GAME_PAUSED, &counter);
    }
    // A hundred characters do not fit a string's inner buffer, so a copy made on the way to a
    // listener would allocate and be counted. The string itself is built before counting starts.
    const std::string tooLongToCopyInPlace(100, 'x');
    const auto send = [&] {
        Messenger::Broadcast<SCENE_LOADED>(tooLongToCopyInPlace);
        Broadcaster::Broadcast<BroadcastEventType::GAME_PAUSED>(ToggleParam(true));
    };
    EXPECT_EQ(CountAllocations(send), 0);
    // Five registrations on each of the two buses, each called once: 5 + 5.
    EXPECT_EQ(counter.calls, 10);
}

TEST(Messenger, ReachesThoseWhoListenedAtTheStartUnlessTheyDied) {
    Listener a('a'), b('b'), c('c');
    auto dying = std::make_unique<Listener>('d');
    for (Listener* listener : {&a, &b, dying.get()}) Messenger::AddListener<GAME_STARTED>(listener->callback());
    // During the first broadcast b is unregistered but still called, c is registered but has to
    // wait, and d is destroyed and skipped. In the second one the reaction runs again and adds c
    // once more, which again comes too late for that round, so c is heard once.
    a.reaction = [&] {
        Messenger::RemoveListener<GAME_STARTED>(b.callback());
        Messenger::AddListener<GAME_STARTED>(c.callback());
        dying.reset();
    };
    EXPECT_EQ(Send(), "ab");
    EXPECT_EQ(Send(), "ac");
}

TEST(Messenger, AFailingListenerEndsTheBroadcast) {
    Listener a('a'), b('b');
    for (Listener* listener : {&a, &b}) Messenger::AddListener<GAME_STARTED>(listener->callback());
    a.reaction = [] { throw std::runtime_error("broken"); };
    EXPECT_THROW(Send(), std::runtime_error);
    EXPECT_EQ(s_heard, "a");
}

TEST(Messenger, AnEventChosenByDataReachesOnlyListenersWithoutArguments) {
    Messenger::AddListener<LOGGED>([](bool) { s_heard += "logged"; });
    Messenger::AddListener<TIMES_UP>([] { s_heard += "time"; });
    // The event is a runtime value here, so no arguments can go with it, and the LOGGED listener,
    // which wants a bool, is passed over.
    Messenger::Broadcast(LOGGED);
    Messenger::Broadcast(TIMES_UP);
    EXPECT_EQ(s_heard, "time");
    EXPECT_THROW(Messenger::Broadcast(COUNT), std::out_of_range);
}

TEST(Messenger, TellsStepsOfTheTwoTutorialsApart) {
    // Both steps hold the number 2. The comparison must also tell their types apart, or the second
    // answer would be "y" too.
    Messenger::AddListener<TUTORIAL_STEP_TOGGLED>(
        [](AnyTutorialStep step, bool) { s_heard += step == TutorialStep{2} ? "y" : "n"; });
    Messenger::Broadcast<TUTORIAL_STEP_TOGGLED>(TutorialStep{2}, true);
    Messenger::Broadcast<TUTORIAL_STEP_TOGGLED>(TutorialStepExtended{2}, true);
    EXPECT_EQ(s_heard, "yn");
}

TEST(Broadcaster, CallsNewestFirstAndSurvivesChangesDuringDelivery) {
    constexpr auto EVENT = BroadcastEventType::GAME_ENDED;
    Listener a('a'), b('b'), c('c'), d('d');
    for (Listener* listener : {&a, &b, &c}) Broadcaster::AddListener(EVENT, listener);
    // The first round calls c, whose reaction removes c and a and adds d; b still gets its turn, a
    // does not, and d waits: "cb". The second round has b and d, newest first: "db". Unlike in
    // Messenger, a removed listener is not called even in the round already running.
    c.reaction = [&] {
        Broadcaster::RemoveListener(EVENT, &c);
        Broadcaster::RemoveListener(EVENT, &a);
        Broadcaster::AddListener(EVENT, &d);
    };
    Broadcaster::Broadcast<EVENT>();
    Broadcaster::Broadcast<EVENT>();
    EXPECT_EQ(s_heard, "cbdb");
    EXPECT_THROW(Broadcaster::AddListener(BroadcastEventType::COUNT, &a), std::out_of_range);
}

TEST(Broadcaster, RemovesTheOlderOfTwoRegistrationsAndStopsAtAFailingListener) {
    constexpr auto EVENT = BroadcastEventType::GAME_ENDED;
    const auto send = [] {
        Broadcaster::Broadcast<EVENT>();
        return std::exchange(s_heard, "");
    };
    Listener a('a'), b('b');
    for (Listener* listener : {&a, &b, &a}) Broadcaster::AddListener(EVENT, listener);
    EXPECT_EQ(send(), "aba");
    // Newest first, the list a, b, a reads "aba". Without the older a it reads "ab"; without the
    // newer one it would read "ba".
    Broadcaster::RemoveListener(EVENT, &a);
    EXPECT_EQ(send(), "ab");
    // The newest is called first; when it fails, those before it hear nothing and the sender learns of it.
    a.reaction = [] { throw std::runtime_error("broken"); };
    EXPECT_THROW(Broadcaster::Broadcast<EVENT>(), std::runtime_error);
    EXPECT_EQ(std::exchange(s_heard, ""), "a");
    // An empty function is skipped by Hear, so the next send shows that the failure left both
    // registrations in place.
    a.reaction = nullptr;
    EXPECT_EQ(send(), "ab");
}

TEST(Broadcaster, DeliversThePayloadAndDropsTheDead) {
    constexpr auto EVENT = BroadcastEventType::GAME_PAUSED;
    struct : Trackable, IBroadcastListener {
        void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo& info) override {
            paused = Broadcaster::Payload<EVENT>(info).value;
        }
        bool paused = false;
    } hud;
    Broadcaster::AddListener(EVENT, &hud);
    // The temporary owner destroys this listener at the end of the statement, so the bus is left
    // with a registration whose object is already gone. A call to it would write "x".
    Broadcaster::AddListener(EVENT, std::make_unique<Listener>('x').get());
    Broadcaster::Broadcast<EVENT>(ToggleParam(true));
    EXPECT_TRUE(hud.paused);
    EXPECT_EQ(s_heard, "");
}

using EventDispatcher = EngineTest;

TEST_F(EventDispatcher, SendsTheEventThatDataNames) {
    Messenger::AddListener<GAME_STARTED>([] { s_heard += "started"; });
    const Ptr<GameEventDispatcher> dispatcher =
        MakeTemplate("{'components': {'GameEventDispatcher': {'id': 1, 'eventTypeName': 'game_started'}}}")
            .Instantiate()
            ->GetComponent<GameEventDispatcher>();
    const Ptr<GameEventDispatcher> unnamed = dispatcher->object().AddComponent<GameEventDispatcher>();
    // Asked on the unnamed component, id 1 still finds the named one on the same object. No
    // component answers to id 3, so that request passes without an event.
    unnamed->DispatchById(1);
    unnamed->DispatchById(3);
    EXPECT_EQ(s_heard, "started");
    EXPECT_THROW(unnamed->Dispatch(), std::invalid_argument);
}

}  // namespace
}  // namespace game
