#include "engine/text/Font.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/text/glyphs/Typeface.h"

namespace engine {

DESCRIBE(Font, m_file, m_faceIndex, m_thicken, m_scale, m_ascent, m_descent, m_fallbacks, m_material)

const Font& Font::FontFor(char32_t character) const {
    const auto has = [character](const Font& font) { return font.typeface() && font.typeface()->Has(character); };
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
