// A census of the boss's arena: the dragon calls on everything that the arena holds to hurt it or to be used against
// the boss, and each must do what it is there for. No wave of its creatures came out short for want of room in its
// pools. Each tentacle strikes a dragon in its reach; the boss's laser balls
// strike the dragon they are shot at; each column of the fireball rain hurts a dragon that waits in it as it falls;
// each lava rock, glowing after the rain and rammed by a boosting dragon, breaks and throws its burning piece into the
// boss, whose health falls.

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "drive/Driver.h"
#include "drive/Steering.h"
#include "drive/commands/Census.h"
#include "engine/base/Strings.h"
#include "engine/base/Trackable.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/Scenes.h"
#include "game/app/InstanceManager.h"
#include "game/bosses/BossViziruConfig.h"
#include "game/bosses/boss/BossAttackConfigs.h"
#include "game/bosses/boss/BossLavaRock.h"
#include "game/bosses/boss/BossStateFireballRain.h"
#include "game/bosses/boss/BossStateLaserBall.h"
#include "game/bosses/boss/BossViziru.h"
#include "game/bosses/boss/BossViziruTentacle.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/pools/Pool.h"
#include "game/core/pools/PoolManager.h"
#include "game/dragon/DragonPlayer.h"

#include "game/dragon/motion/DragonMotion.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/world/spawners/ISpawner.h"
#include "game/world/spawners/Spawner.h"
#include "game/world/spawners/SpawnerManager.h"
#include "game/world/weapons/MeleeWeapon.h"
#include "game/world/weapons/Projectile.h"

namespace drive {
namespace {

using namespace census;

/// Every hit that the dragon takes, with its source and amount, since the last `Clear`. Hunger's drain is no hit.
struct Hurts : Trackable {
    Hurts() {
        Messenger::AddListener<MessengerEvents::PLAYER_DAMAGE_RECEIVED>(
            {this, [this](float amount, DamageType type, Transform* source) {
                 if (amount <= 0.f || type == DamageType::DRAIN) return;
                 sources.push_back(source);
                 amounts.push_back(amount);
                 // A blow's knockback is given to the dragon's motion just before its hurt.
                 const Ptr<DragonPlayer> player = InstanceManager::player();
                 pushes.push_back(player && player->dragonMotion() ? player->dragonMotion()->velocity() : Vec3{});
             }});
    }
    void Clear() {
        sources.clear();
        amounts.clear();
        pushes.clear();
    }
    /// How the first hit from the object or from anything under it pushed the dragon.
    std::optional<Vec3> PushFrom(const SceneObject& root) const {
        for (size_t i = 0; i < sources.size(); ++i)
            for (Ptr<Transform> at = sources[i]; at; at = at->parent())
                if (&at->object() == &root) return pushes[i];
        return std::nullopt;
    }
    /// Whether a hit came from the object or from anything under it.
    bool From(const SceneObject& root) const {
        return std::ranges::any_of(sources, [&](Transform* source) {
            for (Ptr<Transform> at = source; at; at = at->parent())
                if (&at->object() == &root) return true;
            return false;
        });
    }
    /// The hits from the source of just the amount that one thing of it deals.
    int Count(const Transform* source, float amount) const {
        int count = 0;
        for (size_t i = 0; i < sources.size(); ++i)
            if (sources[i] == source && std::abs(amounts[i] - amount) < 0.01f) ++count;
        return count;
    }
    std::vector<Transform*> sources;
    std::vector<Vec3> pushes;
    std::vector<float> amounts;
};

Hurts& hurts() {
    static Hurts counted;
    return counted;
}

BossViziru& ArenaBoss() {
    const Ptr<BossViziru> boss = Scenes::FindComponent<BossViziru>();
    if (!boss) Fail("there is no boss in the arena");
    return *boss;
}

/// Keeps the dragon full of health and boost, and puts out a fury that the census' hunting filled: a dragon in its fury
/// takes no hurt, and its fire would wound the boss through a tentacle, where the census watches for what hurts the
/// dragon and for what a rock does to the boss.
void Calm(DragonPlayer& dragon) {
    HoldDragon(dragon);
    if (dragon.IsFuryOn() && dragon.breathBehaviour()) dragon.breathBehaviour()->CancelFury();
}

/// Holds the dragon at a point, calm, until the condition holds or the time is up.
bool HoldUntil(Driver& driver, DragonPlayer& dragon, const std::function<Vec3()>& where,
               const std::function<bool()>& condition, Duration length) {
    return driver.RunUntil(
        [&] {
            dragon.GetComponent<DragonMotion>()->MoveToSpawnPosition(where());
            Calm(dragon);
            return condition();
        },
        length);
}

/// What keeps the boss from fighting as it does between its attacks, with its phase begun and its tentacles up; none
/// when nothing does.
std::optional<std::string> Unsettled(BossViziru& boss) {
    if (boss.IsDoingSpecialAttack()) return "it is in an attack";
    if (!boss.IsPhaseActive()) return "its phase has not begun";
    std::vector<std::string> down;
    for (const Ref<BossViziruTentacle>& tentacle : boss.tentacles())
        if (tentacle && !tentacle->IsTentacleVisible())
            down.push_back(fmt::format("the tentacle at x {:.1f} is down{}", tentacle->transform().position().x,
                                       tentacle->IsCounterAttack() ? " for its counter-attack" : ""));
    if (!down.empty()) return Strings::Join(down, ", ");
    return std::nullopt;
}

/// Waits, the dragon aside, for the boss to settle, through an attack that the dragon may have drawn; why it did not,
/// when it did not.
std::optional<std::string> Settle(Driver& driver, DragonPlayer& dragon, BossViziru& boss, Vec3 waitAt) {
    if (HoldUntil(driver, dragon, [&] { return waitAt; }, [&] { return !Unsettled(boss); }, Duration{.seconds = 60}))
        return std::nullopt;
    return Unsettled(boss).value_or("");
}

/// A tentacle by the spawner that put it where it stands, as the level names it.
std::string TentacleName(const BossViziruTentacle& tentacle) {
    const Vec3 at = tentacle.transform().position();
    for (const Ref<ISpawner>& spawner : SpawnerManager::instance()->spawners())
        if (spawner && (spawner->homePosition() - at).length() < 0.5f)
            return fmt::format("{}'s {}", Placed(*spawner), TemplateOf(tentacle.object()));
    return TemplateOf(tentacle.object());
}

/// Out of every tentacle's reach, over the west of the arena.
constexpr Vec3 ASIDE{-14.f, 12.f, 0.f};

/// A tentacle strikes a dragon that hovers in its reach, before its face.
std::optional<std::string> TryTentacle(Driver& driver, DragonPlayer& dragon, BossViziruTentacle& tentacle,
                                       Duration length) {
    const Ref<BossViziruTentacle> held = &tentacle;
    const Vec3 root = tentacle.transform().position();
    const Vec3 at = root + Vec3{-4.f, 4.f, 0.f};
    const float reach = tentacle.config() ? tentacle.config()->attackRange : 0.f;
    hurts().Clear();
    const bool struck =
        HoldUntil(driver, dragon, [&] { return at; }, [&] { return !held || hurts().From(held->object()); }, length);
    if (struck && held) {
        // The blow throws the dragon by the weapon's knockback, the way that the slash sweeps: into the arena or down.
        const Ptr<MeleeWeapon> weapon = held->GetComponentInChildren<MeleeWeapon>(true);
        const float knockback = weapon ? weapon->knockback() : 0.f;
        const Vec3 push = hurts().PushFrom(held->object()).value_or(Vec3{});
        if (knockback > 0.f && std::abs(push.length() - knockback) > 0.1f * knockback)
            return fmt::format("it struck the dragon at {} but threw it {:.1f}, not by its knockback of {:.0f}", At(at),
                               push.length(), knockback);
        if (knockback > 0.f && push.x * (at - root).x <= 0.f && push.y >= 0.f)
            return fmt::format(
                "it struck the dragon at {} and threw it back and up, along ({:.1f}, {:.1f}), against "
                "its slash",
                At(at), push.x, push.y);
        return std::nullopt;
    }
    if (!held) return "it was gone before it struck";
    return fmt::format("it never struck the dragon {:.1f} from its root, within its reach of {:.0f}, in {:.0f} s ({})",
                       (at - root).length(), reach, length.seconds,
                       held->IsTentacleVisible() ? "it stood up" : "it stayed down");
}

/// The laser balls, forced as the console does, are shot at a dragon hovering in the open and strike it.
std::optional<std::string> TryLaserBalls(Driver& driver, DragonPlayer& dragon, BossViziru& boss, std::string& done) {
    const Ptr<BossState> state = boss.GetState(BossStateId::SPECIAL_ATTACK2);
    const auto* balls = dynamic_cast<const BossStateLaserBall*>(state.get());
    if (!balls) return "the boss has no laser balls";
    const Vec3 at{-8.f, 10.f, 0.f};
    hurts().Clear();
    boss.ChangeState(state.get());
    const bool ended = HoldUntil(
        driver, dragon, [&] { return at; }, [&] { return !boss.IsDoingSpecialAttack(); }, Duration{.seconds = 60});
    // A laser ball names no source when it strikes, and deals the attack's damage.
    const int hits = hurts().Count(nullptr, balls->config() ? balls->config()->projectileDamage : 0.f);
    const int shot = balls->shotCount();
    if (!ended) return fmt::format("the attack never ended ({} balls shot, {} struck)", shot, hits);
    if (shot == 0) return "it shot no ball at the dragon";
    if (hits < shot)
        return fmt::format("only {} of the {} balls shot at the dragon at {} struck it", hits, shot, At(at));
    done = fmt::format("its {} laser balls struck the dragon", shot);
    return std::nullopt;
}

/// The columns of the fireball rain: each fireball that falls in a column the dragon has not yet waited in is waited
/// for in its path, and must hurt the dragon there. Rains are forced until every column has hurt it, or the rains are
/// spent.
std::vector<std::string> TryFireballRain(Driver& driver, DragonPlayer& dragon, BossViziru& boss, int rains,
                                         std::string& done) {
    const Ptr<BossState> state = boss.GetState(BossStateId::SPECIAL_ATTACK1);
    auto* rain = dynamic_cast<BossStateFireballRain*>(state.get());
    if (!rain) return {"the boss has no fireball rain"};
    const std::vector<Ref<Transform>>& origins = rain->originPoints();
    if (origins.empty()) return {"the fireball rain has no row of points to fall from"};
    const std::string pool = rain->config() ? rain->config()->fireballPoolName : std::string();
    const auto columns = static_cast<int>(origins.size());
    const auto columnOf = [&](float x) {
        int best = 0;
        for (int i = 1; i < columns; ++i)
            if (origins[i] && std::abs(origins[i]->position().x - x) < std::abs(origins[best]->position().x - x))
                best = i;
        return best;
    };
    constexpr float WAIT_Y = 8.f;
    std::set<int> hurtBy;
    std::set<int> judged;  // hurt the dragon, or fell past it
    std::set<int> fell;
    std::vector<std::string> faults;
    int forced = 0;
    for (; forced < rains && std::ssize(judged) < columns; ++forced) {
        if (const std::optional<std::string> why = Settle(driver, dragon, boss, ASIDE)) {
            faults.push_back("the boss never settled for its rain to be forced: " + *why);
            break;
        }
        const size_t before = rain->fallenColumns().size();
        boss.ChangeState(state.get());
        // The fireball waited for, where it was last frame, and where the dragon waits in its path.
        Ref<Projectile> chased;
        Vec3 last;
        Vec3 waitAt = ASIDE;
        int column = -1;
        hurts().Clear();
        const bool ended = HoldUntil(
            driver, dragon, [&] { return waitAt; },
            [&] {
                if (chased && column >= 0) {
                    const Vec3 now = chased->transform().position();
                    // The fireball itself, come down on the dragon and spent on it, and not another of the rain.
                    const bool near = (now - dragon.transform().position()).length() < 4.f;
                    const bool spent =
                        std::ranges::find(Projectile::Launched(), chased.get()) == Projectile::Launched().end();
                    if (near && spent && hurts().Count(rain->fireballSource(), chased->GetDamage()) > 0) {
                        hurtBy.insert(column);
                        judged.insert(column);
                        chased = nullptr;
                    } else if (!chased->object().activeInHierarchy() || now.y < WAIT_Y - 3.f) {
                        faults.push_back(
                            fmt::format("the fireball of column {} of \"Origin Fireball Points\" fell past the dragon "
                                        "waiting in its path at {}, and never hurt it",
                                        column, At(waitAt)));
                        judged.insert(column);
                        chased = nullptr;
                    } else if (now != last && now.y < last.y) {
                        // Its path, which a fall aside bends from the column's line.
                        const Vec3 along = now - last;
                        waitAt = {now.x + along.x / along.y * (WAIT_Y - now.y), WAIT_Y, 0.f};
                        last = now;
                    }
                }
                if (!chased) {
                    waitAt = ASIDE;
                    column = -1;
                    for (Projectile* fireball : Scenes::FindComponents<Projectile>()) {
                        if (!fireball->object().activeInHierarchy() || TemplateOf(fireball->object()) != pool) continue;
                        const Vec3 now = fireball->transform().position();
                        const int of = columnOf(now.x);
                        if (judged.contains(of) || now.y < WAIT_Y + 14.f) continue;
                        chased = fireball;
                        last = now;
                        column = of;
                        waitAt = {now.x, WAIT_Y, 0.f};
                        hurts().Clear();
                        break;
                    }
                }
                return !boss.IsDoingSpecialAttack();
            },
            Duration{.seconds = 120});
        for (size_t i = before; i < rain->fallenColumns().size(); ++i) fell.insert(rain->fallenColumns()[i]);
        if (!ended) {
            faults.push_back("the fireball rain never ended");
            break;
        }
    }
    for (int i = 0; i < columns; ++i) {
        if (judged.contains(i)) continue;
        const Vec3 at = origins[i] ? origins[i]->position() : Vec3{};
        faults.push_back(fell.contains(i)
                             ? fmt::format("column {} of \"Origin Fireball Points\" at x {:.1f} fell in {} rains, yet "
                                           "never while the dragon could wait in it",
                                           i, at.x, forced)
                             : fmt::format("column {} of \"Origin Fireball Points\" at x {:.1f} never fell in {} rains",
                                           i, at.x, forced));
    }
    done = fmt::format("{} of {} fireball columns hurt the dragon in {} rains", hurtBy.size(), columns, forced);
    return faults;
}

/// A lava rock glows after the rain; a boosting dragon rams it from above until it breaks, and its burning piece must
/// reach the boss and wound it.
std::optional<std::string> TryLavaRock(Driver& driver, DragonPlayer& dragon, BossViziru& boss, BossLavaRock& rock,
                                       int rams) {
    const Ref<BossLavaRock> held = &rock;
    const Vec3 at = rock.transform().position();
    if (!rock.canBeBroken()) return "it does not glow after the fireball rain, and cannot be broken";
    const float health = boss.GetHealth();
    const float damage = rock.projectileDamage();
    const auto broken = [&] { return held && held->remainingHits() <= 0; };
    // From above and to the side of the boss: beyond a rock near the arena's end, the wall stands.
    const Vec3 start = at + Vec3{boss.transform().position().x > at.x ? 4.f : -4.f, 5.f, 0.f};
    int rammed = 0;
    for (; rammed < rams && held && held->canBeBroken() && !broken(); ++rammed) {
        dragon.GetComponent<DragonMotion>()->MoveToSpawnPosition(start);
        Calm(dragon);
        driver.Step();
        {
            Steering steering;
            steering.Hold(Vec2::zero, false);
            driver.Step();
            // Down onto it at full tilt, boosting, and off again.
            Steering::Fly(driver, Duration{.seconds = 1.5}, false, [&] {
                Calm(dragon);
                const Vec3 to = at + Vec3{0.f, 1.f, 0.f} - dragon.transform().position();
                const Vec2 heading(to.x, to.y);
                steering.Hold(heading / std::max(heading.length(), 1.f), true);
            });
            // Calm on the way off as well: the bats that it eats there would fill its fury, and its breath, on a
            // tentacle, wounds the boss too.
            Steering::Fly(driver, Duration{.seconds = 0.7}, false, [&] {
                Calm(dragon);
                steering.Hold(Vec2{0.7f, 0.7f}, false);
            });
        }
        Steering::Settle(driver);
    }
    if (!held) return "it was gone";
    if (!broken() && held->canBeBroken())
        return fmt::format("{} boosted rams never broke it ({} of its {} hits left)", rammed, held->remainingHits(),
                           held->hitCount());
    if (!broken())
        return fmt::format("it stopped glowing after {} rams, unbroken ({} of its {} hits left): {}", rammed,
                           held->remainingHits(), held->hitCount(), Unsettled(boss).value_or("the boss fights on"));
    const bool wounded = HoldUntil(
        driver, dragon, [&] { return ASIDE; }, [&] { return boss.GetHealth() < health; }, Duration{.seconds = 6});
    if (!wounded)
        return fmt::format("it broke, yet its burning piece never wounded the boss (health {:.0f}, {})",
                           boss.GetHealth(), boss.IsDamageableByRock() ? "open to rocks" : "closed to rocks");
    // The first wound after the break is the piece's own, of its damage; the boss's health ends at none.
    if (const float fell = health - boss.GetHealth(); std::abs(fell - std::min(damage, health)) > 0.01f)
        return fmt::format("it broke, and the boss's health fell by {:.1f}, not by its piece's damage of {:.1f}", fell,
                           damage);
    return std::nullopt;
}

/// The waves of the arena: none came out short for want of room in its pools, and none out is larger than its spawner
/// brings at once.
void CheckWaves(std::vector<std::string>& faults, std::vector<std::string>& done) {
    for (const Ref<ISpawner>& each : SpawnerManager::instance()->spawners()) {
        const auto* spawner = dynamic_cast<const Spawner*>(each.get());
        if (!spawner) continue;
        const int wave = spawner->entitiesToSpawn();
        const std::string name = Placed(*spawner);
        const Vec3 at = spawner->transform().position();
        std::vector<std::string> pools;
        for (const std::string& kind : spawner->GetTemplateList()) {
            const Shared<PoolHandler> handler = PoolManager::GetHandler(kind);
            if (const Ptr<Pool> pool = handler ? handler->pool() : nullptr)
                pools.push_back(fmt::format("the pool of {} holds {}", kind, pool->Size()));
        }
        const std::string of = pools.empty() ? "" : ", " + Strings::Join(pools, ", ");
        if (spawner->shortWaves() > 0)
            faults.push_back(fmt::format("{} at {}: {} of its waves came out short, for want of room in its pools{}",
                                         name, At(at), spawner->shortWaves(), of));
        else if (wave == 0 || spawner->entitiesSpawned() < wave)
            continue;
        else if (wave > spawner->quantityMax())
            faults.push_back(fmt::format("{} at {}: its wave came out {} strong, more than its {}", name, At(at), wave,
                                         spawner->quantityMax()));
        else
            done.push_back(fmt::format("{}'s wave came out {} strong", name, wave));
    }
}

/// `census arena [rains COUNT]`: the dragon calls on the boss's tentacles, its attacks, the columns of its rain and the
/// lava rocks, in the phase the boss is in.
void CensusArena(Driver& driver, Arguments& arguments) {
    const int rains = arguments.Take("rains") ? static_cast<int>(arguments.Number()) : 8;
    DragonPlayer& dragon = Dragon();
    BossViziru& boss = ArenaBoss();
    const std::string phase = std::string(EnumName(boss.GetCurrentPhase()));
    std::vector<std::string> faults;
    std::vector<std::string> done;
    std::vector<std::string> still;
    const auto fault = [&](const std::string& what, Vec3 where, const std::string& why) {
        faults.push_back(fmt::format("{} at {}: {}", what, At(where), why));
    };
    // Which are let stand still, by the name the level gives them or by their kind.
    const auto letStill = [&](const std::string& placed, const std::string& kind) {
        for (const std::string& key : {placed, kind}) {
            if (const auto found = StillKinds().find(key); found != StillKinds().end()) {
                still.push_back(fmt::format("{} stands still, as it should: {}", placed, found->second));
                return true;
            }
        }
        return false;
    };
    if (const std::optional<std::string> why = Settle(driver, dragon, boss, ASIDE))
        Fail("the boss never settled into its {} with its tentacles up: {}", phase, *why);
    CheckWaves(faults, done);

    // Its tentacles, in turn, the others' reach left.
    std::vector<Ref<BossViziruTentacle>> tentacles = boss.tentacles();
    std::erase(tentacles, nullptr);
    if (tentacles.empty()) faults.push_back("the boss has no tentacles");
    for (const Ref<BossViziruTentacle>& tentacle : tentacles) {
        if (!tentacle) continue;
        const Vec3 at = tentacle->transform().position();
        const std::string name = TentacleName(*tentacle);
        if (letStill(name, "BossViziruTentacle")) continue;
        if (const std::optional<std::string> why = Settle(driver, dragon, boss, ASIDE)) {
            fault(name, at, "the boss never settled for it to strike: " + *why);
            continue;
        }
        if (std::optional<std::string> wrong = TryTentacle(driver, dragon, *tentacle, Duration{.seconds = 15}))
            fault(name, at, *wrong);
        else
            done.push_back(fmt::format("{} at {} struck", name, At(at)));
    }

    // The rain, and the rocks that glow after it.
    std::string rained;
    for (const std::string& wrong : TryFireballRain(driver, dragon, boss, rains, rained)) faults.push_back(wrong);
    done.push_back(rained);
    std::vector<BossLavaRock*> rocks = Scenes::FindComponents<BossLavaRock>();
    std::erase_if(rocks, [](const BossLavaRock* rock) { return !rock->object().activeInHierarchy(); });
    std::ranges::sort(rocks, {}, [](const BossLavaRock* rock) { return rock->transform().position().x; });
    if (rocks.empty()) faults.push_back("the arena has no lava rocks");
    for (BossLavaRock* rock : rocks) {
        const std::string name = Placed(*rock);
        const Vec3 at = rock->transform().position();
        if (rock->alwaysDisabled()) {
            still.push_back(fmt::format("{} stands still, as it should: it is made never to break", name));
            continue;
        }
        if (letStill(name, "BossLavaRock")) continue;
        if (const std::optional<std::string> why = Settle(driver, dragon, boss, ASIDE)) {
            fault(name, at, "the boss never settled for its piece to wound it: " + *why);
            continue;
        }
        if (std::optional<std::string> wrong = TryLavaRock(driver, dragon, boss, *rock, 6))
            fault(name, at, *wrong);
        else
            done.push_back(fmt::format("{} broke and wounded the boss", name));
    }

    // Its laser balls.
    std::string shot;
    if (const std::optional<std::string> why = Settle(driver, dragon, boss, ASIDE))
        faults.push_back("the boss never settled for its laser balls: " + *why);
    else if (std::optional<std::string> wrong = TryLaserBalls(driver, dragon, boss, shot))
        faults.push_back("the boss's laser balls: " + *wrong);
    else
        done.push_back(shot);

    fmt::print("census: the arena in {}: {}\n", phase, Strings::Join(done, "; "));
    for (const std::string& line : still) fmt::print("census: {}\n", line);
    if (!faults.empty())
        Fail("{} faults in the arena in {}:\n    {}", faults.size(), phase, Strings::Join(faults, "\n    "));
}

}  // namespace

DRIVE_COMMAND("census arena", "[rains COUNT]", CensusArena)

}  // namespace drive
