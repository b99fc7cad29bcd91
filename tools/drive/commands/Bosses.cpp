// The boss's fight as a script sees it, and a short cut into it.

#include "drive/Driver.h"
#include "drive/Steering.h"
#include "engine/animation/Animator.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/Scenes.h"
#include "game/app/FlowManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/bosses/BossCampaign.h"
#include "game/bosses/boss/BossLavaRock.h"
#include "game/bosses/boss/BossStateLaserBall.h"
#include "game/bosses/boss/BossViziru.h"
#include "game/bosses/boss/BossViziruTentacle.h"
#include "game/bosses/boss/MachineBossViziruTentacle.h"
#include "game/dragon/DragonPlayer.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace drive {
namespace {

using namespace game;

constexpr std::string_view BOSS = "boss_viziru";

BossCampaign& Campaign() {
    if (!UsersManager::isInstanceCreated()) Fail("there is no profile yet");
    return *UsersManager::currentUser()->bossCampaign();
}

BossViziru& Boss() {
    const Ptr<BossViziru> boss = Scenes::FindComponent<BossViziru>();
    if (!boss) Fail("there is no boss");
    return *boss;
}

/// As the portal's Play button does, with the portal opened for nothing if it was closed.
void StartBossRun(Driver&, Arguments&) {
    BossCampaign& campaign = Campaign();
    if (campaign.GetPortalState() != BossPortalState::OPEN) campaign.OpenPortal(BOSS);
    campaign.OnPreGameStart();
    SceneController::SetMode(SceneMode::BOSS);
    FlowManager::GoToBoss();
}

/// A dragon that the player bought some time ago, and now plays with.
void OwnDragon(Driver&, Arguments& arguments) {
    const std::string sku = arguments.Word();
    const Shared<IDragonData> dragon = DragonManager::GetDragonData(sku);
    if (!dragon) Fail("there is no dragon {}", sku);
    if (dragon->lockState() != DragonLockState::OWNED) dragon->Acquire(false);
    UsersManager::currentUser()->CurrentDragon = sku;
    PersistenceFacade::instance()->Save_Request(true);
}

/// As the console forces a state: the fireball rain or the laser balls, now.
void ForceBossAttack(Driver&, Arguments& arguments) {
    const BossStateId state = arguments.Take("rain") ? BossStateId::SPECIAL_ATTACK1 : BossStateId::SPECIAL_ATTACK2;
    if (state == BossStateId::SPECIAL_ATTACK2) arguments.Require("balls");
    BossViziru& boss = Boss();
    boss.ChangeState(boss.GetState(state).get());
}

/// A wound from earlier runs, as the campaign keeps it.
void StageBossHealth(Driver&, Arguments& arguments) {
    Campaign().SetBossHealth(BOSS, static_cast<float>(arguments.Number()));
    PersistenceFacade::instance()->Save_Request(true);
}

int GlowingRocks() {
    int glowing = 0;
    for (const BossLavaRock* rock : Scenes::FindComponents<BossLavaRock>()) glowing += rock->canBeBroken() ? 1 : 0;
    return glowing;
}

/// The risen tentacle nearest the dragon, or none.
Ptr<SceneObject> NearestRisenTentacle() {
    const Ptr<DragonPlayer> dragon = InstanceManager::player();
    Ptr<SceneObject> nearest;
    float best = std::numeric_limits<float>::max();
    for (BossViziruTentacle* tentacle : Scenes::FindComponents<BossViziruTentacle>()) {
        if (!tentacle->IsTentacleVisible() || !dragon) continue;
        const float distance = (tentacle->transform().position() - dragon->transform().position()).lengthSquared();
        if (distance < best) best = distance, nearest = &tentacle->object();
    }
    return nearest;
}

/// By touch, as a player does: towards a point so high above the object's origin, for so long. The object "tentacle"
/// is whichever risen tentacle is nearest at each moment.
void FlyAt(Driver& driver, Arguments& arguments) {
    const std::string name = arguments.Word();
    const bool anyTentacle = name == "tentacle";
    const Ref<SceneObject> fixed = anyTentacle ? nullptr : &FindObject(name);
    float above = 0.f;
    if (arguments.Take("above")) above = static_cast<float>(arguments.Number());
    arguments.Require("for");
    const Duration length = arguments.Length();
    const bool boost = arguments.Take("boosting");
    {
        Steering steering;
        steering.Hold(Vec2::zero, false);
        driver.Step();
        Steering::Fly(driver, length, false, [&] {
            const Ptr<DragonPlayer> dragon = InstanceManager::player();
            const Ptr<SceneObject> goal = anyTentacle ? NearestRisenTentacle() : Ptr<SceneObject>(fixed);
            if (!dragon || !goal) return steering.Hold(Vec2::zero, boost);
            const Vec3 to = goal->transform().position() + Vec3{0.f, above, 0.f} - dragon->transform().position();
            // Full tilt from afar, and slower as it closes in, as a player hovers about a target.
            const Vec2 heading(to.x, to.y);
            steering.Hold(heading / std::max(heading.length(), boost ? 1.f : 6.f), boost);
        });
    }
    Steering::Settle(driver);
}

/// Each tentacle in the scene: whether it is up, whether its boss knows it, and what its animator is asked.
std::string DescribeTentacles() {
    std::string out;
    const Ptr<BossViziru> boss = Scenes::FindComponent<BossViziru>();
    for (const BossViziruTentacle* tentacle : Scenes::FindComponents<BossViziruTentacle>()) {
        const Ptr<Animator> animator = tentacle->view() ? tentacle->view()->animator() : nullptr;
        const bool known =
            boss &&
            std::ranges::count(boss->tentacles(), Ref<BossViziruTentacle>(const_cast<BossViziruTentacle*>(tentacle)));
        std::string state = "?";
        for (const char* name : {"Hidden", "Rise", "Idle", "Windup", "Slash", "Recover", "Hurt", "Sink"})
            if (animator && animator->CurrentState(0).Is(name))
                state = fmt::format("{} {:.2f}", name, animator->CurrentState(0).normalizedTime);
        out +=
            fmt::format("{}{} in {} ({}) at {:.0f}: {}, {}, asked {}", out.empty() ? "" : "; ", tentacle->name(), state,
                        animator && animator->activeAndEnabled() ? "on" : "off", tentacle->transform().position().x,
                        tentacle->IsTentacleVisible() ? "up" : "down", known ? "known" : "unknown",
                        animator && animator->GetBool("tentacle_visible") ? "up" : "down");
    }
    return out;
}

}  // namespace

DRIVE_COMMAND("start boss run", "", StartBossRun)
DRIVE_COMMAND("stage boss health", "AMOUNT", StageBossHealth)
DRIVE_COMMAND("own dragon", "SKU", OwnDragon)
DRIVE_COMMAND("force boss attack", "rain | balls", ForceBossAttack)
DRIVE_COMMAND("fly at", "OBJECT [above DISTANCE] for LENGTH [boosting]", FlyAt)

DRIVE_VALUE("boss.phase", EnumName(Boss().GetCurrentPhase()))
DRIVE_VALUE("boss.health", Boss().GetHealth())
DRIVE_VALUE("boss.counters", fmt::format("{} {}", Boss().fireballRainCounter(), Boss().projectilesCounter()))
DRIVE_VALUE("boss.attack", Boss().IsDoingSpecialAttack()
                               ? EnumName(Boss().currentState() == Boss().GetState(BossStateId::SPECIAL_ATTACK1)
                                              ? BossStateId::SPECIAL_ATTACK1
                                              : BossStateId::SPECIAL_ATTACK2)
                               : std::string("NONE"))
DRIVE_VALUE("boss.tentaclesUp",
            static_cast<int>(std::ranges::count_if(Boss().tentacles(), [](const Ref<BossViziruTentacle>& tentacle) {
                return tentacle && tentacle->IsTentacleVisible();
            })))
DRIVE_VALUE("boss.rocksGlowing", GlowingRocks())
DRIVE_VALUE("boss.ballsShot",
            dynamic_cast<const BossStateLaserBall&>(*Boss().GetState(BossStateId::SPECIAL_ATTACK2)).shotCount())
DRIVE_VALUE("boss.tentacles", DescribeTentacles())
DRIVE_VALUE("boss.runDamage", RewardManager::bossDamageAmount())
DRIVE_VALUE("campaign.level", Campaign().GetBossLevel(BOSS))
DRIVE_VALUE("campaign.health", Campaign().GetBossHP(BOSS))
DRIVE_VALUE("campaign.portal", EnumName(Campaign().GetPortalState()))
DRIVE_VALUE("campaign.dragon", Campaign().equippedDragonSku)

}  // namespace drive
