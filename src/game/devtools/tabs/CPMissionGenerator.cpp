/*
 * Lets a developer pick a difficulty, dragon, mission type and mission, and generates that mission
 * for the current game mode. The dropdowns form a chain: the dragon's tier limits the types, the
 * tier and type limit the missions, and the mission decides whether the single-run switch is free.
 * A change therefore refreshes everything after it, in that order. Selections are held as list
 * positions and turned back into definitions by sku when needed.
 */
#include "game/devtools/tabs/CPMissionGenerator.h"

#include "engine/panels/Gui.h"
#include "engine/reflect/Enum.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "game/app/InstanceManager.h"
#include "game/content/ContentManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/devtools/ControlPanel.h"
#include "game/meta/rewards/missions/MissionManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/PersistenceFacade.h"
#include "game/ui/text/UIFeedbackText.h"

namespace game {
namespace {

constexpr Color RED{1.f, 0.f, 0.f, 1.f};
constexpr Color GREEN{0.f, 1.f, 0.f, 1.f};

Ptr<DefinitionsManager> Rules() {
    return DefinitionsManager::SharedInstance();
}

/// Whether the row's tier window, "minTier" to "maxTier", holds the tier.
bool HoldsTier(const Definition& row, int tier) {
    // Both ends are included: a window from 1 to 3 holds tiers 1, 2 and 3.
    return row->GetAsInt("minTier") <= tier && row->GetAsInt("maxTier") >= tier;
}

Definition Selected(std::string_view category, const CPMissionGenerator::Dropdown& dropdown) {
    const std::string sku = dropdown.selectedText();
    // The empty selection is answered before the rules are touched, so an unfilled dropdown simply
    // gives null.
    return sku.empty() ? nullptr : Rules()->GetDefinition(category, sku);
}

}  // namespace

std::string CPMissionGenerator::Dropdown::selectedText() const {
    // Also covers an empty list, where value is 0 but no entry exists.
    if (value < 0 || value >= static_cast<int>(options.size())) return {};
    return options[static_cast<size_t>(value)];
}

void CPMissionGenerator::Dropdown::Fill(const std::vector<Definition>& definitions) {
    // Must be read before the options are cleared, because the selection is kept by sku, not by
    // position. With "b" chosen from a, b, c, a refill of b, c moves value from 1 to 0; if "b" is
    // gone, the first entry is taken.
    const std::string previous = selectedText();
    options.clear();
    for (const Definition& definition : definitions) options.push_back(definition->sku());
    const auto found = std::ranges::find(options, previous);
    value = found == options.end() ? 0 : static_cast<int>(found - options.begin());
}

void CPMissionGenerator::OnShow() {
    // The lists are filled once, on the first show that finds the content ready; until then OnGui
    // draws only a waiting text.
    if (m_ready || !ContentManager::ready()) return;
    std::vector<Definition> dragons = Rules()->GetDefinitionsWithType(DefinitionsCategory::DRAGONS, "normal");
    std::ranges::move(Rules()->GetDefinitionsWithType(DefinitionsCategory::DRAGONS, "special"),
                      std::back_inserter(dragons));

    m_difficulty.options.clear();
    // The position in this list is later cast straight to MissionDifficulty, so
    // MISSION_DIFFICULTIES must follow the enum's values from 0 without gaps.
    for (const MissionDifficulty difficulty : MISSION_DIFFICULTIES)
        m_difficulty.options.emplace_back(EnumName(difficulty));
    m_difficulty.value = 0;
    m_dragon.Fill(dragons);
    RefreshTypes();
    RefreshMissions();
    RefreshSingleRun();
    m_ready = true;
}

int CPMissionGenerator::SelectedTier() const {
    const Shared<IDragonData> data = DragonManager::GetDragonData(m_dragon.selectedText());
    // -1 stands for a dragon without data; the refreshes then return early and leave their lists
    // as they were.
    return data ? static_cast<int>(data->tier()) : -1;
}

void CPMissionGenerator::RefreshTypes() {
    const int tier = SelectedTier();
    if (tier < 0) return;
    std::vector<Definition> types = Rules()->GetDefinitionsList(DefinitionsCategory::MISSION_TYPES);
    std::erase_if(types, [&](const Definition& type) { return !HoldsTier(type, tier); });
    m_type.Fill(types);
}

void CPMissionGenerator::RefreshMissions() {
    const int tier = SelectedTier();
    if (tier < 0) return;
    // A mission must match the selected type and also hold the dragon's tier in its own window. If
    // none does, the dropdown is empty and generating reports invalid parameters.
    std::vector<Definition> missions =
        Rules()->GetDefinitionsByVariable(DefinitionsCategory::MISSIONS, "type", m_type.selectedText());
    std::erase_if(missions, [&](const Definition& mission) { return !HoldsTier(mission, tier); });
    m_sku.Fill(missions);
}

void CPMissionGenerator::RefreshSingleRun() {
    const Definition mission = Selected(DefinitionsCategory::MISSIONS, m_sku);
    // A mission without the value counts as 1, so single run is forced on; with no mission at all,
    // 0.5 leaves the switch free.
    const float chance = mission ? mission->GetAsFloat("singleRunChance", 1.f) : 0.5f;
    // Only a chance strictly between 0 and 1 leaves a choice: 0 locks the switch off, 1 locks it
    // on, and 0.3 unlocks it with its last setting kept.
    m_singleRunLocked = chance <= 0.f || chance >= 1.f;
    if (chance <= 0.f) m_singleRun = false;
    if (chance >= 1.f) m_singleRun = true;
}

void CPMissionGenerator::OnDifficultyChanged(int index) {
    // The difficulty is read from the list when the mission is generated.
    (void)index;
}

void CPMissionGenerator::OnOwnedDragonChanged(int index) {
    m_dragon.value = index;
    // Types come first because the mission list is filtered by the type that is selected after
    // this refill.
    RefreshTypes();
    RefreshMissions();
    RefreshSingleRun();
}

void CPMissionGenerator::OnTypeChanged(int index) {
    m_type.value = index;
    RefreshMissions();
    RefreshSingleRun();
}

void CPMissionGenerator::OnSkuChanged(int index) {
    m_sku.value = index;
    RefreshSingleRun();
}

void CPMissionGenerator::Feedback(std::string_view text, const Color& color) {
    // Stored first, so the message shows in the tab even when there is no panel parent to launch
    // the floating text on.
    m_feedback = text;
    m_feedbackColor = color;
    const Ptr<RectTransform> panel = ControlPanel::isInstanceCreated() ? ControlPanel::panel() : nullptr;
    const Ptr<RectTransform> parent = panel ? RectTransform::Of(panel->parent()) : nullptr;
    if (!parent) return;
    const Ptr<UIFeedbackText> feedback = UIFeedbackText::CreateAndLaunch(text, Vec2(0.5f, 0.5f), parent.get());
    if (feedback && feedback->text()) feedback->text()->setColor(color);
}

void CPMissionGenerator::OnGenerateMissionButton() {
    const auto difficulty = static_cast<MissionDifficulty>(m_difficulty.value);
    const Definition typeDef = Selected(DefinitionsCategory::MISSION_TYPES, m_type);
    const Definition missionDef = Selected(DefinitionsCategory::MISSIONS, m_sku);
    const std::string dragonSku = m_dragon.selectedText();
    if (!typeDef || !missionDef || dragonSku.empty()) return Feedback("SOME INVALID PARAMETERS!", RED);
    // Generation is refused outside the menu, before any mission is touched.
    if (!InstanceManager::menuSceneController()) return Feedback("ONLY IN THE MENU!", RED);

    const Ptr<MissionManager> manager = MissionManager::instance();
    const Ptr<IUserMissions> missions = manager ? manager->currentModeMissions() : nullptr;
    const Shared<Mission> mission =
        missions ? missions->DEBUG_GenerateNewMission(difficulty, missionDef, typeDef, m_singleRun, dragonSku)
                 : nullptr;
    // The save request and the refresh message go out whether or not a mission was created; only
    // the success text depends on it.
    if (const auto persistence = PersistenceFacade::instance()) persistence->Save_Request(false);
    Messenger::Broadcast<MessengerEvents::DEBUG_REFRESH_MISSION_INFO>();
    if (mission) Feedback("SUCESS!", GREEN);
}

void CPMissionGenerator::OnGui() {
    if (!m_ready) {
        Gui::Text("Waiting for the content...");
        return;
    }
    const float width = Gui::FontSize() * 18.f;
    int index = m_difficulty.value;
    Gui::SetNextItemWidth(width);
    if (Gui::Combo("Difficulty", index, m_difficulty.options)) {
        // Stored here because the difficulty handler ignores its index, unlike the other three
        // handlers, which store it themselves.
        m_difficulty.value = index;
        OnDifficultyChanged(index);
    }
    index = m_dragon.value;
    Gui::SetNextItemWidth(width);
    if (Gui::Combo("Dragon", index, m_dragon.options)) OnOwnedDragonChanged(index);
    // Read only now, since a dragon change just above may have refilled this list and moved its
    // selection.
    index = m_type.value;
    Gui::SetNextItemWidth(width);
    if (Gui::Combo("Mission type", index, m_type.options)) OnTypeChanged(index);
    index = m_sku.value;
    Gui::SetNextItemWidth(width);
    if (Gui::Combo("Mission", index, m_sku.options)) OnSkuChanged(index);
    // While locked, the switch still shows the value the mission forces but cannot be changed.
    Gui::BeginDisabled(m_singleRunLocked);
    Gui::Checkbox("Single run", m_singleRun);
    Gui::EndDisabled();
    Gui::Separator();
    if (Gui::Button("Generate mission")) OnGenerateMissionButton();
    if (!m_feedback.empty()) Gui::TextColored(m_feedbackColor, m_feedback);
}

}  // namespace game
