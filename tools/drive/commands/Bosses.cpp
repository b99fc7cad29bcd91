// The boss's fight as a script sees it, and a short cut into it.

#include "drive/Driver.h"
#include "engine/animation/Animator.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/Scenes.h"
#include "game/app/FlowManager.h"
#include "game/app/SceneController.h"
#include "game/bosses/BossCampaign.h"
#include "game/bosses/boss/BossLavaRock.h"
#include "game/bosses/boss/BossViziru.h"
#include "game/bosses/boss/BossViziruTentacle.h"
#include "game/bosses/boss/MachineBossViziruTentacle.h"
#include "game/hud/scoring/RewardManager.h"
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

/// A wound from earlier runs, as the campaign keeps it.
void StageBossHealth(Driver&, Arguments& arguments) {
    Campaign().SetBossHealth(BOSS, static_cast<float>(arguments.Number()));
}

int GlowingRocks() {
    int glowing = 0;
    for (const BossLavaRock* rock : Scenes::FindComponents<BossLavaRock>()) glowing += rock->canBeBroken() ? 1 : 0;
    return glowing;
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

DRIVE_VALUE("boss.phase", EnumName(Boss().GetCurrentPhase()))
DRIVE_VALUE("boss.health", Boss().GetHealth())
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
DRIVE_VALUE("boss.tentacles", DescribeTentacles())
DRIVE_VALUE("boss.runDamage", RewardManager::bossDamageAmount())
DRIVE_VALUE("campaign.level", Campaign().GetBossLevel(BOSS))
DRIVE_VALUE("campaign.health", Campaign().GetBossHP(BOSS))
DRIVE_VALUE("campaign.portal", EnumName(Campaign().GetPortalState()))

}  // namespace drive
