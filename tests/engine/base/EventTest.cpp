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
    event.Add({lost.get(), [](int) { ADD_FAILURE(); }});
    event.Remove({&kept, &Ear::Hear});
    lost.reset();
    event.Invoke(1);
    EXPECT_EQ(kept.total, 2);
    EXPECT_EQ(event.size(), 1u);
}

TEST_F(EventTest, AListenerMayThrowAddOrDestroyTheEvent) {
    Ear ear;
    auto event = std::make_unique<Event<int>>();
    event->Add([](int) { throw std::runtime_error("deaf"); });
    event->Add([&](int) { event->Add({&ear, &Ear::HearTwice}); });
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
            ++*steps;
        }
    };
    int steps = 0;
    Callback<> onDone;
    onDone = {std::make_shared<Flow>(&onDone, &steps), &Flow::Finish};
    onDone();
    onDone();
    EXPECT_EQ(steps, 1);
}

}  // namespace
}  // namespace engine
