/*
 * Shows how the device was rated and lets the feature settings in use be edited. The first OnShow
 * builds the rows and name lists, and every OnShow runs Setup, which reads the current state back
 * from FeatureSettingsManager. An edit only changes a row and raises m_isDirty; OnFrame then
 * writes the rows into the current settings and applies them together. Choosing a profile or
 * device changes the manager first and runs Setup again, so rows that move raise the same flag.
 * The voice counts go straight to SoundDevice.
 */
#include "game/devtools/quality/CPQualitySettings.h"

#include "engine/audio/SoundDevice.h"
#include "engine/base/Numbers.h"
#include "engine/panels/Gui.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/quality/SystemInfo.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/fx/camera/CameraCompanions.h"

namespace game {
namespace {

/// Three places, and the thousands grouped.
std::string FormatN3(float value) {
    return Numbers::Format(value, {.decimals = 3, .forceDecimals = true, .grouped = true});
}

/// A count as a plain integer: digits, a sign before them and white space around.
std::optional<int> ParsePlainInt(std::string_view text) {
    // std::isspace is undefined for negative values other than EOF, so the character goes through
    // unsigned char first.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // The sign is taken off only for the check; the parser still gets it. " -12 " is trimmed to
    // "-12" and checked as "12", while "1.5", "1,000" and a lone "+" are refused.
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    const bool plain = !digits.empty() && std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; });
    return plain ? Numbers::ParseInt(text) : std::nullopt;
}

// Gives the first match, or -1 when the value is not in the list, which the callers keep as
// "nothing selected".
std::ptrdiff_t IndexOf(std::span<const std::string> list, std::string_view value) {
    const auto found = std::ranges::find(list, value);
    return found == list.end() ? -1 : found - list.begin();
}

}  // namespace

void CPQualitySettings::SettingsRange::Setup(float min, float max, float interval) {
    m_min = min;
    m_max = max;
    m_interval = interval;
    m_values.clear();
    m_valuesAsStrings.clear();
    if (min >= max || interval <= 0.f) {
        m_values.push_back(min);
    } else {
        // The loop stops short of max, which is then added as the last value, so the last step may
        // be shorter than the others. From 0 to 1 by 0.3 gives about 0, 0.3, 0.6 and 0.9, then 1.
        for (float value = min; value < max; value += interval) m_values.push_back(value);
        if (m_values.back() != max) m_values.push_back(max);
    }
    for (const float value : m_values) m_valuesAsStrings.push_back(Numbers::ToString(value));
}

// The pointer leads into m_rows and is good only until the rows are built again.
const CPQualitySettings::Row* CPQualitySettings::FindRow(std::string_view key) const {
    const auto found = std::ranges::find(m_rows, key, &Row::key);
    return found == m_rows.end() ? nullptr : &*found;
}

void CPQualitySettings::Build() {
    m_built = true;
    const FeatureSettings& current = FeatureSettingsManager::Device_CurrentFeatureSettings();
    m_rows.clear();
    for (const auto& [key, data] : FeatureSettings::Datas()) {
        if (std::ranges::count(SETTINGS_KEYS_NOT_TO_SHOW, key) > 0) continue;
        Row row{.key = key, .options = FeatureSettings::GetKeyValuesAsString(key)};
        // A key without a fixed list of values gets one option, its present value. Such a row is
        // for display: Setup renews its text and OnFrame does not write it back.
        row.singleOption = row.options.empty();
        if (row.singleOption) row.options = {current.GetValueAsString(key)};
        row.selected = -1;
        SelectRow(row);
        m_rows.push_back(std::move(row));
    }
    // The rows' first selection is what the settings already are.
    m_isDirty = false;

    m_profileNames = FeatureSettingsManager::instance()->Profiles_Names();
    // The device names are gathered once. NO_DEVICE has to stay the last entry, because Setup
    // takes the last index when no device matches.
    if (m_deviceNames.empty()) {
        for (const Definition& device :
             DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::FEATURE_DEVICE_SETTINGS)) {
            m_deviceNames.push_back(device->sku());
        }
        m_deviceNames.emplace_back(NO_DEVICE);
    }
}

// Brings the row in line with the current settings. A single-option row selects 0; others select
// the place of the current value, so the second of three options gives 1 and a value outside the
// list gives -1. Since a moved selection raises m_isDirty, a new profile or device reaches the
// game through the next OnFrame.
void CPQualitySettings::SelectRow(Row& row) {
    int selected = 0;
    if (!row.singleOption) {
        const std::string value = FeatureSettingsManager::Device_CurrentFeatureSettings().GetValueAsString(row.key);
        selected = static_cast<int>(IndexOf(row.options, value));
    }
    // A selection that moves is a change of the row.
    if (std::exchange(row.selected, selected) != selected) m_isDirty = true;
}

void CPQualitySettings::OnShow() {
    if (!m_built) Build();
    Setup();
}

void CPQualitySettings::Setup() {
    FeatureSettingsManager& manager = *FeatureSettingsManager::instance();
    const FeatureSettings& current = FeatureSettingsManager::Device_CurrentFeatureSettings();
    for (Row& row : m_rows) {
        if (row.singleOption) row.options = {current.GetValueAsString(row.key)};
        SelectRow(row);
    }

    // The partial ratings before the rating are those of the last time it was worked out.
    const SystemInfo& device = SystemInfo::Get();
    // The figures are rebuilt from nothing on each call. Their order matters to OnGui, which lays
    // them out two to a line, so that a measured value stands beside its rating.
    m_figures.clear();
    m_figures.emplace_back("Processor cores", Numbers::ToString(device.processorCount));
    m_figures.emplace_back("Cores rating", Numbers::ToString(manager.Device_CPUCoresRating()));
    m_figures.emplace_back("Memory (MB)", Numbers::ToString(FeatureSettingsManager::Device_GetSystemMemorySize()));
    m_figures.emplace_back("Memory rating", Numbers::ToString(FeatureSettingsManager::Device_MemoryRating()));
    m_figures.emplace_back("Graphics memory (MB)",
                           Numbers::ToString(FeatureSettingsManager::Device_GetGraphicsMemorySize()));
    m_figures.emplace_back("Graphics memory rating", Numbers::ToString(manager.Device_GfxMemoryRating()));
    m_figures.emplace_back("Calculated rating", Numbers::ToString(manager.Device_CalculateRating()));
    m_figures.emplace_back("Calculated profile",
                           manager.deviceQualityManager().Profiles_RatingToProfileName(
                               manager.Device_CalculateRating(), FeatureSettingsManager::Device_GetSystemMemorySize()));
    // Device_CalculatedRating belongs to the formula in use and the Ext one to the other formula.
    // Which of them is old and which is new therefore swaps with this flag.
    const bool usingNew = FeatureSettingsManager::Device_UsingRatingFormula();
    const float oldRating = usingNew ? manager.Device_CalculatedRatingExt() : manager.Device_CalculatedRating();
    const float newRating = usingNew ? manager.Device_CalculatedRating() : manager.Device_CalculatedRatingExt();
    m_figures.emplace_back("Ratings", "old:" + FormatN3(oldRating) + " new:" + FormatN3(newRating));
    m_figures.emplace_back("Formula", usingNew ? "new" : "old");
    m_figures.emplace_back("Processor (MHz)",
                           Numbers::ToString(FeatureSettingsManager::Device_GetProcessorFrequency()));
    m_figures.emplace_back("Shader level", Numbers::ToString(device.graphicsShaderLevel));

    // Becomes -1 when the current profile is not among the names.
    m_profileSelected = static_cast<int>(IndexOf(m_profileNames, FeatureSettingsManager::Device_CurrentProfile()));

    // The last entry that the model names: "None" when none does.
    m_deviceSelected = static_cast<int>(m_deviceNames.size()) - 1;
    if (const std::string& model = manager.Device_Model(); !model.empty()) {
        // A name matches when the model contains it, and the search runs from the end, so the
        // later of two matches wins. With "abc", "abc-1" and "None", the model "abc-12" selects
        // index 1.
        for (int i = static_cast<int>(m_deviceNames.size()) - 1; i >= 0; --i) {
            if (model.find(m_deviceNames[i]) != std::string::npos) {
                m_deviceSelected = i;
                break;
            }
        }
    }

    const SoundDevice::Configuration& audio = SoundDevice::GetConfiguration();
    // Typed voice counts that were not applied are lost here, since both boxes go back to the
    // device's configuration.
    m_audioVirtualVoices = Numbers::ToString(audio.numVirtualVoices);
    m_audioRealVoices = Numbers::ToString(audio.numRealVoices);
}

// Records the choice without applying it, so several edits before the next OnFrame cost one
// application. The index is stored unchecked and must be one of the row's options.
void CPQualitySettings::TemplateOptions_SetValue(std::string_view key, int optionId) {
    const auto row = std::ranges::find(m_rows, key, &Row::key);
    if (row != m_rows.end()) row->selected = optionId;
    m_isDirty = true;
}

void CPQualitySettings::OnFrame() {
    if (!m_isDirty) return;
    FeatureSettings& current = FeatureSettingsManager::Device_CurrentFeatureSettings();
    for (const Row& row : m_rows) {
        if (!row.singleOption) current.SetValueFromIndex(row.key, row.selected);
    }
    // Lowered before the calls below, so that a change made while they run raises the flag again
    // and is handled in the next frame.
    m_isDirty = false;
    FeatureSettingsManager::instance()->ApplyCurrentFeatureSetting(true);
    Messenger::Broadcast<MessengerEvents::CP_QUALITY_CHANGED>();
    // The level of detail is read after the settings were applied, so it is the new value that is
    // passed on.
    WorldSplitter::Manager_SetLevelsLOD(FeatureSettingsManager::LevelsLOD());
}

void CPQualitySettings::Profile_SetOption(int option) {
    m_profileSelected = option;
    if (option < 0 || option >= static_cast<int>(m_profileNames.size())) return;
    const std::string& name = m_profileNames[option];
    if (FeatureSettingsManager::Device_CurrentProfile() == name) return;
    FeatureSettingsManager& manager = *FeatureSettingsManager::instance();
    // Clearing the model drops a device chosen earlier, and Setup then shows the last device
    // entry, "None".
    manager.setDevice_Model({});
    manager.setDevice_CurrentProfile(name);
    Setup();
}

void CPQualitySettings::Device_SetOption(int option) {
    m_deviceSelected = option;
    if (option < 0 || option >= static_cast<int>(m_deviceNames.size())) return;
    FeatureSettingsManager& manager = *FeatureSettingsManager::instance();
    // Choosing the model already set does nothing, which spares restoring the settings and
    // discarding edits of single rows.
    if (manager.Device_Model() == m_deviceNames[option]) return;
    manager.setDevice_Model(m_deviceNames[option]);
    manager.RestoreCurrentFeatureSettingsToDevice();
    Setup();
}

bool CPQualitySettings::OnAudioVoicesSetup() {
    // Starts from the present configuration, so the fields other than the two voice counts keep
    // their values through the reset.
    SoundDevice::Configuration audio = SoundDevice::GetConfiguration();
    const std::optional<int> virtualVoices = Numbers::ParseInt(m_audioVirtualVoices);
    const std::optional<int> realVoices = ParsePlainInt(m_audioRealVoices);
    // Both texts are read before either count is used, so one bad entry never leads to a
    // half-changed configuration.
    if (!virtualVoices || !realVoices) return false;
    audio.numVirtualVoices = *virtualVoices;
    audio.numRealVoices = *realVoices;
    SoundDevice::Reset(audio);
    return true;
}

void CPQualitySettings::OnGui() {
    if (Gui::BeginTable("Device", 2)) {
        for (const auto& [label, value] : m_figures) {
            Gui::TableNextColumn();
            Gui::Text(label + ": " + value);
        }
        Gui::EndTable();
    }
    Gui::Separator();
    const float field = Gui::FontSize() * 12.f;
    Gui::SetNextItemWidth(field);
    // The combo works on a copy, and Profile_SetOption stores the choice. Its Setup may also move
    // the device selection, which the next combo then reads fresh.
    if (int option = m_profileSelected; Gui::Combo("Profile", option, m_profileNames)) Profile_SetOption(option);
    Gui::SameLine();
    Gui::SetNextItemWidth(field);
    if (int option = m_deviceSelected; Gui::Combo("Device", option, m_deviceNames)) Device_SetOption(option);

    Gui::SetNextItemWidth(Gui::FontSize() * 5.f);
    Gui::InputText("Virtual voices", m_audioVirtualVoices);
    Gui::SameLine();
    Gui::SetNextItemWidth(Gui::FontSize() * 5.f);
    Gui::InputText("Real voices", m_audioRealVoices);
    Gui::SameLine();
    // The result is not used: a refused entry simply stays in its box.
    if (Gui::Button("Apply voices")) OnAudioVoicesSetup();
    Gui::Separator();

    Gui::BeginChild("Settings");
    if (Gui::BeginTable("Settings", 2)) {
        for (const Row& row : m_rows) {
            Gui::TableNextColumn();
            // The key serves as the id scope of the row, which keeps its controls apart from those
            // of other rows.
            Gui::PushId(row.key);
            Gui::SetNextItemWidth(Gui::FontSize() * 7.f);
            if (int option = row.selected; Gui::Combo(row.key, option, row.options))
                TemplateOptions_SetValue(row.key, option);
            Gui::PopId();
        }
        Gui::EndTable();
    }
    Gui::EndChild();
}

}  // namespace game
