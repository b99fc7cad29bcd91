#include "engine/text/Font.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/text/glyphs/Typeface.h"

namespace engine {

DESCRIBE(Font, m_file, m_faceIndex, m_thicken, m_scale, m_ascent, m_descent, m_fallbacks, m_material)

namespace {

/// The full-width forms of Latin letters, digits and signs, and the marks of Chinese writing.
bool IsFullWidth(char32_t character) {
    return (character >= 0x3000 && character <= 0x303F) || (character >= 0xFF00 && character <= 0xFF60) ||
           (character >= 0xFFE0 && character <= 0xFFE6);
}

}  // namespace

const Font& Font::FontFor(char32_t character) const {
    const auto has = [character](const Font& font) { return font.typeface() && font.typeface()->Has(character); };
    // A Latin face that has them draws them at its own narrow width; the Chinese face beside it draws them as they are
    // meant, so that "开始！" does not end in a Latin mark.
    if (IsFullWidth(character)) {
        for (const auto& fallback : m_fallbacks) {
            if (fallback && has(*fallback)) return *fallback;
        }
    }
    if (has(*this)) return *this;
    for (const auto& fallback : m_fallbacks) {
        if (fallback && has(*fallback)) return *fallback;
    }
    return *this;
}

const Typeface* Font::typeface() const {
    if (!m_typeface) m_typeface = Typeface::Open(m_file, m_faceIndex, m_thicken);
    return m_typeface;
}

}  // namespace engine
