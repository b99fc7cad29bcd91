#pragma once

#include "engine/base/Event.h"

namespace game {

enum class TrackerMode { GENERIC, MISSION, GLOBAL_EVENT };

/// Counts one kind of action of the player, while it is enabled, and words the count. It knows nothing of targets.
class TrackerBase : public Trackable {
public:
    using Mode = TrackerMode;
    using Params = std::vector<std::string>;

    /// None for an unknown type. `params` are mostly the skus that count; with none, all do. The zone limits "kill".
    static std::unique_ptr<TrackerBase> CreateTracker(std::string_view typeSku, Params params = {},
                                                      std::string_view zoneSku = {});
    /// The ids of the triggers that make up a zone.
    static std::vector<std::string> GetZoneTriggers(std::string_view zoneSku);

    int64_t currentValue() const { return m_currentValue; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }

    /// Does nothing while disabled.
    void SetValue(int64_t newValue);
    /// Starts counting from a value, enabled or not, and tells nobody.
    virtual void InitValue(int64_t initialValue) { m_currentValue = initialValue; }
    /// Counts anew from the profile, where that is possible.
    virtual void RefreshCurrentValue() {}
    /// Stops it for good. Destroying it does the same.
    void Clear();

    /// A target that looks chosen. One above 0 stays above 0.
    int64_t RoundTargetValue(int64_t targetValue) const;
    virtual std::string FormatValue(int64_t value) const;
    /// The text takes the target, then the replacements.
    virtual std::string FormatDescription(std::string_view tid, int64_t targetValue, Params replacements = {}) const;
    virtual std::string GetProgressString(int64_t currentValue, int64_t targetValue, bool showTarget = true) const;

    Event<> OnValueChanged;

protected:
    /// Targets above `exactUpTo` go to the nearest multiple of `step`.
    struct Rounding {
        int64_t step;
        int64_t exactUpTo;
    };
    static constexpr Rounding EXACT{0, 0};
    static constexpr Rounding COUNT_RULE{10, 100};
    static constexpr Rounding NEAREST_10{10, 0};
    static constexpr Rounding NEAREST_1000{1000, 0};

    explicit TrackerBase(Rounding rounding = EXACT) : m_rounding(rounding) {}

    void Increment() { SetValue(m_currentValue + 1); }

private:
    Rounding m_rounding;
    int64_t m_currentValue = 0;
    bool m_enabled = false;
    Mode m_mode = Mode::GENERIC;
};

}  // namespace game
