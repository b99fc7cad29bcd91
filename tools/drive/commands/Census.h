// What the census of each kind of area shares: how it finds the ground, where it holds the dragon, and how it watches
// the creatures that come out while the dragon is near.

#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "drive/Driver.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Quat.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "game/world/entities/Entity.h"

namespace game {
class DragonPlayer;
class ISpawner;
}  // namespace game

namespace drive::census {

using namespace game;

/// Kinds of creature that may stand still, by template name, with the reason; and kinds of device, by class.
std::map<std::string, std::string>& StillKinds();
/// A template's name, from the name of an object made of it.
std::string TemplateOf(const SceneObject& object);
/// The name of a thing as the level places it. A part of a template, named in lower case, is named with its whole.
std::string Placed(const Component& thing);
/// How far the ground is below a point (negative: the point is in it), within a few units; none if there is none.
std::optional<float> GroundBelow(Vec3 point);
/// Whether a point lies inside the ground or rock: a line down to it from high above enters more surfaces than a line
/// up from it leaves. Overlaps answer at surfaces only, and a ray passes the backs of triangles, so neither alone
/// tells.
/// Half a unit of rock about it on every side makes it inside.
bool InsideRock(Vec3 point);
/// Whether the point itself lies in the ground or rock, with no margin about it.
bool InGround(Vec3 point);
/// How a point lies inside the ground or rock, for a fault's line.
std::string InRock(Vec3 point);
/// Why a dragon could not come to a point: it is inside the ground or rock, or rock shuts it in; none when open air
/// joins it to the open, on its own plane.
std::optional<std::string> OutOfReach(Vec3 point);
/// Where the dragon may hover beside a home: in the open, above the heads of those that walk there.
Vec3 Beside(Vec3 home);

struct Watched {
    Ref<Entity> entity;
    std::string name;
    Vec3 start;
    Quat turn;
    std::string state;
    float seen = 0.f;  // seconds watched
    bool changed = false;
    bool moved = false;   // by its own motion, as turning or a change of mind is not
    bool minded = false;  // turned, or changed its mind
    bool judged = false;
    bool walks = false;
    bool stayed = true;        // in states that keep it in place all the while
    bool collectible = false;  // taken at a touch, and otherwise still
    bool perches = false;      // comes to rest in some state, as a bird lands
    bool held = false;         // holds its point of a star pattern until it is taken
    bool touched = false;
    int offGround = 0;    // frames in a row
    int looks = 0;        // frames watched
    float walking = 0.f;  // seconds that its pilot sent it on its way, a walker's or a flyer's
    float went = 0.f;     // how far its own motion took it, the way that its pilot sent it
    float out = 0.f;      // seconds out in the census since it came out, judged or not
    float free = 0.f;     // seconds out since it was last held, or held on to the dragon
    bool cameOutInRock = false;
    bool inRock = false;    // went into the ground or rock, and was told of
    bool resting = false;   // at rest where it landed, in the frame before
    bool rested = false;    // came to rest, once or more
    bool startled = false;  // the dragon came beside it at rest
    Vec3 cameOutAt;         // where it came out last
    float worstGap = 0.f;
};

struct Tally {
    /// Those out, by their entity, in the order that they came out: the census goes through them in an order of its
    /// own, never in that of their addresses, which move from one build to another.
    OrderedMap<const Entity*, Watched> watched;
    /// Creatures gone out of play, as they were left; and, once the census is over, all of them.
    std::vector<Watched> past;
    std::vector<std::string> faults;
    std::map<std::string, int> kinds;
    std::set<std::string> stillSeen;
    /// The points of the star patterns: a creature laid out on one holds it until the dragon takes it.
    std::vector<Vec3> starPoints;
    int frame = 0;  // calls to Watch
};

/// Keeps the dragon where it was put, its health and boost full, and leaves a video chest's board as a player would.
void HoldDragon(DragonPlayer& dragon);
/// Where a thing stands, on the plane of play, for a line of the census.
std::string At(Vec3 at);
/// What a census found of each thing and what went wrong, each fault naming the thing and where it stands.
struct Findings {
    std::vector<std::string> done;
    std::vector<std::string> faults;
    void Fault(const std::string& name, Vec3 at, const std::string& what);
    /// Prints what was done, and fails the script with every fault among `what`.
    void Report(const char* what) const;
};
/// Holds the dragon at a point, full of health and boost, for so long, calling `each` every frame.
void HoldAt(Driver& driver, DragonPlayer& dragon, Vec3 at, Duration length, const std::function<void()>& each = {});
/// Holds the dragon at a point until the condition holds or the time is up; whether it held.
bool HoldUntil(Driver& driver, DragonPlayer& dragon, Vec3 at, const std::function<bool()>& condition, Duration length);
/// Where a player's thumb holds the dragon, at full tilt for a heading of length 1, and whether the other boosts.
struct Thumb {
    Vec2 heading;
    bool boost = false;
};
/// Flies the dragon as a player steers it, from `from`, full of health and boost, for so long: `step` is asked before
/// each frame where the thumb holds, and none ends the flight; then the thumbs lift.
void SteerBy(Driver& driver, DragonPlayer& dragon, Vec3 from, Duration length,
             const std::function<std::optional<Thumb>()>& step);
/// Flies the dragon as a player steers it, from `from` towards `to`, for so long or until `done`, its fury put out;
/// then the thumbs lift.
void Steer(Driver& driver, DragonPlayer& dragon, Vec3 from, Vec3 to, Duration length, bool boost,
           const std::function<bool()>& done = {});
/// Watches every creature out: whether it moves or changes its mind within `length` seconds, a walker or a flyer by its
/// own motion once its pilot has sent it on its way, stands on the ground, and keeps out of the rock, and rests out of
/// it where it lands. Each that its spawner brings out is a new creature.
void Watch(Tally& tally, float delta, float length);
/// The run's dragon; the script fails without one.
DragonPlayer& Dragon();
/// Flies the dragon in to `at` from the west, then holds it there for the length, calling `each` every frame.
void Visit(Driver& driver, DragonPlayer& dragon, Vec3 at, Duration length, const std::function<void(float)>& each,
           float approach = 45.f);
/// The dragon touches each collectible creature out that it has not touched, watching the others on for `length`; the
/// number touched.
int TouchCollectibles(Driver& driver, DragonPlayer& dragon, Tally& tally, float length);
/// The dragon keeps away from the home of the birds that land that a spawner brought out, for a while or until each
/// has come to rest.
void LetLand(Driver& driver, DragonPlayer& dragon, Tally& tally, Vec3 home, float length);
/// The dragon comes beside each creature out at rest where it landed, which must take off; the number come to.
int Startle(Driver& driver, DragonPlayer& dragon, Tally& tally, float length);
/// Why a spawner that brought nothing out did so, and whether that is a fault.
std::pair<std::string, bool> IdleReason(ISpawner& spawner);

}  // namespace drive::census
