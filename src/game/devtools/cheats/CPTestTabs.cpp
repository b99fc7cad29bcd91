// The panel's tabs of the results screen's test figures and of the eggs.

#include "engine/base/Numbers.h"
#include "engine/base/Preferences.h"
#include "engine/panels/Gui.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/devtools/cheats/CPGachaTest.h"
#include "game/devtools/cheats/CPResultsScreenTest.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/meta/rewards/Reward.h"
#include "game/meta/rewards/eggs/EggManager.h"
#include "game/meta/rewards/eggs/RewardEgg.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {
namespace {

std::string AmountText(int64_t value) {
    return std::to_string(value);
}

/// A whole number with a sign and digits only, between white space.
std::optional<int64_t> ParsePlainInteger(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // from_chars reads a leading minus but refuses a plus, so the plus is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end must be checked too:
    // "12a" and "1.5" are refused. A number too large for 64 bits comes back as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
    return value;
}

}  // namespace

// The results screen

CPResultsScreenTest::CPResultsScreenTest() {
    m_chests.InitFromEnum(std::string(chestsMode.key), ChestTestMode::RANDOM, "Chests");
    m_egg.InitFromEnum(std::string(eggMode.key), EggTestMode::RANDOM, "Egg");
    m_missions.InitFromEnum(std::string(missionsMode.key), MissionsTestMode::NONE, "Missions");
}

// Loads every field from the stored values, which also replaces text left behind that could not be
// parsed. The bonus is worked out from the stored time and coins, not from the texts.
void CPResultsScreenTest::OnShow() {
    m_chests.Refresh();
    m_egg.Refresh();
    m_missions.Refresh();
    m_score = AmountText(scoreValue());
    m_highScore = AmountText(highScoreValue());
    m_coins = AmountText(coinsValue());
    m_time = CPFloatText(timeValue());
    RefreshSurvivalBonus();
}

// Changes only the text shown and stores nothing. With no custom bonus and no RewardManager the
// text stays as it was.
void CPResultsScreenTest::RefreshSurvivalBonus() {
    if (customSurvivalBonus()) {
        m_survivalBonus = AmountText(survivalBonus());
    } else if (RewardManager::isInstanceCreated()) {
        m_survivalBonus = AmountText(RewardManager::instance()->CalculateSurvivalBonus(timeValue(), coinsValue()));
    }
}

// Stores on an edit, and only if the text parses, so the last good value stays in force while a
// number is half typed. With `plainInteger` a fraction is refused; otherwise it is cut off, so
// 99.9 is stored as 99.
void CPResultsScreenTest::AmountField(std::string_view label, const Amount& setting, std::string& text,
                                      bool plainInteger) {
    if (!Gui::InputText(label, text)) return;
    if (plainInteger) {
        if (const std::optional<int64_t> value = ParsePlainInteger(text)) setting.Set(*value);
    } else if (const std::optional<double> value = CPParseNumber(text)) {
        setting.Set(static_cast<int64_t>(*value));
    }
}

void CPResultsScreenTest::OnGui() {
    bool enabled = testEnabled();
    if (Gui::Checkbox("Test the results screen", enabled)) testEnabled.Set(enabled);
    Gui::Separator();
    Gui::BeginDisabled(!testEnabled());
    m_chests.OnGui();
    m_egg.OnGui();
    m_missions.OnGui();
    AmountField("Score", scoreValue, m_score);
    AmountField("High score", highScoreValue, m_highScore);
    bool record = newHighScore();
    if (Gui::Checkbox("New high score", record)) newHighScore.Set(record);
    // AmountField does not tell whether the text changed, so the old text is kept to compare with
    // further down.
    const std::string coinsBefore = m_coins;
    AmountField("Coins", coinsValue, m_coins, true);
    if (Gui::InputText("Time (s)", m_time)) {
        if (const std::optional<double> seconds = CPParseNumber(m_time)) timeValue.Set(static_cast<float>(*seconds));
        // The calculated bonus depends on the time. If the new text did not parse, it is worked
        // out from the last time stored.
        if (!customSurvivalBonus()) RefreshSurvivalBonus();
    }
    if (m_coins != coinsBefore && !customSurvivalBonus()) RefreshSurvivalBonus();
    bool custom = customSurvivalBonus();
    if (Gui::Checkbox("Custom survival bonus", custom)) {
        customSurvivalBonus.Set(custom);
        // Switching on brings back the stored custom figure; switching off shows the calculated
        // one and leaves the custom figure stored.
        RefreshSurvivalBonus();
    }
    Gui::BeginDisabled(!customSurvivalBonus());
    // Typing here stores only while the bonus is a custom one.
    AmountField("Survival bonus", survivalBonus, m_survivalBonus);
    Gui::EndDisabled();
    float initial = xpInitialDelta();
    if (Gui::SliderFloat("XP from", initial, 0.f, 1.f)) xpInitialDelta.Set(initial);
    float final = xpFinalDelta();
    if (Gui::SliderFloat("XP to", final, 0.f, 1.f)) xpFinalDelta.Set(final);
    bool locked = nextDragonLocked();
    if (Gui::Checkbox("Next dragon locked", locked)) nextDragonLocked.Set(locked);
    Gui::EndDisabled();
}

// The eggs

namespace {

/// The tester's tallies, by rarity: common, rare and epic. A baby counts as its own, with the epic colour.
struct GachaTally {
    // The number asked for, and the divisor of the shares. An egg that could not be made or has no
    // content still counts here but in no rarity, so the shares can add up to less than 100%.
    int tries = 0;
    std::array<int, 4> byRarity{};
    std::array<int, 4> duplicates{};
    int duplicateTotal = 0;
    std::vector<std::pair<Rarity, std::string>> rolls;  // with " (d)" on a duplicate
    // Skus rolled so far in this run. RollOne only builds the eggs, so this set is what makes a
    // second roll of the same sku count as a duplicate.
    std::set<std::string> drawn;
};

// Shared by RollOne, Report and the tab, and cleared when a run starts. The count of eggs left is
// kept in the tab instead.
GachaTally s_tally;

// Indexed by rarity, as are the names. Each tag is 15 characters long, and OnGui cuts the report's
// lines by that length.
constexpr std::array<std::string_view, 4> RARITY_COLORS{"<color=#aaaaaa>", "<color=#00ffff>", "<color=#ffaa00>",
                                                        "<color=#ffaa00>"};
constexpr std::array<std::string_view, 4> RARITY_NAMES{"common", "rare", "epic", "baby"};

/// What an egg roll changes beside the egg: the player's run of bad luck and the stored random streams.
class LuckSnapshot {
public:
    LuckSnapshot() {
        if (const Ptr<UserProfile> user = UsersManager::currentUser()) {
            m_triesWithoutRares = user->openEggTriesWithoutRares;
            m_cnEggRare = user->cnEggRare;
            m_cnEggEpic = user->cnEggEpic;
        }
        // An empty optional marks a key that was not stored, so that Restore can delete it instead
        // of leaving an empty string behind.
        for (const std::string_view key : KEYS)
            m_streams.emplace_back(Preferences::Has(key) ? std::optional(Preferences::GetString(key)) : std::nullopt);
    }

    void Restore() const {
        if (const Ptr<UserProfile> user = UsersManager::currentUser()) {
            user->openEggTriesWithoutRares = m_triesWithoutRares;
            user->cnEggRare = m_cnEggRare;
            user->cnEggEpic = m_cnEggEpic;
        }
        for (size_t i = 0; i < KEYS.size(); ++i) {
            if (m_streams[i]) {
                Preferences::SetString(KEYS[i], *m_streams[i]);
            } else {
                Preferences::Delete(KEYS[i]);
            }
        }
    }

private:
    static constexpr std::array KEYS{EggManager::RANDOM_STATE_PREFS_KEY, Metagame::RewardEgg::RANDOM_STATE_PREFS_KEY};

    int m_triesWithoutRares = 0;
    int m_cnEggRare = 0;
    int m_cnEggEpic = 0;
    std::vector<std::optional<std::string>> m_streams;
};

// Builds one premium egg and tallies its content. The player's luck is saved before and put back
// after, so thousands of eggs leave the profile's counters as they were, and each egg starts from
// the same run without a rare.
void RollOne() {
    LuckSnapshot luck;
    const auto egg = Metagame::Reward::CreateTypeEgg("egg_premium", "cheats");
    if (!egg) return;
    egg->BuildReward();
    // Comes before the content is checked, so that an egg that turns out empty gives the luck back
    // as well.
    luck.Restore();
    const Metagame::RewardPtr& content = egg->reward();
    if (!content) return;
    // Keeps the index inside the four entries of the tallies, colours and names.
    const int rarity = std::clamp(static_cast<int>(content->rarity()), 0, 3);
    // Either the reward itself says that it would be replaced, or this run has drawn the sku
    // before.
    const bool duplicate = content->WillBeReplaced() || s_tally.drawn.contains(content->sku());
    ++s_tally.byRarity[rarity];
    if (duplicate) {
        ++s_tally.duplicates[rarity];
        ++s_tally.duplicateTotal;
    }
    // Must follow the duplicate test above, or every first draw would count as a repeat.
    s_tally.drawn.insert(content->sku());
    s_tally.rolls.emplace_back(Rarity{rarity}, content->sku() + (duplicate ? " (d)" : ""));
}

/// A share of a count as a percentage, with at most two decimals and no trailing zeros: "12.5", "3".
std::string Percent(int count, int of) {
    // The divisor is at least 1, so a run without duplicates shows 0% rather than a division by
    // zero.
    return Numbers::Format(100.f * static_cast<float>(count) / static_cast<float>(std::max(of, 1)), {.decimals = 2});
}

std::string Report() {
    std::string text;
    // The baby line is left out unless a baby was rolled.
    const int kinds = s_tally.byRarity[3] > 0 ? 4 : 3;
    for (int r = 0; r < kinds; ++r)
        text += fmt::format("{}{}: {} ({}%)</color>\n", RARITY_COLORS[r], RARITY_NAMES[r], s_tally.byRarity[r],
                            Percent(s_tally.byRarity[r], s_tally.tries));
    text += fmt::format("\nDuplicates: {} ({}%) from which:\n", s_tally.duplicateTotal,
                        Percent(s_tally.duplicateTotal, s_tally.tries));
    for (int r = 0; r < kinds; ++r)
        text += fmt::format("{}{}: {} ({}%)</color>\n", RARITY_COLORS[r], RARITY_NAMES[r], s_tally.duplicates[r],
                            Percent(s_tally.duplicates[r], s_tally.duplicateTotal));
    text += "\nRewards List:\n";
    for (const auto& [rarity, line] : s_tally.rolls)
        text += fmt::format("{}{}</color>\n", RARITY_COLORS[static_cast<int>(rarity)], line);
    return text;
}

}  // namespace

CPGachaTest::CPGachaTest() {
    m_rewardChance.InitFromEnum(std::string(rewardChanceMode.key), RewardChanceMode::DEFAULT, "Reward chance");
    m_duplicate.InitFromEnum(std::string(duplicateMode.key), DuplicateMode::DEFAULT, "Duplicates");
    m_incubation.InitFromEnum(std::string(incubationTime.key), IncubationTime::DEFAULT, "Incubation");
}

// Rebuilds the two pet lists together, since the combo's index into the names is also used to look
// up the sku.
void CPGachaTest::OnShow() {
    m_rewardChance.Refresh();
    m_duplicate.Refresh();
    m_incubation.Refresh();
    m_petSkus.clear();
    m_petNames.clear();
    const auto rules = DefinitionsManager::SharedInstance();
    const auto texts = LocalizationManager::SharedInstance();
    for (const Definition& pet : rules->GetDefinitionsList(DefinitionsCategory::PETS)) {
        m_petSkus.push_back(pet->sku());
        m_petNames.push_back(fmt::format("{} ({})", pet->sku(), texts ? texts->Localize(pet->Get("tidName")) : ""));
    }
    if (m_petSkus.empty()) return;
    const auto found = std::ranges::find(m_petSkus, forcedPetSku());
    m_petIndex = found == m_petSkus.end() ? 0 : static_cast<int>(found - m_petSkus.begin());
    // A stored sku that the rules do not have gives way to the first pet, so the combo and the
    // setting agree.
    if (found == m_petSkus.end()) forcedPetSku.Set(m_petSkus.front());
}

// Stores the sku before the messages go out, so that a listener reading the setting does not get
// the previous pet. An index outside the list is ignored.
void CPGachaTest::OnPetValueChanged(int index) {
    if (index < 0 || index >= static_cast<int>(m_petSkus.size())) return;
    m_petIndex = index;
    const std::string& sku = m_petSkus[index];
    forcedPetSku.Set(sku);
    Messenger::Broadcast<MessengerEvents::CP_STRING_CHANGED>(std::string(forcedPetSku.key), sku);
    Messenger::Broadcast<MessengerEvents::CP_PREF_CHANGED>(std::string(forcedPetSku.key));
}

// Only sets up the run; OnFrame opens the eggs. Text that is no number, or a run still going,
// leaves everything as it is, and a negative number counts as 0.
void CPGachaTest::OnGachaTester() {
    const std::optional<double> tries = CPParseNumber(m_tries);
    if (!tries || testing()) return;
    s_tally = {};
    s_tally.tries = std::max(static_cast<int>(*tries), 0);
    m_left = s_tally.tries;
    m_report.clear();
    // OnFrame does nothing when no eggs are left, so a run of zero has to write its report here.
    if (m_left == 0) m_report = Report();
}

void CPGachaTest::OnFrame() {
    if (!testing()) return;
    // Spreads a run over at most about 300 frames, with at least one egg in each. For 1000 eggs,
    // 1000 / 10 is 100, and 100 / 30 rounds up to 4 a frame, so the run takes 250 frames.
    const auto batch = static_cast<int>(std::ceil(std::ceil(s_tally.tries / 10.f) / 30.f));
    for (int i = 0; i < batch && m_left > 0; ++i, --m_left) RollOne();
    if (m_left == 0) m_report = Report();
}

void CPGachaTest::OnGui() {
    m_rewardChance.OnGui();
    Gui::BeginDisabled(rewardChanceMode() != RewardChanceMode::FORCED_PET_SKU);
    // The combo edits a copy, so the index changes only through OnPetValueChanged, which also
    // stores and announces it.
    int pet = m_petIndex;
    if (Gui::Combo("Forced pet", pet, m_petNames)) OnPetValueChanged(pet);
    Gui::EndDisabled();
    m_duplicate.OnGui();
    m_incubation.OnGui();
    Gui::Separator();
    Gui::BeginDisabled(testing());
    Gui::SetNextItemWidth(Gui::FontSize() * 6.f);
    Gui::InputText("Eggs", m_tries);
    Gui::SameLine();
    if (Gui::Button("Open premium eggs")) OnGachaTester();
    Gui::EndDisabled();
    if (testing()) Gui::Text(fmt::format("{} left", m_left));
    if (m_report.empty() || testing()) return;
    Gui::BeginChild("Report", {0.f, 0.f}, true);
    // The report's colour tags, as the rich text of the game's labels has them.
    std::string_view rest = m_report;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        // On a last line without a newline `end` is npos: substr then takes all that is left, and
        // the next statement empties `rest` to end the loop.
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.starts_with("<color=#")) {
            // In "<color=#aaaaaa>" the colour starts at 7 and is 7 characters long with its "#".
            // The text follows at 15, and the closing tag has 8 characters.
            const std::optional<Color> color = Color::Parse(line.substr(7, 7));
            std::string_view text = line.substr(15);
            if (text.ends_with("</color>")) text.remove_suffix(8);
            Gui::TextColored(color.value_or(Color::white), text);
            continue;
        }
        Gui::Text(line);
    }
    Gui::EndChild();
}

void CPGatchaDynamicProbabilities::OnShow() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    m_tries = user ? std::to_string(user->openEggTriesWithoutRares) : "0";
    Redraw();
}

// Fills are running sums: odds of 0.8, 0.15 and 0.05 give 0.8, 0.95 and 1. To be called after each
// change of the counter; without an EggManager the old fills stay.
void CPGatchaDynamicProbabilities::Redraw() {
    if (!EggManager::isInstanceCreated()) return;
    const float common = EggManager::GetDynamicProbability(Rarity::COMMON);
    const float rare = EggManager::GetDynamicProbability(Rarity::RARE);
    const float epic = EggManager::GetDynamicProbability(Rarity::EPIC);
    m_fills = {common, common + rare, common + rare + epic};
}

// Writes the counter to the profile and then shows it as stored, so "-5" turns into "0". OnGui
// passes `m_tries` itself, so `text` must not be read once `m_tries` has been assigned.
void CPGatchaDynamicProbabilities::OnSetTry(std::string_view text) {
    const std::optional<double> tries = CPParseNumber(text);
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (!tries || !user) return;
    user->openEggTriesWithoutRares = std::max(static_cast<int>(*tries), 0);
    m_tries = std::to_string(user->openEggTriesWithoutRares);
    Redraw();
}

void CPGatchaDynamicProbabilities::OnAddTry() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (!user) return;
    ++user->openEggTriesWithoutRares;
    m_tries = std::to_string(user->openEggTriesWithoutRares);
    Redraw();
}

void CPGatchaDynamicProbabilities::OnRemoveTry() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (!user) return;
    // Stops at zero, so the run cannot become negative.
    user->openEggTriesWithoutRares = std::max(user->openEggTriesWithoutRares - 1, 0);
    m_tries = std::to_string(user->openEggTriesWithoutRares);
    Redraw();
}

void CPGatchaDynamicProbabilities::OnGui() {
    Gui::SetNextItemWidth(Gui::FontSize() * 6.f);
    if (Gui::InputText("Eggs without a rare", m_tries)) OnSetTry(m_tries);
    Gui::SameLine();
    if (Gui::Button("-1")) OnRemoveTry();
    Gui::SameLine();
    if (Gui::Button("+1")) OnAddTry();
    Gui::Separator();
    constexpr std::array<std::string_view, 3> NAMES{"common", "common + rare", "common + rare + epic"};
    for (size_t i = 0; i < NAMES.size(); ++i) Gui::LabelText(NAMES[i], fmt::format("{:.1f}%", 100.f * m_fills[i]));
}

}  // namespace game
