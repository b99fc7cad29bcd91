#pragma once

namespace game {

/// The patch of one text file for one delta version: lines to replace or insert, in ascending order.
class DeltaFilesInfo {
public:
    static constexpr std::string_view CONTENT_DELTA_LINE_MODIFIER_CHANGE = "U|";
    static constexpr std::string_view CONTENT_DELTA_LINE_MODIFIER_INSERT = "I|";

    enum class eLineModifierType { E_LINE_MODIFIER_CHANGE, E_LINE_MODIFIER_INSERT };

    struct DeltaLineModifier {
        eLineModifierType m_eLineModifierType;
        int m_iLineToModify;  ///< From 0, in the text before any modifier.
        std::string m_strLineContent;
    };

    /// Takes "U|<line>|<text>" or "I|<line>|<text>", and ignores anything else.
    void AddLineModifier(std::string_view line);

    /// The patched text, or none when a change names a line that the text does not reach.
    std::optional<std::string> ProcessDeltaModifiers(std::string_view text) const;

    std::string m_strContentFilename;  ///< The last part of the resource path.
    std::vector<DeltaLineModifier> m_kContentLineModifiers;
};

}  // namespace game
