#pragma once

#include "game/devtools/tabs/CPTab.h"

namespace game {

/// How the device was rated, the quality profile or device model to pretend to, every feature setting of the current
/// profile one by one, and the audio's voice counts. An edited setting applies to the running game at the next frame.
class CPQualitySettings : public CPTab {
public:
    /// Feature settings that get no row.
    static constexpr std::array<std::string_view, 3> SETTINGS_KEYS_NOT_TO_SHOW = {"sku", "profile", "rating"};
    static constexpr std::string_view NO_DEVICE = "None";

    /// Evenly spaced values from min to max, max included.
    class SettingsRange {
    public:
        SettingsRange(float min, float max, float interval) { Setup(min, max, interval); }
        /// Nothing for a min that is not below max or an interval that is not positive but min itself.
        void Setup(float min, float max, float interval);

        float Min() const { return m_min; }
        float Max() const { return m_max; }
        float Interval() const { return m_interval; }
        const std::vector<float>& Values() const { return m_values; }
        const std::vector<std::string>& ValuesAsStrings() const { return m_valuesAsStrings; }

    private:
        float m_min = 0.f;
        float m_max = 0.f;
        float m_interval = 0.f;
        std::vector<float> m_values;
        std::vector<std::string> m_valuesAsStrings;
    };

    /// One feature setting: its choices, or the one that shows its value when they are not a fixed list.
    struct Row {
        std::string key;
        std::vector<std::string> options;
        bool singleOption = false;
        int selected = 0;
    };

    std::string_view title() const override { return "Quality"; }
    void OnShow() override;
    void OnGui() override;
    void OnFrame() override;

    /// Refreshes every part of the page.
    void Setup();
    void TemplateOptions_SetValue(std::string_view key, int optionId);
    void Profile_SetOption(int option);
    void Device_SetOption(int option);
    /// Takes the two voice counts as typed; either that does not read as a count leaves the audio alone.
    bool OnAudioVoicesSetup();

    const std::vector<Row>& rows() const { return m_rows; }
    const Row* FindRow(std::string_view key) const;
    const std::vector<std::string>& profileNames() const { return m_profileNames; }
    int profileSelected() const { return m_profileSelected; }
    const std::vector<std::string>& deviceNames() const { return m_deviceNames; }
    int deviceSelected() const { return m_deviceSelected; }
    bool TemplateSettingsOption_IsDirty() const { return m_isDirty; }
    /// The device's figures, label and value, in the order shown.
    const std::vector<std::pair<std::string, std::string>>& figures() const { return m_figures; }
    std::string& audioVirtualVoices() { return m_audioVirtualVoices; }
    std::string& audioRealVoices() { return m_audioRealVoices; }

private:
    void Build();
    void SelectRow(Row& row);

    bool m_built = false;
    bool m_isDirty = false;
    std::vector<Row> m_rows;
    std::vector<std::string> m_profileNames;
    int m_profileSelected = -1;
    std::vector<std::string> m_deviceNames;
    int m_deviceSelected = -1;
    std::vector<std::pair<std::string, std::string>> m_figures;
    std::string m_audioVirtualVoices;
    std::string m_audioRealVoices;
};

}  // namespace game
