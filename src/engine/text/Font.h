#pragma once

#include "engine/reflect/Asset.h"

namespace engine {

class Material;
class Typeface;

/// A look of letters: one face of a font file, and other fonts for the characters that it lacks.
class Font : public Asset {
    CLASS(Font, Asset)

public:
    /// The first of this font and its fallbacks that has the character; else this one, which shows a box. A full-width
    /// form or a mark of Chinese writing takes a fallback that has it first.
    const Font& FontFor(char32_t character) const;

    /// None if the file cannot be read.
    const Typeface* typeface() const;
    /// The font file, and the face of it that this font is.
    const std::string& file() const { return m_file; }
    int faceIndex() const { return m_faceIndex; }
    /// The size of the face's em, as a share of the text's size.
    float scale() const { return m_scale; }
    /// How far a line reaches above and below its baseline, as shares of the text's size.
    float ascent() const { return m_ascent; }
    float descent() const { return m_descent; }
    /// For texts that name no material. Any text material suits any font.
    const std::shared_ptr<Material>& material() const { return m_material; }

private:
    std::string m_file;
    int m_faceIndex = 0;
    float m_thicken = 0.f;  // ems added to the width of each stroke
    float m_scale = 1.f;
    float m_ascent = 0.94f;
    float m_descent = 0.24f;
    std::vector<std::shared_ptr<Font>> m_fallbacks;  // their own fallbacks are not tried
    std::shared_ptr<Material> m_material;

    mutable const Typeface* m_typeface = nullptr;
};

}  // namespace engine
