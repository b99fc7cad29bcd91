// The panel's tabs that push the game into states that are slow to reach by play: modifiers without a live event,
// special dragons, bonus challenges, the boss, the season, level, player source and remove-ads selectors, global
// events and tutorial steps.

#include "game/devtools/tabs/CPGameTabs.h"

#include "engine/panels/Gui.h"
#include "engine/scene/Scenes.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/TrackingPersistenceSystem.h"
#include "game/app/GameSceneManager.h"
#include "game/app/run/LevelData.h"
#include "game/app/run/LevelManager.h"
#include "game/bosses/BonusLevelChallenges.h"
#include "game/bosses/BossCampaign.h"
#include "game/bosses/bonus/MenuBonusChallenges.h"
#include "game/bosses/boss/BossController.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/LiveEvents.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/ProfileEvents.h"
#include "game/devtools/DebugSettings.h"
#include "game/devtools/cheats/CPGlobalEventsTest.h"
#include "game/devtools/cheats/CPModifiers.h"
#include "game/devtools/cheats/CPSeasonSelector.h"
#include "game/hud/widgets/HUDTime.h"
#include "game/live/global/GlobalEvent.h"
#include "game/live/global/GlobalEventManager.h"
#include "game/live/global/GlobalEventUserData.h"
#include "game/live/seasons/SeasonManager.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/modifiers/Modifier.h"
#include "game/meta/roster/modifiers/ModifierDragon.h"
#include "game/net/GameServerManager.h"
#include "game/net/facade/GameServerManagerOffline.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/TutorialStep.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/RemoveAdsFeature.h"

namespace game {
namespace {

// May be null, so the callers here test the result before they touch the profile.
Ptr<UserProfile> User() {
    return UsersManager::currentUser();
}

// Without a persistence facade the request is dropped silently. The flag is handed on as it is; in
// these tabs only the bonus stars ask for an immediate save.
void RequestSave(bool immediate = false) {
    if (const auto persistence = PersistenceFacade::instance()) persistence->Save_Request(immediate);
}

/// The index of `value` in `choices`, or 0.
int IndexOf(std::span<const std::string> choices, std::string_view value) {
    const auto found = std::ranges::find(choices, value);
    // A missing value and a match at the front both give 0, so a stale preference selects the
    // first entry: in {a, b, c}, "c" gives 2 and "x" gives 0. The caller must still check for an
    // empty list before it uses the index.
    return found == choices.end() ? 0 : static_cast<int>(found - choices.begin());
}

}  // namespace

// Modifiers

std::vector<Shared<Modifier>> CPModifiers::sm_dragonMods;
// Both lists are static, so they belong to no single tab object and outlast the checkbox that
// filled them. Switching a checkbox only adds or erases an entry; the effect comes when the Apply
// and Remove methods below walk the list.
std::vector<Shared<Modifier>> CPModifiers::sm_laterMods;

// Only queues the modifier; ApplyDragonMods carries it out. Duplicates are not filtered here, so
// the callers must not queue the same modifier twice.
void CPModifiers::CreateDragonMod(Shared<Modifier> mod) {
    sm_dragonMods.push_back(std::move(mod));
}

// Compares the shared pointers, not the contents: two modifiers made from the same definition are
// different entries. An absent one is ignored, and the modifier's own Remove is not called here.
void CPModifiers::DestroyDragonMod(const Shared<Modifier>& mod) {
    std::erase(sm_dragonMods, mod);
}

// Runs in the order in which the modifiers were switched on. An Apply that added to or erased from
// this list would invalidate the loop.
void CPModifiers::ApplyDragonMods() {
    for (const Shared<Modifier>& mod : sm_dragonMods) mod->Apply();
}

void CPModifiers::RemoveDragonMods() {
    for (const Shared<Modifier>& mod : sm_dragonMods) mod->Remove();
}

void CPModifiers::AddLaterMod(Shared<Modifier> mod) {
    sm_laterMods.push_back(std::move(mod));
}

void CPModifiers::RemoveLaterMod(const Shared<Modifier>& mod) {
    std::erase(sm_laterMods, mod);
}

// The same scheme as for the dragon modifiers, with a list of its own so that the two kinds can be
// applied at different moments.
void CPModifiers::ApplyLaterMods() {
    for (const Shared<Modifier>& mod : sm_laterMods) mod->Apply();
}

void CPModifiers::RemoveLaterMods() {
    for (const Shared<Modifier>& mod : sm_laterMods) mod->Remove();
}

// The modifier may come out null; the checkbox is then still drawn, but Switch ignores it and it
// stays off.
void CPMod::Init(const Definition& def) {
    m_label = def->sku();
    m_modifier = Modifier::CreateFromDefinition(def);
    m_on = false;
}

void CPMod::Switch(bool on) {
    // Ignoring a repeated state keeps the lists free of duplicates and keeps Apply and Remove in
    // pairs.
    if (!m_modifier || on == m_on) return;
    m_on = on;
    // The dragon test comes first, so a dragon modifier goes to the dragon list whatever
    // isLateModifier says. What is neither dragon nor late takes effect at once. Switching off
    // takes the same branch as switching on, because the kind of a modifier object does not
    // change.
    if (std::dynamic_pointer_cast<ModifierDragon>(m_modifier)) {
        if (on) {
            CPModifiers::CreateDragonMod(m_modifier);
        } else {
            CPModifiers::DestroyDragonMod(m_modifier);
        }
    } else if (m_modifier->isLateModifier()) {
        if (on) {
            CPModifiers::AddLaterMod(m_modifier);
        } else {
            CPModifiers::RemoveLaterMod(m_modifier);
        }
    } else if (on) {
        m_modifier->Apply();
    } else {
        m_modifier->Remove();
    }
}

void CPMod::OnGui() {
    // The checkbox edits a copy; m_on changes only inside Switch, so a refused switch shows as
    // unticked again in the next frame.
    bool on = m_on;
    if (Gui::Checkbox(m_label, on)) Switch(on);
}

// There is no separate flag: the modifier exists exactly while the switch is on. Fields edited in
// the meantime have no effect until it is switched off and on again, since the modifier is built
// from them only at that moment.
void CPModCustom::Switch(bool on) {
    if (on == static_cast<bool>(m_modifier)) return;
    if (on) {
        Json data = Json::Object();
        // Pairs each JSON member name with the address of the field that holds its text. The
        // pointers are read straight away in the loop below, while this object is alive. The three
        // parameters are numbered from 1 in the JSON and from 0 in the array.
        const std::pair<std::string_view, const std::string*> MEMBERS[] = {
            {"type", &type},
            {"target", &target},
            {"sku", &sku},
            {"param1", &params[0]},
            {"param2", &params[1]},
            {"param3", &params[2]},
            {"uiCategory", &uiCategory},
            {"icon", &icon},
            {"tidName", &tidName},
            {"tidDesc", &tidDesc},
            {"tidDescShort", &tidDescShort},
        };
        for (const auto& [name, value] : MEMBERS) data.Set(name, *value);
        m_modifier = Modifier::CreateFromJson(data);
        // When the typed data gives no modifier, the pointer stays null, and so the switch reads
        // as off.
        if (!m_modifier) return;
        if (std::dynamic_pointer_cast<ModifierDragon>(m_modifier)) {
            CPModifiers::CreateDragonMod(m_modifier);
        } else {
            m_modifier->Apply();
        }
        return;
    }
    // Undoes the step taken when switching on: a queued dragon modifier leaves the list, any other
    // is removed directly. The pointer is cleared last, because both calls still need it.
    if (std::dynamic_pointer_cast<ModifierDragon>(m_modifier)) {
        CPModifiers::DestroyDragonMod(m_modifier);
    } else {
        m_modifier->Remove();
    }
    m_modifier = nullptr;
}

void CPModCustom::OnGui() {
    Gui::PushId("custom");
    Gui::InputText("type", type);
    Gui::InputText("target", target);
    for (int i = 0; i < 3; ++i) Gui::InputText(fmt::format("param{}", i + 1), params[i]);
    bool on = static_cast<bool>(m_modifier);
    if (Gui::Checkbox("Custom modifier", on)) Switch(on);
    Gui::PopId();
}

void CPModifiers::OnShow() {
    // The pills hold the on and off states, so they are built once; building them again on each
    // show would lose track of modifiers that are still switched on.
    if (m_pillsBuilt) return;
    const std::vector<Definition> defs =
        DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::LIVE_EVENTS_MODIFIERS);
    // With no definitions yet, the flag stays false and the next show tries again.
    if (defs.empty()) return;
    for (const Definition& def : defs) m_pills.emplace_back().Init(def);
    m_pillsBuilt = true;
}

void CPModifiers::OnGui() {
    Gui::Text("Dragon modifiers wait for a dragon's power-ups, late ones for a run; the others apply at once.");
    Gui::Separator();
    for (CPMod& pill : m_pills) pill.OnGui();
    Gui::Separator();
    m_custom.OnGui();
}

// Special dragons

void CPSpecialDragons::OnShow() {
    // Filled anew on each show, so the list has to be emptied first or the dragons would appear
    // twice.
    m_skus.clear();
    for (const Shared<IDragonData>& dragon : DragonManager::GetDragonsByOrder(DragonType::SPECIAL))
        m_skus.push_back(dragon->sku());
    // A stored sku that is no longer among the special dragons falls back to index 0.
    m_selected =
        IndexOf(m_skus, DebugSettings::Prefs_GetStringPlayer(DebugSettings::SPECIAL_DRAGON_SKU, "dragon_helicopter"));
    m_use.Refresh();
}

void CPSpecialDragons::SetSpecialDragon(int index) {
    // Also covers an empty list, where the index 0 left by OnShow points at nothing.
    if (index < 0 || index >= static_cast<int>(m_skus.size())) return;
    m_selected = index;
    DebugSettings::Prefs_SetStringPlayer(DebugSettings::SPECIAL_DRAGON_SKU, m_skus[index]);
}

// Shared by the increase and decrease buttons through the sign of delta. A level stops at 0 but
// has no upper limit here: 2 with +1 gives 3, 0 with -1 stays 0. The result goes to the
// preferences and to m_shown, which shownLevel reads first.
void CPSpecialDragons::Step(std::string_view key, int delta) {
    const int level = std::max(DebugSettings::Prefs_GetIntPlayer(key, 0) + delta, 0);
    DebugSettings::Prefs_SetIntPlayer(key, level);
    m_shown[std::string(key)] = level;
}

// Prefers the level last set through Step and reads the preferences only for a key that has not
// been stepped yet.
int CPSpecialDragons::shownLevel(std::string_view key) const {
    const auto shown = m_shown.find(std::string(key));
    return shown != m_shown.end() ? shown->second : DebugSettings::Prefs_GetIntPlayer(key, 0);
}

// Goes through the special dragons in the manager's list, not just the chosen one, and asks for a
// single save after the last.
void CPSpecialDragons::OnResetSpecialDragons() {
    for (const Shared<IDragonData>& dragon : DragonManager::GetDragonsByOrder(DragonType::SPECIAL))
        dragon->ResetLoadedData();
    RequestSave();
}

void CPSpecialDragons::OnResetDragonLevel() {
    // The cast gives null for an ordinary dragon and also when there is no current dragon, so the
    // button does nothing in either case.
    const auto special = std::dynamic_pointer_cast<DragonDataSpecial>(DragonManager::CurrentDragon());
    if (!special) return;
    special->ResetProgression();
    RequestSave();
    // The dragon is announced as selected although the selection has not changed, so that
    // listeners take up its reset progress.
    Messenger::Broadcast<MessengerEvents::MENU_DRAGON_SELECTED>(special->sku());
}

void CPSpecialDragons::OnGui() {
    m_use.OnGui();
    // The controls down to EndDisabled can be used only while the switch above them is stored as
    // on; the two reset buttons lie outside and always work.
    Gui::BeginDisabled(!Prefs::GetBoolPlayer(m_use.id(), false));
    int chosen = m_selected;
    // SetSpecialDragon stores the choice; the combo itself only changes the local copy.
    if (Gui::Combo("Special dragon", chosen, m_skus)) SetSpecialDragon(chosen);
    using Button = void (CPSpecialDragons::*)();
    // One row of the table below: a caption, the preference key that holds the level, and the two
    // methods its buttons call. A new level needs only a new row here and its pair of methods.
    struct Level {
        std::string_view name;
        std::string_view key;
        Button decrease;
        Button increase;
    };
    static constexpr Level LEVELS[] = {
        {"Power", DebugSettings::specialDragonPowerLevel.key, &CPSpecialDragons::DecreaseSpecialDragonPower,
         &CPSpecialDragons::IncreaseSpecialDragonPower},
        {"Health boost", DebugSettings::specialDragonHpBoostLevel.key, &CPSpecialDragons::DecreaseSpecialDragonHPBoost,
         &CPSpecialDragons::IncreaseSpecialDragonHPBoost},
        {"Speed boost", DebugSettings::specialDragonSpeedBoostLevel.key,
         &CPSpecialDragons::DecreaseSpecialDragonSpeedBoost, &CPSpecialDragons::IncreaseSpecialDragonSpeedBoost},
        {"Energy boost", DebugSettings::specialDragonEnergyBoostLevel.key,
         &CPSpecialDragons::DecreaseSpecialDragonEnergyBoost, &CPSpecialDragons::IncreaseSpecialDragonEnergyBoost},
    };
    for (const Level& level : LEVELS) {
        // The rows share the labels "-" and "+"; the key as an id keeps their buttons apart.
        Gui::PushId(level.key);
        Gui::Text(fmt::format("{}: {}", level.name, shownLevel(level.key)));
        Gui::SameLine(Gui::FontSize() * 14.f);
        // A pointer to a member function has to be called on an object, hence the this->* form
        // with its parentheses.
        if (Gui::Button("-")) (this->*level.decrease)();
        Gui::SameLine();
        if (Gui::Button("+")) (this->*level.increase)();
        Gui::PopId();
    }
    Gui::EndDisabled();
    Gui::Separator();
    if (Gui::Button("Reset special dragons")) OnResetSpecialDragons();
    Gui::SameLine();
    if (Gui::Button("Reset dragon level")) OnResetDragonLevel();
}

// Bonus

std::string CPBonus::GetBonusLevelCategory(int challengeId) {
    // An id outside 1 to CHALLENGES gives an empty category, which the star methods use as their
    // range check.
    if (challengeId < 1 || challengeId > CHALLENGES) return {};
    return fmt::format("BONUS_LEVEL_CHALLENGE{}", challengeId);
}

// The stars that a challenge offers, from its own category: for id 2 the entry challenge2_config
// in BONUS_LEVEL_CHALLENGE2. A bad id, a missing entry or a missing value gives 0.
int CPBonus::TotalStars(int challengeId) {
    const std::string category = GetBonusLevelCategory(challengeId);
    if (category.empty()) return 0;
    const Definition config =
        DefinitionsManager::SharedInstance()->GetDefinition(category, fmt::format("challenge{}_config", challengeId));
    return config ? config->GetAsInt("totalStars", 0) : 0;
}

// Called after a change to the stars. The save is immediate, and the menu screen is redrawn only
// if it is present in the loaded scenes.
void CPBonus::Refresh() {
    RequestSave(true);
    if (const Ptr<MenuBonusChallenges> screen = Scenes::FindComponent<MenuBonusChallenges>()) screen->Refresh();
}

void CPBonus::AddBlueStar(int challengeId) {
    const Ptr<UserProfile> user = User();
    // The category is built only to reject an id out of range before the profile is changed.
    if (GetBonusLevelCategory(challengeId).empty() || !user) return;
    const std::string sku = fmt::format("challenge{}", challengeId);
    BonusLevelChallenges& challenges = *user->bonusLevelChallenges();
    challenges.AddBonusLevelEarnedStars(
        sku, std::clamp(challenges.GetBonusLevelEarnedStars(sku) + 1, 0, TotalStars(challengeId)));
    Refresh();
}

void CPBonus::RemoveBlueStar(int challengeId) {
    const Ptr<UserProfile> user = User();
    if (GetBonusLevelCategory(challengeId).empty() || !user) return;
    const std::string sku = fmt::format("challenge{}", challengeId);
    BonusLevelChallenges& challenges = *user->bonusLevelChallenges();
    // The lower bound matters here: with no stars earned, 0 - 1 is clamped back to 0.
    challenges.SetBonusLevelEarnedStars(
        sku, std::clamp(challenges.GetBonusLevelEarnedStars(sku) - 1, 0, TotalStars(challengeId)));
    Refresh();
}

void CPBonus::EarnAllStars() {
    const Ptr<UserProfile> user = User();
    if (!user) return;
    BonusLevelChallenges& challenges = *user->bonusLevelChallenges();
    for (int n = 1; n <= CHALLENGES; ++n) {
        const std::string sku = fmt::format("challenge{}", n);
        const int total = TotalStars(n);
        challenges.AddBonusLevelEarnedStars(sku, total);
        // The best result is kept apart from the earned stars, so it is raised to the total as
        // well. A challenge without data is passed over.
        if (const Shared<BonusLevelData> data = challenges.GetBonusLevelDataBySku(sku)) data->maxStarCollected = total;
    }
    Refresh();
}

void CPBonus::Reset() {
    if (const Ptr<UserProfile> user = User()) user->bonusLevelChallenges()->Reset();
    Refresh();
}

void CPBonus::Victory() {
    // Only announces the end of the level; the listeners of the message do the rest. Outside a
    // bonus level the effect depends on who is listening. Defeat sends the same message with false
    // and a cause.
    Messenger::Broadcast<MessengerEvents::BONUS_LEVEL_END>(true, std::string());
}

void CPBonus::Defeat() {
    Messenger::Broadcast<MessengerEvents::BONUS_LEVEL_END>(false, std::string("died"));
}

void CPBonus::StopTimer() {
    // Disables the component that shows the time, if there is one in the scene. Nothing in this
    // tab enables it again.
    if (const Ptr<HUDTime> time = Scenes::FindComponent<HUDTime>()) time->setEnabled(false);
}

void CPBonus::OpenWallBlockers() {
    // The object is found by its name, so renaming it in the scene would turn this button into one
    // that does nothing.
    if (const Ptr<SceneObject> walls = Scenes::FindObject("Walls")) walls->SetActive(false);
}

void CPBonus::OnGui() {
    const Ptr<UserProfile> user = User();
    // Four cells make up a row: sku, earned and total stars, minus, plus. The number of
    // TableNextColumn calls per challenge must match the column count, or the rows drift.
    if (Gui::BeginTable("Challenges", 4)) {
        for (int n = 1; n <= CHALLENGES; ++n) {
            Gui::PushId(n);
            const std::string sku = fmt::format("challenge{}", n);
            Gui::TableNextColumn();
            Gui::Text(sku);
            Gui::TableNextColumn();
            // Read from the profile in each frame, so a click shows without any refresh of this
            // tab; without a user it shows 0.
            Gui::Text(fmt::format("{} / {}", user ? user->bonusLevelChallenges()->GetBonusLevelEarnedStars(sku) : 0,
                                  TotalStars(n)));
            Gui::TableNextColumn();
            if (Gui::Button(fmt::format("-##{}", sku))) RemoveBlueStar(n);
            Gui::TableNextColumn();
            if (Gui::Button(fmt::format("+##{}", sku))) AddBlueStar(n);
            Gui::PopId();
        }
        Gui::EndTable();
    }
    if (Gui::Button("Earn all stars")) EarnAllStars();
    Gui::SameLine();
    if (Gui::Button("Reset stars")) Reset();
    Gui::Separator();
    if (Gui::Button("Victory")) Victory();
    Gui::SameLine();
    if (Gui::Button("Defeat")) Defeat();
    Gui::SameLine();
    if (Gui::Button("Stop timer")) StopTimer();
    Gui::SameLine();
    if (Gui::Button("Open wall blockers")) OpenWallBlockers();
}

// Boss

Ptr<BossController> CPBoss::GetBoss() {
    // Looked up afresh on each call rather than kept, so a change of scene cannot leave a pointer
    // to a boss that is gone.
    return Scenes::FindComponent<BossController>();
}

void CPBoss::ChangeBossPhase(BossPhaseId phaseId) {
    const Ptr<BossController> boss = GetBoss();
    if (!boss) return;
    // A boss need not have the phase that was asked for; the button then does nothing.
    // ChangeBossState treats states in the same way.
    if (const Ptr<BossPhase> phase = boss->GetPhase(phaseId)) boss->ChangePhase(phase.get());
}

void CPBoss::ChangeBossState(BossStateId stateId) {
    const Ptr<BossController> boss = GetBoss();
    if (!boss) return;
    if (const Ptr<BossState> state = boss->GetState(stateId)) boss->ChangeState(state.get());
}

void CPBoss::ClosePortal() {
    const Ptr<UserProfile> user = User();
    if (!user) return;
    // The portal is not shut at once: its closing time is set five seconds ahead, which leaves
    // time to watch the countdown run out. The estimated server time is the base, not the device's
    // clock.
    user->bossCampaign()->SetPortalClosingTime(GameServerManager::GetEstimatedServerTime().AddSeconds(5));
    RequestSave();
}

void CPBoss::EndBossCooldown() {
    const Ptr<UserProfile> user = User();
    if (!user) return;
    // The earliest possible date lies before any current time, so no unlock time is left in the
    // future.
    for (const auto& [sku, settings] : user->bossCampaign()->GetSettings()) settings->unlockTime = DateTime::min;
}

void CPBoss::Reset() {
    if (const Ptr<UserProfile> user = User()) user->bossCampaign()->Reset();
}

void CPBoss::OnGui() {
    Gui::Text(GetBoss() ? "A boss is in this scene." : "No boss in this scene: the fight's buttons do nothing.");
    if (Gui::Button("Phase one")) ChangePhaseOne();
    Gui::SameLine();
    if (Gui::Button("Phase two")) ChangePhaseTwo();
    Gui::SameLine();
    if (Gui::Button("Phase three")) ChangePhaseThree();
    Gui::SameLine();
    if (Gui::Button("Phase four")) ChangePhaseFour();
    if (Gui::Button("Special attack 1")) SpecialAttack1();
    Gui::SameLine();
    if (Gui::Button("Special attack 2")) SpecialAttack2();
    Gui::Separator();
    if (const Ptr<UserProfile> user = User())
        Gui::Text(fmt::format("Portal closes in {:.0f} s", user->bossCampaign()->GetPortalRemainingSecs()));
    if (Gui::Button("Close portal")) ClosePortal();
    Gui::SameLine();
    if (Gui::Button("End boss cooldown")) EndBossCooldown();
    Gui::SameLine();
    if (Gui::Button("Reset boss campaign")) Reset();
}

// Selectors

void CPSeasonSelector::OnShow() {
    // The assignment replaces the old list, so showing the tab again does not double it. The two
    // fixed choices come first, which makes the default one the fallback when the stored sku is
    // unknown.
    m_choices = {std::string(DEFAULT_SEASON_SKU), std::string(SeasonManager::NO_SEASON_SKU)};
    for (const Definition& season :
         DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::SEASONS))
        m_choices.push_back(season->sku());
    m_selected = IndexOf(m_choices, forcedSeasonSku());
}

void CPSeasonSelector::OnValueChanged(int index) {
    if (index < 0 || index >= static_cast<int>(m_choices.size())) return;
    m_selected = index;
    // Stored before the refresh, so that the refresh can already find the new choice.
    forcedSeasonSku.Set(m_choices[index]);
    SeasonManager::instance()->RefreshActiveSeason();
}

void CPSeasonSelector::OnGui() {
    int index = m_selected;
    if (Gui::Combo("Season", index, m_choices)) OnValueChanged(index);
    Gui::SameLine();
    // The season really in force is shown beside the forced one, since the two need not be equal.
    Gui::Text(fmt::format("active: {}", SeasonManager::activeSeason()));
}

void CPLevelSelector::Load() {
    // Called in each frame by OnGui until the loading scene has been left, and then it works once.
    // The flag is set before the list is read, so an empty list is not tried again.
    if (m_loaded || GameSceneManager::currentScene() == "SC_Loading") return;
    m_loaded = true;
    for (const Definition& level :
         DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::LEVELS)) {
        const Shared<LevelData> data = LevelManager::GetLevelData(level->sku());
        // A level without data is left out of both lists. The two must stay parallel, because the
        // index picked among the names is used to look up the sku.
        if (!data) continue;
        m_skus.push_back(level->sku());
        m_names.push_back(data->debugName());
    }
    const Ptr<UserProfile> user = User();
    m_selected = user ? IndexOf(m_skus, user->currentLevel) : 0;
}

void CPLevelSelector::OnValueChanged(int index) {
    const Ptr<UserProfile> user = User();
    // An empty list must be turned away before the clamp, whose upper bound would be -1, below its
    // lower one. With three levels an index of 7 becomes 2.
    if (m_skus.empty() || !user) return;
    m_selected = std::clamp(index, 0, static_cast<int>(m_skus.size()) - 1);
    // Choosing the current level again causes no save.
    if (user->currentLevel == m_skus[m_selected]) return;
    user->currentLevel = m_skus[m_selected];
    RequestSave();
}

void CPLevelSelector::OnGui() {
    Load();
    int index = m_selected;
    if (Gui::Combo("Level", index, m_names)) OnValueChanged(index);
}

namespace {

// Parallel to PLAYER_SOURCE_VALUES: this list is what the combo shows, the other what is stored. A
// new source must be added to both at the same position.
const std::vector<std::string> PLAYER_SOURCE_NAMES{"PLAYER_SOURCE_UNDEFINED", "PLAYER_SOURCE_UNKNOWN",
                                                   "PLAYER_SOURCE_ORGANIC",   "PLAYER_SOURCE_PAID",
                                                   "PLAYER_SOURCE_REFERRAL",  "PLAYER_SOURCE_XPROMO_PLK"};
const std::vector<std::string> PLAYER_SOURCE_VALUES{"", "unknown", "organic", "paid", "referral", "xpromoPLK"};

// Null as long as there is no tracking manager.
std::shared_ptr<TrackingPersistenceSystem> Tracking() {
    const auto tracking = GVTrackingManager::Instance();
    return tracking ? tracking->trackingPersistenceSystem() : nullptr;
}

}  // namespace

void CPPlayerSource::OnShow() {
    const auto tracking = Tracking();
    const std::string current = tracking ? std::string(tracking->PlayerSource()) : std::string();
    // Index 0 stands unless a value matches exactly: "paid" selects 3, an unknown text leaves 0.
    m_selected = 0;
    for (size_t i = 0; i < PLAYER_SOURCE_VALUES.size(); ++i)
        if (PLAYER_SOURCE_VALUES[i] == current) m_selected = static_cast<int>(i);
}

void CPPlayerSource::OnPlayerSourceChanged(int index) {
    if (index < 0 || index >= static_cast<int>(PLAYER_SOURCE_VALUES.size())) return;
    m_selected = index;
    if (const auto tracking = Tracking()) tracking->PlayerSource.Set(PLAYER_SOURCE_VALUES[index]);
}

void CPPlayerSource::OnGui() {
    int index = m_selected;
    if (Gui::Combo("Player source", index, PLAYER_SOURCE_NAMES)) OnPlayerSourceChanged(index);
}

// Takes the state from the profile once per show; after that m_on follows only the clicks made
// here.
void CPRemoveAds::OnShow() {
    const Ptr<UserProfile> user = User();
    m_on = user && user->removeAds()->IsActive();
}

void CPRemoveAds::OnClick() {
    const Ptr<UserProfile> user = User();
    if (!user) return;
    m_on = !m_on;
    user->removeAds()->SetActive(m_on);
    // The profile is saved before persistence is asked to save, so that the request comes after
    // the new state is in place.
    user->Save();
    RequestSave();
}

void CPRemoveAds::OnGui() {
    bool on = m_on;
    // The checkbox only reports the click; OnClick flips m_on itself. Without a user it returns
    // early and the tick does not stay.
    if (Gui::Checkbox("Remove ads", on)) OnClick();
}

// The level selector is missing here because it fills itself from its OnGui, once the loading
// scene is over.
void CPSelectors::OnShow() {
    m_season.OnShow();
    m_playerSource.OnShow();
    m_removeAds.OnShow();
}

void CPSelectors::OnGui() {
    m_level.OnGui();
    m_season.OnGui();
    m_playerSource.OnGui();
    m_removeAds.OnGui();
}

// Global events

namespace {

/// The event-code field of the tab made last, while that tab lives. Another reader gets the default code.
const std::string* s_eventCode = nullptr;

}  // namespace

// Parses the field at each call, so typing takes effect without a confirmation. Decimals are cut
// off, 12.9 gives 12, and text that is no number gives the default.
int CPGlobalEventsTest::eventCode() {
    constexpr int DEFAULT_CODE = 10;
    if (!s_eventCode) return DEFAULT_CODE;
    const std::optional<double> code = CPParseNumber(*s_eventCode);
    return code ? static_cast<int>(*code) : DEFAULT_CODE;
}

CPGlobalEventsTest::CPGlobalEventsTest() {
    m_state.InitFromEnum(std::string(eventState.key), EventStateTest::DEFAULT, "Event state");
    m_size.InitFromEnum(std::string(leaderboardSize.key), LeaderboardSize::DEFAULT, "Leaderboard size");
    m_state.OnPrefChanged = [](int) {
        // The old event is dropped before the new one is asked for; in the reverse order the
        // clearing could discard an answer that is already there.
        GlobalEventManager::ClearCurrentEvent();
        GlobalEventManager::RequestCurrentEventData();
    };
    // Both callbacks capture nothing, so they do not depend on the address of this tab.
    m_size.OnPrefChanged = [](int) { OnLeaderboardSizeChanged(); };
    // Keeps the address of a member, so the tab must stay where it was built: a copy or a move
    // would not carry the registration along.
    s_eventCode = &m_eventCode;
}

void CPGlobalEventsTest::OnLeaderboardSizeChanged() {
    if (const Shared<GlobalEvent> event = GlobalEventManager::currentEvent()) {
        event->ClearLeaderboard();
        // The offline server keeps a leaderboard of its own, which has to go too, or the request
        // below could bring back the old size. With another server the cast gives null and only
        // the event's copy is cleared.
        if (auto* offline = dynamic_cast<GameServerManagerOffline*>(GameServerManager::SharedInstance().get()))
            offline->ClearEventLeaderboard(event->id());
    }
    GlobalEventManager::RequestCurrentEventLeaderboard(true);
}

CPGlobalEventsTest::~CPGlobalEventsTest() {
    // A tab made later may have registered its own field; destroying the older one must not unhook
    // it.
    if (s_eventCode == &m_eventCode) s_eventCode = nullptr;
}

void CPGlobalEventsTest::OnShow() {
    m_state.Refresh();
    m_size.Refresh();
}

void CPGlobalEventsTest::SetPlayerScore(int score) {
    const Shared<GlobalEvent> event = GlobalEventManager::currentEvent();
    const Ptr<UserProfile> user = User();
    if (!event || !user) return;
    GlobalEventUserData& data = user->GetGlobalEventData(event->id());
    // Scores below -1 are raised to -1, and the negative value counts as 0 when the previous score
    // is read.
    const int newScore = std::max(score, -1);
    // The event takes the difference, not the new score: from 30 to 50 it gets 20, from -1 to 50
    // it gets 50. This must come before the score is overwritten, or the difference would be lost.
    event->AddContribution(static_cast<float>(newScore - std::max(data.score, 0)));
    data.score = newScore;
    event->RefreshLeaderboardPosition(data);
    // The messages come last, so that listeners read the new score and position.
    Messenger::Broadcast<MessengerEvents::GLOBAL_EVENT_SCORE_REGISTERED>(true);
    Messenger::Broadcast<MessengerEvents::GLOBAL_EVENT_UPDATED>(GlobalEventRequestType::EVENT_LEADERBOARD);
    Messenger::Broadcast<MessengerEvents::GLOBAL_EVENT_LEADERBOARD_UPDATED>();
}

void CPGlobalEventsTest::OnScore(int operation) {
    const std::optional<double> typed = CPParseNumber(m_score);
    const Shared<GlobalEvent> event = GlobalEventManager::currentEvent();
    const Ptr<UserProfile> user = User();
    if (!typed || !event || !user) return;
    const auto amount = static_cast<int>(*typed);
    // Can be negative, so adding starts from 0: -1 and an amount of 5 give 5. Removing stops at 0:
    // 3 less 5 gives 0.
    const int current = user->GetGlobalEventData(event->id()).score;
    switch (operation) {
        case 0: return SetPlayerScore(amount + std::max(current, 0));
        case 1: return SetPlayerScore(std::max(current - amount, 0));
        default: return SetPlayerScore(amount);
    }
}

void CPGlobalEventsTest::OnGui() {
    if (!DebugSettings::useDebugServer()) Gui::TextColored(Color(1.f, 0.8f, 0.2f), "The debug server is off.");
    // A local copy for the checkbox; the preference is written only on a click, not in each frame.
    // The two checks below work the same way.
    bool enabled = testEnabled();
    if (Gui::Checkbox("Test global events", enabled)) testEnabled.Set(enabled);
    Gui::BeginDisabled(!testEnabled());
    bool network = networkCheck();
    if (Gui::Checkbox("Network check", network)) networkCheck.Set(network);
    bool login = loginCheck();
    if (Gui::Checkbox("Login check", login)) loginCheck.Set(login);
    Gui::InputText("Event code", m_eventCode);
    m_state.OnGui();
    m_size.OnGui();
    // The test settings end here; the request and score buttons stay usable with the test switched
    // off.
    Gui::EndDisabled();
    Gui::Separator();
    // The list of events, as at a login: the player's events are recorded from it and the current one asked for.
    if (Gui::Button("Request customizer")) GlobalEventManager::RequestEventCustomizer();
    Gui::SameLine();
    if (Gui::Button("Request event data")) GlobalEventManager::RequestCurrentEventData();
    if (Gui::Button("Request state")) GlobalEventManager::RequestCurrentEventState();
    Gui::SameLine();
    if (Gui::Button("Request state and leaderboard")) {
        GlobalEventManager::RequestCurrentEventState();
        GlobalEventManager::RequestCurrentEventLeaderboard(true);
    }
    Gui::SetNextItemWidth(Gui::FontSize() * 8.f);
    Gui::InputText("Score", m_score);
    Gui::SameLine();
    if (Gui::Button("Add score")) OnScore(0);
    Gui::SameLine();
    if (Gui::Button("Remove score")) OnScore(1);
    Gui::SameLine();
    if (Gui::Button("Set score")) OnScore(2);
}

// Tutorial steps

CPTutorialSteps::CPTutorialSteps() {
    // Gathered as pairs first, because the rows can be added in bit order only once the step with
    // the sign bit is in the list.
    std::vector<std::pair<TutorialStep, std::string>> steps;
    for (const EnumEntry& entry : EnumEntries<TutorialStep>()) {
        const auto step = static_cast<TutorialStep>(entry.value);
        if (step != TutorialStep::INIT && step != TutorialStep::ALL) steps.emplace_back(step, entry.name);
    }
    // The sign bit lies beyond the names that the enumeration's reflection finds.
    if (EnumName(TutorialStep::BOSS_BUTTON_NEW).empty())
        steps.emplace_back(TutorialStep::BOSS_BUTTON_NEW, "BOSS_BUTTON_NEW");
    // In the order of their bits, unsigned, so that the sign bit comes last.
    std::ranges::sort(steps, {}, [](const auto& step) { return static_cast<uint32_t>(step.first); });
    // The names are moved out of the pairs, which are not used again. These rows name no extended
    // step, and that is how IsCompleted and SetCompleted tell them from the rows added next.
    for (auto& [step, name] : steps) m_rows.push_back({.step = step, .name = std::move(name)});
    for (const EnumEntry& entry : EnumEntries<TutorialStepExtended>()) {
        const auto step = static_cast<TutorialStepExtended>(entry.value);
        // INIT must be skipped: a row with that value would be read as a plain step. The extended
        // steps follow the plain ones in the order of their enumeration.
        if (step == TutorialStepExtended::INIT || step == TutorialStepExtended::ALL) continue;
        m_rows.push_back({.stepExtended = step, .name = std::string(entry.name)});
    }
}

// The row itself says which of the two sets of steps it belongs to: INIT in stepExtended means a
// plain step.
bool CPTutorialSteps::IsCompleted(const StepToggle& row) {
    const Ptr<UserProfile> user = User();
    if (!user) return false;
    return row.stepExtended != TutorialStepExtended::INIT ? user->IsTutorialStepExtendedCompleted(row.stepExtended)
                                                          : user->IsTutorialStepCompleted(row.step);
}

// Does not ask for a save, so that OnToggleAll can change the whole list and save once. Other
// callers must request it themselves.
void CPTutorialSteps::SetCompleted(const StepToggle& row, bool completed) {
    const Ptr<UserProfile> user = User();
    if (!user) return;
    if (row.stepExtended != TutorialStepExtended::INIT) {
        user->SetTutorialStepExtendedCompleted(row.stepExtended, completed);
    } else {
        user->SetTutorialStepCompleted(row.step, completed);
    }
}

void CPTutorialSteps::OnToggleAll(bool on) {
    const Ptr<UserProfile> user = User();
    if (!user) return;
    for (const StepToggle& row : m_rows) SetCompleted(row, on);
    constexpr int GAMES_OF_A_SEASONED_PLAYER = 5;
    // The count is only ever raised here: 2 games become 5, while 8 stay 8.
    if (user->gamesPlayed() < GAMES_OF_A_SEASONED_PLAYER) user->setGamesPlayed(GAMES_OF_A_SEASONED_PLAYER);
    RequestSave();
}

void CPTutorialSteps::OnAddGamesPlayed(int amount) {
    // A count of 0 with -1 stays 0.
    if (const Ptr<UserProfile> user = User()) user->setGamesPlayed(std::max(0, user->gamesPlayed() + amount));
}

void CPTutorialSteps::OnGui() {
    const Ptr<UserProfile> user = User();
    Gui::Text(fmt::format("Games played: {}", user ? user->gamesPlayed() : 0));
    Gui::SameLine();
    if (Gui::Button("-1 game")) OnAddGamesPlayed(-1);
    Gui::SameLine();
    if (Gui::Button("+1 game")) OnAddGamesPlayed(1);
    Gui::SameLine();
    if (Gui::Button("All steps done")) OnToggleAll(true);
    Gui::SameLine();
    if (Gui::Button("No step done")) OnToggleAll(false);
    Gui::Separator();
    Gui::BeginDisabled(!user);
    if (Gui::BeginTable("Steps", 3)) {
        for (const StepToggle& row : m_rows) {
            Gui::TableNextColumn();
            // Read from the profile in each frame, so steps that the game completes meanwhile show
            // up by themselves.
            bool completed = IsCompleted(row);
            if (Gui::Checkbox(row.name, completed)) {
                SetCompleted(row, completed);
                RequestSave();
            }
        }
        Gui::EndTable();
    }
    Gui::EndDisabled();
}

}  // namespace game
