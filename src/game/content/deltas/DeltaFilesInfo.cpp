/*
 * Parses the change and insert lines of a delta and applies them to a text in one forward pass.
 * AddLineModifier appends to a list in arrival order, and ProcessDeltaModifiers walks that list
 * with one read position that moves only forward, so the modifiers must arrive in ascending line
 * order.
 */
#include "game/content/deltas/DeltaFilesInfo.h"

#include "engine/base/Numbers.h"

namespace game {

void DeltaFilesInfo::AddLineModifier(std::string_view line) {
    const bool change = line.starts_with(CONTENT_DELTA_LINE_MODIFIER_CHANGE);
    if (!change && !line.starts_with(CONTENT_DELTA_LINE_MODIFIER_INSERT)) return;
    line.remove_prefix((change ? CONTENT_DELTA_LINE_MODIFIER_CHANGE : CONTENT_DELTA_LINE_MODIFIER_INSERT).size());

    const size_t bar = line.find('|');
    if (bar == std::string_view::npos) return;
    const std::optional<int> index = Numbers::ParseInt(line.substr(0, bar));
    if (!index) return;
    using enum eLineModifierType;
    m_kContentLineModifiers.push_back(
        {change ? E_LINE_MODIFIER_CHANGE : E_LINE_MODIFIER_INSERT, *index, std::string(line.substr(bar + 1))});
}

std::optional<std::string> DeltaFilesInfo::ProcessDeltaModifiers(std::string_view text) const {
    std::vector<size_t> lineEnds;  // just past each newline
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') lineEnds.push_back(i + 1);
    }
    const int newlines = static_cast<int>(lineEnds.size());

    std::string patched;
    size_t read = 0;
    // A second modifier at the same place copies nothing, so their contents come out in list
    // order.
    const auto copyUpTo = [&](size_t end) {
        if (end <= read) return;
        patched += text.substr(read, end - read);
        read = end;
    };

    for (const DeltaLineModifier& modifier : m_kContentLineModifiers) {
        const int line = modifier.m_iLineToModify;
        const bool last = &modifier == &m_kContentLineModifiers.back();
        bool endsLine = true;
        if (modifier.m_eLineModifierType == eLineModifierType::E_LINE_MODIFIER_CHANGE) {
            if (line < 0 || line > newlines) return std::nullopt;
            if (line >= 1) copyUpTo(lineEnds[line - 1]);
            if (line < newlines) read = std::max(read, lineEnds[line]);
        } else {
            // An insert numbered from 1 to the newline count goes before that line; any other
            // number puts it after the whole text.
            copyUpTo(line >= 1 && line <= newlines ? lineEnds[line - 1] : text.size());
            // A line put before what is left of the text keeps its own line; only one put after everything
            // ends the text without a line end.
            endsLine = !last || (line >= 1 && line <= newlines);
        }
        patched += modifier.m_strLineContent;
        if (endsLine) patched += '\n';
        if (last) copyUpTo(text.size());
    }
    return patched;
}

}  // namespace game
