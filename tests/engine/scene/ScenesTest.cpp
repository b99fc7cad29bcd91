/*
 * Drives scene loads, unloads and work done ahead of a load, and judges them mostly by the order
 * in which the hooks of probe components ran. A request goes in, frames are run to let it happen,
 * and `Probe::TakeTrace` hands over the hooks noted since it was last called, so a test empties
 * the trace before the step it wants to judge. `Probe::actions` puts code inside one hook, under
 * the object's name and the hook's. Sources and listeners that capture a test's locals stay with
 * the engine, which is why those tests stop it before they return.
 */
#include "engine/scene/Scenes.h"

#include <sys/resource.h>

#include <cstring>
#include <fstream>

#include "engine/base/LiveObjects.h"
#include "engine/base/ProcessMemory.h"
#include "engine/scene/Probe.h"

namespace engine {
namespace {

/// Every scene but "missing" holds one probe, on an object named after the scene.
class ScenesTest : public EngineTest {
protected:
    // Runs the frames that the old scene's hooks need, its start among them, and throws their
    // trace away, so that each test begins with one settled, active scene and an empty trace.
    ScenesTest() {
        Scenes::SetSource([](std::string_view name) -> std::optional<SceneDocument> {
            if (name == "missing") return std::nullopt;
            return SceneDocument{
                TestJson("{'children': {'" + std::string(name) + "': {'components': {'Probe': {}}}}}")};
        });
        Scenes::LoadNow("old");
        RunFrames();
        Probe::TakeTrace();
    }
};

TEST_F(ScenesTest, ASingleLoadDestroysTheOldBeforeItCreatesTheNewAndSparesWhatIsKept) {
    const Ref<SceneObject> kept = SceneObject::Create("kept");
    kept->KeepAcrossScenes();
    const Ref<SceneObject> straggler = SceneObject::Create("straggler");
    // Made in the middle of the old scene's destruction, when the list of what to destroy may
    // already be drawn up; it must not slip through into the new scene.
    Probe::actions["old.destroy"] = [](Probe&) { SceneObject::Create("orphan"); };

    const auto load = Scenes::Load("new");
    int notices = 0;
    // Each listener adds one only while the handle still reads as not done, so a sum of 2 means
    // that both notices came before the load was over.
    Scenes::onUnloaded().Add([&](Scene&) { notices += !load->done(); });
    Scenes::onLoaded().Add([&](Scene&, Scenes::Mode) { notices += !load->done(); });
    EXPECT_EQ(Probe::TakeTrace(), "");

    RunFrames();
    EXPECT_EQ(Probe::TakeTrace(), "old.disable old.destroy new.create new.enable new.start");
    EXPECT_EQ(notices, 2);
    EXPECT_TRUE(load->done());
    EXPECT_EQ(Scenes::active().name(), "new");
    EXPECT_EQ(kept->scene(), nullptr);
    EXPECT_FALSE(straggler);
    EXPECT_FALSE(Scenes::FindObject("orphan"));
    StopEngine();  // while the listeners' captures are still good
}

TEST_F(ScenesTest, HeldLoadsAllStopAtNineTenths) {
    const std::array loads{Scenes::LoadAsync("a", Scenes::Mode::Additive),
                           Scenes::LoadAsync("b", Scenes::Mode::Additive)};
    for (const auto& load : loads) load->setHeld(true);
    EXPECT_TRUE(Scenes::busy()) << "held, but not read yet";
    RunFrames(5);
    // A load that waits at its hold must not stop the one behind it from being read: both get to
    // 0.9.
    for (const auto& load : loads) EXPECT_EQ(load->progress(), 0.9f);
    // A load that is read and held counts as idle, but the release alone makes it busy again,
    // before a frame has run.
    EXPECT_FALSE(Scenes::busy());
    EXPECT_EQ(Probe::TakeTrace(), "");

    for (const auto& load : loads) load->setHeld(false);
    EXPECT_TRUE(Scenes::busy()) << "read, and let go";
    RunFrames();
    // Both scenes are created and enabled before either starts, so a start hook in the first
    // already finds the second's objects.
    EXPECT_EQ(Probe::TakeTrace(), "a.create a.enable b.create b.enable a.start b.start");
    EXPECT_EQ(Scenes::active().name(), "old");
}

TEST_F(ScenesTest, UnloadingTakesTheScenesOwnRootsAndPassesOnTheActiveRole) {
    Scene& other = *Scenes::LoadNow("other", Scenes::Mode::Additive);
    // Born in the old scene, which is the active one, then moved: the unload has to go by where an
    // object is now, not by where it was made.
    const Ref<SceneObject> moved = SceneObject::Create("moved");
    moved->MoveToScene(other);
    const auto unload = Scenes::UnloadAsync("old");
    EXPECT_TRUE(Scenes::busy());
    RunFrames();
    EXPECT_TRUE(unload->done() && !unload->failed());
    EXPECT_FALSE(Scenes::busy()) << "nothing more under way";
    EXPECT_FALSE(Scenes::FindObject("old"));
    EXPECT_TRUE(moved);
    EXPECT_EQ(&Scenes::active(), &other);
}

TEST_F(ScenesTest, ASceneIsUnloadedOnceHoweverOftenItIsAsked) {
    Scene& old = Scenes::active();
    Scene& other = *Scenes::LoadNow("other", Scenes::Mode::Additive);
    // Lets the other scene's start hook run and drops its trace, so that only the old scene's
    // hooks are left to count.
    RunFrames();
    Probe::TakeTrace();
    // Asked again by its own objects' destroy hooks, by whoever hears of it and once more after it is gone.
    Probe::actions["old.destroy"] = [&](Probe&) { Scenes::UnloadNow(old); };
    std::string unloaded;
    Scenes::onUnloaded().Add([&](Scene& scene) {
        unloaded += scene.name() + " ";
        Scenes::UnloadNow(scene);
    });
    Scenes::UnloadNow(old);
    Scenes::UnloadNow(old);
    EXPECT_EQ(unloaded, "old ");
    EXPECT_EQ(Probe::TakeTrace(), "old.disable old.destroy");
    EXPECT_EQ(Scenes::Loaded(), std::vector{&other});
    EXPECT_EQ(&Scenes::active(), &other);
    StopEngine();  // while the listener's captures are still good
}

TEST_F(ScenesTest, ADocumentReadAheadIsTheOneThatTheNextLoadOfItsSceneBuilds) {
    int reads = 0;
    // Replaces the fixture's source by one that counts. The count rises for a missing scene too,
    // so it tells each time the engine asked: 1 for the read ahead, 2 for the second load, 3 for
    // the held load and 4 for the missing scene.
    Scenes::SetSource([&](std::string_view name) -> std::optional<SceneDocument> {
        ++reads;
        if (name == "missing") return std::nullopt;
        return SceneDocument{TestJson("{'children': {'" + std::string(name) + "': {'components': {'Probe': {}}}}}")};
    });
    const Json* const node = Scenes::ReadAhead("ahead");
    ASSERT_TRUE(node);
    EXPECT_TRUE((*node)["children"].Has("ahead"));
    EXPECT_EQ(Scenes::ReadAhead("ahead"), node);
    EXPECT_EQ(reads, 1);

    const auto load = Scenes::Load("ahead");
    RunFrames();
    EXPECT_TRUE(load->done() && !load->failed());
    EXPECT_EQ(Probe::TakeTrace(), "old.disable old.destroy ahead.create ahead.enable ahead.start");
    EXPECT_EQ(reads, 1);
    // It was for that load only.
    Scenes::LoadNow("ahead");
    EXPECT_EQ(reads, 2);

    // A load under way lends the document that it read, and a scene that does not exist is no fault here.
    const auto held = Scenes::LoadAsync("held", Scenes::Mode::Additive);
    held->setHeld(true);
    RunFrames();
    EXPECT_EQ(reads, 3);
    ASSERT_TRUE(Scenes::ReadAhead("held"));
    EXPECT_TRUE((*Scenes::ReadAhead("held"))["children"].Has("held"));
    EXPECT_FALSE(Scenes::ReadAhead("missing"));
    EXPECT_EQ(reads, 4);
    // Nor is it built ahead: the load builds it itself once let go, and only then.
    Probe::TakeTrace();
    Scenes::BuildAhead("held");
    EXPECT_EQ(Probe::TakeTrace(), "");
    held->setHeld(false);
    RunFrames();
    EXPECT_TRUE(held->done() && !held->failed());
    EXPECT_EQ(Probe::TakeTrace(), "held.create held.enable held.start");
    EXPECT_EQ(reads, 4);
    StopEngine();  // while the source's capture is still good
}

TEST_F(ScenesTest, ASceneBuiltAheadWakesOnlyAtItsLoadWhichBuildsNothingMore) {
    int reads = 0;
    Scenes::SetSource([&](std::string_view name) -> std::optional<SceneDocument> {
        ++reads;
        return SceneDocument{TestJson("{'children': {'" + std::string(name) +
                                      "': {'components': {'Probe': {'number': 7}, 'Nothing': {}},"
                                      " 'children': {'inner': {'components': {'Probe': {}}}}}}}")};
    });
    Scenes::BuildAhead("ahead");
    Scenes::BuildAhead("ahead");
    EXPECT_EQ(reads, 1);
    // Its faults show as it is built, once.
    EXPECT_TRUE(TakeError("there is no component 'Nothing'"));
    RunFrames(2);
    EXPECT_EQ(Probe::TakeTrace(), "") << "no hook runs before the load";
    EXPECT_FALSE(Scenes::FindObject("ahead"));
    Probe* made = nullptr;
    // An object in no scene cannot be found by its path, so the probe is looked for among all live
    // objects. The name tells it from the probes of the old scene and of the inner object.
    LiveObjects::Visit([&](Trackable& object) {
        if (auto* probe = dynamic_cast<Probe*>(&object); probe && probe->object().name() == "ahead") made = probe;
    });
    ASSERT_TRUE(made) << "made, in no scene";
    EXPECT_EQ(made->object().scene(), nullptr);

    const auto load = Scenes::Load("ahead");
    RunFrames();
    EXPECT_TRUE(load->done() && !load->failed());
    EXPECT_EQ(reads, 1);
    // The old scene goes first, though the new one was made before it went; then the whole branch
    // is created, enabled and started in turn, the parent before the child each time.
    EXPECT_EQ(Probe::TakeTrace(),
              "old.disable old.destroy ahead.create inner.create ahead.enable inner.enable ahead.start inner.start");
    const Ptr<SceneObject> root = Scenes::FindObject("ahead");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->scene(), &Scenes::active());
    EXPECT_EQ(root->GetComponent<Probe>().get(), made) << "the load woke what was made ahead";
    EXPECT_EQ(made->number, 7);
    EXPECT_TRUE(Scenes::FindObject("ahead/inner"));

    // Made for that load only: the next builds afresh.
    Scenes::LoadNow("ahead");
    EXPECT_EQ(reads, 2);
    EXPECT_TRUE(TakeError("there is no component 'Nothing'"));
    const Ptr<SceneObject> again = Scenes::FindObject("ahead");
    ASSERT_TRUE(again);
    EXPECT_NE(again->GetComponent<Probe>().get(), made);
    // No start in this trace: it is taken straight after `LoadNow`, before a frame has run.
    EXPECT_EQ(Probe::TakeTrace(),
              "ahead.disable inner.disable ahead.destroy inner.destroy ahead.create inner.create "
              "ahead.enable inner.enable");
    Scenes::BuildAhead("ahead");
    EXPECT_EQ(reads, 3) << "and it may be built ahead again";
    EXPECT_TRUE(TakeError("there is no component 'Nothing'"));

    // What was built for a load that never came goes with the engine, its hooks unrun.
    Probe::TakeTrace();
    Scenes::BuildAhead("never");
    EXPECT_TRUE(TakeError("there is no component 'Nothing'"));
    StopEngine();  // while the source's capture is still good
    // The scene "ahead" is still loaded and may leave hooks of its own as the engine stops, so
    // only the name of the one never loaded is looked for.
    EXPECT_EQ(Probe::TakeTrace().find("never."), std::string::npos);
    int left = 0;
    LiveObjects::Visit([&](Trackable& object) { left += dynamic_cast<Probe*>(&object) != nullptr; });
    EXPECT_EQ(left, 0);
}

/// The faults of the system that this thread takes to allocate a block of this size and write it through.
long FaultsOfABlock(size_t bytes) {
    const auto faults = [] {
        rusage use{};
        getrusage(RUSAGE_THREAD, &use);
        return use.ru_minflt;
    };
    const long before = faults();
    const auto block = std::make_unique<char[]>(bytes);
    // A fresh page is faulted in when it is first touched, so each byte is written. The empty
    // assembly after it claims to read the memory, or the compiler might drop writes to a block
    // that nobody reads.
    std::memset(block.get(), 1, bytes);
    asm volatile("" : : "r"(block.get()) : "memory");
    // Worked out before the block is freed, so the cost of giving it back is left out.
    return faults() - before;
}

TEST_F(ScenesTest, TheFrameThatShowsASceneBuiltAheadFindsThePagesOfItsAllocationsFaultedIn) {
#ifdef GORVLAND_SANITIZED
    GTEST_SKIP() << "the sanitizer's allocator has heaps of its own";
#endif
    constexpr size_t BLOCK = 3 << 20;
    // With pages of 4096 bytes these are 768: below 76 faults the block counts as ready in the
    // heap, above 384 as fresh from the system.
    const long pages = static_cast<long>(BLOCK / sysconf(_SC_PAGESIZE));
    long faults = -1;
    Probe::actions["ahead.start"] = [&](Probe&) { faults = FaultsOfABlock(BLOCK); };
    Probe::actions["new.start"] = Probe::actions["ahead.start"];

    Scenes::BuildAhead("ahead");
    Scenes::LoadNow("ahead");
    RunFrames();
    EXPECT_LT(faults, pages / 10) << "from the pages readied as it was built";
    EXPECT_LT(FaultsOfABlock(BLOCK), pages / 10) << "the heap keeps them through the frame after the show";
    RunFrames();
    EXPECT_GT(FaultsOfABlock(BLOCK), pages / 2) << "large blocks from the system again, once it has shown";

    Scenes::LoadNow("new");
    RunFrames();
    EXPECT_GT(faults, pages / 2) << "a scene not built ahead";
}

/// The most memory that the process has held at once, from the last `ForgetPeak`; none where the system does not tell.
std::optional<uint64_t> PeakBytes() {
    std::ifstream status("/proc/self/status");
    // The six characters of the label are cut off; the conversion skips the blanks after them and
    // stops at the unit, which is kB, hence the factor. A line with "2048 kB" gives 2097152 bytes.
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stoull(line.substr(6)) * 1024;
    return std::nullopt;
}

/// Has the peak start again from what the process holds now.
bool ForgetPeak() {
    std::ofstream refs("/proc/self/clear_refs");
    // Writing 5 here resets the peak of the resident memory on Linux. The flush sends it to the
    // kernel at once, so that a refusal is seen in the stream's state.
    refs << "5";
    refs.flush();
    return refs.good();
}

TEST_F(ScenesTest, ASceneBuiltAheadRaisesThePeakOfTheProcessByLittleMoreThanItsShowTakes) {
#ifdef GORVLAND_SANITIZED
    GTEST_SKIP() << "the sanitizer's allocator has heaps of its own";
#endif
    constexpr size_t BLOCK = 3 << 20;
    Probe::actions["ahead.start"] = [&](Probe&) { FaultsOfABlock(BLOCK); };
    const std::optional<uint64_t> before = ProcessMemory::ResidentBytes();
    // The order matters: the present size is read first, then the peak is reset to it. The last
    // check also makes sure that there is a peak to read at the end.
    if (!before || !ForgetPeak() || !PeakBytes()) GTEST_SKIP() << "the system does not tell the peak";

    Scenes::BuildAhead("ahead");
    Scenes::LoadNow("ahead");
    RunFrames(3);
    // Allows 5 MiB over the start: the 3 MiB block of the show and 2 MiB for all else.
    EXPECT_LT(*PeakBytes(), *before + BLOCK + (2 << 20)) << "pages readied that the show did not take";
}

TEST_F(ScenesTest, AMissingSceneFailsAndLeavesThePresentOne) {
    const auto load = Scenes::LoadAsync("missing");
    const auto unload = Scenes::UnloadAsync("missing");
    RunFrames();
    EXPECT_TRUE(load->failed() && unload->failed());
    EXPECT_TRUE(TakeError("there is no scene 'missing'"));
    EXPECT_TRUE(Scenes::FindObject("old"));

    // Each is over with its failure, and the requests behind it go on.
    Scenes::LoadAsync("missing");
    const auto after = Scenes::LoadAsync("after");
    RunFrames();
    EXPECT_TRUE(TakeError("there is no scene 'missing'"));
    // More frames must not report the same failure again, as they would if the failed request
    // stayed in the queue.
    RunFrames(2);
    EXPECT_FALSE(TakeError("there is no scene 'missing'")) << "once";
    EXPECT_TRUE(after->done() && !after->failed());
    const auto unloadAfter = Scenes::UnloadAsync("after");
    RunFrames(3);
    EXPECT_TRUE(unloadAfter->done() && !unloadAfter->failed()) << "and an unload is over when its scene is gone";
    EXPECT_FALSE(Scenes::FindObject("after"));
}

TEST_F(ScenesTest, AnObjectMovedIntoAnotherSceneTakesItsWholeBranchAlong) {
    const Ptr<SceneObject> old = Scenes::FindObject("old");
    ASSERT_TRUE(old);
    SceneObject& child = *SceneObject::Create("child", old.get());
    SceneObject& grandchild = *SceneObject::Create("grandchild", &child);
    ASSERT_EQ(grandchild.scene(), old->scene());
    old->KeepAcrossScenes();
    // A root kept across scenes is in no scene; its descendants must say the same at once, with no
    // frame run in between.
    EXPECT_EQ(child.scene(), old->scene());
    EXPECT_EQ(grandchild.scene(), old->scene());
    Scenes::LoadNow("new");
    EXPECT_TRUE(Scenes::FindObject("old/child/grandchild")) << "kept with it";
}

}  // namespace
}  // namespace engine
