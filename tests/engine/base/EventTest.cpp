/*
 * Puts events and callbacks through the awkward cases of lifetime and change during a call. A
 * callback tied to a Trackable target falls silent when the target dies, while one tied to a
 * shared pointer keeps its target alive. An event in the middle of a call goes on with the
 * listeners it had at the start, less those that have died, whatever the listeners do to it.
 */
#include "engine/base/Event.h"

#include "support/EngineTest.h"

namespace engine {
namespace {

struct Ear : Trackable {
    void Hear(int amount) { total += amount; }
    void HearTwice(int amount) { total += 2 * amount; }
    int total = 0;
};

using EventTest = EngineTest;

TEST_F(EventTest, RemovesByTargetAndMethodAndDropsTheDead) {
    Ear kept;
    auto lost = std::make_unique<Ear>();
    Event<int> event;
    event.Add({&kept, &Ear::Hear});
    event.Add({&kept, &Ear::HearTwice});
    event.Add({lost.get(), &Ear::Hear});
    // A closure tied to a target dies with it just as a method does, so this one must not run.
    event.Add({lost.get(), [](int) { ADD_FAILURE(); }});
    event.Remove({&kept, &Ear::Hear});
    lost.reset();
    event.Invoke(1);
    // Only HearTwice is left to hear the 1.
    EXPECT_EQ(kept.total, 2);
    EXPECT_EQ(event.size(), 1u);
}

TEST_F(EventTest, AListenerMayThrowAddOrDestroyTheEvent) {
    Ear ear;
    auto event = std::make_unique<Event<int>>();
    event->Add([](int) { throw std::runtime_error("deaf"); });
    // This listener is added in mid-call and must wait for the next one; had it been heard too,
    // the total would be 3.
    event->Add([&](int) { event->Add({&ear, &Ear::HearTwice}); });
    // The event is gone before its last listener has run, yet Hear is still called and makes the
    // total 1.
    event->Add([&](int) { event.reset(); });
    event->Add({&ear, &Ear::Hear});
    event->Invoke(1);
    EXPECT_EQ(ear.total, 1);
    EXPECT_TRUE(TakeError("deaf"));
}

TEST_F(EventTest, ACallbackOnASharedTargetKeepsItAliveEvenWhileBeingOverwritten) {
    struct Flow {
        Callback<>* slot;
        int* steps;
        void Finish() {
            *slot = nullptr;
            // The slot held the only lasting reference to this object, so the step can be counted
            // only because the running call holds another.
            ++*steps;
        }
    };
    int steps = 0;
    Callback<> onDone;
    onDone = {std::make_shared<Flow>(&onDone, &steps), &Flow::Finish};
    onDone();
    // The callback is empty by now, and calling it does nothing.
    onDone();
    EXPECT_EQ(steps, 1);
}

TEST_F(EventTest, ACopySharesTheListenersUntilEitherSideChangesThem) {
    Ear first, second;
    Event<int> original;
    original.Add({&first, &Ear::Hear});
    // From here a change to one must not show in the other: the copy gains a listener while the
    // original loses its only one.
    Event<int> copy = original;
    copy.Add({&second, &Ear::Hear});
    original.Remove({&first, &Ear::Hear});
    original.Invoke(1);
    EXPECT_EQ(first.total + second.total, 0);
    copy.Invoke(1);
    EXPECT_EQ(first.total, 1);
    EXPECT_EQ(second.total, 1);
    EXPECT_EQ(original.size(), 0u);
    EXPECT_EQ(copy.size(), 2u);
}

TEST_F(EventTest, ListenersAddedAndRemovedDuringACallOutgrowTheListAndTakeEffectOnTheNext) {
    std::vector<int> heard;
    Event<> event;
    // Kept under a name because removal has to find this same callback again; the other closures
    // are never removed.
    const Callback<> quitter = [&] { heard.push_back(0); };
    event.Add(quitter);
    event.Add([&] {
        heard.push_back(1);
        event.Remove(quitter);
        for (int i = 2; i < 7; ++i) event.Add([&heard, i] { heard.push_back(i); });
    });
    event.Invoke();
    EXPECT_EQ(heard, (std::vector<int>{0, 1}));
    heard.clear();
    event.Remove(quitter);  // gone already: nothing else goes
    event.Invoke();
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The first call leaves the second listener and the five it added; the second call adds five
    // more, 1 + 5 + 5 = 11.
    EXPECT_EQ(event.size(), 11u);
}

TEST_F(EventTest, ACallbackNamesItsOwnerUntilTheOwnerDies) {
    struct Loud {
        virtual ~Loud() = default;
        int noise = 0;
    };
    // With Loud as the first base, the Trackable part does not start where the Owner does. The
    // callback must convert the pointer both to name its owner and to call the method.
    struct Owner : Loud, Trackable {
        void Hear() { ++noise; }
    };
    auto owner = std::make_unique<Owner>();
    const Callback<> method{owner.get(), &Owner::Hear};
    const Callback<> closure{owner.get(), [] {}};
    EXPECT_EQ(method.owner(), static_cast<const Trackable*>(owner.get()));
    EXPECT_EQ(closure.owner(), static_cast<const Trackable*>(owner.get()));
    EXPECT_EQ(Callback<>([] {}).owner(), nullptr);
    method();
    EXPECT_EQ(owner->noise, 1);
    owner.reset();
    EXPECT_EQ(method.owner(), nullptr);
    EXPECT_FALSE(method);
    EXPECT_FALSE(closure);
}

}  // namespace
}  // namespace engine
