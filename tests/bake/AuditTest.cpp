#include <gmock/gmock.h>

#include "bake/BakeFixture.h"
#include "bake/checks/Unused.h"
#include "engine/reflect/BoundEvent.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/TextAsset.h"

namespace bake {

class AuditProbe : public Component {
    CLASS(AuditProbe, Component)

    void Ring() {}

    std::shared_ptr<TextAsset> m_note;
    BoundEvent<> m_onRing;
    std::string m_title;
    std::string m_dragonSku;
    std::string m_entityTemplate;
    std::string m_onBreakAudio;
};

DESCRIBE(AuditProbe, m_note, m_onRing, m_title, m_dragonSku, m_entityTemplate, m_onBreakAudio, Ring)

namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class AuditTest : public BakeFixture {
protected:
    AuditTest() {
        Author("data/languages/english/a.txt", "TID_BOTH=x\nTID_ONE=y");
        Author("data/languages/chinese/a.txt", "TID_BOTH=x");
        Author("data/rules/dragonDefinitions.xml", "<D>\n<Definition sku='baby'/>\n</D>");
        Author("data/rules/NPC_Pools_level_0_common.xml", "<D><Definition sku='PF_Sheep'/></D>");
        Author("data/text/note.txt", "");
    }

    std::vector<std::string> Check() {
        RestartEngine();
        const Content& content = Bake();
        EXPECT_THAT(Lines(content.problems()), testing::IsEmpty());
        Audit audit(content);
        audit.RunChecks();
        return Lines(audit.problems());
    }

    static auto Has(const std::string& place, const std::string& word) {
        return Contains(AllOf(StartsWith(place), HasSubstr(word)));
    }

    /// What every creature's view shows when it is stunned, in love, or eaten in love.
    void AuthorCreatureEffects() {
        for (const char* effect : {"FX_Stun", "PS_ValentinPetLoop", "PS_ValentinPetBrokenHeart"})
            Author(fmt::format("data/templates/{}.yaml", effect), "components: {ParticleEmitter: {}}");
    }
};

TEST_F(AuditTest, HoldsAnimatorsToTheirControllersAndPhysicsToTheLayers) {
    Author("data/clips/nod.yaml", "tracks:\n  head/scale: {0: 1, 0.2 OutBack: 2}\nevents: {end: Ring}");
    Author("data/controllers/good.yaml", "states:\n  Still: {}\n  Nod: {clip: nod, then: Still}");
    Author("data/controllers/bad.yaml",
           "from: good\nstates:\n  Still: {to: {Nod: asked}}\n  Wave: {clip: wave, then: Bow}");
    Author("data/templates/good.yaml",
           "components: {AuditProbe: {}, Animator: {controller: good}}\nchildren: {head: {}}");
    Author("data/templates/bad.yaml", "children:\n  view:\n    components: {Animator: {controller: bad}}");
    Author("data/settings/Physics.yaml", "class: PhysicsSettings\nignores:\n  UI: [Default, Pray]\n  Grund: UI");

    const std::vector<std::string> problems = Check();
    EXPECT_THAT(problems,
                AllOf(Has("data/controllers/bad.yaml:3", "asked"), Has("data/controllers/bad.yaml:4", "Bow"),
                      Has("data/templates/bad.yaml:3", "wave"), Has("data/templates/bad.yaml:3", "head/scale"),
                      Has("data/templates/bad.yaml:3", "Ring"), Has("data/settings/Physics.yaml:3", "Pray"),
                      Has("data/settings/Physics.yaml:4", "Grund")));
    EXPECT_THAT(problems, Not(Contains(HasSubstr("good.yaml"))));
}

TEST_F(AuditTest, RefusesDrawingOrdersWithNoTargetAndLinesWithFewerSegmentsThanSpans) {
    Author("data/templates/good.yaml",
           "components:\n  RenderQueueSetter: {targets: [{renderer: cube}]}\n"
           "  FastLineRenderer: {points: [[0, 0, 0], [0, 0, 1]], 3dSegments: [cube]}\n"
           "children:\n  cube: {components: {MeshRenderer: {shape: Cube}}}");
    Author("data/templates/bad.yaml",
           "children:\n  order:\n    components: {RenderQueueSetter: {uiTargets: [{newRenderQueue: 3}]}}\n"
           "  line:\n    components: {FastLineRenderer: {points: [[0, 0, 0], [0, 0, 1], [0, 1, 1]], 3dSegments: [x]}}\n"
           "    children: {x: {}}");
    const std::vector<std::string> problems = Check();
    EXPECT_THAT(problems,
                AllOf(Has("data/templates/bad.yaml:3", "no target"), Has("data/templates/bad.yaml:5", "2 spans")));
    EXPECT_THAT(problems, Not(Contains(HasSubstr("good.yaml"))));
}

TEST_F(AuditTest, NamesTheLineOfWhatADocumentGetsWrong) {
    Author("tests/data/text/testOnly.txt", "");
    Author("data/scenes/good.yaml",
           "children: {a: {components: {AuditProbe: {note: note, onRing: Ring,"
           " title: TID_BOTH, dragonSku: baby, entityTemplate: PF_Sheep}}}}");
    Author("data/templates/_base.yaml", "components:\n  Nonsense: {}");
    Author("data/templates/bad.yaml",
           "from: _base\ncomponents:\n  AuditProbe:\n    colour: 1\n    note: testOnly\n"
           "    onRing: Rung\n    title: TID_ONE\n    dragonSku: giant\n"
           "    entityTemplate: PF_Cow");
    Author("data/scenes/bad.yaml", "children:\n  a:\n    components: {Rubbish: {}}");
    Author("data/settings/bad.yaml", "\nclass: Unheard");

    const std::vector<std::string> problems = Check();
    const std::pair<const char*, const char*> expected[] = {
        {"templates/_base.yaml:2:", "Nonsense"}, {"templates/bad.yaml:4:", "colour"},
        {"templates/bad.yaml:5:", "testOnly"},   {"templates/bad.yaml:6:", "Rung"},
        {"templates/bad.yaml:7:", "chinese"},    {"templates/bad.yaml:8:", "giant"},
        {"templates/bad.yaml:9:", "PF_Cow"},     {"scenes/bad.yaml:3:", "Rubbish"},
        {"settings/bad.yaml:2:", "Unheard"},
    };
    for (const auto& [place, word] : expected) EXPECT_THAT(problems, Has(std::string("data/") + place, word));
    EXPECT_THAT(problems, Not(Contains(HasSubstr("good.yaml"))));
}

TEST_F(AuditTest, FindsFaultsInRulesAndLanguages) {
    Author("data/rules/specialDragonDefinitions.xml",
           "<D>\n<Definition sku='baby'/>\n<Definition sku='b' tidName='TID_NONE' petSku='ghost' "
           "tidEatFeedback='TID_BOTH;TID_UNSAID'/></D>");
    Author("data/rules/petDefinitions.xml", "<D>\n<Definition sku=a/></D>");
    Author("data/languages/english/b.txt", "\nTID_BOTH=<TID_INNER>");

    const std::vector<std::string> problems = Check();
    const std::pair<const char*, const char*> expected[] = {
        {"rules/specialDragonDefinitions.xml:2:", "dragonDefinitions.xml:2"},
        {"rules/specialDragonDefinitions.xml:3:", "TID_NONE"},
        {"rules/specialDragonDefinitions.xml:3:", "ghost"},
        {"rules/specialDragonDefinitions.xml:3:", "TID_UNSAID"},
        {"rules/petDefinitions.xml:2:", ""},
        {"rules:", "Rules/eggDefinitions"},
        {"languages/english/a.txt:2:", "chinese"},
        {"languages/english/b.txt:2:", "a.txt:1"},
    };
    for (const auto& [place, word] : expected) EXPECT_THAT(problems, Has(std::string("data/") + place, word));
}

TEST_F(AuditTest, HoldsTheMarksBesideChineseCharactersToFullWidth) {
    Author("data/languages/chinese/a.txt",
           "TID_BOTH=兑换失败,请联系客服\nTID_ONE=:sheep: 开始！ OK, 2:1 %U0? 羊。:dragon:");
    Author("data/languages/chinese/b.txt", "TID_TWO=新纪录!");
    Author("data/languages/english/b.txt", "TID_TWO=New record!");

    const std::vector<std::string> problems = Check();
    EXPECT_THAT(problems, Has("data/languages/chinese/a.txt:1:", "'，'"));
    EXPECT_THAT(problems, Has("data/languages/chinese/b.txt:1:", "'！'"));
    EXPECT_THAT(problems, Not(Contains(HasSubstr("a.txt:2:"))));
    EXPECT_THAT(problems, Not(Contains(HasSubstr("english"))));
}

TEST_F(AuditTest, OnlyWhatDependsOnABundleMayReferIntoIt) {
    Author("data/text/far/letter.txt", "");
    for (const char* name : {"loose", "near", "stranger"})
        Author(fmt::format("data/templates/{}.yaml", name), "components: {AuditProbe: {note: far/letter}}");
    Author("data/bundles/far.yaml", "{location: Remote, contents: [far]}");
    Author("data/bundles/between.yaml", "{location: Local, dependencies: [far]}");
    Author("data/bundles/near.yaml", "{location: Local, contents: [near], dependencies: [between]}");
    Author("data/bundles/stranger.yaml", "{location: Local, contents: [stranger]}");

    const std::vector<std::string> problems = Check();
    EXPECT_THAT(problems, Has("data/templates/loose.yaml:1:", "the bundle 'far'"));
    EXPECT_THAT(problems, Has("data/templates/stranger.yaml:1:", "the bundle 'far'"));
    EXPECT_THAT(problems, Not(Contains(HasSubstr("near.yaml"))));
}

TEST_F(AuditTest, AClassIsUnusedUntilTheGamesOwnContentHasIt) {
    Author("tests/data/templates/probe.yaml", "components: {AuditProbe: {}}");
    EXPECT_THAT(UnusedClasses(Audit(Bake())), Contains("AuditProbe"));
    RestartEngine();
    Author("data/templates/used.yaml", "children: {a: {components: {AuditProbe: {}}}}");
    EXPECT_THAT(UnusedClasses(Audit(Bake())), Not(Contains("AuditProbe")));
}

TEST_F(AuditTest, ABrainUsesTheBehavioursOfItsStatesAndAssetsAreNeverListed) {
    EXPECT_THAT(UnusedClasses(Audit(Bake())), AllOf(Contains("Idle"), Not(Contains("AnimationClip"))));
    RestartEngine();
    Author("data/brains/resting.yaml", "class: Brain\nfirst: [Rest]\nstates:\n  Rest: {do: [Idle]}\n");
    EXPECT_THAT(UnusedClasses(Audit(Bake())), Not(Contains("Idle")));
}

TEST_F(AuditTest, AnAnimationStateUsesTheBehavioursItNames) {
    EXPECT_THAT(UnusedClasses(Audit(Bake())), Contains("StartEndStateMachineBehaviour"));
    RestartEngine();
    Author("data/controllers/Probe.yaml", "states:\n  Rest: {behaviours: {StartEndStateMachineBehaviour: {}}}\n");
    EXPECT_THAT(UnusedClasses(Audit(Bake())), Not(Contains("StartEndStateMachineBehaviour")));
}

TEST_F(AuditTest, RefusesACreatureThatLacksWhatItsBehavioursNeed) {
    Author("data/brains/striking.yaml",
           "class: Brain\nfirst: [Strike]\nstates:\n  Strike: {do: [AttackMelee, AttackRanged]}\n");
    Author("data/templates/PF_Bare.yaml",
           "components:\n  MachineGoblinWarBoat: {}\n  AIPilot:\n    brainResource: striking\n"
           "    data: {AttackRanged: {projectileName: PF_Arrow, projectileSpawnTransformName: muzzle}}\n"
           "children:\n  plate: {components: {ArmorVulnerableArea: {}}}\n");
    // A relay of clip events with no animator beside it hears nothing, and the one in the view is found.
    Author(
        "data/templates/PF_Whole.yaml",
        "components:\n  MachineGoblinWarBoat: {}\n  PreyAnimationEvents: {}\n  AIPilot:\n    brainResource: striking\n"
        "    data: {AttackRanged: {projectileName: PF_Arrow, projectileSpawnTransformName: muzzle}}\n"
        "children:\n  plate: {components: {SphereCollider: {trigger: true}, ArmorVulnerableArea: {}}}\n"
        "  muzzle: {}\n  claw: {components: {MeleeWeapon: {}}}\n"
        "  view: {components: {Animator: {controller: striking}, PreyAnimationEvents: {}}, children: {head: {}}}\n");
    Author(
        "data/clips/striking.yaml",
        "tracks:\n  head/scale: {0: 1, 1: 1}\n"
        "events: {0.1: AttackStart, 0.2: AttachProjectile, 0.3: AttackDealDamage, 0.4: EnableWeapon, end: AttackEnd}");
    Author("data/controllers/striking.yaml", "states:\n  Idle: {clip: striking}");

    // Each at the line of what lacks it: the armour's, the pilot's, or the behaviour's parameters.
    const std::vector<std::string> problems = Check();
    for (const auto& [line, word] : std::vector<std::pair<int, std::string>>{
             {7, "no trigger collider"}, {3, "no melee weapon"}, {5, "\"muzzle\""}})
        EXPECT_THAT(problems, Has(fmt::format("data/templates/PF_Bare.yaml:{}:", line), word)) << word;
    EXPECT_THAT(problems, Not(Contains(HasSubstr("PF_Whole.yaml"))));

    RestartEngine();
    Author("data/templates/PF_Hull.yaml", "components: {MachineGoblinWarBoat: {}}");
    EXPECT_THAT(Check(), Has("data/templates/PF_Hull.yaml", "can never be broken"));
}

TEST_F(AuditTest, RefusesAWalkerThatWouldStandForGoodOnceItsWanderingRests) {
    Author("data/brains/wandering.yaml",
           "class: Brain\nfirst: [Watch]\nany: {onFallDown: Timed}\nstates:\n"
           "  Watch: {do: [GroundWander, AttackTactics], on: {onEnemyInSight: Timed}}\n"
           "  Timed: {do: [GroundWander, TimerA], on: {onTimeFinished: Watch}}\n");
    const auto walker = [](const std::string& data) {
        return "components:\n  AIPilot:\n    brainResource: wandering\n    data: {" + data + "}\n";
    };
    Author("data/templates/PF_Rests.yaml", walker(""));
    Author("data/templates/PF_NeverRests.yaml", walker("GroundWander: {timeToIdle: [0, 0]}"));
    const std::vector<std::string> problems = Check();
    EXPECT_THAT(problems, Has("data/templates/PF_Rests.yaml", "GroundWander rests after 15 to 20 s in \"Watch\""));
    // A timer ends the other state, whatever its wandering does.
    EXPECT_THAT(problems, Not(Contains(HasSubstr("\"Timed\""))));
    EXPECT_THAT(problems, Not(Contains(HasSubstr("PF_NeverRests.yaml"))));

    RestartEngine();
    Author("data/brains/wandering.yaml",
           "class: Brain\nfirst: [Watch]\nstates:\n"
           "  Watch: {do: [GroundWander, AttackTactics], on: {onRest: Pause}}\n"
           "  Pause: {do: [Idle], on: {onMove: Watch}}\n");
    EXPECT_THAT(Check(), Not(Contains(HasSubstr("PF_Rests.yaml")))) << "its rest leads on, to the first state";

    // A timer that leads back to the first state ends the wandering too.
    RestartEngine();
    Author("data/brains/wandering.yaml",
           "class: Brain\nfirst: [Roam]\nstates:\n"
           "  Alert: {do: [Idle], on: {onMove: Roam}}\n"
           "  Roam: {do: [GroundWander, TimerA], on: {onTimeFinished: Alert}}\n");
    EXPECT_THAT(Check(), Not(Contains(HasSubstr("PF_Rests.yaml"))));
}

TEST_F(AuditTest, RefusesAnEaterWithoutJawsACannonWithoutItsPartsAndAWagonWithoutARail) {
    Author("data/brains/eating.yaml",
           "class: Brain\nfirst: [Eat]\nstates:\n"
           "  Eat: {do: [PursuitToHold, LatchOnPlayer, BitePlayer, EatTarget, PauseEating]}\n");
    Author("data/templates/PF_Toothless.yaml", "components:\n  MachineAir: {}\n  AirPilot: {brainResource: eating}\n");
    Author("data/templates/PF_Jaws.yaml",
           "components:\n  MachineAir: {}\n  MachineEatBehaviour: {}\n  AirPilot: {brainResource: eating}\n"
           "children: {Fire_Dummy: {}}\n");
    Author("data/brains/cannon.yaml", "class: Brain\nfirst: [Shoot]\nstates:\n  Shoot: {do: [GoblinWarBoatAttack]}\n");
    const auto boat = [](const std::string& eye, const std::string& muzzle, const std::string& clips) {
        return "components:\n  MachineGoblinWarBoat: {" + (eye.empty() ? "" : "cannonEye: " + eye) +
               "}\n  AIPilot:\n    brainResource: cannon\n"
               "    data: {GoblinWarBoatAttack: {projectileName: PF_Ball, projectileSpawnTransformName: muzzle}}\n"
               "children:\n  plate: {components: {SphereCollider: {trigger: true}, ArmorVulnerableArea: {}}}\n  " +
               muzzle +
               ": {}\n  eye: {}\n"
               "  view: {components: {Animator: {controller: " +
               clips + "}, PreyAnimationEvents: {}}, children: {head: {}}}\n";
    };
    // A shot that the clip never ends leaves the cannon waiting.
    for (const auto& [clips, events] :
         {std::pair{"firing", "AttackStart, 0.2: AttachProjectile, 0.3: AttackDealDamage, end: AttackEnd"},
          std::pair{"jammed", "AttackStart, 0.2: AttachProjectile, 0.3: AttackDealDamage"}}) {
        Author(fmt::format("data/clips/{}.yaml", clips),
               fmt::format("tracks:\n  head/scale: {{0: 1, 1: 1}}\nevents: {{0.1: {}}}", events));
        Author(fmt::format("data/controllers/{}.yaml", clips), fmt::format("states:\n  Idle: {{clip: {}}}", clips));
    }
    Author("data/templates/PF_Blind.yaml", boat("", "barrel", "jammed"));
    Author("data/templates/PF_Gunboat.yaml", boat("eye", "muzzle", "firing"));
    Author("data/templates/PF_Cart.yaml", "components: {MachineWagon: {}}");
    const auto level = [this](const std::string& name, const std::string& spawner, const std::string& rail) {
        Author("data/scenes/" + name + ".yaml",
               "children:\n  spawner:\n    components:\n      " + spawner + ": {entityTemplateList: [{name: PF_Cart}]" +
                   (rail.empty() ? "" : ", railName: " + rail) +
                   "}\n  Line:\n    components: {BSpline::BezierSpline: {points: [[0, 0, 0], [9, 0, 0]]}}\n"
                   "    children: {track: {components: {RailMeshBuilder: {spline: ..}}}}\n");
    };
    level("SC_Roulette", "SpawnerRoulette", "");
    level("SC_NoRail", "SpawnerWagon", "");
    level("SC_Nowhere", "SpawnerWagon", "Nowhere");
    level("SC_Line", "SpawnerWagon", "Line");

    const std::vector<std::string> problems = Check();
    const std::pair<const char*, const char*> refusals[] = {
        {"templates/PF_Toothless.yaml:3:", "PursuitToHold finds no EatBehaviour or MachineEatBehaviour"},
        {"templates/PF_Toothless.yaml:3:", "LatchOnPlayer finds no EatBehaviour"},
        {"templates/PF_Toothless.yaml:3:", "BitePlayer finds no EatBehaviour"},
        {"templates/PF_Toothless.yaml:3:", "EatTarget finds no EatBehaviour"},
        {"templates/PF_Toothless.yaml:3:", "PauseEating finds no MachineEatBehaviour"},
        {"templates/PF_Blind.yaml:5:", "GoblinWarBoatAttack loads its projectile at \"muzzle\""},
        {"templates/PF_Blind.yaml:5:", "GoblinWarBoatAttack has no MachineGoblinWarBoat with a cannon eye"},
        {"templates/PF_Blind.yaml:5:", "GoblinWarBoatAttack waits for AttackStart+AttackEnd or Interrupt"},
        {"scenes/SC_Roulette.yaml:4:", "SpawnerRoulette brings out PF_Cart, a MachineWagon"},
        {"scenes/SC_NoRail.yaml:4:", "SpawnerWagon names no rail"},
        {"scenes/SC_Nowhere.yaml:4:", "\"Nowhere\", which is no rail of its level"},
    };
    for (const auto& [place, words] : refusals)
        EXPECT_THAT(problems, Has(std::string("data/") + place, words)) << place << " " << words;
    for (const char* whole : {"PF_Jaws.yaml", "PF_Gunboat.yaml", "PF_Cart.yaml"})
        EXPECT_THAT(problems, Not(Contains(HasSubstr(whole)))) << whole;
    EXPECT_THAT(problems, Not(Contains(AllOf(HasSubstr("SC_Line.yaml"), HasSubstr("rail")))));
}

TEST_F(AuditTest, RefusesAnAimAtAPartThatNeitherTheCreatureNorTheDragonHas) {
    Author("data/brains/aiming.yaml",
           "class: Brain\nfirst: [Aim]\nstates:\n"
           "  Aim: {do: [LookAtAttackTarget, PursuitEntityTarget, Charge, RocketDash, PursuitGround, CurveDash]}\n");
    const auto creature = [](const std::string& pivot, const std::string& point) {
        std::string text = "components:\n  MachineAir: {}\n  AirPilot:\n    brainResource: aiming\n    data:\n";
        text += "      LookAtAttackTarget: {pivotName: " + pivot + "}\n";
        for (const char* behaviour : {"PursuitEntityTarget", "Charge", "RocketDash", "PursuitGround"})
            text += fmt::format("      {}: {{attackPoint: {}}}\n", behaviour, point);
        // A curving dash carries its aim and never reads it.
        return text +
               "      CurveDash: {attackPoint: Nowhere}\n"
               "children: {neck: {}, horn: {components: {BoxCollider: {trigger: true}, MeleeWeapon: {}}}}\n";
    };
    Author("data/templates/PF_Staring.yaml", creature("Nowhere", "tail"));
    Author("data/templates/PF_Aimed.yaml", creature("neck", "jaw"));
    Author("data/templates/PF_Blank.yaml", creature("''", "''"));

    // Without a dragon's template there is nothing that its parts could be found in.
    std::vector<std::string> problems = Check();
    EXPECT_THAT(problems, Has("data/templates/PF_Aimed.yaml:8:", "no dragon's template"));

    RestartEngine();
    const auto dragon = [this](const std::string& name, const std::string& children) {
        Author("data/templates/" + name + ".yaml", "components: {DragonPlayer: {}}\nchildren: {" + children + "}\n");
    };
    // A creature's enemy is the dragon's mouth, as the dragon's eater finds it, or without one the dragon.
    dragon("PF_DragonA", "view: {children: {Fire_Dummy: {children: {jaw: {}, tip: {children: {tail: {}}}}}}}");
    dragon("PF_DragonB", "view: {children: {SuctionPoint: {children: {jaw: {}, tail: {}}}, Fire_Dummy: {}}}");
    dragon("PF_DragonC", "jaw: {}, tail: {}");
    problems = Check();
    const std::pair<const char*, const char*> refusals[] = {
        {"PF_Staring.yaml:6:", "LookAtAttackTarget turns \"Nowhere\", which the creature's tree lacks"},
        {"PF_Blank.yaml:6:", "LookAtAttackTarget names no pivot"},
    };
    for (const auto& [place, words] : refusals)
        EXPECT_THAT(problems, Has(std::string("data/templates/") + place, words)) << place << " " << words;
    EXPECT_THAT(problems, Not(Contains(HasSubstr("PF_Aimed.yaml"))));
    EXPECT_THAT(problems, Not(Contains(HasSubstr("CurveDash"))));
    EXPECT_THAT(problems, Not(Contains(HasSubstr("aims at"))));

    // The part is looked for below the mouth, however deep; one that a dragon lacks there is refused at each aim at it.
    RestartEngine();
    dragon("PF_DragonA", "view: {children: {Fire_Dummy: {children: {jaw: {}, tip: {children: {tail: {}}}}}}}");
    dragon("PF_DragonB", "view: {children: {Fire_Dummy: {children: {jaw: {}}}}}, tail: {}");
    problems = Check();
    for (const auto& [line, behaviour] : std::vector<std::pair<int, std::string>>{
             {7, "PursuitEntityTarget"}, {8, "Charge"}, {9, "RocketDash"}, {10, "PursuitGround"}})
        EXPECT_THAT(problems,
                    Has(fmt::format("data/templates/PF_Staring.yaml:{}:", line),
                        behaviour + " aims at the dragon's \"tail\", which is below the mouth of none of PF_DragonB"))
            << behaviour;
    EXPECT_THAT(problems, Not(Contains(HasSubstr("PF_Aimed.yaml"))));
}

TEST_F(AuditTest, RefusesABehaviourWhoseWeaponPartSpawnerOrClipEventTheCreatureLacks) {
    Author("data/brains/needy.yaml",
           "class: Brain\nfirst: [Act]\nstates:\n  Act: {do: [AttackTurnAround, AttackStunArch, AttackRanged, "
           "AttackMeleeNoAnimation, NianAttack, SpartakusAttack, Charge, PursuitToHold, PetXmasElfGift, "
           "PetDecideDogAction, PetTakePreyToPlayer, PetSearchShootAreaTarget, PetPointingCollectible, "
           "PetSearchEntityTarget, PetUsingFreeRevive, PetTimedBomb]}\n");
    Author("data/clips/still.yaml", "tracks:\n  head/scale: {0: 1, 1: 1}");
    // What the creature's own clips raise, and, apart, what the states of a leaper's controller mark.
    Author(
        "data/clips/striking.yaml",
        "tracks:\n  head/scale: {0: 1, 1: 1}\n"
        "events: {0.1: AttackStart, 0.2: AttachProjectile, 0.3: AttackDealDamage, 0.4: EnableWeapon, end: AttackEnd}");
    Author("data/controllers/striking.yaml", "states:\n  Idle: {clip: striking}");
    Author("data/controllers/still.yaml", "states:\n  Idle: {clip: still}");
    Author(
        "data/controllers/leaping.yaml",
        "states:\n  Jump: {clip: still, events: {0.2: OnJumpImpulse, end: OnJumpFallDown}}\n"
        "  Land: {clip: still, events: {0: OnJumpReception}}\n  Dizzy: {clip: still, events: {end: OnDizzyRecover}}");
    const auto creature = [](const std::string& controller, const std::string& leaper, const std::string& more) {
        return "components:\n  MachineAir: {}\n  AirPilot:\n    brainResource: needy\n    data:\n"
               "      AttackTurnAround: {weaponA: blade, weaponB: ''}\n"
               "      AttackStunArch: {m_beamAnchorPoint: beam}\n"
               "      AttackRanged: {projectileName: PF_Arrow}\n" +
               more + "children:\n  view: {components: {Animator: {controller: " + controller +
               "}, PreyAnimationEvents: {}}, children: {head: {}}}\n"
               "  legs: {components: {Animator: {controller: " +
               leaper + "}, SpartakusAnimationEvents: {}}, children: {head: {}}}\n";
    };
    Author("data/templates/PF_Needy.yaml", creature("still", "still", ""));
    AuthorCreatureEffects();
    Author("data/templates/PF_Whole.yaml",
           creature("striking", "leaping", "  MachineEatBehaviour: {}\n  UIGameEntitySpawn: {}\n  ViewControl: {}\n") +
               "  blade: {components: {BoxCollider: {trigger: true}, MeleeWeapon: {}}}\n  beam: {}\n"
               "  Fire_Dummy: {}\n  target: {}\n  gifts: {components: {PetXmasElfSpawner: {}}}\n"
               "  fetch: {components: {PetDogSpawner: {}}}\n  PS_ReviveAura: {}\n");

    const std::vector<std::string> problems = Check();
    // Each at the line of the behaviour's parameters where the pilot gives them, or else of the pilot.
    const std::pair<int, const char*> refusals[] = {
        {6, "AttackTurnAround strikes with \"blade\", which is no melee weapon"},
        {6, "AttackTurnAround waits for AttackDealDamage"},
        {6, "AttackTurnAround waits for AttackStart+AttackEnd or Interrupt"},
        {7, "AttackStunArch plays its beam at \"beam\""},
        {7, "AttackStunArch waits for AttackStart+AttackEnd or Interrupt"},
        {8, "AttackRanged waits for AttachProjectile"},
        {8, "AttackRanged waits for AttackDealDamage"},
        {3, "NianAttack has no melee weapon"},
        {3, "NianAttack waits for OnJumpImpulse, which no clip beside the creature's SpartakusAnimationEvents"},
        {3, "SpartakusAttack waits for OnDizzyRecover"},
        {3, "Charge has no melee weapon"},
        {3, "PursuitToHold closes in with the creature's mouth, \"Fire_Dummy\""},
        {3, "PetXmasElfGift finds no PetXmasElfSpawner"},
        {3, "PetXmasElfGift waits for AttachProjectile"},
        {3, "PetDecideDogAction finds no PetDogSpawner"},
        {3, "PetTakePreyToPlayer finds no PetDogSpawner"},
        {3, "PetTakePreyToPlayer finds no MachineEatBehaviour"},
        {3, "PetSearchShootAreaTarget shoots at its child \"target\""},
        {3, "PetPointingCollectible finds no UIGameEntitySpawn"},
        {3, "PetSearchEntityTarget finds no EatBehaviour or MachineEatBehaviour"},
        {3, "PetUsingFreeRevive puts out the aura of its child \"PS_ReviveAura\""},
        {3, "PetTimedBomb finds no ViewControl"},
    };
    for (const auto& [line, words] : refusals)
        EXPECT_THAT(problems, Has(fmt::format("data/templates/PF_Needy.yaml:{}:", line), words)) << words;
    // An attack on a timer waits for no clip.
    EXPECT_THAT(problems, Not(Contains(AllOf(HasSubstr("AttackMeleeNoAnimation"), HasSubstr("waits for")))));
    EXPECT_THAT(problems, Not(Contains(HasSubstr("PF_Whole.yaml"))));

    // Without the relay beside an animator, the creature hears none of its clips.
    RestartEngine();
    Author("data/brains/needy.yaml",
           "class: Brain\nfirst: [Act]\nstates:\n  Act: {do: [AttackTurnAround, PetTimedBomb]}\n");
    Author("data/templates/PF_Deaf.yaml", "components:\n  MachineAir: {}\n  AirPilot: {brainResource: needy}\n");
    const std::vector<std::string> deaf = Check();
    EXPECT_THAT(deaf, Has("data/templates/PF_Deaf.yaml:3:",
                          "AttackTurnAround hears the creature's clips through a PreyAnimationEvents"));
    EXPECT_THAT(deaf, Has("data/templates/PF_Deaf.yaml:3:", "PetTimedBomb finds no Animator"));
}

TEST_F(AuditTest, RefusesACreatureWhoseEffectsTheContentLacks) {
    AuthorCreatureEffects();
    Author("data/templates/PS_Blood.yaml", "components: {ParticleEmitter: {}}");
    Author("data/templates/PF_Plain.yaml", "components: {ViewControl: {}}");
    Author(
        "data/templates/PF_Splashing.yaml",
        "components:\n  ViewControl: {waterSplashParticle: PS_Splash, corpseAsset: PF_Gone, stunParticle: PS_Dizzy}\n");
    // A creature that bleeds when eaten shatters when frozen, and one with a place for it shows an exclamation mark.
    Author(
        "data/templates/PF_Bleeding.yaml",
        "components:\n  ViewControl: {onEatenParticle: PS_Blood, exclamationTransform: mark}\nchildren: {mark: {}}\n");
    const std::vector<std::string> problems = Check();
    for (const auto& [file, id] : {std::pair{"PF_Splashing", "PS_Splash"}, std::pair{"PF_Splashing", "PF_Gone"},
                                   std::pair{"PF_Splashing", "PS_Dizzy"}, std::pair{"PF_Bleeding", "PS_IceExplosion"},
                                   std::pair{"PF_Bleeding", "PF_ExclamationMark"}}) {
        EXPECT_THAT(problems,
                    Has(fmt::format("data/templates/{}.yaml:2:", file), fmt::format("\"{}\", which is no", id)))
            << id;
    }
    EXPECT_THAT(problems, Not(Contains(HasSubstr("PF_Plain.yaml"))));

    // Without the content's defaults, no creature shows its stun or its love.
    RestartEngine();
    for (const char* effect : {"FX_Stun", "PS_ValentinPetLoop", "PS_ValentinPetBrokenHeart"})
        std::filesystem::remove(checkout() / fmt::format("data/templates/{}.yaml", effect));
    const std::vector<std::string> bare = Check();
    for (const char* effect : {"FX_Stun", "PS_ValentinPetLoop", "PS_ValentinPetBrokenHeart"})
        EXPECT_THAT(bare, Has("data/templates/PF_Plain.yaml:1:", effect)) << effect;
}

TEST_F(AuditTest, RefusesAFlockOfFollowersWithoutTheFlock) {
    Author("data/brains/following.yaml", "class: Brain\nfirst: [Follow]\nstates:\n  Follow: {do: [FollowLeader]}\n");
    Author("data/templates/PF_Follower.yaml",
           "components:\n  MachineAir: {}\n  AirPilot: {brainResource: following}\n");
    Author("data/templates/PF_Nest.yaml",
           "components:\n  Spawner: {entityTemplateList: [{name: PF_Follower}], quantity: [3, 4]}\n");
    Author("data/templates/PF_Flock.yaml",
           "components:\n  EntityGroupController: {}\n"
           "  Spawner: {entityTemplateList: [{name: PF_Follower}], quantity: [3, 4]}\n");
    Author("data/templates/PF_Single.yaml",
           "components:\n  Spawner: {entityTemplateList: [{name: PF_Follower}], quantity: [1, 1]}\n");
    const std::vector<std::string> problems = Check();
    EXPECT_THAT(problems, Has("data/templates/PF_Nest.yaml:2:", "EntityGroupController"));
    for (const char* whole : {"PF_Flock.yaml", "PF_Single.yaml"})
        EXPECT_THAT(problems, Not(Contains(AllOf(HasSubstr(whole), HasSubstr("EntityGroupController"))))) << whole;
}

TEST_F(AuditTest, RefusesABossOrTentacleWhoseClipsLeaveOutAnEventThatItsFightWaitsFor) {
    Author("data/clips/boss_all.yaml",
           "tracks:\n  head/scale: {0: 1, 1: 2}\n"
           "events: {0.2: WakeupFinished, 0.4: ShowTentacles, 0.6: OnBossAppear, end: OnBossDeathAnimationEnd}");
    Author("data/clips/boss_sleepy.yaml",
           "tracks:\n  head/scale: {0: 1, 1: 2}\nevents: {0.4: ShowTentacles, 0.6: OnBossAppear, end: "
           "OnBossDeathAnimationEnd}");
    Author("data/controllers/boss_all.yaml", "states:\n  Idle: {clip: boss_all}");
    Author("data/controllers/boss_sleepy.yaml", "states:\n  Idle: {clip: boss_sleepy}");
    for (const char* name : {"all", "sleepy"})
        Author(fmt::format("data/templates/PF_Boss_{}.yaml", name),
               fmt::format("children:\n  view:\n    components: {{Animator: {{controller: boss_{}}}, "
                           "BossViziruAnimationEvents: {{}}}}\n    children: {{head: {{}}}}\n",
                           name));
    Author("data/templates/PF_Tentacle_Bare.yaml", "components: {BossViziruTentacleAnimationEvents: {}}");

    const std::vector<std::string> problems = Check();
    EXPECT_THAT(problems, Has("data/templates/PF_Boss_sleepy.yaml:3:", "WakeupFinished"));
    EXPECT_THAT(problems, Has("data/templates/PF_Tentacle_Bare.yaml:1:", "no animator"));
    EXPECT_THAT(problems, Not(Contains(HasSubstr("PF_Boss_all.yaml"))));
}

}  // namespace
}  // namespace bake
