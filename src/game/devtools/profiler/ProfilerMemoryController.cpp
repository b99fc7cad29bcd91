/*
 * Puts one catalogue template at a time into the scene and takes it away again, so that the memory
 * its assets take can be looked at alone. OnCreate readies the content, the language and the
 * bundles, and OnFrame drives the rest from the touch state. m_gosGo decides what a tap does:
 * while it is set the tap unloads, otherwise the index moves on and that entry is loaded. A
 * successful load raises the sample flag, which is handled later in the same frame.
 */
#include "game/devtools/profiler/ProfilerMemoryController.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "game/app/ApplicationManager.h"
#include "game/app/GameInput.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/ContentManager.h"
#include "game/content/LocalizationManager.h"
#include "game/devtools/DeveloperScene.h"
#include "game/devtools/memory/MemoryProfiler.h"

namespace game {
namespace {

constexpr double GC_PERIOD = 1.;  // seconds

/// Creatures of every kind, two dragons and a pet, in the order a tap goes through them.
constexpr std::array<std::string_view, 34> CATALOG{
    "Game/Entities/Air/PF_Finch",           "Game/Entities/Air/PF_Bat",           "Game/Entities/Air/PF_VampireBat",
    "Game/Entities/Air/PF_Raven",           "Game/Entities/Air/PF_Ghost",         "Game/Entities/Air/PF_Mine",
    "Game/Entities/Air/PF_MineBig",         "Game/Entities/Air/PF_Witch",         "Game/Entities/Air/PF_GoblinBalloon",
    "Game/Entities/Air/PF_GoblinDrone",     "Game/Entities/Air/PF_GoblinRocket",  "Game/Entities/Air/PF_Wyvern",
    "Game/Entities/Cages/PF_Cage",          "Game/Entities/Wall/PF_SpiderHanger", "Game/Entities/Ground/PF_GoblinMiner",
    "Game/Entities/Ground/PF_GoblinShield", "Game/Entities/Ground/PF_Worker",     "Game/Entities/Ground/PF_GoblinGuard",
    "Game/Entities/Ground/PF_BakerWoman",   "Game/Entities/Ground/PF_Troll",      "Game/Entities/Ground/PF_Archer",
    "Game/Entities/Ground/PF_Farmer",       "Game/Entities/Ground/PF_Knight",     "Game/Entities/Ground/PF_Maid",
    "Game/Entities/Ground/PF_Cow",          "Game/Entities/Ground/PF_Horse",      "Game/Entities/Wall/PF_SpiderRed",
    "Game/Entities/Water/PF_Pike",          "Game/Entities/Water/PF_Minnow",      "Game/Entities/Water/PF_Piranha",
    "Game/Entities/Water/PF_Carp",          "Game/Dragons/PF_DragonBaby",         "Game/Dragons/PF_DragonClassic",
    "Game/Equipable/Pets/PF_PetAmor",
};

/// The game's own components are its scripts; the engine's draw, animate and place what is measured.
bool IsScript(const Component& component) {
    // GCC and Clang give the mangled name here, in which a class of namespace game starts with
    // "N4game", 4 being the length of "game": this controller is
    // "N4game24ProfilerMemoryControllerE". A compiler that names types otherwise would match
    // nothing, and no component would be stripped.
    return std::string_view(typeid(component).name()).starts_with("N4game");
}

}  // namespace

const std::span<const std::string_view> ProfilerMemoryController::sm_templatesCatalog{CATALOG};

DESCRIBE(ProfilerMemoryController)

void ProfilerMemoryController::OnCreate() {
    // Remembered, because OnFrame checks it too: a refused controller must not react to taps.
    m_refused = DeveloperScene::Refused(*this);
    if (m_refused) return;
    if (!ContentManager::ready()) {
        // Opened first: the texts are those of the language that the game would start in.
        ContentManager::InitContent(false);
        LocalizationManager::SharedInstance()->SetLanguage(ApplicationManager::StartLanguageSku());
    }
    // The catalogue's templates lie in the bundles of the creatures and the dragons, which stay loaded here.
    ApplicationManager::CreateInstance();
    GVAddressablesManager& assets = *GVAddressablesManager::Instance();
    if (!assets.IsInitialized()) assets.Initialize();
    assets.LoadDependencyIdsListAsync({"entities", "dragons"});
}

void ProfilerMemoryController::OnFrame() {
    if (m_refused) return;
    m_timeToGC -= Time::Delta();
    // The timer starts at 0, so the first frame already unloads. It is then set to the full period
    // rather than increased by it, so a frame of 3 seconds causes one unload, not three.
    if (m_timeToGC <= 0.) {
        m_timeToGC = GC_PERIOD;
        Resources::UnloadUnused();
    }
    if (GameInput::CheckTouchState(0) == TouchState::pressed) {
        if (m_gosGo) {
            Gos_Unload();
        } else {
            Templates_AdvanceCurrentIndex();
            Gos_Load(sm_templatesCatalog[static_cast<size_t>(mTemplatesCurrentIndex)]);
        }
    }
    if (m_memoryProfilerNeedsToTakeASample) {
        MemoryProfiler_TakeASample();
        m_memoryProfilerNeedsToTakeASample = false;
    }
}

void ProfilerMemoryController::Templates_AdvanceCurrentIndex() {
    // The index starts at -1, so the first tap gives (-1 + 1) % 34 = 0, and after the last entry
    // (33 + 1) % 34 returns to 0.
    mTemplatesCurrentIndex = (mTemplatesCurrentIndex + 1) % static_cast<int>(sm_templatesCatalog.size());
}

void ProfilerMemoryController::Gos_Load(std::string_view path) {
    const Ptr<SceneObject> source = Resources::LoadTemplate(path);
    // A template that does not load leaves m_gosGo null, so the next tap goes on to the following
    // entry instead of unloading.
    if (!source) return;
    // The copy wakes only once its scripts are gone, so that none of them starts.
    const Ptr<SceneObject> copy = source->Instantiate(&object(), [](SceneObject& made) { made.SetActive(false); });
    copy->transform().setPosition(Vec3::zero);
    for (Component* component : copy->GetComponentsInChildren<Component>(true)) {
        if (IsScript(*component)) component->DestroyNow();
    }
    copy->SetActive(true);
    m_gosGo = copy.get();
    m_memoryProfilerNeedsToTakeASample = true;
}

void ProfilerMemoryController::Gos_Unload() {
    if (!m_gosGo) return;
    m_gosGo->DestroyNow();
    m_gosGo = nullptr;
    // Comes after the copy is destroyed, so that assets only the copy held can go now, without
    // waiting for the periodic pass.
    Resources::UnloadUnused();
}

void ProfilerMemoryController::MemoryProfiler_TakeASample() {
    if (!m_memoryProfilerExtra) m_memoryProfilerExtra = std::make_shared<MemoryProfiler>();
}

}  // namespace game
