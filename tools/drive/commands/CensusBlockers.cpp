// A census of the walls that close a passage of a level until the dragon is big or fast enough. The dragon rams each
// from its open side as a player does, as its tier lets it: too small, it is told that it needs a bigger dragon and
// the wall only shakes, boost or not; between the wall's two tiers it is told to boost when it only bumps the wall,
// and breaks it by boosting; big enough, it breaks it without boosting. Each ram that counts takes a hit, the wall
// shaking until the last; then it is announced as a blocker destroyed, shakes the camera, stops barring the way, lets
// the dragon through and is gone a moment later.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "drive/Driver.h"
#include "drive/commands/Census.h"
#include "engine/base/Strings.h"
#include "engine/base/Trackable.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scenes.h"
#include "game/china/features/videochests/PopupGameVideoChest.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/world/decorations/BreakableBehaviour.h"

namespace drive {
namespace {

using namespace census;

/// What the walls have told the player, and what breaks have announced, so far.
struct Told {
    std::vector<DragonTier> biggerNeeded;
    int needTurbo = 0;
    int shallNotPass = 0;
    int destroyed = 0;
    int shakes = 0;
    int Refusals() const { return static_cast<int>(biggerNeeded.size()) + needTurbo + shallNotPass; }
};

struct BlockerNews : Trackable {
    BlockerNews() {
        Messenger::AddListener<MessengerEvents::BIGGER_DRAGON_NEEDED>(
            {this, [this](DragonTier tier, const std::string& sku) {
                 // Creatures too big to eat name themselves; a wall names nothing.
                 if (sku.empty()) told.biggerNeeded.push_back(tier);
             }});
        Messenger::AddListener<MessengerEvents::BREAK_OBJECT_NEED_TURBO>({this, [this] { ++told.needTurbo; }});
        Messenger::AddListener<MessengerEvents::BREAK_OBJECT_SHALL_NOT_PASS>({this, [this] { ++told.shallNotPass; }});
        Messenger::AddListener<MessengerEvents::BLOCKER_DESTROYED>({this, [this] { ++told.destroyed; }});
        Messenger::AddListener<MessengerEvents::CAMERA_SHAKE>({this, [this](float seconds, float intensity) {
                                                                   if (seconds == 1.f && intensity == 1.f)
                                                                       ++told.shakes;
                                                               }});
    }
    Told told;
};

/// How far open air runs from a point along a way, up to `reach`: the level's rock alone, not what rolls or grows in
/// it.
float OpenAlong(Vec3 from, Vec3 way, float reach) {
    static const LayerMask rock = LayerMask::Named({"Ground", "GroundVisible"});
    const auto hit = Physics::Raycast(Ray(from, way), reach, rock, Triggers::Ignore);
    return hit ? hit->distance : reach;
}

/// One ram, as a player flies at the wall from the run-up: it ends as the wall answers (a hit taken, a refusal, the
/// break) or once the time is up; the thumbs lift after it.
struct Ram {
    bool answered = false;
    bool wobbled = false;
    /// In the frame of the break: its collider no longer bars the way and its view is gone.
    bool openedAtBreak = false;
};

Ram RamInto(Driver& driver, DragonPlayer& dragon, const Ref<BreakableBehaviour>& wall, const BlockerNews& news,
            Vec3 runUp, Vec3 beyond, bool boost) {
    Ram ram;
    // A video chest that the dragon came by on its way opens its board half a second later, and holds the run under
    // it a while, until it is left: the ram waits for a second with no board.
    int clear = 0;
    (void)HoldUntil(
        driver, dragon, runUp,
        [&] {
            const PopupGameVideoChest* board = Scenes::FindComponent<PopupGameVideoChest>();
            clear = board && board->object().activeInHierarchy() ? 0 : clear + 1;
            return clear >= 30;
        },
        Duration{.seconds = 15});
    const int hitsBefore = wall ? wall->remainingHits() : 0;
    const int refusalsBefore = news.told.Refusals();
    // The wall goes a moment after it breaks, and its wobbler with it.
    const Ref<Wobbler> wobbler = wall ? wall->GetComponent<Wobbler>() : nullptr;
    const auto watch = [&] {
        if (wobbler && wobbler->isWobbling()) ram.wobbled = true;
    };
    Steer(driver, dragon, runUp, beyond, Duration{.seconds = 2}, boost, [&] {
        watch();
        if (wall && news.told.destroyed > 0) {
            const Ptr<Collider> collider = wall->collider();
            ram.openedAtBreak =
                collider && collider->isTrigger() && wall->view() && !wall->view()->object().activeInHierarchy();
        }
        ram.answered = !wall || !wall->object().activeInHierarchy() || news.told.destroyed > 0 ||
                       wall->remainingHits() != hitsBefore || news.told.Refusals() != refusalsBefore;
        return ram.answered;
    });
    // Back at the run-up until its shake is over, and as long again as the wobbler rests before it shakes once more.
    HoldAt(driver, dragon, runUp, Duration{.seconds = 1.8}, watch);
    return ram;
}

void TryBlocker(Driver& driver, DragonPlayer& dragon, BreakableBehaviour& blocker, Findings& findings) {
    const Ref<BreakableBehaviour> wall = &blocker;
    const std::string name = Placed(blocker);
    const Vec3 at = blocker.transform().position();
    const Ref<Collider> collider = blocker.collider();
    if (!collider) return findings.Fault(name, at, "it has no collider to bar the way");
    if (collider->isTrigger()) return findings.Fault(name, at, "it was broken before the dragon came");
    if (!blocker.view()) return findings.Fault(name, at, "it has no view to shed as it breaks");
    if (!blocker.GetComponent<Wobbler>()) return findings.Fault(name, at, "it has nothing to shake it when rammed");
    const Bounds bounds = collider->bounds();

    // From the side where the way runs on: the other is a nook that the wall closes.
    const float middle = std::clamp(at.y + 7.f, bounds.min().y + 2.f, bounds.max().y - 2.f);
    const Vec3 west{bounds.min().x - 1.f, middle, 0.f};
    const Vec3 east{bounds.max().x + 1.f, middle, 0.f};
    const bool fromWest = OpenAlong(west, Vec3::left, 40.f) >= OpenAlong(east, Vec3::right, 40.f);
    const float side = fromWest ? -1.f : 1.f;
    const Vec3 runUp{(fromWest ? bounds.min().x : bounds.max().x) + side * 7.f, middle, 0.f};
    const Vec3 beyond{(fromWest ? bounds.max().x : bounds.min().x) - side * 4.f, middle, 0.f};
    if (std::optional<std::string> closed = OutOfReach(runUp))
        return findings.Fault(name, at, fmt::format("its run-up at {} cannot be reached: {}", At(runUp), *closed));

    const DragonTier tier = dragon.GetTierWhenBreaking();
    const DragonTier boosted = blocker.tierWithTurboBreak();
    const DragonTier bare = blocker.tierNoTurboBreak();
    const size_t before = findings.faults.size();
    BlockerNews news;
    std::vector<std::string> told;

    // A dragon that it holds back must be told why at each ram, and the wall must shake and stand.
    const auto refused = [&](bool boost) {
        const Told was = news.told;
        const Ram ram = RamInto(driver, dragon, wall, news, runUp, beyond, boost);
        if (!wall) return findings.Fault(name, at, "it was gone after a ram that it should have stood");
        const char* how = boost ? "a boosted ram" : "a ram";
        if (!ram.answered) return findings.Fault(name, at, fmt::format("{} never reached it", how));
        if (!collider || collider->isTrigger() || news.told.destroyed != was.destroyed ||
            wall->remainingHits() != blocker.hitCount())
            return findings.Fault(name, at, fmt::format("{} of a dragon it should hold back broke or marked it", how));
        if (!ram.wobbled) findings.Fault(name, at, fmt::format("it did not shake at {} that it stood", how));
        if (tier < boosted) {
            if (news.told.biggerNeeded.size() != was.biggerNeeded.size() + 1 ||
                news.told.biggerNeeded.back() != boosted)
                return findings.Fault(name, at,
                                      fmt::format("{} of a dragon too small was not told that it needs a dragon of "
                                                  "tier {}",
                                                  how, static_cast<int>(boosted)));
            told.push_back(fmt::format("{}: a bigger dragon needed", how));
        } else if (blocker.usesCustomMessage()) {
            if (news.told.Refusals() != was.Refusals() + 1)
                return findings.Fault(name, at, fmt::format("{} without boost was not told its own message", how));
            told.push_back(fmt::format("{}: its own message", how));
        } else {
            if (news.told.needTurbo != was.needTurbo + 1)
                return findings.Fault(name, at, fmt::format("{} without boost was not told to boost", how));
            told.push_back(fmt::format("{}: boost needed", how));
        }
    };
    // A dragon that may break it takes one hit at each ram, the wall shaking until the last, which breaks it.
    const auto broken = [&](bool boost) {
        const int hits = blocker.hitCount();
        const int refusalsAtStart = news.told.Refusals();
        bool opened = false;
        for (int i = 1; i <= hits; ++i) {
            const Ram ram = RamInto(driver, dragon, wall, news, runUp, beyond, boost);
            opened = ram.openedAtBreak;
            if (!ram.answered) return findings.Fault(name, at, fmt::format("ram {} of {} never reached it", i, hits));
            if (news.told.Refusals() > refusalsAtStart)
                return findings.Fault(name, at, fmt::format("ram {} of a dragon that may break it was refused", i));
            if (i < hits) {
                if (!wall || !collider || collider->isTrigger() || news.told.destroyed > 0)
                    return findings.Fault(name, at, fmt::format("it broke at ram {}, before its {} hits", i, hits));
                if (wall->remainingHits() != hits - i)
                    return findings.Fault(
                        name, at, fmt::format("ram {} left {} hits, not {}", i, wall->remainingHits(), hits - i));
                if (!ram.wobbled) findings.Fault(name, at, fmt::format("it did not shake at ram {} of {}", i, hits));
            }
        }
        if (news.told.destroyed != 1)
            return findings.Fault(
                name, at,
                fmt::format("its {} rams were announced as {} blockers destroyed", hits, news.told.destroyed));
        if (news.told.shakes < 1) findings.Fault(name, at, "its break did not shake the camera");
        if (!opened) findings.Fault(name, at, "as it broke it still barred the way, or still showed its view");
        if (wall && wall->object().activeInHierarchy())
            findings.Fault(name, at, "it still stands a moment after its break");
        // The way is open: the dragon flies through where it stood.
        const Vec3 through{beyond.x - side * 3.f, middle, 0.f};
        Steer(driver, dragon, runUp, through, Duration{.seconds = 3}, false,
              [&] { return (dragon.transform().position().x - beyond.x) * side <= 0.f; });
        if ((dragon.transform().position().x - beyond.x) * side > 0.f)
            findings.Fault(name, at,
                           fmt::format("broken, it still bars the way: the dragon got no further than {}",
                                       At(dragon.transform().position())));
        told.push_back(fmt::format("{} {} broke it", hits, boost ? "boosted rams" : "rams"));
    };

    if (tier < boosted) {
        refused(false);
        refused(true);
    } else if (tier < bare) {
        refused(false);
        if (findings.faults.size() == before) broken(true);
    } else {
        broken(false);
    }
    if (findings.faults.size() == before)
        findings.done.push_back(
            fmt::format("{} {} (tiers {} boosting, {} without), met from the {} by a dragon of "
                        "tier {}: {}",
                        name, At(at), static_cast<int>(boosted), static_cast<int>(bare), fromWest ? "west" : "east",
                        static_cast<int>(tier), Strings::Join(told, "; ")));
}

/// `census blockers`: the dragon rams every wall of the area that closes a passage, from west to east.
void CensusBlockers(Driver& driver, Arguments&) {
    DragonPlayer& dragon = Dragon();
    Findings findings;
    std::vector<BreakableBehaviour*> blockers = Scenes::FindComponents<BreakableBehaviour>();
    std::erase_if(blockers, [](const BreakableBehaviour* b) { return !b->isBlocker() || b->unbreakableBlocker(); });
    if (blockers.empty()) Fail("nothing closes a passage in this area");
    std::ranges::sort(blockers, {}, [](const BreakableBehaviour* b) { return b->transform().position().x; });
    const std::vector<Ref<BreakableBehaviour>> kept(blockers.begin(), blockers.end());
    for (const Ref<BreakableBehaviour>& blocker : kept)
        if (blocker) TryBlocker(driver, dragon, *blocker, findings);
    fmt::print("census: {} blockers\n", kept.size());
    findings.Report("the blockers");
}

}  // namespace

DRIVE_COMMAND("census blockers", "", CensusBlockers)

}  // namespace drive
