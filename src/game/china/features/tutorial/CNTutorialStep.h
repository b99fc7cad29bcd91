#pragma once

namespace game {

/// The guided first runs, in order. The tutorial's pages are named after these values, so the names (misspelt
/// `CNTURORIAL_GOPAUSE` too) are part of its template.
enum class CNTutorialStep {
    CNTUTORIAL_START = 0,
    CNTUTORIAL_DRAGON_SELECTION = 1,
    CNTUTORIAL_GOTOMISSION = 2,
    CNTUTORIAL_INMISSION = 3,
    CNTUTORIAL_GOTOGAME = 4,
    CNTUTORIAL_INSECONDGAME_D = 5,
    CNTURORIAL_GOPAUSE = 6,
    CNTUTORIAL_TALK_SIGN_0 = 7,
    CNTUTORIAL_TIP_SIGN_0 = 8,
    CNTUTORIAL_TIP_SIGN_3 = 9,
    CNTUTORIAL_TIP_SIGN_1 = 10,
    CNTUTORIAL_TIP_SIGN_2 = 11,
    CNTUTORIAL_TALK_SIGN_2 = 12,
    CNTUTORIAL_TIP_EGG_0 = 13,
    CNTUTORIAL_TIP_EGG_2 = 14,
    CNTUTORIAL_TALK_EGG_1 = 15,
    CNTUTORIAL_TIP_EGG_3 = 16,
    CNTUTORIAL_TALK_EGG_3 = 17,
    CNTUTORIAL_TIP_CHEST_0 = 18,
    CNTUTORIAL_TIP_CHEST_1 = 19,
    CNTUTORIAL_TIP_CHEST_5 = 20,
    CNTUTORIAL_TALK_CHEST_2 = 21,
    CNTUTORIAL_MAP_INTRO = 22,
    CNTUTORIAL_TIP_CHEST_6 = 23,
    CNTUTORIAL_TIP_CHEST_7 = 24,
    CNTUTORIAL_MAP_SCALE = 25,
    CNTUTORIAL_TALK_CHEST_3 = 26,
    CNTUTORIAL_MAP_CLOSE = 27,
    CNTUTORIAL_TALK_CHEST_4 = 28,
    CNTUTORIAL_TIP_CHEST_8 = 29,
    END = 30,
};

/// The hints of a run, each shown once on a device.
enum class CNTutorialTriggerSteps {
    F_SCORE = 0,
    F_DAMAGE = 1,
    F_FIRE = 2,
    F_FIREBARTIPS = 3,
    F_FIRETALK = 4,
    F_DEATHTALK1 = 5,
    F_DEATHTALK2 = 6,
    F_CLASSIC_FIRSTDEATH = 7,
    F_CLASSIC_DEATHTALK1 = 8,
    F_CLASSIC_DEATHTALK2 = 9,
};

}  // namespace game
